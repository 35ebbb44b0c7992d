"""Loudspeaker, cabinet and microphone model: magnitude responses and minimum-phase impulses.

A response is the product of a few physical effects, each as a function of frequency:
- the driver in its box: the low resonance, a second-order high-pass with the box's Q (a closed
  box's air stiffens the cone, so its resonance and Q are higher than in an open one), cone
  break-up (resonant peaks whose frequencies scale with the cone size) and the upper roll-off;
- the cabinet: an open back adds the rear wave, inverted and delayed by the path round the baffle;
  where its wavelength is long it bends round nearly whole and cancels the front below the
  resonance, higher up the baffle shadows it and it ripples the mids; a closed back adds a
  standing-wave mode between front and back; the cones of one cabinet couple (a little more bass)
  and the further ones reach the microphone slightly later and off their axes;
- the microphone: its own voicing (dynamic, condenser, ribbon), the proximity lift where it is
  close, the darkening from the cap towards the cone's edge, the comb of an off-axis placement
  (direct sound plus the cone's rim, where the cone breaks up), and a floor reflection when it
  stands back.
The magnitude is made minimum phase through the real cepstrum. The microphone hears it after the
sound's travel time; the whole samples of that time are dropped and the fraction of a sample
left over stays as a sub-sample delay of the onset.
"""

import math

import numpy as np

SPEED_OF_SOUND = 343.0  # m/s
FFT_SIZE = 1 << 15
FLOOR_DB = -90.0

# Driver voicing by cone size (inches): free-air resonance (Hz) and its total Q, break-up peaks
# (Hz, dB, Q) and the roll-off corner (Hz).
DRIVERS = {
    8: dict(resonance=118.0, q=0.7, breakup=[(2300.0, 4.0, 3.0), (3700.0, 5.0, 4.0), (5600.0, 3.0, 3.0)], rolloff=6600.0),
    10: dict(resonance=95.0, q=0.65, breakup=[(1600.0, 3.0, 2.5), (2700.0, 5.0, 3.5), (4200.0, 4.0, 3.0)], rolloff=5500.0),
    12: dict(resonance=85.0, q=0.62, breakup=[(1250.0, 2.0, 2.0), (2300.0, 5.0, 3.0), (3500.0, 4.0, 3.5)], rolloff=5000.0),
    15: dict(resonance=60.0, q=0.6, breakup=[(900.0, 2.0, 2.0), (1700.0, 4.0, 3.0), (2800.0, 3.0, 3.0)], rolloff=3900.0),
}

# Cone character: scales the break-up peaks, moves the roll-off, adds a mid dip (Hz, dB, Q).
VOICES = {
    "vintage": dict(breakup_scale=0.7, rolloff_scale=0.9, dip=(800.0, -1.5, 1.0)),
    "british": dict(breakup_scale=1.2, rolloff_scale=1.0, dip=(1000.0, -2.0, 1.5)),
    "american": dict(breakup_scale=0.9, rolloff_scale=1.1, dip=(500.0, -3.0, 1.2)),
    "modern": dict(breakup_scale=1.0, rolloff_scale=1.15, dip=(700.0, -3.0, 1.0)),
}

# A closed box, by number of cones: the cone's suspension compliance over that of the air sealed
# behind it. Resonance and Q rise by sqrt(1 + ratio).
COMPLIANCE_RATIO = {1: 1.6, 2: 1.5, 4: 1.5}
# An open back: level of the rear wave where it bends freely round the baffle, and the frequency
# above which the baffle shadows it.
REAR_LEVEL = 0.9
REAR_SHADOW = 180.0
# Mutual coupling of the cones of one cabinet (dB of bass below COUPLING_CORNER, by number of
# cones) and the level at the microphone of each further cone.
COUPLING_CORNER = 200.0
COUPLING_DB = {1: 0.0, 2: 0.3, 4: 0.6}
NEIGHBOUR_LEVEL = 0.12
CONE_SPACING = 0.32  # metres
# Proximity lift of a close microphone: a first-order shelf below this corner.
PROXIMITY_CORNER = 120.0
# Where a cone stops moving as one piston.
BREAKUP_ONSET = 1000.0

