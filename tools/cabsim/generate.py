#!/usr/bin/python3
"""Generates the cabinet impulse responses: dsp/framework/tables/CabSimTables*.cpp.

Every cabinet is synthesised at 44100 Hz from the speaker, cabinet and microphone model
(model.py), made minimum phase and cut to its length with a short fade. The other rates either
hold the very same 44100 Hz samples (copied entries) or the response re-timed to the rate: a
polyphase resampling of the 44100 Hz response, scaled by 44100 / rate so that its frequency
response keeps its level. Run: /usr/bin/python3 tools/cabsim/generate.py
"""

import math
import os
import sys
from fractions import Fraction

import numpy as np
from scipy.optimize import minimize
from scipy.signal import resample_poly

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model  # noqa: E402

BASE_RATE = 44100
RATES = [22050, 32000, 44100, 48000, 88200, 96000]
NUM_ENTRIES = 49
SOURCE_LENGTH = 942  # samples at 44100 Hz of every synthesised response before it is cut

# Samples per stored response and the default tap count, by rate.
STORED_LENGTH = {22050: 472, 32000: 684, 44100: 944, 48000: 1028, 88200: 1888, 96000: 2060}
DEFAULT_TAPS = {22050: 471, 32000: 471, 44100: 471, 48000: 512, 88200: 942, 96000: 1025}

# Non-zero length at 44100 Hz.
LENGTH_44100 = {**{e: 500 for e in list(range(0, 19)) + [20]}, 19: 347, 21: 341,
                **{e: 512 for e in list(range(22, 29)) + list(range(40, 49))},
                **{e: 942 for e in range(29, 40)}}

SHARED = {0: 1, 5: 4}  # entry -> the entry whose response it uses, at every rate
PRESENT = {22050: range(0, 19), 32000: range(0, 40)}  # other rates have all 49

# Entries re-timed at 48000, 88200 and 96000 Hz; the others hold the 44100 Hz samples.
RETIMED_HIGH = {6, 9, 11, 12, 15, 18, 20, 23, 25, 27, 28, 30, 32, 33, 34} | set(range(38, 49))
# At 32000 Hz: entries re-timed from the whole synthesised response (683 samples), entries whose
# 44100 Hz cut is re-timed; the others are copied.
RETIMED_SOURCE_32000 = {20} | set(range(29, 40))
RETIMED_CUT_32000 = {18, 23, 25, 28}
# At 22050 Hz every entry is re-timed, from the whole response except entry 18 (from its cut).
RETIMED_CUT_22050 = {18}

# The "Bassman59" response begins with these samples, the last of them its peak.
BASSMAN_ONSET = [0.02448, 0.2169, 0.57, 0.8822, 0.96482]
BASSMAN = 1


def cabinet(size, count, back, voice, mic, **more):
    return dict(size=size, count=count, back=back, voice=voice, mic=mic, **more)


