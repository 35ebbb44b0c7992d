"""Loudspeaker, cabinet and microphone model: magnitude responses and minimum-phase impulses.

A response is the product of a few physical effects, each as a function of frequency:
- the driver in its box: the low resonance (a second-order high-pass whose Q the back sets),
  cone break-up (resonant peaks whose frequencies scale with the cone size) and the upper roll-off;
- the cabinet: an open back adds the rear wave, inverted, delayed by the path round the baffle and
  darkened, which cancels the lows and ripples the mids; a closed back raises the resonance's Q
  and adds a standing-wave mode between front and back; further speakers reach the microphone
  slightly later and off their axes;
- the microphone: its own voicing (dynamic, condenser, ribbon), the proximity lift of close
  placement, the darkening from the cap towards the cone's edge, the comb of an off-axis
  placement (direct sound plus the cone's rim), and a floor reflection when it stands back.
The magnitude is made minimum phase through the real cepstrum. The microphone hears it after the
sound's travel time; the whole samples of that time are dropped and the fraction of a sample
left over stays as a sub-sample delay of the onset.
"""

import math

import numpy as np

SPEED_OF_SOUND = 343.0  # m/s
FFT_SIZE = 1 << 15
FLOOR_DB = -90.0

# Driver voicing by cone size (inches): free-air resonance in the box (Hz), break-up peaks
# (Hz, dB, Q) and the roll-off corner (Hz).
DRIVERS = {
    8: dict(resonance=125.0, breakup=[(2300.0, 4.0, 3.0), (3700.0, 5.0, 4.0), (5600.0, 3.0, 3.0)], rolloff=6600.0),
    10: dict(resonance=95.0, breakup=[(1600.0, 3.0, 2.5), (2700.0, 5.0, 3.5), (4200.0, 4.0, 3.0)], rolloff=5500.0),
    12: dict(resonance=80.0, breakup=[(1250.0, 2.0, 2.0), (2300.0, 5.0, 3.0), (3500.0, 4.0, 3.5)], rolloff=5000.0),
    15: dict(resonance=62.0, breakup=[(900.0, 2.0, 2.0), (1700.0, 4.0, 3.0), (2800.0, 3.0, 3.0)], rolloff=3900.0),
}

# Cone character: scales the break-up peaks, moves the roll-off, adds a mid dip (Hz, dB, Q).
VOICES = {
    "vintage": dict(breakup_scale=0.7, rolloff_scale=0.9, dip=(800.0, -1.5, 1.0)),
    "british": dict(breakup_scale=1.2, rolloff_scale=1.0, dip=(1000.0, -2.0, 1.5)),
    "american": dict(breakup_scale=0.9, rolloff_scale=1.1, dip=(500.0, -3.0, 1.2)),
    "modern": dict(breakup_scale=1.0, rolloff_scale=1.15, dip=(700.0, -4.0, 1.0)),
}

MICS = {
    "dynamic": dict(highpass=(70.0, 0.7), peaks=[(5500.0, 4.0, 1.3)], lowpass=(14000.0, 0.7)),
    "condenser": dict(highpass=(30.0, 0.7), peaks=[(10000.0, 2.0, 1.0)], lowpass=(20000.0, 0.7)),
    "ribbon": dict(highpass=(25.0, 0.7), peaks=[(3000.0, -2.0, 1.0)], lowpass=(7500.0, 0.6)),
}


def peaking(f, f0, gain_db, q):
    """|H| of an analog peaking section."""
    a = 10.0 ** (gain_db / 40.0)
    s = 1j * f / f0
    return np.abs((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0))


def highpass2(f, f0, q):
    s = 1j * f / f0
    return np.abs(s * s / (s * s + s / q + 1.0))


def lowpass2(f, f0, q):
    s = 1j * f / f0
    return np.abs(1.0 / (s * s + s / q + 1.0))


def butterworth_lowpass(f, f0, order):
    return 1.0 / np.sqrt(1.0 + (f / f0) ** (2 * order))


def first_order_lowpass(f, f0):
    return 1.0 / (1.0 + 1j * f / f0)


def high_shelf(f, f0, gain_db):
    """First-order shelf: 0 dB below f0, gain_db above."""
    g = 10.0 ** (gain_db / 20.0)
    s = 1j * f / f0
    return np.abs((1.0 + g * s) / (1.0 + s))


def low_shelf(f, f0, gain_db):
    g = 10.0 ** (gain_db / 20.0)
    s = 1j * f / f0
    return np.abs((g + s) / (1.0 + s))


