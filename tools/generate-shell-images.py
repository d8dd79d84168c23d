#!/usr/bin/env python3
"""Writes the shell's small generated images (applet icons, bar and button backgrounds) into Resources/."""
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(data)


def inside_rounded(x, y, w, h, r):
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


# Glyphs on a 70 x 70 tile, as predicates over the tile's coordinates.
def glyph_pin(x, y):
    return (x - 35) ** 2 + (y - 28) ** 2 <= 13 ** 2 and not (x - 35) ** 2 + (y - 28) ** 2 <= 5 ** 2 or (
        abs(x - 35) <= (52 - y) * 0.6 and 36 <= y <= 52)


def glyph_calculator(x, y):
    return 20 <= x <= 50 and 15 <= y <= 55 and not (24 <= x <= 46 and 19 <= y <= 29) and (
        (y - 33) % 8 < 5 and (x - 24) % 8 < 5 or y < 33)


def glyph_bubble(x, y):
    return ((x - 35) / 20) ** 2 + ((y - 32) / 14) ** 2 <= 1 or (24 <= x <= 30 and 42 <= y <= 54 - (x - 24))


def glyph_phone(x, y):
    return ((x - 35) ** 2 + (y - 35) ** 2 <= 18 ** 2 and not (x - 35) ** 2 + (y - 35) ** 2 <= 11 ** 2 and y > 35
            ) or (abs(x - 20) <= 5 and 30 <= y <= 42) or (abs(x - 50) <= 5 and 30 <= y <= 42)


def glyph_card(x, y):
    return 14 <= x <= 56 and 22 <= y <= 48 and not (28 <= y <= 32) and not (20 <= x <= 50 and 37 <= y <= 43 and x > 38)


def glyph_gear(x, y):
    d = (x - 35) ** 2 + (y - 35) ** 2
    return (d <= 16 ** 2 and d >= 7 ** 2) or (abs(x - 35) <= 4 and 14 <= y <= 56) or (abs(y - 35) <= 4 and 14 <= x <= 56)


def glyph_car(x, y):
    return (14 <= x <= 56 and 32 <= y <= 44) or (22 <= x <= 48 and 24 <= y <= 32) or (
        (x - 24) ** 2 + (y - 46) ** 2 <= 25) or ((x - 46) ** 2 + (y - 46) ** 2 <= 25)


def glyph_plane(x, y):
    return (abs(x - 35) <= 3 and 14 <= y <= 56) or (abs(y - 34) <= 3 + (35 - abs(x - 35)) * 0.1 and 15 <= x <= 55) or (
        abs(y - 52) <= 2 and 27 <= x <= 43)


def glyph_coins(x, y):
    return any(20 <= x <= 50 and abs(y - top) <= 3 for top in (24, 32, 40, 48))


def glyph_picture(x, y):
    frame = 14 <= x <= 56 and 18 <= y <= 52 and not (18 <= x <= 52 and 22 <= y <= 48)
    hill = 18 <= x <= 52 and 22 <= y <= 48 and y >= 48 - (12 - abs(x - 32)) * 1.2
    return frame or hill


def glyph_bills(x, y):
    return (18 <= x <= 52 and 14 <= y <= 56 and not (22 <= x <= 48 and 18 <= y <= 52)) or (
        26 <= x <= 44 and y in range(25, 28)) or (26 <= x <= 44 and y in range(33, 36)) or (
        26 <= x <= 38 and y in range(41, 44))


ICONS = {
    "TuvMapIcon": ((0, 132, 86), glyph_pin),
    "TuvCalculatorIcon": ((0, 105, 148), glyph_calculator),
    "TuvSmsIcon": ((92, 150, 40), glyph_bubble),
    "TuvContactBankIcon": ((0, 120, 120), glyph_phone),
    "TuvBlockCardIcon": ((190, 40, 40), glyph_card),
    "TuvSettingsIcon": ((90, 90, 100), glyph_gear),
    "TuvAssistanceIcon": ((220, 120, 0), glyph_car),
    "TUVTravelInsuranceIcon": ((40, 110, 190), glyph_plane),
    "TuvPensjonIcon": ((120, 70, 150), glyph_coins),
    "TuvGalleryIcon": ((200, 90, 60), glyph_picture),
    "TuvBillsIcon": ((60, 140, 110), glyph_bills),
}


def icon(name, colour, glyph, factor):
    base = shade(colour, factor)

    def pixel(x, y):
        if not inside_rounded(x, y, 70, 70, 14):
            return (0, 0, 0, 0)
        if glyph(x, y):
            return (255, 255, 255, 255)
        light = 1.12 - 0.24 * y / 70
        return shade(base, light) + (255,)

    png(name + ".png", 70, 70, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colour, glyph) in ICONS.items():
        icon(name, colour, glyph, 1.0)
        icon(name + "Down", colour, glyph, 0.7)
    green = (0, 132, 86)
    # The mobile-bank button: stretchable, caps left 18 and right 4.
    png("btn_kontoluke.png", 40, 30, lambda x, y: (shade(green, 1.1 - 0.3 * y / 30) + (255,))
        if inside_rounded(x, y, 40, 30, 6) else (0, 0, 0, 0))
    for name in ("navigationbarhome", "navigationbarhome_ios7"):
        png(name + ".png", 320, 44, lambda x, y: shade(green, 1.05 - 0.25 * y / 44) + (255,))
    png("TuvSelectedTableCellGreenBkg.png", 8, 44, lambda x, y: shade((60, 170, 110), 1.1 - 0.3 * y / 44) + (255,))
    return 0


if __name__ == "__main__":
    sys.exit(main())
