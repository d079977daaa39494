#!/usr/bin/env python3
"""Writes the runner's window icon: a blue raven's "C" with an amber beak.

One .ico with a 16 x 16 and a 32 x 32 image, 256 colours (8 bits a pixel)
each. The design is drawn here from a few shapes in the unit square, so the
icon can be regenerated and changed without any image editor:

    python3 tools/icon/make_icon.py qt/resources/corvane.ico
"""

import math
import struct
import sys

SIZES = (16, 32)
SUBSAMPLES = 4  # per pixel and axis, to decide which pixels the shapes cover

RING_SHADES = 32
RING_TOP = (0x4A, 0x80, 0xE0)
RING_BOTTOM = (0x10, 0x20, 0x4A)
BEAK = (0xE8, 0xA8, 0x30)
EYE = (0xFF, 0xFF, 0xFF)

# Palette indexes: 0 stays black under the transparent pixels, then the
# ring's shades, the beak and the eye; the rest of the 256 entries is unused.
BEAK_INDEX = 1 + RING_SHADES
EYE_INDEX = BEAK_INDEX + 1

CENTRE = (0.5, 0.5)
OUTER_RADIUS = 0.47
INNER_RADIUS = 0.25
GAP_HALF_ANGLE = math.radians(40)  # the opening of the C, facing right
EYE_CENTRE = (0.64, 0.17)
EYE_RADIUS = 0.06


def point_on_ring(radius, angle):
    return (CENTRE[0] + radius * math.cos(angle), CENTRE[1] - radius * math.sin(angle))


BEAK_TRIANGLE = (
    point_on_ring(OUTER_RADIUS, GAP_HALF_ANGLE),
    point_on_ring(INNER_RADIUS, GAP_HALF_ANGLE),
    (0.99, 0.40),
)


def in_ring(x, y):
    dx, dy = x - CENTRE[0], CENTRE[1] - y
    if not INNER_RADIUS <= math.hypot(dx, dy) <= OUTER_RADIUS:
        return False
    return abs(math.atan2(dy, dx)) >= GAP_HALF_ANGLE


def in_triangle(x, y, triangle):
    (ax, ay), (bx, by), (cx, cy) = triangle
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    has_negative = d1 < 0 or d2 < 0 or d3 < 0
    has_positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (has_negative and has_positive)


def in_eye(x, y):
    return math.hypot(x - EYE_CENTRE[0], y - EYE_CENTRE[1]) <= EYE_RADIUS


def ring_index(y):
    shade = min(RING_SHADES - 1, max(0, int(y * RING_SHADES)))
    return 1 + shade


def pixel_index(px, py, size):
    """The palette index of one pixel, or None where it stays transparent."""
    counts = {"eye": 0, "beak": 0, "ring": 0}
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            x = (px + (sx + 0.5) / SUBSAMPLES) / size
            y = (py + (sy + 0.5) / SUBSAMPLES) / size
            if in_eye(x, y):
                counts["eye"] += 1
            elif in_triangle(x, y, BEAK_TRIANGLE):
                counts["beak"] += 1
            elif in_ring(x, y):
                counts["ring"] += 1
    if sum(counts.values()) * 2 < SUBSAMPLES * SUBSAMPLES:
        return None
    if counts["eye"] * 2 >= SUBSAMPLES * SUBSAMPLES:
        return EYE_INDEX
    if counts["beak"] >= counts["ring"]:
        return BEAK_INDEX
    return ring_index((py + 0.5) / size)


def palette():
    colours = [(0, 0, 0)]
    for shade in range(RING_SHADES):
        t = shade / (RING_SHADES - 1)
        colours.append(tuple(round(a + (b - a) * t) for a, b in zip(RING_TOP, RING_BOTTOM)))
    colours += [BEAK, EYE]
    colours += [(0, 0, 0)] * (256 - len(colours))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def row_padding(byte_count):
    return b"\0" * (-byte_count % 4)


def image_bytes(size):
    """One icon image: the bitmap header, the palette, the colour rows and
    the transparency mask, both bottom row first."""
    pixels = [[pixel_index(x, y, size) for x in range(size)] for y in range(size)]
    colour_rows = b""
    mask_rows = b""
    for row in reversed(pixels):
        colour_rows += bytes(0 if i is None else i for i in row) + row_padding(size)
        mask = bytearray((size + 7) // 8)
        for x, i in enumerate(row):
            if i is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        mask_rows += bytes(mask) + row_padding(len(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0,
                         len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
    return header + palette() + colour_rows + mask_rows


def icon_bytes():
    images = [image_bytes(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as output:
        output.write(icon_bytes())


if __name__ == "__main__":
    main()
