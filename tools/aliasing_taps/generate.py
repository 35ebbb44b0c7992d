#!/usr/bin/python3
"""Generates the anti-alias low-pass taps of FiltAliasing: dsp/framework/tables/AliasingTaps.cpp.

Ten FIR low-passes, one per sample rate and oversampling factor, applied at the raised rate
(factor x rate). Their band edges sit at fixed frequencies in Hz, so an oversampled stage keeps
the same audio band at every rate. How each is made:

- Factor 2 at 44100, 32000 and 22050 Hz: linear phase (symmetric taps), designed by linear
  programming: the deepest minimax stop band, with the gain at 0 Hz, the -3 dB and the -40 dB
  frequencies held exactly and the pass band kept within bounds. At 44100 Hz the first tap and
  the two middle taps are fixed to the values the table must hold.
- Factor 2 at 48000, 88200 and 96000 Hz: the 44100 Hz response re-timed to the rate: its
  complex response (magnitude and delay in seconds) fitted with the rate's tap count by linear
  programming, band edges and gain at 0 Hz held. Keeping the delay in seconds keeps the taps
  nearly, not exactly, symmetric: their phase stays linear within a fraction of a sample.
- Factor 3: minimum phase. Linear programming designs the squared magnitude |H|^2 as a cosine
  series (gain at 0 Hz, -3 dB and -40 dB frequencies exact, pass-band ripple within +-r dB, a
  floor under the stop band that keeps its zeros off the unit circle); the real cepstrum factors
  it into the minimum-phase taps. At 44100 Hz the floor and r are solved for so that the first tap
  and the peak take the values the table must hold, and the table ends in a zero tap; the other
  rates use the same floor and ripple.

Every property the tables must have is checked before anything is written (see check()).

The same file holds the cascade steps: the factor-2 low-passes with which AudioUpDnCascade raises
an oversampled stream further around a tube curve (and lowers it again). They are the same at every
rate, their band edges being fractions of the rate they run at, and are linear phase (Parks-
McClellan). Next to the stream, both flat to 1/8 of their rate: a steep one stopped from 1/4, so
that nothing a curve makes above the stream's Nyquist folds back into it (between two curves), and
a half-band one (every second tap zero but the centre) stopped from 3/8, which keeps the folds out
of the audio band only (next to an anti-alias filter); further steps half-band, flat to 1/16 and
stopped from 7/16. See STEPS.

Run: /usr/bin/python3 tools/aliasing_taps/generate.py     (Debian's numpy and scipy)
     /usr/bin/python3 tools/aliasing_taps/generate.py --steps-only
The second form rewrites only the cascade steps and keeps the ten tables as committed (the linear
programs of the ten may land a rounding step apart on another solver version).
"""

import os
import sys

import numpy as np
from scipy.optimize import least_squares, linprog

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUTPUT = os.path.join(ROOT, "dsp", "framework", "tables", "AliasingTaps.cpp")

MINUS_3_DB = 10.0 ** (-3.0 / 20.0)
MINUS_40_DB = 0.01


def db(x):
    return 10.0 ** (x / 20.0)


def response(taps, rate, freqs):
    """Complex frequency response of taps at the given frequencies (Hz)."""
    n = np.arange(len(taps))
    return np.exp(-2j * np.pi * np.outer(freqs, n) / rate) @ np.asarray(taps, dtype=np.float64)


def solve_lp(cost, a_ub, b_ub, a_eq, b_eq):
    result = linprog(cost, A_ub=np.vstack(a_ub), b_ub=np.concatenate(b_ub), A_eq=np.vstack(a_eq),
                     b_eq=np.asarray(b_eq, dtype=np.float64), bounds=[(None, None)] * len(cost),
                     method="highs")
    if not result.success:
        raise RuntimeError("linear program failed: " + result.message)
    return result.x


# ---------------------------------------------------------------------------------------------
# Linear phase: symmetric taps h[k] = h[N-1-k], N even; the amplitude is sum_k 2 a_k cos(w (c - k)).

