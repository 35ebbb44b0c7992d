"""Passive tone-stack networks and their frequency responses.

Each amplifier type is a netlist of resistors, capacitors, inductors and potentiometers driven by
a voltage source through its source resistance and loaded by the next stage. The response is
found by nodal analysis: one complex admittance matrix per frequency, solved for the output node.
"""

import math

import numpy as np

# A potentiometer never reaches exactly 0 ohm between a wiper and an end (track and contact
# resistance); keeping a small residue also keeps the admittance matrix regular.
POT_RESIDUE = 1e-4


def taper(kind, v):
    """Fraction of the track between wiper and bottom end for knob position v (0..1)."""
    if kind == "lin":
        return v
    if kind == "log":
        # Audio (A) taper: about 12 % of the track at mid rotation.
        base = 50.0
        return (base ** v - 1.0) / (base - 1.0)
    raise ValueError(kind)


class Netlist:
    """Two-terminal elements between named nodes; node "0" is ground, "in" the driven node and
    "out" the output."""

    def __init__(self, source_resistance, load_resistance):
        self.elements = []  # (kind, node a, node b, value)
        self.source_resistance = source_resistance
        self.load_resistance = load_resistance

    def r(self, a, b, ohms):
        self.elements.append(("R", a, b, ohms))

    def c(self, a, b, farads):
        self.elements.append(("C", a, b, farads))

    def l(self, a, b, henries):
        self.elements.append(("L", a, b, henries))

    def pot(self, top, wiper, bottom, ohms, fraction):
        """Three-terminal pot: fraction of the track lies between wiper and bottom."""
        residue = ohms * POT_RESIDUE
        self.r(top, wiper, ohms * (1.0 - fraction) + residue)
        self.r(wiper, bottom, ohms * fraction + residue)

    def rheostat(self, a, b, ohms, fraction):
        """Pot wired as a variable resistor: fraction of its track between a and b."""
        self.r(a, b, ohms * fraction + ohms * POT_RESIDUE)

    def response(self, freqs):
        """Complex voltage gain from the source to "out" at each frequency (Hz)."""
        nodes = sorted({n for e in self.elements for n in e[1:3]} - {"0"})
        index = {n: i for i, n in enumerate(nodes)}
        s = 2j * math.pi * np.asarray(freqs, dtype=float)
        size = len(nodes)
        y = np.zeros((len(s), size, size), dtype=complex)

        def stamp(a, b, admittance):
            for n, m, sign in ((a, a, 1), (b, b, 1), (a, b, -1), (b, a, -1)):
                if n != "0" and m != "0":
                    y[:, index[n], index[m]] += sign * admittance

        for kind, a, b, value in self.elements:
            if kind == "R":
                stamp(a, b, np.full(len(s), 1.0 / value))
            elif kind == "C":
                stamp(a, b, s * value)
            else:
                stamp(a, b, 1.0 / (s * value))
        stamp("in", "0", np.full(len(s), 1.0 / self.source_resistance))
        stamp("out", "0", np.full(len(s), 1.0 / self.load_resistance))

        current = np.zeros((len(s), size), dtype=complex)
        current[:, index["in"]] = 1.0 / self.source_resistance
        voltages = np.linalg.solve(y, current[..., None])[..., 0]
        return voltages[:, index["out"]]


