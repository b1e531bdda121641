#!/usr/bin/env python3
"""Writes the cross-promotion icons, data/sprites/promo_*.png: four 160x160 pictures drawn from
a few shapes each, as PNG with the standard library alone (zlib, struct). Run it with
/usr/bin/python3 after changing it, or with a folder as its one argument to write there instead
of data/; commit what it writes."""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZE = 160


def png(pixels):
    """pixels: rows of (r, g, b) tuples. An 8-bit RGB PNG, unfiltered rows, fixed compression."""
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def inside_polygon(x, y, points):
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def picture(top, bottom, shapes):
    """A vertical gradient, then each shape in turn: (colour, test(x, y) -> bool)."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            c = mix(top, bottom, y / (SIZE - 1))
            for colour, test in shapes:
                if test(x + 0.5, y + 0.5):
                    c = colour
            # A frame, so the icon reads as a button on any panel.
            if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < 5:
                c = (250, 250, 250)
            row.append(c)
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def poly(*points):
    return lambda x, y: inside_polygon(x, y, list(points))


def band(f, thickness):
    """Below the curve y = f(x), within `thickness`... or everything below it for a large one."""
    return lambda x, y: f(x) <= y <= f(x) + thickness


ICONS = {
    # A cargo plane over clouds.
    "promo_skyhauler": picture((70, 150, 235), (200, 230, 255), [
        ((255, 255, 255), circle(40, 120, 22)), ((255, 255, 255), circle(70, 128, 24)), ((255, 255, 255), circle(105, 122, 20)),
        ((230, 90, 40), poly((30, 70), (130, 60), (140, 68), (40, 82))),
        ((200, 70, 30), poly((70, 66), (100, 40), (110, 42), (92, 66))),
        ((200, 70, 30), poly((72, 76), (104, 100), (112, 98), (92, 74))),
        ((200, 70, 30), poly((30, 70), (22, 52), (32, 52), (44, 70)))]),
    # A fish over a reef.
    "promo_reefrunner": picture((20, 110, 170), (10, 40, 90), [
        ((240, 120, 160), band(lambda x: 130 + 8 * math.sin(x / 9), 40)),
        ((250, 190, 40), circle(78, 72, 26)),
        ((250, 190, 40), poly((98, 72), (130, 50), (130, 94))),
        ((20, 20, 30), circle(66, 66, 4))]),
    # A lightning bolt on a shield.
    "promo_boltbrigade": picture((40, 40, 70), (15, 15, 30), [
        ((70, 90, 160), poly((80, 20), (135, 40), (125, 110), (80, 140), (35, 110), (25, 40))),
        ((255, 220, 50), poly((90, 30), (55, 90), (78, 90), (65, 130), (108, 70), (84, 70), (100, 30)))]),
    # A courier's van on the dunes under the sun.
    "promo_dunecourier": picture((250, 170, 80), (250, 220, 160), [
        ((255, 240, 120), circle(120, 40, 20)),
        ((220, 150, 70), band(lambda x: 105 + 12 * math.sin(x / 20), 80)),
        ((60, 120, 200), poly((38, 90), (98, 90), (98, 110), (38, 110))),
        ((60, 120, 200), poly((98, 96), (116, 96), (122, 110), (98, 110))),
        ((30, 30, 30), circle(52, 112, 7)), ((30, 30, 30), circle(106, 112, 7))]),
}


def main():
    data = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "data")
    folder = os.path.join(data, "sprites")
    os.makedirs(folder, exist_ok=True)
    for name, pixels in ICONS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(pixels))


if __name__ == "__main__":
    main()