def design_symmetric(rate, num_taps, dc, f3, f40, stop_from, pass_band, fixed=None):
    half = num_taps // 2
    centre = (num_taps - 1) / 2.0
    fixed = fixed or {}
    free = [k for k in range(half) if k not in fixed]
    pinned = np.zeros(half)
    for k, v in fixed.items():
        pinned[k] = v

    def amplitude_rows(freqs):
        f = np.atleast_1d(np.asarray(freqs, dtype=np.float64))[:, None]
        return 2.0 * np.cos(2.0 * np.pi * f / rate * (centre - np.arange(half)[None, :]))

    # Variables: the free half-taps, then the stop-band bound delta.
    def rows(matrix, delta_column):
        return np.hstack([matrix[:, free], delta_column]), matrix @ pinned

    a_eq, b_eq = [], []
    for matrix, value in [(2.0 * np.ones((1, half)), dc), (amplitude_rows(f3), MINUS_3_DB),
                          (amplitude_rows(f40), MINUS_40_DB)]:
        a, known = rows(matrix, np.zeros((1, 1)))
        a_eq.append(a)
        b_eq.append(value - known[0])

    a_ub, b_ub = [], []
    stop = np.linspace(stop_from, rate / 2.0, 800)
    a, known = rows(amplitude_rows(stop), -np.ones((len(stop), 1)))
    a_ub += [a, np.hstack([-a[:, :-1], a[:, -1:]])]
    b_ub += [-known, known]
    edge = np.linspace(f40, stop_from, 60)  # from the -40 dB point to the stop band: stay below it
    a, known = rows(amplitude_rows(edge), np.zeros((len(edge), 1)))
    a_ub += [a, -a]
    b_ub += [MINUS_40_DB - known, MINUS_40_DB + known]
    pass_to, low, high = pass_band  # low holds up to pass_to, high up to the -3 dB point
    passing = np.linspace(0.0, pass_to, 300)
    a, known = rows(amplitude_rows(passing), np.zeros((len(passing), 1)))
    a_ub += [-a]
    b_ub += [known - low]
    passing = np.linspace(0.0, f3, 400)
    a, known = rows(amplitude_rows(passing), np.zeros((len(passing), 1)))
    a_ub += [a]
    b_ub += [high - known]

    x = solve_lp(np.r_[np.zeros(len(free)), 1.0], a_ub, b_ub, a_eq, b_eq)
    half_taps = pinned.copy()
    half_taps[free] = x[:-1]
    return np.r_[half_taps, half_taps[::-1]]


def retime(source, source_rate, rate, num_taps, dc, held, stop_from, pass_error=0.002):
    """The source's response re-timed to rate with num_taps taps, by linear programming: the
    deepest minimax stop band from stop_from, while the complex response (magnitude and delay in
    seconds) stays within pass_error of the source's up to the last `held` frequency, meets it
    exactly at the `held` frequencies (the band edges) and keeps the gain dc at 0 Hz. |z| <= t is
    taken as Re(z e^-j(k pi/4)) <= t for eight directions."""
    def basis(freqs):
        return np.exp(-2j * np.pi * np.outer(freqs, np.arange(num_taps)) / rate)

    directions = np.exp(-1j * np.pi / 4.0 * np.arange(8))
    a_ub, b_ub = [], []
    stop = basis(np.linspace(stop_from, rate / 2.0, 600))
    for turn in directions:
        a_ub.append(np.hstack([(stop * turn).real, -np.ones((len(stop), 1))]))
        b_ub.append(np.zeros(len(stop)))
    passing = np.linspace(0.0, held[-1], 400)
    near, wanted = basis(passing), response(source, source_rate, passing)
    for turn in directions:
        a_ub.append(np.hstack([(near * turn).real, np.zeros((len(passing), 1))]))
        b_ub.append((wanted * turn).real + pass_error)
    edges, at_edges = basis(np.asarray(held)), response(source, source_rate, np.asarray(held))
    a_eq = [np.hstack([np.ones((1, num_taps)), [[0.0]]]),
            np.hstack([edges.real, np.zeros((len(held), 1))]),
            np.hstack([edges.imag, np.zeros((len(held), 1))])]
    b_eq = np.r_[dc, at_edges.real, at_edges.imag]
    return solve_lp(np.r_[np.zeros(num_taps), 1.0], a_ub, b_ub, a_eq, b_eq)[:num_taps]


