"""The factory amps: six designer amps made of the "zunt." blocks, each a signal path with every
parameter of every block written out, and a panel of six controls.

Every block type starts from its neutral settings (BASE: the blocks' own defaults, one value per
parameter, so the files pin the whole sound) and each amp sets what makes its voice. Choices are
n x 0.001 (n the choice). The panel's six controls are the host's automation parameters in order:
gain, bass, middle, treble, presence, master.
"""

import hashlib

# Neutral settings of every parameter, by block type, in parameter order.
BASE = {
    "zunt.preamp": [0, 0.5, 0, 0.5, 0, 0.5, 0, 0, 0.5, 0, 0, 0, 0, 0.5, 0, 0.5, 0.5, 0.5, 0, 0.5, 0, 0.5, 0, 0.5],
    "zunt.crunchpreamp": [0.5] * 17,
    "zunt.glassypreamp": [0.5] * 11,
    "zunt.metalpreamp": [0.5] * 12,
    "zunt.tonestack": [0.5] * 4,
    "zunt.poweramp": [0.5] * 15,
    "zunt.crunchpoweramp": [0.5] * 13,
    "zunt.glassypoweramp": [0.5] * 10,
    "zunt.metalpoweramp": [0.5] * 11,
    "zunt.transformer": [1, 0, 0.5, 0.5, 0.3, 0.7, 0.5, 0.5, 0],
    "zunt.cab": [0, 0, 0.5, 0, 0, 0],
    "zunt.peaveyeq": [0.5] * 9,
    "zunt.IRLoader": [1, 0, 0, 1, 0, 0.4, 0, 1],
}

NAMES = {
    "zunt.preamp": "Preamp", "zunt.crunchpreamp": "Crunch Preamp", "zunt.glassypreamp": "Glassy Preamp",
    "zunt.metalpreamp": "Metal Preamp", "zunt.tonestack": "Tonestack", "zunt.poweramp": "Power Amp",
    "zunt.crunchpoweramp": "Crunch Power Amp", "zunt.glassypoweramp": "Glassy Power Amp",
    "zunt.metalpoweramp": "Metal Power Amp", "zunt.transformer": "Transformer", "zunt.cab": "Cabinet",
    "zunt.peaveyeq": "Graphic EQ", "zunt.IRLoader": "IR Loader",
}

# Parameter indexes of the panel's six controls by block type.
GAIN = {"zunt.preamp": 15, "zunt.crunchpreamp": 8, "zunt.glassypreamp": 6, "zunt.metalpreamp": 2}
PRESENCE = {"zunt.poweramp": 13, "zunt.crunchpoweramp": 10, "zunt.glassypoweramp": 6, "zunt.metalpoweramp": 7}
MASTER = {"zunt.poweramp": 2, "zunt.crunchpoweramp": 2, "zunt.glassypoweramp": 2, "zunt.metalpoweramp": 3}


# The EQ blocks of a path are named by their place: the block model makes "zunt.peaveyeq" blocks
# for "zunt.peaveyeq1" and "zunt.peaveyeq2" (and "zunt.eq" for "zunt.eq1", "zunt.eq2").
NUMBERED = ("zunt.eq1", "zunt.eq2", "zunt.peaveyeq1", "zunt.peaveyeq2")


def engine_type(type_id):
    """The effect type a path's block id makes."""
    return type_id[:-1] if type_id in NUMBERED else type_id


def block(type_id, settings=None, active=True, ir=None):
    """One block: its type, the parameters it sets apart from BASE, whether it is on, and for the
    impulse-response loader the name of its response (responses.RESPONSES)."""
    return dict(type=type_id, settings=dict(settings or {}), active=active, ir=ir)


# Cabinet choices of "zunt.cab" (index 0): which built-in cabinet answers which choice is the
# block's; these are the ones the amps use.
OPEN_2X12_BRITISH = 0.025
CLOSED_4X12_ANGLED = 0.004
CLOSED_4X12_MODERN = 0.010
CLOSED_4X12_BRITISH = 0.022