# One description per distinct response (entries 0 and 5 share those of 1 and 4).
CABINETS = {
    # Combos and heads of the amp models.
    1: cabinet(10, 4, "open", "vintage", "dynamic", position=0.3),
    2: cabinet(12, 1, "open", "american", "dynamic", position=0.25),
    3: cabinet(12, 2, "open", "american", "dynamic", position=0.2),
    4: cabinet(12, 4, "closed", "british", "dynamic", position=0.2),
    6: cabinet(12, 4, "closed", "british", "condenser", position=0.5),
    7: cabinet(12, 2, "open", "british", "dynamic", position=0.15),
    8: cabinet(10, 1, "open", "vintage", "dynamic", position=0.2),
    9: cabinet(12, 4, "closed", "modern", "dynamic", position=0.25),
    10: cabinet(12, 1, "open", "vintage", "ribbon", position=0.1),
    11: cabinet(12, 2, "closed", "modern", "dynamic", position=0.3),
    12: cabinet(12, 4, "closed", "british", "ribbon", position=0.2),
    13: cabinet(15, 1, "open", "american", "dynamic", position=0.2),
    14: cabinet(10, 2, "open", "american", "condenser", position=0.3),
    15: cabinet(12, 4, "closed", "modern", "condenser", position=0.3, angle=30.0),
    16: cabinet(12, 1, "closed", "british", "dynamic", position=0.35, depth=0.26),
    17: cabinet(12, 2, "open", "british", "condenser", position=0.2, angle=20.0),
    18: cabinet(12, 4, "closed", "american", "dynamic", position=0.6),
    20: cabinet(8, 1, "open", "vintage", "dynamic", position=0.2, baffle_path=0.3),
    # Small practice cabinets.
    19: cabinet(8, 1, "closed", "american", "dynamic", position=0.3, depth=0.2),
    21: cabinet(10, 1, "closed", "modern", "dynamic", position=0.25, depth=0.22),
    # Close-miked set.
    22: cabinet(12, 1, "open", "american", "ribbon", position=0.2),
    23: cabinet(12, 4, "closed", "british", "dynamic", position=0.2, angle=45.0),
    24: cabinet(12, 2, "closed", "american", "condenser", position=0.3),
    25: cabinet(10, 4, "open", "american", "dynamic", position=0.5),
    26: cabinet(12, 1, "closed", "modern", "dynamic", position=0.15, depth=0.28),
    27: cabinet(12, 2, "open", "vintage", "ribbon", position=0.3),
    28: cabinet(12, 4, "closed", "modern", "ribbon", position=0.2),
    # Miked from a distance, with the floor reflection.
    29: cabinet(12, 4, "closed", "british", "condenser", distance=0.6),
    30: cabinet(12, 2, "open", "american", "condenser", distance=0.5),
    31: cabinet(12, 1, "open", "vintage", "ribbon", distance=0.4),
    32: cabinet(12, 4, "closed", "modern", "condenser", distance=0.9),
    33: cabinet(12, 2, "closed", "british", "dynamic", distance=0.3),
    34: cabinet(10, 4, "open", "vintage", "condenser", distance=0.8),
    35: cabinet(15, 1, "closed", "american", "ribbon", distance=0.5, depth=0.36),
    36: cabinet(10, 2, "open", "british", "dynamic", distance=0.4),
    37: cabinet(12, 4, "closed", "american", "ribbon", distance=1.0),
    38: cabinet(12, 1, "closed", "modern", "condenser", distance=0.6, depth=0.28),
    39: cabinet(12, 2, "open", "modern", "condenser", distance=0.7),
    # The designer's cabinet choices.
    40: cabinet(12, 4, "closed", "british", "dynamic", position=0.25, angle=15.0),
    41: cabinet(12, 1, "open", "american", "condenser", position=0.2),
    42: cabinet(12, 2, "closed", "modern", "dynamic", position=0.4),
    43: cabinet(12, 4, "closed", "modern", "ribbon", position=0.2, angle=30.0),
    44: cabinet(10, 1, "open", "vintage", "dynamic", position=0.3),
    45: cabinet(10, 2, "closed", "american", "dynamic", position=0.25),
    46: cabinet(12, 4, "closed", "british", "condenser", position=0.35),
    47: cabinet(15, 1, "open", "vintage", "ribbon", position=0.2),
    48: cabinet(12, 2, "open", "british", "dynamic", position=0.5),
}


def detune(entry):
    """A fixed spread of the cone's break-up between units, from -6 % to +6 %."""
    return 0.94 + 0.012 * ((entry * 37) % 11)