# ---------------------------------------------------------------------------------------------
# Minimum phase: |H|^2 = g_0 + 2 sum_{m>=1} g_m cos(m w), then spectral factorisation.

def design_squared_magnitude(rate, length, dc, f3, f40, stop_from, floor, ripple_db, pass_to):
    def rows(freqs):
        f = np.atleast_1d(np.asarray(freqs, dtype=np.float64))[:, None]
        r = 2.0 * np.cos(2.0 * np.pi * f / rate * np.arange(length)[None, :])
        r[:, 0] = 1.0
        return r

    # Variables: g_0 .. g_{length-1}, then the stop-band bound on |H|^2.
    def with_bound(matrix, column):
        return np.hstack([matrix, np.full((len(matrix), 1), column)])

    a_eq = [with_bound(rows([0.0, f3, f40]), 0.0)]
    b_eq = [dc * dc, MINUS_3_DB ** 2, MINUS_40_DB ** 2]
    a_ub, b_ub = [], []
    stop = rows(np.linspace(stop_from, rate / 2.0, 800))
    a_ub += [with_bound(stop, -1.0), with_bound(-stop, 0.0)]
    b_ub += [np.zeros(len(stop)), -floor * np.ones(len(stop))]
    edge = rows(np.linspace(f40, stop_from, 100))
    a_ub += [with_bound(edge, 0.0), with_bound(-edge, 0.0)]
    b_ub += [MINUS_40_DB ** 2 * np.ones(len(edge)), -floor * np.ones(len(edge))]
    passing = rows(np.linspace(0.0, pass_to, 300))
    a_ub += [with_bound(passing, 0.0), with_bound(-passing, 0.0)]
    b_ub += [db(ripple_db) ** 2 * np.ones(len(passing)), -db(-ripple_db) ** 2 * np.ones(len(passing))]
    falling = rows(np.linspace(pass_to, f40, 200))
    a_ub += [with_bound(-falling, 0.0)]
    b_ub += [-floor * np.ones(len(falling))]

    x = solve_lp(np.r_[np.zeros(length), 1.0], a_ub, b_ub, a_eq, b_eq)
    return x[:length]


