#!/usr/bin/python3
"""Finds the "Bassman59" component values that pass closest to its six given cells.

Starts from the tweed circuit (56k slope, 250p, 20n, 20n, 250k treble, 1M bass, 25k middle, a
cathode follower of about 1.5k) with small stops in series with the bass and middle pots, and
moves every value within a factor of two (the stops within 10 ohm .. 47k) to minimise the dB
difference between the circuit and the three-band responses of the given cells at 44100 Hz.
circuits.py holds the result rounded to E12 values. Prints the values and the remaining error.
"""

import math
import os
import sys

import numpy as np
from scipy.optimize import least_squares

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import circuits  # noqa: E402
import fit  # noqa: E402
from generate import BASSMAN_CELLS  # noqa: E402

FS = 44100.0
TWEED = dict(rs=1.5e3, rl=1e6, r1=56e3, c1=250e-12, c2=20e-9, c3=20e-9, rt=250e3, rb=1e6,
             rb0=1e3, rm=25e3, rm0=1e3, tt="log", tb="log", tm="lin")
FREE = ["rs", "r1", "c1", "c2", "c3", "rt", "rb", "rm", "rb0", "rm0"]


def mismatch(parts):
    freqs = fit.fit_frequencies(FS)
    errors = []
    for (i, j, k), cell in BASSMAN_CELLS.items():
        given = fit.to_db(fit.filter_response([cell], freqs, FS)[0])
        circuit = fit.to_db(circuits.fmv(parts, i / 4, j / 4, k / 4).response(freqs))
        errors.append(circuit - given)
    return np.array(errors)


def main():
    x0 = np.log([TWEED[n] for n in FREE])
    lo, hi = x0 - math.log(2.0), x0 + math.log(2.0)
    lo[-2:], hi[-2:] = math.log(10.0), math.log(47e3)

    def residual(x):
        return mismatch(dict(TWEED, **dict(zip(FREE, np.exp(x))))).ravel()

    best = least_squares(residual, x0, bounds=(lo, hi))
    for name, value in zip(FREE, np.exp(best.x)):
        print("%-4s %.4g" % (name, value))
    used = circuits.TYPES[0][2]
    for label, parts in (("calibrated", dict(TWEED, **dict(zip(FREE, np.exp(best.x))))), ("circuits.py", used)):
        rms = np.sqrt(np.mean(mismatch(parts) ** 2, axis=1))
        print(label, "rms dB per given cell:", " ".join("%.2f" % e for e in rms))


if __name__ == "__main__":
    main()
