"""The pictures amp icons are drawn from, for the templates of the factory amps: per look a case
("case_<cover>.png"), a cover ("<cover>.png") and a face plate ("panel_<face colour>.png"), written
into the install folder's "TemplateIconImages"; and the chrome knob of the panels' controls,
"images/ControlResource/knob/knob_chrome/0000.png" in the page set.

The icon shows the source rectangle x 18, y 29, 190 x 174 of the case, cover and panel pictures,
and covers are 225 x 225; the plate and its frame are placed inside that rectangle. Everything is
drawn from plain shapes and a fixed-seed grain, so every run writes the same bytes."""

import numpy as np

import png

PICTURE = (232, 226)  # height, width of the case and panel pictures
COVER = 225

# The cover materials of the factory amps' looks and the colour of each.
COVER_COLOURS = {
    "tolex_blue": "#1d3a5f", "tolex_tan": "#b08a5a", "tolex_purple": "#4b2a6b",
    "tolex_black": "#161616", "tolex_green": "#1f4d33", "wood_light": "#c8a46e",
}


def _rgb(colour):
    return np.array([int(colour[i:i + 2], 16) for i in (1, 3, 5)], dtype=float)


def _picture(height, width, rgb, alpha=255):
    pixels = np.zeros((height, width, 4))
    pixels[..., :3] = rgb
    pixels[..., 3] = alpha
    return pixels


def _grain(height, width, seed, depth):
    """A fixed pattern of small brightness changes, like the weave of a cover."""
    rng = np.random.default_rng(seed)
    return (rng.random((height, width)) - 0.5) * depth


def case(cover):
    """The amp's case: the cover colour darkened, with a light piping inside its edge."""
    rgb = _rgb(COVER_COLOURS[cover]) * 0.55
    pixels = _picture(*PICTURE, rgb)
    pixels[31:201, 20:206, :3] = np.minimum(255, rgb + 90)  # piping along the visible edge
    pixels[34:198, 23:203, :3] = rgb
    return png.rgba(np.clip(pixels, 0, 255))


def cover_picture(cover):
    """The cover material over the whole picture, with its grain."""
    rgb = _rgb(COVER_COLOURS[cover])
    pixels = _picture(COVER, COVER, rgb)
    pixels[..., :3] += _grain(COVER, COVER, seed=sum(map(ord, cover)), depth=24)[..., None]
    return png.rgba(np.clip(pixels, 0, 255))


def panel(face):
    """The face plate behind the name and the knobs, transparent around it: icon rows 36 to 124
    (picture rows 50 to 101) and columns 12 to 288 (picture columns 25 to 200)."""
    rgb = _rgb(face)
    pixels = _picture(*PICTURE, rgb, alpha=0)
    pixels[50:101, 25:201, :3] = np.minimum(255, rgb + 70)  # frame
    pixels[50:101, 25:201, 3] = 255
    pixels[52:99, 27:199, :3] = rgb
    return png.rgba(np.clip(pixels, 0, 255))


def knob():
    """A chrome knob: a shaded disc with a dark pointer, transparent outside the disc."""
    size = 48
    y, x = np.mgrid[0:size, 0:size] + 0.5
    r = np.hypot(x - size / 2, y - size / 2) / (size / 2)
    light = 235 - 90 * np.clip(np.hypot(x - size * 0.35, y - size * 0.3) / size, 0, 1)
    pixels = np.zeros((size, size, 4))
    pixels[..., :3] = light[..., None]
    pixels[..., 3] = np.clip((1.0 - r) * size / 2, 0, 1) * 255  # one pixel of soft edge
    pointer = (np.abs(x - size / 2) < 1.6) & (y < size / 2) & (y > 4)
    pixels[pointer, :3] = 40
    return png.rgba(np.clip(pixels, 0, 255))
