#!/usr/bin/python3
"""Writes the page set's data into HTML/: the "Config" files, the factory amps, the factory local
presets, the impulse-response library and "res.id". Run: /usr/bin/python3 tools/pageset/generate.py
(a few seconds; Debian's numpy). The folders it writes are replaced whole; files of the page set
that it does not write (the page itself) are left alone. See README.md."""

import hashlib
import json
import os
import shutil
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import amps  # noqa: E402
import config  # noqa: E402
import icons  # noqa: E402
import png  # noqa: E402
import responses  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HTML = os.path.join(ROOT, "HTML")
# The install folder's data beside the page set (data/ is copied into the install folder).
DATA = os.path.join(ROOT, "data")
FORMAT_VERSION = "1.4"
GENERATED = ["Config", "FactoryDefaultAmps", "FactoryDefaultLocalPresets", "ImpulseResponseLib", "images"]
GENERATED_DATA = ["TemplateIconImages"]


def write(relative, data, root=HTML):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, (dict, list)):
        data = (json.dumps(data, indent=3, ensure_ascii=False) + "\n").encode()
    with open(path, "wb") as f:
        f.write(data)


def sample_list(samples):
    return [float("%.9g" % v) for v in samples]


class Library:
    """The impulse responses, made once: name -> (file name, description, samples as the file holds them, bits)."""

    def __init__(self):
        self.entries = {}
        for name, (file_name, description, cab, bits) in list(responses.RESPONSES.items()) + [("Default", responses.DEFAULT)]:
            samples = responses.response(cab)
            self.entries[name] = (file_name, description, samples, bits)

    def wav(self, name):
        _, _, samples, bits = self.entries[name]
        return responses.wav_bytes(samples, bits)

    def loaded(self, name):
        """What the loader holds after reading the file: the samples at full scale 1."""
        _, _, samples, bits = self.entries[name]
        return responses.quantised(samples, bits)


def block_entry(spec, library, name=None):
    engine_type = amps.engine_type(spec["type"])
    values = list(amps.BASE[engine_type])
    for index, value in spec["settings"].items():
        if index >= len(values):
            raise ValueError("%s has no parameter %d" % (spec["type"], index))
        values[index] = value
    entry = {"id": spec["type"], "name": name or amps.NAMES[engine_type], "isActive": spec["active"], "selected": "false",
             "params": [{"id": i, "value": float(v)} for i, v in enumerate(values)]}
    if spec["type"] == "zunt.IRLoader":
        file_name, _, _, bits = library.entries[spec["ir"]]
        entry["params"].append({"id": len(values), "value": sample_list(library.loaded(spec["ir"]))})
        entry["wavFileName"] = spec["ir"]
        entry["wavSampleRate"] = float(responses.RATE)
        entry["wavBitDepth"] = bits
        if name is None:
            entry["name"] = spec["ir"]
    return entry


def amp_data(amp, library):
    return {"sigPath": {"blocks": {"items": [block_entry(b, library) for b in amp["blocks"]]}}}


def control(type_id, parameter, res, x):
    return {"type": "knob", "paramID": str(parameter), "indexID": type_id, "res": res, "position": "%d,120" % x}


def panel(amp):
    types = [b["type"] for b in amp["blocks"]]
    preamp = next(t for t in types if t in amps.GAIN)
    power = next(t for t in types if t in amps.MASTER)
    tone = ("zunt.tonestack", (1, 2, 3)) if "zunt.tonestack" in types else ("zunt.peaveyeq1", (0, 3, 6))
    knobs = [(preamp, amps.GAIN[preamp])] + [(tone[0], p) for p in tone[1]] + [(power, amps.PRESENCE[power]), (power, amps.MASTER[power])]
    face, cover = amp["look"]
    return {
        "templateId": "zunt-head", "panel": "panel_%s.png" % face[1:], "corner": "corner_round.png", "cover": cover + ".png",
        "case_material": "case_" + cover + ".png", "handler": "handle_leather.png",
        "brand": "Zunt Vintage" if amp["name"] in ("Clean", "Acoustic") else "Zunt",
        "elements": {"items": [control(t, p, "knob_chrome", 60 + 70 * i) for i, (t, p) in enumerate(knobs)]},
    }


def meta(amp):
    return {"category": amp["category"], "description": "description for " + amp["name"], "displayName": amp["name"],
            "id": amps.amp_id(amp["name"]), "version": FORMAT_VERSION}


