#!/usr/bin/env python3
"""Draws the window icon of the format chooser: a loudspeaker sending out a
waveform on a rounded navy tile. Writes one .ico with 16x16, 32x32 and 48x48
images of 256 colours each (palette images with a transparency mask).

Usage: draw_icon.py OUTPUT.ico
"""
import math
import struct
import sys

# Palette: index 0 transparent filler, then the glyph's colours.
PALETTE = [
    (0, 0, 0),        # 0: under the mask
    (31, 58, 95),     # 1: tile
    (20, 38, 64),     # 2: tile edge
    (245, 245, 240),  # 3: speaker
    (242, 169, 59),   # 4: waveform
]
SAMPLES = 4  # supersampling per axis, to decide coverage


def tile_distance(x, y):
    """Signed distance to the edge of the rounded tile; negative inside."""
    r = 0.2
    dx = max(abs(x - 0.5) - (0.5 - r), 0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0)
    return math.hypot(dx, dy) - r


def inside_speaker(x, y):
    if 0.13 <= x <= 0.27 and 0.39 <= y <= 0.61:
        return True
    if 0.27 <= x <= 0.45:
        spread = 0.11 + (x - 0.27) / 0.18 * 0.19
        return abs(y - 0.5) <= spread
    return False


def wave_point(t):
    envelope = math.sin(math.pi * t)
    return 0.52 + 0.38 * t, 0.5 - 0.26 * envelope * math.sin(3 * math.pi * t)


WAVE = [wave_point(i / 400) for i in range(401)]


def on_wave(x, y, thickness):
    if not 0.52 - thickness <= x <= 0.9 + thickness:
        return False
    return min(math.hypot(x - wx, y - wy) for wx, wy in WAVE) <= thickness


def colour_at(size, px, py):
    """Palette index of one pixel (py counts from the top), or None if transparent."""
    thickness = max(0.028, 0.45 / size)
    counts = {}
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            edge = tile_distance(x, y)
            if edge > 0:
                c = None
            elif on_wave(x, y, thickness):
                c = 4
            elif inside_speaker(x, y):
                c = 3
            elif edge > -max(0.04, 0.9 / size):
                c = 2
            else:
                c = 1
            counts[c] = counts.get(c, 0) + 1
    # Glyph colours win at half coverage so thin strokes survive at 16x16.
    for c in (4, 3):
        if counts.get(c, 0) * 2 >= SAMPLES * SAMPLES:
            return c
    return max(counts, key=counts.get)


def image(size):
    rows = [[colour_at(size, x, y) for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0\0\0\0" * (256 - len(PALETTE))
    pixel_stride = (size + 3) & ~3
    mask_stride = ((size + 31) // 32) * 4
    pixels = b""
    mask = b""
    for row in reversed(rows):  # bitmaps store the bottom row first
        pixels += bytes(0 if c is None else c for c in row) + b"\0" * (pixel_stride - size)
        bits = bytearray(mask_stride)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + palette + pixels + mask


def main():
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
