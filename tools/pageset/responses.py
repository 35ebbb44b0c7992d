"""The page set's impulse responses: cabinets of the speaker, cabinet and microphone model of
tools/cabsim (model.py), synthesised at the loader's own length and written as WAV files.

The impulse-response loader plays the samples of a file as they are (no resampling), so every
response is made for one rate, 48000 Hz, the usual rate of an interface on this system. Each is
the model's minimum-phase response cut to the loader's 2048 taps with a half-cosine fade over
its last 256 samples, given zero area (the cone ends at rest, so the cut adds no sub-bass) and
scaled to unit energy, so that one response is as loud as another.
"""

import math
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cabsim"))
import model  # noqa: E402

RATE = 48000
TAPS = 2048
FADE = 256


def cabinet(size, count, back, voice, mic, **more):
    return dict(size=size, count=count, back=back, voice=voice, mic=mic, **more)


# name -> (file name, description, cabinet, bits of the file: 24 integer or 32 float)
RESPONSES = {
    "Closed 4x12 British": ("Closed 4x12 British.wav", "4x12 closed back, british cones, dynamic mic near the cap",
                            cabinet(12, 4, "closed", "british", "dynamic", position=0.2), 24),
    "Open 2x12 American": ("Open 2x12 American.wav", "2x12 open back, american cones, condenser mic",
                           cabinet(12, 2, "open", "american", "condenser", position=0.3), 24),
    "Open 1x12 Vintage": ("Open 1x12 Vintage.wav", "1x12 open back, vintage cone, ribbon mic",
                          cabinet(12, 1, "open", "vintage", "ribbon", position=0.15), 32),
    "Closed 1x15 Bass": ("Closed 1x15 Bass.wav", "1x15 closed back, american cone, dynamic mic off the cap",
                         cabinet(15, 1, "closed", "american", "dynamic", position=0.35, depth=0.34), 24),
    "Open 4x10 Bass": ("Open 4x10 Bass.wav", "4x10 open back, vintage cones, dynamic mic",
                       cabinet(10, 4, "open", "vintage", "dynamic", position=0.25), 24),
}
# The loader's default response ("Config/Wav/Default.wav").
DEFAULT = ("Default.wav", "2x12 closed back, modern cones, dynamic mic",
           cabinet(12, 2, "closed", "modern", "dynamic", position=0.3), 24)


def response(cab):
    """TAPS float32 samples of the cabinet at RATE."""
    h = model.impulse_response(cab, RATE)[:TAPS].copy()
    h[TAPS - FADE:] *= 0.5 * (1.0 + np.cos(math.pi * (np.arange(FADE) + 1) / FADE))
    # Zero area: a raised-cosine pulse over the second half takes the cut's net area away.
    n = np.arange(TAPS)
    pulse = np.where(n >= TAPS // 2, np.sin(math.pi * (n - TAPS // 2 + 1) / (TAPS // 2 + 1)) ** 2, 0.0)
    h = h - pulse * np.sum(h) / np.sum(pulse)
    h = h / math.sqrt(np.sum(h * h))
    return h.astype(np.float32)


def wav_bytes(samples, bits):
    """A mono WAV file: 24-bit PCM or 32-bit IEEE float."""
    if bits == 24:
        top = float(1 << 23)
        ints = np.clip(np.round(samples.astype(np.float64) * top), -top, top - 1).astype(np.int32)
        data = b"".join(struct.pack("<i", int(v))[:3] for v in ints)
        tag = 1
    elif bits == 32:
        data = samples.astype("<f4").tobytes()
        tag = 3
    else:
        raise ValueError(bits)
    block = bits // 8
    fmt = struct.pack("<HHIIHH", tag, 1, RATE, RATE * block, block, bits)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)


def quantised(samples, bits):
    """The samples as the file holds them, read back at full scale 1."""
    if bits == 32:
        return samples.astype(np.float32)
    top = float(1 << 23)
    return (np.clip(np.round(samples.astype(np.float64) * top), -top, top - 1) / top).astype(np.float32)