def fmv(parts, bass, middle, treble):
    """The classic treble-cap / slope-resistor stack: treble pot from the treble cap to the top of
    the bass pot (output at its wiper), bass pot as a variable resistor into the top of the middle
    pot, which goes to ground; the slope resistor feeds the bass and middle caps."""
    p = parts
    net = Netlist(p["rs"], p["rl"])
    net.c("in", "t_top", p["c1"])
    net.pot("t_top", "out", "b_top", p["rt"], taper(p["tt"], treble))
    # Optional fixed resistors in series with the bass and middle pots (their stops).
    bass_end = "b_stop" if p.get("rb0") else "m_top"
    net.rheostat("b_top", bass_end, p["rb"], taper(p["tb"], bass))
    if p.get("rb0"):
        net.r("b_stop", "m_top", p["rb0"])
    middle_end = "m_stop" if p.get("rm0") else "0"
    net.rheostat("m_top", middle_end, p["rm"], taper(p["tm"], middle))
    if p.get("rm0"):
        net.r("m_stop", "0", p["rm0"])
    net.r("in", "slope", p["r1"])
    net.c("slope", "b_top", p["c2"])
    net.c("slope", "m_top", p["c3"])
    return net


def james(parts, bass, middle, treble):
    """Two-branch bass/treble network: a resistive divider around the bass pot, its halves bridged
    by capacitors, and a capacitive divider around the treble pot, meeting at the output. The
    middle pot (with a fixed stop) is the bass branch's leg to ground: where the bridging
    capacitors short the bass pot, the divider it forms with the input resistor sets the mids."""
    p = parts
    net = Netlist(p["rs"], p["rl"])
    net.r("in", "b_top", p["rb1"])
    net.pot("b_top", "b_w", "b_bot", p["rb"], taper(p["tb"], bass))
    net.c("b_top", "b_w", p["cb1"])
    net.c("b_w", "b_bot", p["cb2"])
    net.rheostat("b_bot", "m_stop", p["rm"], taper(p["tm"], middle))
    net.r("m_stop", "0", p["rm0"])
    net.r("b_w", "out", p["rbo"])
    net.c("in", "t_top", p["ct1"])
    net.pot("t_top", "out", "t_bot", p["rt"], taper(p["tt"], treble))
    net.c("t_bot", "0", p["ct2"])
    return net


K, M, N, P = 1e3, 1e6, 1e-9, 1e-12

