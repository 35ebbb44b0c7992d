"""Fits the three-band tone filter to a tone stack's magnitude responses, a whole lattice at once.

The filter splits its input with two one-pole low-passes L (lower split) and U (upper split) and
sums gLow * L + gMid * (U - L) + gHigh * (1 - U). A one-pole has the coefficient
a = 1 - exp(-2 pi fc / fs) for a crossover fc, here a whole number of hertz.

A lattice has 5 x 5 x 5 cells over the bass, middle and treble knobs. Fitting every cell on its
own gives crossovers that jump between neighbours (the split below a band with almost no gain is
arbitrary), so all cells are fitted together: the dB error of every cell, plus a smoothness term
between neighbouring cells, plus a penalty whenever a knob lowers the gain of its own band.
Cells whose values are given are held fixed and the rest of the lattice fits around them.
"""

import math

import numpy as np
from scipy.optimize import least_squares
from scipy.sparse import lil_matrix

FLOOR_DB = -60.0  # differences below this level are not heard through a guitar amp
LOWER_SPLIT_RANGE = (20.0, 1500.0)
UPPER_SPLIT_RANGE = (300.0, 9000.0)
GAIN_RANGE = (0.0, 2.0)

# Weights of the smoothness terms (per step between neighbouring cells) against the dB error of
# one cell, and of the penalty on a knob lowering its own band.
SMOOTH_GAIN = 4.0
SMOOTH_LOG_SPLIT = 1.5
MONOTONE = 300.0

POSITIONS = 5
CELLS = POSITIONS ** 3


def cell_index(i, j, k):
    return 25 * i + 5 * j + k


def coefficient(fc, fs):
    """Coefficient of a one-pole low-pass at fc Hz, in double precision (libm exp)."""
    return 1.0 - math.exp(-2.0 * math.pi * fc / fs)


def fit_frequencies(fs):
    """Log-spaced frequencies the fit compares, up to 15 kHz or 0.45 fs."""
    return np.geomspace(30.0, min(15000.0, 0.45 * fs), 120)


def to_db(x):
    return np.maximum(20.0 * np.log10(np.abs(x) + 1e-12), FLOOR_DB)


def filter_response(cells, freqs, fs):
    """Complex response of each cell {gLow, gMid, gHigh, fcLow, fcHigh} (rows) at freqs."""
    cells = np.atleast_2d(np.asarray(cells, dtype=float))
    z1 = np.exp(-2j * np.pi * np.asarray(freqs) / fs)[None, :]

    def lowpass(fc):
        a = -np.expm1(-2.0 * np.pi * fc[:, None] / fs)
        return a / (1.0 - (1.0 - a) * z1)

    lower, upper = lowpass(cells[:, 3]), lowpass(cells[:, 4])
    return (cells[:, 0:1] * lower + cells[:, 1:2] * (upper - lower)
            + cells[:, 2:3] * (1.0 - upper))


def neighbour_pairs():
    """(axis, lower cell, upper cell) for every pair of cells one knob step apart."""
    pairs = []
    for i in range(POSITIONS):
        for j in range(POSITIONS):
            for k in range(POSITIONS):
                here = cell_index(i, j, k)
                for axis, (di, dj, dk) in enumerate(((1, 0, 0), (0, 1, 0), (0, 0, 1))):
                    if i + di < POSITIONS and j + dj < POSITIONS and k + dk < POSITIONS:
                        pairs.append((axis, here, cell_index(i + di, j + dj, k + dk)))
    return pairs


class LatticeFit:
    """Joint fit of one lattice at one rate. targets: complex responses, one row per cell."""

    def __init__(self, targets, freqs, fs, fixed):
        self.target_db = to_db(targets)
        self.freqs, self.fs = freqs, fs
        self.fixed = dict(fixed)  # cell -> its five values, held as given
        self.free = [c for c in range(CELLS) if c not in self.fixed]
        self.pairs = neighbour_pairs()

    def _cells(self, x):
        """Parameter vector -> (125, 5) cells with crossovers in Hz."""
        cells = np.zeros((CELLS, 5))
        free = x.reshape(-1, 5)
        cells[self.free, :3] = free[:, :3]
        cells[self.free, 3:] = np.exp(free[:, 3:])
        for c, values in self.fixed.items():
            cells[c] = values
        return cells

    def _params(self, cells):
        p = np.array(cells, dtype=float)[self.free]
        p[:, 3:] = np.log(p[:, 3:])
        return p.ravel()

    def residuals(self, x):
        cells = self._cells(x)
        errors = (to_db(filter_response(cells[self.free], self.freqs, self.fs))
                  - self.target_db[self.free])
        values = cells.copy()
        values[:, 3:] = np.log(values[:, 3:])
        a = np.array([p[1] for p in self.pairs])
        b = np.array([p[2] for p in self.pairs])
        axis = np.array([p[0] for p in self.pairs])
        step = values[b] - values[a]
        smooth = np.concatenate([SMOOTH_GAIN * step[:, :3], SMOOTH_LOG_SPLIT * step[:, 3:]], axis=1)
        own_band = step[np.arange(len(axis)), axis]
        monotone = MONOTONE * np.minimum(own_band, 0.0)
        return np.concatenate([errors.ravel() / math.sqrt(errors.shape[1]), smooth.ravel(), monotone])

    def _sparsity(self):
        nfree, nfreq = len(self.free), self.target_db.shape[1]
        column = {c: 5 * n for n, c in enumerate(self.free)}
        rows = nfree * nfreq + 6 * len(self.pairs)
        s = lil_matrix((rows, 5 * nfree), dtype=int)
        for n in range(nfree):
            s[n * nfreq:(n + 1) * nfreq, 5 * n:5 * n + 5] = 1
        base = nfree * nfreq
        for p, (axis, a, b) in enumerate(self.pairs):
            for cell in (a, b):
                if cell in column:
                    for v in range(5):
                        s[base + 5 * p + v, column[cell] + v] = 1
                    s[base + 5 * len(self.pairs) + p, column[cell] + axis] = 1
        return s

    def solve(self, start):
        """start: (125, 5) cells to begin from. Returns (125, 5) cells, crossovers whole hertz."""
        lo = [GAIN_RANGE[0]] * 3 + [math.log(LOWER_SPLIT_RANGE[0]), math.log(UPPER_SPLIT_RANGE[0])]
        hi = [GAIN_RANGE[1]] * 3 + [math.log(LOWER_SPLIT_RANGE[1]), math.log(UPPER_SPLIT_RANGE[1])]
        lo, hi = np.tile(lo, len(self.free)), np.tile(hi, len(self.free))
        x0 = np.clip(self._params(start), lo + 1e-9, hi - 1e-9)
        result = least_squares(self.residuals, x0, bounds=(lo, hi), jac_sparsity=self._sparsity(),
                               x_scale="jac", max_nfev=400)
        cells = self._cells(result.x)
        cells[self.free, 3:] = np.round(cells[self.free, 3:])
        return cells

    def rms_error_db(self, cells):
        errors = to_db(filter_response(cells, self.freqs, self.fs)) - self.target_db
        return np.sqrt(np.mean(errors ** 2, axis=1))