def magnitude(f, cab):
    """Magnitude response of one cabinet description (see generate.py) at frequencies f (Hz)."""
    driver = DRIVERS[cab["size"]]
    voice = VOICES[cab["voice"]]
    detune = cab.get("detune", 1.0)  # unit-to-unit spread of the cone's break-up
    closed = cab["back"] == "closed"

    # Driver in its box.
    q = cab.get("q", 1.25 if closed else 0.75)
    resonance = driver["resonance"] * (1.15 if closed else 1.0) * cab.get("resonance_scale", 1.0)
    h = highpass2(f, resonance, q)
    for f0, gain, bq in driver["breakup"]:
        h = h * peaking(f, f0 * detune, gain * voice["breakup_scale"], bq)
    h = h * peaking(f, *voice["dip"])
    rolloff = driver["rolloff"] * voice["rolloff_scale"] * cab.get("rolloff_scale", 1.0)
    h = h * butterworth_lowpass(f, rolloff, cab.get("rolloff_order", 4))
    # The cone no longer moves as a piston up there.
    h = h * lowpass2(f, cab.get("top_scale", 2.0) * rolloff, 0.6)

    # Cabinet.
    complex_sum = np.ones_like(f, dtype=complex)
    if closed:
        depth = cab.get("depth", 0.3)
        h = h * peaking(f, SPEED_OF_SOUND / (2.0 * depth), 2.0, 6.0)
    else:
        path = cab.get("baffle_path", 0.45)  # metres from the cone's front round to its back
        rear = 0.55 * first_order_lowpass(f, 900.0) * np.exp(-2j * math.pi * f * path / SPEED_OF_SOUND)
        complex_sum = complex_sum - rear
    spacing = cab.get("spacing", 0.32)
    for n in range(1, cab.get("count", 1)):
        extra = spacing * math.sqrt(n)  # neighbouring cones are a little farther from the mic
        delay = extra / SPEED_OF_SOUND * 0.25
        complex_sum = complex_sum + 0.35 / n * first_order_lowpass(f, 2500.0) * np.exp(-2j * math.pi * f * delay)

    # Microphone.
    mic = MICS[cab["mic"]]
    mic_top = (mic["lowpass"][0] * cab.get("mic_top_scale", 1.0), mic["lowpass"][1])
    h = h * highpass2(f, *mic["highpass"]) * lowpass2(f, *mic_top)
    for f0, gain, mq in mic["peaks"]:
        h = h * peaking(f, f0, gain, mq)
    if cab.get("distance", 0.0) == 0.0:
        h = h * low_shelf(f, 180.0, 3.0 if cab["mic"] != "condenser" else 1.0)  # proximity
    position = cab.get("position", 0.2)  # 0 at the dust cap, 1 at the cone's edge
    h = h * high_shelf(f, 2200.0, -10.0 * position)
    angle = cab.get("angle", 0.0)  # degrees off the cone's axis
    if angle > 0.0:
        rim_delay = 0.00008 * (1.0 + angle / 30.0)
        complex_sum = complex_sum + 0.4 * angle / 45.0 * np.exp(-2j * math.pi * f * rim_delay)
        h = h * high_shelf(f, 3000.0, -6.0 * angle / 45.0)
    distance = cab.get("distance", 0.0)  # metres from the grille
    if distance > 0.0:
        height = 0.45  # of the mic above the floor
        bounce = 2.0 * math.sqrt(height ** 2 + (distance / 2.0) ** 2) - distance
        floor = 0.3 * first_order_lowpass(f, 3000.0) * np.exp(-2j * math.pi * f * bounce / SPEED_OF_SOUND)
        complex_sum = complex_sum + floor
    return h * np.abs(complex_sum)


def minimum_phase(mag):
    """Minimum-phase impulse response (FFT_SIZE samples) of a magnitude on the rfft grid."""
    log_mag = np.log(np.maximum(mag, 10.0 ** (FLOOR_DB / 20.0)))
    cepstrum = np.fft.irfft(log_mag, FFT_SIZE)
    fold = np.zeros(FFT_SIZE)
    fold[0] = cepstrum[0]
    fold[1:FFT_SIZE // 2] = 2.0 * cepstrum[1:FFT_SIZE // 2]
    fold[FFT_SIZE // 2] = cepstrum[FFT_SIZE // 2]
    return np.fft.irfft(np.exp(np.fft.rfft(fold)), FFT_SIZE)


def onset_delay(cab, fs):
    """Fraction of a sample by which the sound reaches the mic after a whole number of samples."""
    if "onset" in cab:
        return cab["onset"]
    travel = (cab.get("distance", 0.0) + 0.025) / SPEED_OF_SOUND * fs  # grille to cap: 2.5 cm
    return travel - math.floor(travel)


def impulse_response(cab, fs):
    f = np.fft.rfftfreq(FFT_SIZE, 1.0 / fs)
    spectrum = np.fft.rfft(minimum_phase(magnitude(f, cab)))
    delayed = np.fft.irfft(spectrum * np.exp(-2j * math.pi * f * onset_delay(cab, fs) / fs), FFT_SIZE)
    delayed[FFT_SIZE // 2:] = 0.0  # the sub-sample shift's ripple before the onset
    return delayed
