"""The page set's "Config" files other than those made from the amps: the knob detents of the
preamps and power amps, the cabinet pictures, the loader's picture and the brands' lettering."""

SWITCH = [0, 1]
SMALL_TUBES = [0, 0.001, 0.002]
POWER_TUBES = [0, 0.001, 0.002, 0.003]
FIVE_STAGES = [0, 0.35, 0.5, 0.65, 1]  # one value inside each of the five tube-stage ranges

# file -> (block type, [(parameter, name, stops)]): the positions a knob of the hardware unit
# stops at on the block's choice and switch parameters.
DETENTS = {
    "preamp.json": ("zunt.preamp", [
        (0, "Pre low shelf", SWITCH), (2, "Pre mid", SWITCH), (4, "Pre high shelf", SWITCH), (9, "Bright", SWITCH),
        (11, "Stage 1 tube", SMALL_TUBES), (12, "Stage 2 tube", SMALL_TUBES), (14, "Tube stage", FIVE_STAGES),
        (18, "Post low shelf", SWITCH), (20, "Post mid", SWITCH), (22, "Post high shelf", SWITCH)]),
    "crunchpreamp.json": ("zunt.crunchpreamp", [
        (0, "High pass", SWITCH), (5, "Stage 1 tube", SMALL_TUBES), (6, "Stage 2 tube", SMALL_TUBES),
        (7, "Tube stage", FIVE_STAGES), (10, "Diode", SWITCH), (13, "Depth", SWITCH), (15, "Mid scoop", SWITCH)]),
    "glassypreamp.json": ("zunt.glassypreamp", [
        (0, "Bright", SWITCH), (2, "Stage 1 tube", SMALL_TUBES), (3, "Stage 2 tube", SMALL_TUBES), (5, "Tube stage", SWITCH)]),
    "metalpreamp.json": ("zunt.metalpreamp", [
        (0, "Stage 1 tube", SMALL_TUBES), (1, "Stage 2 tube", SMALL_TUBES), (5, "Tube stage", [0, 0.5, 1])]),
    "poweramp.json": ("zunt.poweramp", [
        (0, "Topology", [0, 0.4, 0.6, 0.8]), (3, "Phase inverter tube", SMALL_TUBES), (4, "Power tube", POWER_TUBES),
        (11, "Presence voicing", SWITCH), (12, "Resonance voicing", SWITCH)]),
    "crunchpoweramp.json": ("zunt.crunchpoweramp", [
        (0, "Power tube", POWER_TUBES), (1, "Topology", SWITCH), (5, "Low resonance voicing", SWITCH),
        (7, "High resonance voicing", SWITCH), (9, "Presence voicing", SWITCH)]),
    # Read by the page only: the hardware unit's knobs of this block use the glassy preamp's file.
    "glassypoweramp.json": ("zunt.glassypoweramp", [
        (0, "Power tube", POWER_TUBES), (1, "Topology", [0, 0.5, 0.8]), (7, "Presence voicing", SWITCH)]),
    "metalpoweramp.json": ("zunt.metalpoweramp", [
        (0, "Topology", SWITCH), (1, "Phase inverter tube", SMALL_TUBES), (2, "Power tube", POWER_TUBES),
        (6, "Presence voicing", SWITCH)]),
}


def detent_file(type_id, controls):
    return {"data": {"type": type_id, "controls": [
        {"pid": str(pid), "name": name, "stopAt": stops} for pid, name, stops in controls]}}


# The cabinet choices of "zunt.cab" in choice order (value n x 0.001): what each one is.
CABINETS = [
    "No cabinet", "2x12 closed, british, dynamic at 30 cm", "2x12 open, vintage, ribbon", "1x12 closed, modern, condenser at 60 cm",
    "4x12 closed, british, dynamic 45 degrees off axis", "2x12 open, american, condenser at 50 cm", "4x12 closed, american, dynamic",
    "4x12 closed, modern, condenser 30 degrees off axis", "4x10 open, vintage, condenser at 80 cm", "4x10 open, american, dynamic",
    "4x12 closed, modern, dynamic", "4x12 closed, british, condenser", "2x12 open, modern, condenser at 70 cm",
    "4x12 closed, british, ribbon", "4x12 closed, modern, condenser at 90 cm", "Voiced cabinet 1", "Voiced cabinet 2",
    "Voiced cabinet 3", "Voiced cabinet 4", "Voiced cabinet 5", "Voiced cabinet 6", "4x12 closed, british, condenser off the cap",
    "4x12 closed, british, dynamic 15 degrees off axis", "1x15 open, vintage, ribbon", "2x12 closed, modern, dynamic",
    "2x12 open, british, dynamic at the edge", "4x12 closed, modern, ribbon 30 degrees off axis", "1x10 open, vintage, dynamic",
    "2x10 closed, american, dynamic", "1x12 open, american, condenser",
]


def cab_file():
    choices = [{"value": round(n * 0.001, 3), "name": name, "url": "images/cab/cab%02d.png" % n} for n, name in enumerate(CABINETS)]
    return {"data": {"type": "zunt.cab", "controls": [{"pid": "0", "name": "Cabinet", "choices": choices}]}}


def ir_loader_file():
    return {"data": {"type": "zunt.IRLoader", "cabImage": "images/cab/irloader.png"}}


def colour(red, green, blue):
    return {"Red": red, "Green": green, "Blue": blue}


# Lettering of the amp names on the icons, by brand: DejaVu faces, which every desktop here has.
BRANDS = {
    "Zunt": {"font-family": "DejaVu Sans-Bold", "icon-font-size": 30, "shadow-offset": [1, 2],
             "shadow-color": colour(0, 0, 0), "color": colour(0.96, 0.92, 0.8)},
    "Zunt Vintage": {"font-family": "DejaVu Serif-Bold", "icon-font-size": 28, "shadow-offset": [1, 1],
                     "shadow-color": colour(0.2, 0.1, 0), "color": colour(0.98, 0.86, 0.55)},
    "Zunt Studio": {"font-family": "DejaVu Sans", "icon-font-size": 26, "shadow-offset": None,
                    "color-preview": colour(0.1, 0.1, 0.1)},
}


def brand_fonts_file():
    return {brand: {"parameters": parameters} for brand, parameters in BRANDS.items()}
