#!/usr/bin/python3
"""Draws the committed cabinet responses: tools/cabsim/responses-*.png, and prints each entry's
low corner, low bump and 8 kHz level.

It reads the tables as they are committed (dsp/framework/tables/CabSimTables<rate>.cpp), takes
what plays at each rate (the default tap count), and shows the 1/6-octave level relative to the
0.7-1.4 kHz region: 44100 Hz solid, 96000 Hz dashed, the other rates thin. The low corner is
where the level, going down from 700 Hz, first falls below -10 dB; the bump is the highest level
below 700 Hz. Needs Debian's python3-matplotlib besides numpy.
Run: /usr/bin/python3 tools/cabsim/plot.py
"""

import os
import re

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

RATES = [22050, 32000, 44100, 48000, 88200, 96000]
DEFAULT_TAPS = {22050: 471, 32000: 471, 44100: 471, 48000: 512, 88200: 942, 96000: 1025}
GROUPS = [
    ("combos", "Combos and heads (entries 1 to 21)", range(1, 22)),
    ("close", "Close-miked (entries 22 to 28)", range(22, 29)),
    ("distance", "Miked from a distance (entries 29 to 39)", range(29, 40)),
    ("designer", "The designer's cabinets (entries 40 to 48)", range(40, 49)),
]
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def read_tables():
    """rate -> list of 49 responses (None where absent), as committed."""
    tables = {}
    for rate in RATES:
        with open(os.path.join(ROOT, "dsp", "framework", "tables", "CabSimTables%d.cpp" % rate)) as f:
            text = f.read()
        arrays = {name: np.array([float(v.rstrip("f")) for v in body.split(",") if v.strip()])
                  for name, body in re.findall(r"float (\w+)\[\d+\] = \{([^}]*)\}", text)}
        rows = re.findall(r"\{ (nullptr|\"\w+\"), (\w+), (\d+) \}", text[text.index("kEntries%d" % rate):])
        tables[rate] = [None if name == "nullptr" else arrays[symbol][:int(n)] for name, symbol, n in rows]
    return tables


def sixth_octave_levels(h, rate, centres):
    """1/6-octave power levels (dB) of h at the centres, relative to the 0.7-1.4 kHz region."""
    size = 1 << int(np.ceil(np.log2(2 * rate)))  # bins of at most half a hertz
    power = np.abs(np.fft.rfft(h, size)) ** 2
    f = np.fft.rfftfreq(size, 1.0 / rate)
    reference = power[(f >= 700.0) & (f <= 1400.0)].mean()
    cumulative = np.concatenate([[0.0], np.cumsum(power)])
    low = np.searchsorted(f, centres * 2.0 ** (-1.0 / 12.0))
    high = np.searchsorted(f, centres * 2.0 ** (1.0 / 12.0), side="right")
    return 10.0 * np.log10((cumulative[high] - cumulative[low]) / (high - low) / reference)


def low_corner(h, rate):
    """Where the level, going down from 700 Hz in 1/48 octaves, first falls below -10 dB."""
    grid = 700.0 * 2.0 ** (-np.arange(0, 48 * 5 + 1) / 48.0)
    levels = sixth_octave_levels(h, rate, grid)
    for i in range(1, len(grid)):
        if levels[i] < -10.0:
            t = (-10.0 - levels[i - 1]) / (levels[i] - levels[i - 1])
            return grid[i - 1] * (grid[i] / grid[i - 1]) ** t, levels.max()
    return None, levels.max()


def draw(tables, name, title, entries):
    centres = 20.0 * 2.0 ** (np.arange(0, int(np.log2(20000.0 / 20.0) * 24) + 1) / 24.0)
    columns = 4
    rows = (len(entries) + columns - 1) // columns
    figure, axes = plt.subplots(rows, columns, figsize=(4.0 * columns, 2.6 * rows), squeeze=False)
    for axis, entry in zip(axes.flat, entries):
        for rate in RATES:
            h = tables[rate][entry]
            if h is None:
                continue
            shown = centres[centres < 0.45 * rate]
            levels = sixth_octave_levels(h[:DEFAULT_TAPS[rate]], rate, shown)
            if rate == 44100:
                axis.semilogx(shown, levels, "k-", linewidth=1.6, label="44.1 kHz")
            elif rate == 96000:
                axis.semilogx(shown, levels, "r--", linewidth=1.2, label="96 kHz")
            else:
                axis.semilogx(shown, levels, color="0.6", linewidth=0.6)
        corner, bump = low_corner(tables[44100][entry][:DEFAULT_TAPS[44100]], 44100)
        axis.axhline(-10.0, color="b", linewidth=0.5, linestyle=":")
        axis.axvline(corner, color="b", linewidth=0.5, linestyle=":")
        axis.set_title("entry %d: -10 dB at %.0f Hz, bump %+.1f dB" % (entry, corner, bump), fontsize=9)
        axis.set_xlim(20.0, 20000.0)
        axis.set_ylim(-45.0, 12.0)
        axis.grid(True, which="both", linewidth=0.3)
        axis.tick_params(labelsize=7)
    for axis in list(axes.flat)[len(entries):]:
        axis.axis("off")
    axes.flat[0].legend(fontsize=7, loc="lower right")
    figure.suptitle(title + ": 1/6-octave level (dB) relative to 0.7-1.4 kHz, as played", fontsize=11)
    figure.tight_layout()
    figure.savefig(os.path.join(os.path.dirname(os.path.abspath(__file__)), "responses-%s.png" % name), dpi=72)
    plt.close(figure)


def main():
    tables = read_tables()
    for name, title, entries in GROUPS:
        draw(tables, name, title, list(entries))
    print("entry  low corner (Hz) at 22050 ... 96000 Hz          bump (dB)  8 kHz (dB)")
    for entry in range(49):
        corners = []
        for rate in RATES:
            h = tables[rate][entry]
            corners.append("  -  " if h is None else "%5.1f" % low_corner(h[:DEFAULT_TAPS[rate]], rate)[0])
        played = tables[44100][entry][:DEFAULT_TAPS[44100]]
        eight = sixth_octave_levels(played, 44100, np.array([8000.0]))[0]
        print("%5d  %s   %+5.1f   %6.1f" % (entry, " ".join(corners), low_corner(played, 44100)[1], eight))


if __name__ == "__main__":
    main()