def bottom_bar():
    def stage(type_id, name, values, active):
        return {"id": type_id, "name": name, "isActive": active, "selected": "false",
                "params": [{"id": i, "value": float(v)} for i, v in enumerate(values)]}
    return {"inputLevelLock": True, "inputLevel": {"level": 0.49}, "outputLevel": {"level": 0.49},
            "noisegate": stage("zunt.noisegate", "Noise Gate", [0.01, 0.01, 0], False),
            "roomControl": stage("zunt.roomControlDesktop", "Room", [0.5, 0.6, 0.5, 0.3, 0], False),
            "humReduction": stage("zunt.humReduction", "Hum Reduction", [1, 0], False)}


# Folder (the block type, numbered EQ ids without their number) -> block id -> name -> settings.
LOCAL_PRESETS = {
    ("zunt.peaveyeq", "zunt.peaveyeq1"): {
        "Smile": {0: 0.62, 1: 0.56, 2: 0.45, 3: 0.4, 4: 0.45, 5: 0.5, 6: 0.58, 7: 0.6},
        "Mid Push": {0: 0.45, 1: 0.5, 2: 0.58, 3: 0.65, 4: 0.6, 5: 0.52, 6: 0.48, 7: 0.45},
        "Flat": {},
    },
}


def build():
    for folder in GENERATED:
        shutil.rmtree(os.path.join(HTML, folder), ignore_errors=True)
    for folder in GENERATED_DATA:
        shutil.rmtree(os.path.join(DATA, folder), ignore_errors=True)
    library = Library()

    categories = []
    for amp in amps.AMPS:
        folder = "FactoryDefaultAmps/" + amps.amp_id(amp["name"]) + "/"
        write(folder + "meta.json", meta(amp))
        write(folder + "data.json", amp_data(amp, library))
        write(folder + "template.json", panel(amp))
        write(folder + "icon.png", png.icon(amp["look"][0]))
        categories.append({"category": amp["category"], "amps": [{"id": amps.amp_id(amp["name"]), "name": amp["name"]}]})
    write("Config/category.json", categories)

    # What the amps' icons are drawn from: every template's pictures and its knob.
    for face, cover in sorted({amp["look"] for amp in amps.AMPS}):
        write("TemplateIconImages/case_%s.png" % cover, icons.case(cover), DATA)
        write("TemplateIconImages/%s.png" % cover, icons.cover_picture(cover), DATA)
        write("TemplateIconImages/panel_%s.png" % face[1:], icons.panel(face), DATA)
    write("images/ControlResource/knob/knob_chrome/0000.png", icons.knob())

    default = amps.AMPS[0]
    write("Config/defaultAppModel.json", {
        "bottomBar": bottom_bar(),
        "project": {"amp": amp_data(default, library), "panel": panel(default), "ampName": default["name"]},
        "browsePath": {"items": [{"name": "root", "type": "FACTORY", "ampId": ""},
                                 {"name": default["name"], "type": "FACTORY", "ampId": amps.amp_id(default["name"])}]},
    })
    for file_name, (type_id, controls) in config.DETENTS.items():
        write("Config/" + file_name, config.detent_file(type_id, controls))
    write("Config/cab.json", config.cab_file())
    write("Config/IRLoader.json", config.ir_loader_file())
    write("Config/BrandFontsLayout.json", config.brand_fonts_file())
    write("Config/Wav/" + responses.DEFAULT[0], library.wav("Default"))

    for name, (file_name, _, _, _) in library.entries.items():
        if name == "Default":
            continue
        write("ImpulseResponseLib/" + file_name, library.wav(name))
        loader = amps.block("zunt.IRLoader", {}, ir=name)
        write("FactoryDefaultLocalPresets/zunt.IRLoader/%s.json" % name, block_entry(loader, library, name))
    for (folder, type_id), presets in LOCAL_PRESETS.items():
        for name, settings in presets.items():
            write("FactoryDefaultLocalPresets/%s/%s.json" % (folder, name), block_entry(amps.block(type_id, settings), library, name))

    # The page set's identity: a digest of everything above, so a changed page set gets a new one.
    digest = hashlib.sha1()
    for folder in GENERATED:
        for directory, _, files in sorted(os.walk(os.path.join(HTML, folder))):
            for file_name in sorted(files):
                path = os.path.join(directory, file_name)
                digest.update(os.path.relpath(path, HTML).encode() + b"\0")
                with open(path, "rb") as f:
                    digest.update(f.read())
    write("res.id", (digest.hexdigest() + "\n").encode())


if __name__ == "__main__":
    np.seterr(all="raise")
    build()
