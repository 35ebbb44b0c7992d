#!/usr/bin/python3
"""Generates the tone-stack lattices: dsp/framework/tables/TonestackTables*.cpp.

For each type and table rate, the type's circuit (circuits.py) is evaluated at every knob cell and
the three-band filter is fitted to it (fit.py). "Bassman59" holds six given cells; they are kept
exactly at every rate, and the circuit's targets are corrected towards them (see
bassman_targets). Run from anywhere: /usr/bin/python3 tools/tonestack/generate.py
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import circuits  # noqa: E402
import fit  # noqa: E402
import cpp_writer  # noqa: E402

RATES = [22050, 32000, 44100, 48000, 88200, 96000]
FIRST_RATE = 44100  # fitted first; the other rates start from its lattices
ABSENT_AT_22050 = {10, 11, 12, 13}
SHARED_AT_22050 = {8: 7}  # type 8 uses the lattice of type 7

# (bass, middle, treble) -> {gLow, gMid, gHigh, lower split Hz, upper split Hz}
BASSMAN_CELLS = {
    (0, 0, 0): (0.123689, 0.019689, 0.0, 346, 2678),
    (2, 2, 2): (0.317655, 0.085655, 0.465655, 184, 2520),
    (4, 4, 4): (0.792981, 0.140981, 0.812981, 60, 2236),
    (4, 0, 0): (0.83322, 0.008, 0.008, 64, 1944),
    (0, 4, 0): (0.147171, 0.147171, 0.207171, 200, 2908),
    (0, 0, 4): (0.127213, 0.023213, 0.787213, 340, 2500),
}
BASSMAN = 0

KNOBS = [(i, j, k) for i in range(5) for j in range(5) for k in range(5)]


def circuit_targets(type_index, freqs):
    return np.array([circuits.type_response(type_index, i / 4, j / 4, k / 4, freqs)
                     for i, j, k in KNOBS])


def bassman_targets(targets, freqs, fs):
    """The circuit cannot pass through the given cells exactly. The dB difference at each given
    cell is spread over the lattice by inverse-distance weighting (exact at the given cells) and
    added to the circuit's responses, so the rest of the lattice blends into the given cells."""
    given = {fit.cell_index(*c): v for c, v in BASSMAN_CELLS.items()}
    given_db = {c: fit.to_db(fit.filter_response([v], freqs, fs)[0]) for c, v in given.items()}
    target_db = fit.to_db(targets)
    differences = {c: given_db[c] - target_db[c] for c in given}
    corrected = np.empty_like(target_db)
    for cell, knob in enumerate(KNOBS):
        if cell in given:
            corrected[cell] = given_db[cell]
            continue
        weights = {c: 1.0 / sum((a - b) ** 2 for a, b in zip(knob, KNOBS[c])) for c in given}
        total = sum(weights.values())
        corrected[cell] = target_db[cell] + sum(w * differences[c] for c, w in weights.items()) / total
    # Back to a complex response: the fit compares magnitudes only.
    return 10.0 ** (corrected / 20.0), given


def generic_start():
    """A neutral lattice to begin the first fit from: each knob raising its band."""
    return np.array([[0.1 + 0.7 * i / 4, 0.02 + 0.2 * j / 4, 0.05 + 0.8 * k / 4, 300.0 - 50 * i, 2500.0]
                     for i, j, k in KNOBS])


def fit_type(type_index, fs, start):
    freqs = fit.fit_frequencies(fs)
    targets = circuit_targets(type_index, freqs)
    fixed = {}
    if type_index == BASSMAN:
        targets, fixed = bassman_targets(targets, freqs, fs)
    lattice_fit = fit.LatticeFit(targets, freqs, fs, fixed)
    cells = lattice_fit.solve(start)
    errors = lattice_fit.rms_error_db(cells)
    return cells, errors


def make_monotone(cells):
    """Removes what is left of a knob lowering its own band after the fit (rounding-sized steps):
    each band gain becomes the running maximum along its own knob's axis."""
    lattice = cells.reshape(5, 5, 5, 5).copy()
    for band in range(3):
        lattice[..., band] = np.maximum.accumulate(lattice[..., band], axis=band)
    return lattice.reshape(125, 5)


def to_table_values(cells, fs):
    """Cells in Hz -> stored values: gains rounded to 7 digits, splits as one-pole coefficients."""
    values = np.empty_like(cells)
    for c, (g_low, g_mid, g_high, f_low, f_high) in enumerate(cells):
        values[c, :3] = [float("%.7g" % g) for g in (g_low, g_mid, g_high)]
        values[c, 3] = fit.coefficient(f_low, fs)
        values[c, 4] = fit.coefficient(f_high, fs)
    return values.astype(np.float32)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out_dir = os.path.join(root, "dsp", "framework", "tables")
    fitted = {}
    report = []
    for fs in [FIRST_RATE] + [r for r in RATES if r != FIRST_RATE]:
        for t, (name, _, _) in enumerate(circuits.TYPES):
            if fs == 22050 and (t in ABSENT_AT_22050 or t in SHARED_AT_22050):
                continue
            start = fitted[(FIRST_RATE, t)] if fs != FIRST_RATE else generic_start()
            cells, errors = fit_type(t, float(fs), start)
            cells = make_monotone(cells)
            if t == BASSMAN:
                for knob, values in BASSMAN_CELLS.items():
                    assert np.allclose(cells[fit.cell_index(*knob)], values), (knob, fs)
            fitted[(fs, t)] = cells
            report.append("%6d %-10s rms error %.2f dB mean, %.2f dB worst" % (fs, name, errors.mean(), errors.max()))
            print(report[-1], flush=True)

    lattices = {}
    for fs in RATES:
        entries = []
        for t, (name, _, _) in enumerate(circuits.TYPES):
            if fs == 22050 and t in ABSENT_AT_22050:
                entries.append(None)
            elif fs == 22050 and t in SHARED_AT_22050:
                entries.append((name, SHARED_AT_22050[t]))
            else:
                entries.append((name, to_table_values(fitted[(fs, t)], float(fs))))
        lattices[fs] = entries
    cpp_writer.write_tonestack_tables(out_dir, lattices, [t[0] for t in circuits.TYPES])
    with open(os.path.join(os.path.dirname(__file__), "fit_report.txt"), "w") as f:
        f.write("\n".join(report) + "\n")


if __name__ == "__main__":
    main()