AMPS = [
    dict(name="Clean", category="Clean", look=("#3a6ea5", "tolex_blue"), blocks=[
        block("zunt.glassypreamp", {0: 0, 1: 0.4, 2: 0, 3: 0.001, 4: 0.5, 5: 0, 6: 0.7, 9: 0.55, 10: 0.5}),
        block("zunt.tonestack", {0: 0, 1: 0.45, 2: 0.55, 3: 0.5}),
        block("zunt.glassypoweramp", {0: 0, 1: 0.8, 2: 0.6, 3: 0.5, 6: 0.55, 7: 0.7, 8: 0.4}),
        block("zunt.transformer", {0: 0, 1: 0, 2: 0.5, 3: 0.15, 6: 0.1, 7: 0.5, 8: 0}),
        block("zunt.cab", {0: OPEN_2X12_BRITISH, 1: 0, 2: 0.85, 3: 0.25, 4: 0.25}),
    ]),
    dict(name="Crunch", category="Crunch", look=("#a5643a", "tolex_tan"), blocks=[
        block("zunt.crunchpreamp", {0: 1, 1: 0.2, 3: 0.6, 4: 0.55, 5: 0, 6: 0, 7: 0.5, 8: 0.6, 10: 0, 13: 0, 15: 0}),
        block("zunt.tonestack", {0: 0.004, 1: 0.5, 2: 0.6, 3: 0.6}),
        block("zunt.crunchpoweramp", {0: 0.002, 1: 0.8, 2: 0.25, 3: 0.5, 9: 0.6}),
        block("zunt.transformer", {0: 0, 1: 0, 2: 0.5, 3: 0.3, 8: 0.001}),
        block("zunt.cab", {0: CLOSED_4X12_BRITISH, 1: 0, 2: 0.3, 3: 0.25, 4: 0.25}),
    ]),
    dict(name="Lead", category="Lead", look=("#6a3aa5", "tolex_purple"), blocks=[
        block("zunt.preamp", {8: 0.5, 9: 1, 11: 0, 12: 0, 13: 0.6, 14: 0.65, 15: 0.7, 16: 0.45, 17: 0.45, 20: 1, 21: 0.62}),
        block("zunt.tonestack", {0: 0.004, 1: 0.45, 2: 0.7, 3: 0.55}),
        block("zunt.poweramp", {0: 0.8, 2: 0.12, 3: 0, 4: 0.002, 5: 0.55, 11: 0.6, 12: 0.6}),
        block("zunt.cab", {0: CLOSED_4X12_ANGLED, 1: 0, 2: 0.05, 3: 0.25, 4: 0.25}),
    ]),
    dict(name="High Gain", category="High Gain", look=("#202020", "tolex_black"), blocks=[
        block("zunt.metalpreamp", {0: 0, 1: 0, 2: 0.9, 3: 0.5, 4: 0.65, 5: 1, 8: 0.5, 9: 0.5, 10: 0.5, 11: 0.55}),
        block("zunt.tonestack", {0: 0.007, 1: 0.6, 2: 0.4, 3: 0.6}),
        block("zunt.metalpoweramp", {0: 0.8, 1: 0, 2: 0, 3: 0.5, 4: 0.8, 6: 0.6, 9: 0.5, 10: 0.4}),
        block("zunt.cab", {0: CLOSED_4X12_MODERN, 1: 0, 2: 0.25, 3: 0.25, 4: 0.25}),
    ]),
    dict(name="Bass", category="Bass", look=("#3aa56a", "tolex_green"), blocks=[
        block("zunt.preamp", {0: 1, 1: 0.6, 11: 0.001, 12: 0.002, 13: 0.4, 14: 0.35, 15: 0.5, 16: 0, 17: 0.7}),
        block("zunt.tonestack", {0: 0.002, 1: 0.65, 2: 0.5, 3: 0.4}),
        block("zunt.poweramp", {0: 0.8, 2: 0.6, 3: 0, 4: 0, 5: 0.3, 12: 1, 14: 0.6}),
        block("zunt.IRLoader", {0: 1, 3: 0.3, 5: 0.9}, ir="Closed 1x15 Bass"),
    ]),
    dict(name="Acoustic", category="Acoustic", look=("#c8a46e", "wood_light"), blocks=[
        block("zunt.glassypreamp", {0: 0, 1: 0, 2: 0.001, 3: 0.002, 4: 0.5, 5: 0, 6: 0.8, 9: 0.5, 10: 0.6}),
        block("zunt.peaveyeq1", {0: 0.55, 1: 0.4, 2: 0.45, 3: 0.5, 4: 0.55, 5: 0.58, 6: 0.7, 7: 0.72, 8: 0.45}),
        block("zunt.glassypoweramp", {0: 0, 1: 0.8, 2: 0.5, 3: 0.5, 6: 0.5, 8: 0}),
    ]),
]


def amp_id(name):
    """A fixed id of the UUID shape, upper case, from the amp's name."""
    digits = hashlib.sha1(("zunt factory amp " + name).encode()).hexdigest()[:32].upper()
    return "-".join([digits[:8], digits[8:12], digits[12:16], digits[16:20], digits[20:]])