# Component values per type, chosen for each voicing. rs: source (plate or cathode follower)
# resistance; rl: load of the next stage; tb, tm, tt: tapers of the bass, middle and treble pots;
# gain: a recovery stage after the network, where the voicing has one.
TYPES = [
    # 0: tweed 4x10 bass amp, cathode-follower driven.
    # Values of the tweed circuit (56k, 250p, 20n, 20n, 250k, 1M, 25k) moved, within a factor of
    # two and to E12 values, to pass closest to the six given cells (calibrate_bassman.py).
    ("Bassman59", fmv, dict(rs=3.3 * K, rl=1 * M, r1=100 * K, c1=390 * P, c2=39 * N, c3=33 * N,
                            rt=120 * K, rb=470 * K, rb0=22 * K, rm=18 * K, rm0=180.0,
                            tt="log", tb="log", tm="lin")),
    # 1: British lead head, cathode follower, bigger treble cap and smaller slope resistor.
    ("JCM800", fmv, dict(rs=1.2 * K, rl=1 * M, r1=33 * K, c1=470 * P, c2=22 * N, c3=22 * N,
                         rt=220 * K, rb=1 * M, rm=25 * K, tt="lin", tb="log", tm="lin")),
    # 2: modern high-gain head: small bass cap for a tight low end, large middle cap.
    ("EVH3", fmv, dict(rs=1.2 * K, rl=1 * M, r1=47 * K, c1=250 * P, c2=15 * N, c3=47 * N,
                       rt=250 * K, rb=1 * M, rm=25 * K, tt="log", tb="log", tm="lin")),
    # 3: rectifier high-gain head: 250k bass pot, plate driven.
    ("Rect2", fmv, dict(rs=38 * K, rl=1 * M, r1=47 * K, c1=500 * P, c2=22 * N, c3=22 * N,
                        rt=250 * K, rb=250 * K, rm=25 * K, tt="log", tb="log", tm="lin")),
    # 4: British class-A combo, top-boost circuit: tiny treble cap, 1M pots, 10k middle.
    ("AC30TB", fmv, dict(rs=1.5 * K, rl=1 * M, r1=100 * K, c1=50 * P, c2=22 * N, c3=22 * N,
                         rt=1 * M, rb=1 * M, rm=10 * K, tt="log", tb="log", tm="lin")),
    # 5: tweed small combo, plate driven, large bass cap.
    ("Dlx57", fmv, dict(rs=38 * K, rl=1 * M, r1=100 * K, c1=500 * P, c2=100 * N, c3=47 * N,
                        rt=1 * M, rb=250 * K, rm=10 * K, tt="log", tb="log", tm="lin")),
    # 6: black-panel combo, plate driven, 250k pots and a low middle resistance.
    ("Dlx65", fmv, dict(rs=38 * K, rl=1 * M, r1=100 * K, c1=250 * P, c2=100 * N, c3=47 * N,
                        rt=250 * K, rb=250 * K, rm=10 * K, tt="log", tb="log", tm="lin")),
    # 7: later combo with a brighter treble cap and smaller middle cap.
    ("SuperSonic", fmv, dict(rs=38 * K, rl=1 * M, r1=100 * K, c1=180 * P, c2=100 * N, c3=22 * N,
                             rt=250 * K, rb=250 * K, rm=25 * K, tt="log", tb="log", tm="lin")),
    # 8: class-A style combo, plate driven, top-boost values with a larger treble cap.
    ("AD30", fmv, dict(rs=38 * K, rl=1 * M, r1=82 * K, c1=100 * P, c2=22 * N, c3=47 * N,
                       rt=1 * M, rb=1 * M, rm=10 * K, tt="log", tb="log", tm="lin")),
    # 9: amp-in-a-box voicing: two-branch bass/treble network, middle in the bass branch's leg,
    # and a recovery stage making up the network's loss.
    ("Sansamp", james, dict(rs=1 * K, rl=1 * M, gain=2.0, rb1=10 * K, rb=100 * K, cb1=22 * N,
                            cb2=220 * N, rm=10 * K, rm0=470.0, rbo=10 * K, ct1=2.2 * N,
                            rt=100 * K, ct2=22 * N, tt="lin", tb="lin", tm="lin")),
    # 10: class-A boutique head: top-boost values, bigger middle cap.
    ("DC30", fmv, dict(rs=1.5 * K, rl=1 * M, r1=100 * K, c1=47 * P, c2=22 * N, c3=47 * N,
                       rt=1 * M, rb=1 * M, rm=10 * K, tt="log", tb="log", tm="lin")),
    # 11: British high-power head: the two-branch network with higher impedances and a wider
    # middle range, recovery stage.
    ("DR103", james, dict(rs=1 * K, rl=1 * M, gain=2.0, rb1=22 * K, rb=220 * K, cb1=10 * N,
                          cb2=100 * N, rm=22 * K, rm0=680.0, rbo=22 * K, ct1=1 * N, rt=220 * K,
                          ct2=10 * N, tt="lin", tb="log", tm="lin")),
    # 12: modern channel-switching head: large bass cap, treble cap between the two classics.
    ("Fire625", fmv, dict(rs=1.2 * K, rl=1 * M, r1=33 * K, c1=330 * P, c2=47 * N, c3=22 * N,
                          rt=250 * K, rb=1 * M, rm=25 * K, tt="log", tb="log", tm="lin")),
    # 13: American boutique head, plate driven, moderate values.
    ("Route66", fmv, dict(rs=38 * K, rl=1 * M, r1=56 * K, c1=500 * P, c2=22 * N, c3=33 * N,
                          rt=250 * K, rb=250 * K, rm=25 * K, tt="log", tb="log", tm="lin")),
]


def type_response(type_index, bass, middle, treble, freqs):
    name, topology, parts = TYPES[type_index]
    return parts.get("gain", 1.0) * topology(parts, bass, middle, treble).response(freqs)