def minimum_phase_factor(cosine_series, length, grid=1 << 17):
    """The minimum-phase taps whose |H|^2 is the cosine series (real-cepstrum folding)."""
    series = np.zeros(grid)
    series[0] = cosine_series[0]
    series[1:length] = cosine_series[1:]
    series[-(length - 1):] = cosine_series[1:][::-1]
    squared = np.real(np.fft.fft(series))
    if squared.min() <= 0.0:
        raise RuntimeError("|H|^2 is not positive on the grid")
    cepstrum = np.real(np.fft.ifft(0.5 * np.log(squared)))
    folded = np.zeros(grid)
    folded[0] = cepstrum[0]
    folded[1:grid // 2] = 2.0 * cepstrum[1:grid // 2]
    folded[grid // 2] = cepstrum[grid // 2]
    taps = np.real(np.fft.ifft(np.exp(np.fft.fft(folded))))
    if np.abs(taps[length:]).max() > 1e-9:
        raise RuntimeError("minimum-phase factor does not fit its length")
    return taps[:length]


# ---------------------------------------------------------------------------------------------
# The tables.

ABOVE_44100 = dict(f3=15100.0, f40=21400.0, stop_from=22050.0, stop_db=-53.0)
FACTOR_3 = dict(f3=14900.0, f40=20800.0, stop_from=22050.0, stop_db=-54.0)

FACTOR_2_DC = 1.0766
FACTOR_3_DC = 0.9943
FIRST_44100_2, PEAK_44100_2 = -0.004654303, 0.3582415
FIRST_44100_3, PEAK_44100_3 = 0.004707902, 0.2200892


def factor_2_tables():
    tables = {}
    tables[44100] = design_symmetric(88200.0, 22, FACTOR_2_DC, ABOVE_44100["f3"], ABOVE_44100["f40"],
                                     ABOVE_44100["stop_from"], (12000.0, db(-1.0), db(1.0)),
                                     fixed={0: FIRST_44100_2, 10: PEAK_44100_2})
    tables[32000] = design_symmetric(64000.0, 32, 0.9257, 13400.0, 16200.0, 17000.0,
                                     (12000.0, db(-1.0), db(1.3)))
    tables[22050] = design_symmetric(44100.0, 22, 1.0731, 10600.0, 13700.0, 15000.0,
                                     (7000.0, db(-0.5), db(0.8)))
    for rate, num_taps in [(48000, 24), (88200, 44), (96000, 48)]:
        tables[rate] = retime(tables[44100], 88200.0, 2.0 * rate, num_taps, FACTOR_2_DC,
                              [ABOVE_44100["f3"], ABOVE_44100["f40"]], ABOVE_44100["stop_from"])
    return tables


def factor_3_design(rate, length, floor_exponent, ripple_db):
    series = design_squared_magnitude(3.0 * rate, length, FACTOR_3_DC, FACTOR_3["f3"], FACTOR_3["f40"],
                                      22000.0, 10.0 ** floor_exponent, ripple_db, 10000.0)
    return minimum_phase_factor(series, length)


def factor_3_tables():
    # At 44100 Hz, 34 taps and a zero; the floor and the ripple that give the fixed first tap and peak.
    def mismatch(p):
        taps = factor_3_design(44100, 34, p[0], p[1])
        return [(taps[0] - FIRST_44100_3) / FIRST_44100_3, 10.0 * (taps[6] - PEAK_44100_3) / PEAK_44100_3]

    fit = least_squares(mismatch, [-6.6, 0.7], diff_step=[1e-3, 1e-3], bounds=([-8.0, 0.2], [-5.0, 1.5]))
    if np.abs(fit.fun).max() > 1e-6:
        raise RuntimeError("factor-3 design does not reach the fixed taps")
    floor_exponent, ripple_db = fit.x
    tables = {44100: np.r_[factor_3_design(44100, 34, floor_exponent, ripple_db), 0.0]}
    for rate, num_taps in [(48000, 38), (88200, 68), (96000, 75)]:
        tables[rate] = factor_3_design(rate, num_taps, floor_exponent, ripple_db)
    return tables, floor_exponent, ripple_db


def to_float32(taps, pins=None):
    """Rounds to single precision; pinned taps take their literal values (the designs meet them
    to far below single-precision resolution, so nothing else changes)."""
    result = np.asarray(taps, dtype=np.float32)
    for index, value in (pins or {}).items():
        result[index] = np.float32(value)
    return result


# ---------------------------------------------------------------------------------------------
# Checks of every property the tables must have, on the single-precision values.

def require(condition, *what):
    if not condition:
        raise RuntimeError("table check failed: " + " ".join(str(w) for w in what))


def band_edges(taps, rate):
    freqs = np.arange(0.0, rate / 2.0, 1.0)
    level = 20.0 * np.log10(np.abs(response(taps, rate, freqs)) + 1e-30)
    return freqs, level


def crossing(freqs, level, threshold):
    return freqs[np.argmax(level < threshold)]


def is_minimum_phase(taps):
    """Winding number of H(e^jw) round the origin over the whole circle: zero when every zero of
    the taps' polynomial lies inside the unit circle."""
    h = response(np.trim_zeros(np.asarray(taps, dtype=np.float64), "b"), 1.0, np.linspace(0.0, 1.0, 1 << 18))
    turns = np.sum(np.angle(h[1:] / h[:-1])) / (2.0 * np.pi)
    return abs(turns) < 0.5


def group_delay_spread(taps, rate, up_to):
    """Largest minus smallest group delay (samples) between 100 Hz and up_to."""
    freqs = np.linspace(100.0, up_to, 400)
    phase = np.unwrap(np.angle(response(taps, rate, freqs)))
    delay = -np.diff(phase) / (2.0 * np.pi * (freqs[1] - freqs[0]) / rate)
    return delay.max() - delay.min()


def check(rate, factor, taps, spec, dc, symmetric=None, minimum_phase=False, peak_index=None, tolerance_hz=150.0):
    raised = factor * rate
    label = "%d Hz factor %d" % (rate, factor)
    freqs, level = band_edges(taps, raised)
    f3 = crossing(freqs, level, -3.0)
    f40 = crossing(freqs, level, -40.0)
    require(abs(f3 - spec["f3"]) <= tolerance_hz, label, "-3 dB at", f3)
    require(abs(f40 - spec["f40"]) <= tolerance_hz, label, "-40 dB at", f40)
    stop = level[freqs >= spec["stop_from"]].max() if "stop_from" in spec else None
    if "stop_db" in spec:
        require(stop < spec["stop_db"], label, "stop band", stop)
    pass_max = level[freqs <= f3].max()
    if "ripple_db" in spec:
        require(abs(pass_max - spec["ripple_db"]) < 0.02, label, "pass-band peak", pass_max)
    require(abs(float(np.sum(taps, dtype=np.float64)) - dc) < 5e-5, label, "dc", np.sum(taps))
    if symmetric is True:
        require(np.array_equal(taps, taps[::-1]), label, "not symmetric")
    if symmetric == "nearly":
        require(group_delay_spread(taps, raised, 12000.0) < 1.0, label, "phase far from linear")
    if minimum_phase:
        require(is_minimum_phase(taps), label, "not minimum phase")
    if peak_index is not None:
        require(int(np.argmax(taps)) == peak_index, label, "peak at", np.argmax(taps))
    asymmetry = np.linalg.norm(taps - taps[::-1]) / np.linalg.norm(taps)
    return dict(f3=f3, f40=f40, stop=stop, pass_max=pass_max, asymmetry=asymmetry)


# ---------------------------------------------------------------------------------------------

def literal(value):
    """Shortest text that reads back as the same single-precision value, as a C++ float literal."""
    text = str(np.float32(value))
    return text + "f" if ("." in text or "e" in text) else text + ".0f"


def cpp_array(name, taps):
    values = [literal(v) for v in taps]
    lines = ["    " + ", ".join(values[i:i + 8]) + "," for i in range(0, len(values), 8)]
    return "const float %s[%d] = {\n%s\n};\n" % (name, len(taps), "\n".join(lines))


# ---------------------------------------------------------------------------------------------
# Cascade steps: band edges as fractions of the rate the taps run at (the raised side of a step).

STEEP_FIRST_STEP = dict(num_taps=39, pass_to=1.0 / 8.0, stop_from=1.0 / 4.0, stop_weight=10.0, ripple_db=0.002,
                        stop_db=-90.0)
HALF_BAND_FIRST_STEP = dict(num_taps=23, pass_to=1.0 / 8.0, stop_from=3.0 / 8.0, ripple_db=0.001, stop_db=-100.0)
HALF_BAND_STEP = dict(num_taps=11, pass_to=1.0 / 16.0, stop_from=7.0 / 16.0, ripple_db=0.002, stop_db=-90.0)
STEPS_MARKER = "// Cascade steps"


def design_step(num_taps, pass_to, stop_from, stop_weight=1.0, half_band=False, **_):
    """Linear-phase low-pass (Parks-McClellan), its gain at 0 Hz within the pass-band ripple of 1.
    A half-band design has every second tap exactly zero and the centre tap exactly 1/2."""
    from scipy.signal import remez
    taps = remez(num_taps, [0.0, pass_to, stop_from, 0.5], [1.0, 0.0], weight=[1.0, stop_weight], fs=1.0,
                 maxiter=500)
    taps = 0.5 * (taps + taps[::-1])
    centre = (num_taps - 1) // 2
    if half_band:
        zero = (np.arange(num_taps) - centre) % 2 == 0
        taps[zero] = 0.0
        taps[centre] = 0.5
    return taps


def check_step(name, taps, spec, half_band=False):
    freqs = np.linspace(0.0, 0.5, 1 << 15)
    level = 20.0 * np.log10(np.abs(response(taps, 1.0, freqs)) + 1e-300)
    passing = level[freqs <= spec["pass_to"]]
    stop = level[freqs >= spec["stop_from"]].max()
    ripple = max(passing.max(), -passing.min())
    require(len(taps) % 2 == 1 and np.array_equal(taps, taps[::-1]), name, "not symmetric")
    require(ripple < spec["ripple_db"], name, "pass-band ripple", ripple)
    require(stop < spec["stop_db"], name, "stop band", stop)
    if half_band:
        centre = (len(taps) - 1) // 2
        offsets = np.arange(len(taps)) - centre
        require(taps[centre] == np.float32(0.5) and np.all(taps[(offsets % 2 == 0) & (offsets != 0)] == 0.0),
                name, "not half-band")
    return ripple, stop


STEPS = [("kSteepFirstStep", STEEP_FIRST_STEP, False), ("kHalfBandFirstStep", HALF_BAND_FIRST_STEP, True),
         ("kHalfBandStep", HALF_BAND_STEP, True)]


def step_tables():
    """[(name, spec, taps, (ripple, stop))] for every cascade step."""
    tables = []
    for name, spec, half_band in STEPS:
        taps = to_float32(design_step(half_band=half_band, **spec))
        tables.append((name, spec, taps, check_step(name, taps, spec, half_band=half_band)))
    return tables


def steps_section():
    tables = step_tables()
    out = [STEPS_MARKER + " (AudioUpDnCascade), the same at every rate: linear phase by Parks-McClellan, band\n"
           "// edges as fractions of the rate the taps run at. Measured on these values:\n"]
    for name, spec, taps, (ripple, stop) in tables:
        out.append("//   %s, %d taps: within +-%.5f dB to %.4f, below %.1f dB from %.4f\n"
                   % (name, len(taps), ripple, spec["pass_to"], stop, spec["stop_from"]))
    out.append("\nnamespace DSPLib::AliasingTaps\n{\nnamespace\n{\n")
    for name, _, taps, _ in tables:
        out.append(cpp_array(name + "Taps", taps))
    out.append("} // namespace\n\n")
    for name, _, taps, _ in tables:
        out.append("const Step %s { %d, %sTaps };\n" % (name, len(taps), name))
    out.append("} // namespace DSPLib::AliasingTaps\n")
    return "".join(out), tables


def write_steps_only():
    with open(OUTPUT) as f:
        text = f.read()
    at = text.find(STEPS_MARKER)
    head = text if at < 0 else text[:at].rstrip("\n") + "\n"
    section, notes = steps_section()
    with open(OUTPUT, "w") as f:
        f.write(head + "\n" + section)
    for name, _, taps, (ripple, stop) in notes:
        print("%s: %d taps, ripple %.5f dB, stop band %.1f dB" % (name, len(taps), ripple, stop))


def main():
    if "--steps-only" in sys.argv[1:]:
        write_steps_only()
        return
    factor_2 = factor_2_tables()
    factor_3, floor_exponent, ripple_db = factor_3_tables()

    tables = {}
    tables[(44100, 2)] = to_float32(factor_2[44100], {0: FIRST_44100_2, 21: FIRST_44100_2, 10: PEAK_44100_2, 11: PEAK_44100_2})
    for rate in (22050, 32000, 48000, 88200, 96000):
        tables[(rate, 2)] = to_float32(factor_2[rate])
    tables[(44100, 3)] = to_float32(factor_3[44100], {0: FIRST_44100_3, 6: PEAK_44100_3})
    for rate in (48000, 88200, 96000):
        tables[(rate, 3)] = to_float32(factor_3[rate])

    notes = {}
    notes[(44100, 2)] = check(44100, 2, tables[(44100, 2)], ABOVE_44100, FACTOR_2_DC, symmetric=True)
    for rate in (48000, 88200, 96000):
        notes[(rate, 2)] = check(rate, 2, tables[(rate, 2)], ABOVE_44100, FACTOR_2_DC, symmetric="nearly")
        same = np.arange(100.0, ABOVE_44100["f3"], 100.0)
        level = 20.0 * np.log10(np.abs(response(tables[(rate, 2)], 2.0 * rate, same)))
        level44 = 20.0 * np.log10(np.abs(response(tables[(44100, 2)], 88200.0, same)))
        require(np.abs(level - level44).max() < 0.05, rate, "pass band differs from 44100 Hz")
    notes[(32000, 2)] = check(32000, 2, tables[(32000, 2)], dict(f3=13400.0, f40=16200.0, stop_from=17000.0, ripple_db=1.3),
                              0.9257, symmetric=True)
    notes[(22050, 2)] = check(22050, 2, tables[(22050, 2)], dict(f3=10600.0, f40=13700.0, stop_from=15000.0), 1.0731,
                              symmetric=True)
    for rate, peak in [(44100, 6), (48000, 7), (88200, 13), (96000, 14)]:
        notes[(rate, 3)] = check(rate, 3, tables[(rate, 3)], FACTOR_3, FACTOR_3_DC, minimum_phase=True, peak_index=peak)
    require(tables[(44100, 2)][0] == np.float32(FIRST_44100_2) and tables[(44100, 2)].max() == np.float32(PEAK_44100_2),
            "44100 Hz factor 2 fixed taps")
    require(tables[(44100, 3)][0] == np.float32(FIRST_44100_3) and tables[(44100, 3)].max() == np.float32(PEAK_44100_3)
            and tables[(44100, 3)][-1] == 0.0, "44100 Hz factor 3 fixed taps")

    order = [(22050, 2), (32000, 2), (44100, 2), (48000, 2), (88200, 2), (96000, 2),
             (44100, 3), (48000, 3), (88200, 3), (96000, 3)]
    summary = []
    for key in order:
        n = notes[key]
        summary.append("//   %5d Hz x%d, %2d taps: -3 dB at %5.0f Hz, -40 dB at %5.0f Hz%s, sum %.5f"
                       % (key[0], key[1], len(tables[key]), n["f3"], n["f40"],
                          ", stop band max %.1f dB" % n["stop"] if n["stop"] is not None else "",
                          float(np.sum(tables[key], dtype=np.float64))))

    out = []
    out.append("// Generated by tools/aliasing_taps/generate.py; do not edit. FIR designs by linear programming:\n"
               "// linear phase (factor 2 at 22050, 32000 and 44100 Hz), the 44100 Hz response re-timed to the\n"
               "// rate (factor 2 at 48000, 88200 and 96000 Hz), and a squared magnitude factored into minimum\n"
               "// phase (factor 3; stop-band floor 10^%.4f, pass-band ripple +-%.4f dB). Measured on these\n"
               "// values at the raised rate (the stop band from 22050 Hz, 15000 Hz at 22050 Hz, 17000 Hz at\n"
               "// 32000 Hz):\n" % (floor_exponent, ripple_db))
    out.append("\n".join(summary) + "\n")
    out.append('\n#include "AliasingTaps.h"\n\nnamespace DSPLib::AliasingTaps\n{\nnamespace\n{\n')
    for key in order:
        out.append(cpp_array("kTaps%d_%d" % key, tables[key]))
    out.append("} // namespace\n\nconst Table kTables[kNumTables] = {\n")
    for key in order:
        out.append("    { %d.0f, %d, %d, kTaps%d_%d },\n" % (key[0], key[1], len(tables[key]), key[0], key[1]))
    out.append("};\n} // namespace DSPLib::AliasingTaps\n")
    section, _ = steps_section()
    with open(OUTPUT, "w") as f:
        f.write("".join(out) + "\n" + section)
    print("\n".join(summary).replace("//", ""))
    for key in order:
        print(key, "asymmetry %.3f" % notes[key]["asymmetry"], "pass max %.2f dB" % notes[key]["pass_max"])


if __name__ == "__main__":
    main()