def fade_out(h, length):
    """Cut to length with a half-cosine fade over its last eighth (at most 64 samples)."""
    h = np.array(h[:length], dtype=float)
    n = min(64, length // 8)
    h[length - n:] *= np.cos(0.5 * math.pi * (np.arange(n) + 1) / (n + 1))
    return h


def synthesise(entry):
    cab = dict(CABINETS[entry], detune=detune(entry))
    if entry == BASSMAN:
        cab.update(bassman_rolloff())
    return model.impulse_response(cab, BASE_RATE)[:SOURCE_LENGTH]


def bassman_rolloff():
    """Roll-off corner and sub-sample onset of the "Bassman59" cabinet that give its response the
    given onset shape."""
    target = np.array(BASSMAN_ONSET) / BASSMAN_ONSET[-1]
    base = dict(CABINETS[BASSMAN], detune=detune(BASSMAN))

    def mismatch(x):
        h = model.impulse_response(dict(base, rolloff_scale=x[0], onset=x[1]), BASE_RATE)
        return float(np.sum((h[:5] / h[4] - target) ** 2))

    best = minimize(mismatch, [1.0, 0.3], method="Nelder-Mead", options=dict(xatol=1e-6, fatol=1e-14))
    return dict(rolloff_scale=float(best.x[0]), onset=float(best.x[1]))


def pin_bassman(h):
    """Scale so the fifth sample is the given peak and set the onset to the given values."""
    h = h * (BASSMAN_ONSET[-1] / h[4])
    assert np.max(np.abs(h[:5] - BASSMAN_ONSET)) < 0.01, h[:5]
    h[:5] = BASSMAN_ONSET
    assert np.all(np.abs(np.delete(h, 4)) < BASSMAN_ONSET[-1])
    return h


def retime(h, rate, length):
    """h (at 44100 Hz) re-timed to rate and cut to length; keeps the frequency response's level."""
    ratio = Fraction(rate, BASE_RATE)
    out = resample_poly(h, ratio.numerator, ratio.denominator) * (BASE_RATE / rate)
    return fade_out(out, length)


def retimed_length(length, rate):
    """The same duration at another rate: rounded up above 44100 Hz, down below (so it fits the
    rate's stored length)."""
    exact = Fraction(length * rate, BASE_RATE)
    return math.ceil(exact) if rate > BASE_RATE else math.floor(exact)


def build():
    """rate -> list of 49 entries: None (absent), ("copy", entry) for the 44100 Hz samples of an
    entry, or ("own", samples)."""
    sources = {e: synthesise(e) for e in CABINETS}
    cut = {e: fade_out(sources[e], LENGTH_44100[e]) for e in CABINETS}
    cut[BASSMAN] = pin_bassman(cut[BASSMAN])
    sources[BASSMAN] = pin_bassman(sources[BASSMAN])
    reference_energy = float(np.sum(cut[BASSMAN] ** 2))
    for e in CABINETS:
        if e != BASSMAN:
            gain = math.sqrt(reference_energy / float(np.sum(cut[e] ** 2)))
            cut[e] = cut[e] * gain
            sources[e] = sources[e] * gain

    tables = {}
    for rate in RATES:
        entries = []
        for e in range(NUM_ENTRIES):
            own = SHARED.get(e, e)
            if rate in PRESENT and e not in PRESENT[rate]:
                entries.append(None)
            elif rate == BASE_RATE:
                entries.append(("own", cut[own]))
            elif rate == 22050:
                if own in RETIMED_CUT_22050:
                    entries.append(("own", retime(cut[own], rate, retimed_length(LENGTH_44100[own], rate))))
                else:
                    entries.append(("own", retime(sources[own], rate, retimed_length(SOURCE_LENGTH, rate))))
            elif rate == 32000:
                if own in RETIMED_SOURCE_32000:
                    entries.append(("own", retime(sources[own], rate, retimed_length(SOURCE_LENGTH, rate))))
                elif own in RETIMED_CUT_32000:
                    entries.append(("own", retime(cut[own], rate, retimed_length(LENGTH_44100[own], rate))))
                else:
                    entries.append(("copy", own))
            elif own in RETIMED_HIGH:
                entries.append(("own", retime(cut[own], rate, retimed_length(LENGTH_44100[own], rate))))
            else:
                entries.append(("copy", own))
        tables[rate] = entries
    return tables


def float_literal(value):
    text = "%.7g" % np.float32(value)
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def samples_source(symbol, samples, linkage=""):
    lines = ["%sconst float %s[%d] = {" % (linkage, symbol, len(samples))]
    for start in range(0, len(samples), 8):
        lines.append("    " + ", ".join(float_literal(v) for v in samples[start:start + 8]) + ",")
    lines.append("};")
    return "\n".join(lines)


def name_of(entry):
    return {0: "CabNone", 1: "Bassman59"}.get(entry, "noname")


def write(out_dir, tables):
    for rate, entries in tables.items():
        parts = ["// Generated by tools/cabsim/generate.py from a speaker, cabinet and microphone model;",
                 "// do not edit. Each response holds its non-zero samples; the stored length beyond them is",
                 "// zeros. Entries 0 and 1, and 4 and 5, share a response.", "",
                 '#include "CabSimTables.h"', "", "namespace DSPLib::CabSimTables", "{"]
        copied = sorted({entry[1] for entry in entries if entry is not None and entry[0] == "copy"})
        for e in copied:
            parts.append("extern const float kResponse44100_%02d[%d];" % (e, LENGTH_44100[e]))
        rows = []
        for e, entry in enumerate(entries):
            own = SHARED.get(e, e)
            if entry is None:
                rows.append("    { nullptr, nullptr, 0 },")
                continue
            if entry[0] == "copy":
                symbol, length = "kResponse44100_%02d" % own, LENGTH_44100[own]
            else:
                symbol, samples = "kResponse%d_%02d" % (rate, own), np.asarray(entry[1], np.float32)
                length = len(samples)
                assert samples[-1] != 0.0 and length <= STORED_LENGTH[rate], (rate, e)
                if own == e:
                    # The 44100 Hz responses are also read by the tables of other rates.
                    linkage = "extern " if rate == BASE_RATE else "static "
                    parts.append(samples_source(symbol, samples, linkage))
            rows.append('    { "%s", %s, %d },' % (name_of(e), symbol, length))
        parts.append("const Entry kEntries%d[kNumEntries] = {\n%s\n};" % (rate, "\n".join(rows)))
        parts.append("} // namespace DSPLib::CabSimTables\n")
        with open(os.path.join(out_dir, "CabSimTables%d.cpp" % rate), "w") as f:
            f.write("\n".join(parts))


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    tables = build()
    write(os.path.join(root, "dsp", "framework", "tables"), tables)
    for rate, entries in tables.items():
        lengths = [len(e[1]) if e and e[0] == "own" else (LENGTH_44100[e[1]] if e else 0) for e in entries]
        print(rate, "non-zero lengths:", lengths)


if __name__ == "__main__":
    main()
