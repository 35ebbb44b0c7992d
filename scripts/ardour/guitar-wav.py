#!/usr/bin/env python3
"""The guitar take of the Ardour render, and the check of what Ardour exported.

usage: guitar-wav.py write LEFT.wav RIGHT.wav   (overwrites two mono takes, keeping their length)
       guitar-wav.py check RENDER.wav TAKE.wav  (finite, not silent, not the take's left channel unchanged)
"""
import math
import struct
import sys


def read_wav(path):
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", path + ": not a WAV file"
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif chunk == b"data":
            samples = body
        at += 8 + size + (size & 1)
    assert fmt is not None and samples is not None, path + ": no format or no data"
    return fmt, samples


def write_float_wav(path, values, rate):
    body = struct.pack("<%df" % len(values), *values)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(body), b"WAVE", b"fmt ", 16, 3, 1, rate,
                         rate * 4, 4, 32, b"data", len(body))
    with open(path, "wb") as out:
        out.write(header + body)


def plucked(fundamental, rate, length):
    """Plucked-string partials at 1/k, the higher ones decaying faster, struck every half second."""
    note = rate // 2
    values = []
    for i in range(length):
        t = (i % note) / rate
        v = 0.0
        for k in range(1, 13):
            if fundamental * k < rate / 2:
                v += math.sin(2 * math.pi * fundamental * k * t) * math.exp(-t * k / 0.6) / k
        values.append(v)
    peak = max(abs(v) for v in values) or 1.0
    return [0.5 * v / peak for v in values]


def write(left, right):
    for path, fundamental in ((left, 110.0), (right, 146.83)):
        (kind, channels, rate, _, _, bits), samples = read_wav(path)
        frames = len(samples) // (channels * bits // 8)
        write_float_wav(path, plucked(fundamental, rate, frames), rate)


def check(path, take):
    (kind, channels, rate, _, _, bits), samples = read_wav(path)
    assert kind == 3 and bits == 32, "%s: expected 32-bit float, got format %d with %d bits" % (path, kind, bits)
    values = struct.unpack("<%df" % (len(samples) // 4), samples)
    assert len(values) > 0, path + ": empty"
    bad = sum(1 for v in values if not math.isfinite(v))
    assert bad == 0, "%s: %d samples are not finite" % (path, bad)
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    print("%s: %d channels, %d frames at %d Hz, RMS %.4f" % (path, channels, len(values) // channels, rate, rms))
    assert rms > 1e-3, path + ": silent"
    (_, _, _, _, _, _), dry = read_wav(take)
    dry = struct.unpack("<%df" % (len(dry) // 4), dry)
    n = min(len(dry), len(values) // channels)
    change = max(abs(values[i * channels] - dry[i]) for i in range(n))
    print("%s: largest change from the take %.4f" % (path, change))
    assert change > 1e-3, path + ": the plug-in left the take unchanged"


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "check":
        check(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