# Microphones: high-pass (Hz, Q), presence peaks (Hz, dB, Q), top (Hz, Q), proximity lift (dB).
MICS = {
    "dynamic": dict(highpass=(70.0, 0.7), peaks=[(5500.0, 4.0, 1.3)], lowpass=(14000.0, 0.7), proximity=3.0),
    "condenser": dict(highpass=(35.0, 0.7), peaks=[(10000.0, 2.0, 1.0)], lowpass=(20000.0, 0.7), proximity=1.0),
    "ribbon": dict(highpass=(40.0, 0.6), peaks=[(3000.0, -2.0, 1.0)], lowpass=(7500.0, 0.6), proximity=3.0),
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
    count = cab.get("count", 1)

    # Driver in its box: the air sealed behind the cone stiffens it, raising resonance and Q.
    stiffening = math.sqrt(1.0 + COMPLIANCE_RATIO[count]) if closed else 1.0
    h = highpass2(f, driver["resonance"] * stiffening, driver["q"] * stiffening)
    for f0, gain, bq in driver["breakup"]:
        h = h * peaking(f, f0 * detune, gain * voice["breakup_scale"], bq)
    h = h * peaking(f, *voice["dip"])
    rolloff = driver["rolloff"] * voice["rolloff_scale"] * cab.get("rolloff_scale", 1.0)
    h = h * butterworth_lowpass(f, rolloff, 4)
    # The cone no longer moves as a piston up there.
    h = h * lowpass2(f, 2.0 * rolloff, 0.6)

    # Cabinet.
    complex_sum = np.ones_like(f, dtype=complex)
    if closed:
        depth = cab.get("depth", 0.3)
        h = h * peaking(f, SPEED_OF_SOUND / (2.0 * depth), 2.0, 6.0)
    else:
        # The rear wave, inverted, bends round the baffle where its wavelength is long: below the
        # resonance it nearly cancels the front; higher up the baffle shadows it.
        path = cab.get("baffle_path", 0.45)  # metres from the cone's front round to its back
        rear = REAR_LEVEL / np.sqrt(1.0 + (f / REAR_SHADOW) ** 2) * np.exp(-2j * math.pi * f * path / SPEED_OF_SOUND)
        complex_sum = complex_sum - rear
    # The cones of one cabinet load each other's air: a little more bass from more cones.
    h = h * low_shelf(f, COUPLING_CORNER, COUPLING_DB[count])
    for n in range(1, count):
        extra = CONE_SPACING * math.sqrt(n)  # neighbouring cones are a little farther from the mic
        delay = extra / SPEED_OF_SOUND * 0.25
        complex_sum = complex_sum + NEIGHBOUR_LEVEL / n * first_order_lowpass(f, 2500.0) * np.exp(-2j * math.pi * f * delay)

    # Microphone.
    mic = MICS[cab["mic"]]
    h = h * highpass2(f, *mic["highpass"]) * lowpass2(f, *mic["lowpass"])
    for f0, gain, mq in mic["peaks"]:
        h = h * peaking(f, f0, gain, mq)
    distance = cab.get("distance", 0.0)  # metres from the grille
    if distance == 0.0:
        h = h * low_shelf(f, PROXIMITY_CORNER, mic["proximity"])
    position = cab.get("position", 0.2)  # 0 at the dust cap, 1 at the cone's edge
    h = h * high_shelf(f, 2200.0, -10.0 * position)
    angle = cab.get("angle", 0.0)  # degrees off the cone's axis
    if angle > 0.0:
        # Only where the cone breaks up does its rim sound apart from the rest: a piston below.
        rim_delay = 0.00008 * (1.0 + angle / 30.0)
        breakup = 1j * f / BREAKUP_ONSET / (1.0 + 1j * f / BREAKUP_ONSET)
        complex_sum = complex_sum + 0.4 * angle / 45.0 * breakup * np.exp(-2j * math.pi * f * rim_delay)
        h = h * high_shelf(f, 3000.0, -6.0 * angle / 45.0)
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
