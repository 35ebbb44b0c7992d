"""A small PNG writer for the amps' icons: an RGB picture of a face colour inside a darker frame,
with a lighter band where a panel's controls would sit."""

import struct
import zlib

SIZE = 64


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def icon(colour):
    face = _rgb(colour)
    frame = tuple(c * 2 // 5 for c in face)
    band = tuple(min(255, c + (255 - c) // 2) for c in face)
    rows = b""
    for y in range(SIZE):
        row = bytearray([0])  # filter type 0 for each row
        for x in range(SIZE):
            edge = x < 4 or y < 4 or x >= SIZE - 4 or y >= SIZE - 4
            pixel = frame if edge else band if 14 <= y < 24 else face
            row += bytes(pixel)
        rows += bytes(row)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b"")


def rgba(pixels):
    """A PNG of an RGBA picture: pixels is a (height, width, 4) array of 0..255 integers."""
    height, width, _ = pixels.shape
    data = pixels.astype("uint8")
    rows = b"".join(b"\0" + data[y].tobytes() for y in range(height))  # filter type 0 for each row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b"")
