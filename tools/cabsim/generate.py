#!/usr/bin/python3
"""Generates the cabinet impulse responses: dsp/framework/tables/CabSimTables*.cpp.

Every cabinet is synthesised at 44100 Hz from the speaker, cabinet and microphone model
(model.py) and made minimum phase. It is cut with a short fade to the length it plays (the
default tap count); the samples stored past that are kept at a tenth, so a longer tap count
changes little. Two smooth pulses in the second half of the played part give the cut response
zero area and zero first moment, as the cone ends at rest where it began; this keeps the cut
from adding sub-bass. Every other rate holds the same response re-timed to it: a polyphase
resampling of the 44100 Hz one, scaled by 44100 / rate so that its frequency response keeps its
level. Run: /usr/bin/python3 tools/cabsim/generate.py (then plot.py for the pictures).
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

# What plays at 44100 Hz (its default tap count); 48000, 88200 and 96000 Hz play the same time.
PLAYED_44100 = DEFAULT_TAPS[BASE_RATE]
FADE = 64  # samples at 44100 Hz of each fade
TAIL_GAIN = 0.1  # of the stored samples past the played length

# Non-zero lengths at 32000 Hz: the whole response's duration (683) for these entries, their
# 44100 Hz duration for those and for the entries that play whole (19, 21); the others keep their
# 44100 Hz sample count.
WHOLE_32000 = {20} | set(range(29, 40))
CUT_DURATION_32000 = {18, 23, 25, 28}
# At 22050 Hz every entry holds the whole response's duration (471) except entry 18 (its cut's).
CUT_DURATION_22050 = {18}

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


def half_cosine(n):
    """n samples falling from 1 towards 0, both ends excluded."""
    return np.cos(0.5 * math.pi * (np.arange(n) + 1) / (n + 1))


def same_duration(length, rate):
    """Samples at rate of length samples at 44100 Hz: rounded up above 44100 Hz, down below (so
    it fits the rate's stored length)."""
    exact = Fraction(length * rate, BASE_RATE)
    return math.ceil(exact) if rate > BASE_RATE else math.floor(exact)


def stored_length(entry, rate):
    """Non-zero samples of an entry's response at a rate."""
    if rate == 22050:
        return same_duration(LENGTH_44100[entry] if entry in CUT_DURATION_22050 else SOURCE_LENGTH, rate)
    if rate == 32000:
        if entry in WHOLE_32000:
            return same_duration(SOURCE_LENGTH, rate)
        if entry in CUT_DURATION_32000 or LENGTH_44100[entry] < PLAYED_44100:
            return same_duration(LENGTH_44100[entry], rate)
        return LENGTH_44100[entry]  # a longer stretch of the same response
    return same_duration(LENGTH_44100[entry], rate)


def has_tail(entry):
    """Whether the entry stores more than plays at 44100 Hz."""
    return LENGTH_44100[entry] > PLAYED_44100


def played_length(entry, rate):
    """Samples that play at a rate: the time of the default tap count at 44100 Hz, or the whole
    response where that is shorter."""
    if not has_tail(entry):
        return stored_length(entry, rate)
    return math.floor(Fraction(PLAYED_44100 * rate, BASE_RATE))


def fade_length(rate):
    return round(FADE * rate / BASE_RATE)


def cut_to_play(h, entry):
    """h (at 44100 Hz) faded over FADE samples to TAIL_GAIN at the played length, which the tail
    then keeps; without a tail it fades to nothing there."""
    h = np.array(h, dtype=float)
    played = played_length(entry, BASE_RATE)
    fall = half_cosine(FADE)
    if has_tail(entry):
        h[played - FADE:played] *= TAIL_GAIN + (1.0 - TAIL_GAIN) * fall
        h[played:] *= TAIL_GAIN
    else:
        h[played - FADE:played] *= fall
        h[played:] = 0.0
    return h


def smooth_pulses(length, start, end):
    """A raised-cosine pulse over start..end and the same pulse weighted by the distance from its
    middle: two smooth shapes to set an area and a first moment with."""
    n = np.arange(length, dtype=float)
    inside = (n >= start) & (n < end)
    pulse = np.where(inside, np.sin(math.pi * (n - start + 1) / (end - start + 1)) ** 2, 0.0)
    return [pulse, pulse * (n - 0.5 * (start + end)) / (end - start)]


def add_moments(h, area, moment, pulses):
    """h plus the combination of the two pulses that adds the given area and first moment."""
    n = np.arange(len(h), dtype=float)
    a = np.array([[np.sum(p) for p in pulses], [np.sum(p * n) for p in pulses]])
    weights = np.linalg.solve(a, np.array([area, moment]))
    return h + weights[0] * pulses[0] + weights[1] * pulses[1]


def settle(h, played):
    """Zero area and zero first moment over the played part, as the cone ends at rest where it
    began: the pulses go in its second half, where the cut took away the cone's slow return."""
    n = np.arange(played, dtype=float)
    return add_moments(h, -np.sum(h[:played]), -np.sum(h[:played] * n),
                       smooth_pulses(len(h), played // 2, played))


def end_fade(h, length, played, rate):
    """h cut to length with a half-cosine fade over its tail (the samples past the played
    length, at most FADE at 44100 Hz); a response without a tail has faded already."""
    h = np.array(h[:length], dtype=float)
    n = min(fade_length(rate), length - played)
    if n > 0:
        h[length - n:] *= half_cosine(n)
    return h


def retime(h, rate):
    """h (at 44100 Hz) re-timed to rate: a polyphase resampling, scaled by 44100 / rate so that
    the frequency response keeps its level. The resampler's ringing ahead of the onset is
    dropped; its area and first moment go back in a 0.5 ms pulse at the start, so the low end
    stays exactly that of the 44100 Hz response."""
    ratio = Fraction(rate, BASE_RATE)
    ahead = 882  # samples of silence in front: whole samples at every rate
    out = resample_poly(np.concatenate([np.zeros(ahead), h]), ratio.numerator, ratio.denominator)
    out = out * (BASE_RATE / rate)
    start = ahead * ratio.numerator // ratio.denominator
    before = out[:start]
    offsets = np.arange(start, dtype=float) - start
    return add_moments(out[start:], np.sum(before), np.sum(before * offsets),
                       smooth_pulses(len(out) - start, 0, round(0.0005 * rate)))


def synthesise(entry, shape):
    cab = dict(CABINETS[entry], detune=detune(entry), **shape)
    return model.impulse_response(cab, BASE_RATE)[:SOURCE_LENGTH]


def bassman_shape():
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


def master(entry):
    """The entry's response at 44100 Hz, SOURCE_LENGTH samples: cut to what it plays, pinned
    (entry 1) and settled; not yet scaled."""
    h = cut_to_play(synthesise(entry, bassman_shape() if entry == BASSMAN else {}), entry)
    if entry == BASSMAN:
        h = pin_bassman(h)
    return settle(h, played_length(entry, BASE_RATE))


def build():
    """rate -> list of 49 entries: None where the rate has no response, else its samples."""
    masters = {e: master(e) for e in CABINETS}
    # Every played part at 44100 Hz has the energy of the "Bassman59" one.
    energy = {e: float(np.sum(masters[e][:played_length(e, BASE_RATE)] ** 2)) for e in CABINETS}
    for e in CABINETS:
        masters[e] = masters[e] * math.sqrt(energy[BASSMAN] / energy[e])

    tables = {}
    for rate in RATES:
        responses = {}
        for e, h in masters.items():
            h = h if rate == BASE_RATE else retime(h, rate)
            responses[e] = end_fade(h, stored_length(e, rate), played_length(e, rate), rate)
        entries = []
        for e in range(NUM_ENTRIES):
            present = rate not in PRESENT or e in PRESENT[rate]
            entries.append(responses[SHARED.get(e, e)] if present else None)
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
        rows = []
        for e, samples in enumerate(entries):
            own = SHARED.get(e, e)
            if samples is None:
                rows.append("    { nullptr, nullptr, 0 },")
                continue
            symbol, samples = "kResponse%d_%02d" % (rate, own), np.asarray(samples, np.float32)
            assert samples[-1] != 0.0 and len(samples) <= STORED_LENGTH[rate], (rate, e)
            if own == e:
                parts.append(samples_source(symbol, samples, "static "))
            rows.append('    { "%s", %s, %d },' % (name_of(e), symbol, len(samples)))
        parts.append("const Entry kEntries%d[kNumEntries] = {\n%s\n};" % (rate, "\n".join(rows)))
        parts.append("} // namespace DSPLib::CabSimTables\n")
        with open(os.path.join(out_dir, "CabSimTables%d.cpp" % rate), "w") as f:
            f.write("\n".join(parts))


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    tables = build()
    write(os.path.join(root, "dsp", "framework", "tables"), tables)
    for rate, entries in tables.items():
        print(rate, "non-zero lengths:", [0 if h is None else len(h) for h in entries])


if __name__ == "__main__":
    main()
