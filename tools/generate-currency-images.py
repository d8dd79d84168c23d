#!/usr/bin/env python3
"""Writes the currency converter's generated images (bar buttons, keypad, wheel, list rows, boxes)
into Resources/, each at scale 1 and as "@2x" at scale 2."""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

GREEN = (0, 107, 84)
GREEN_EDGE = (0, 70, 55)
BRAND = (0, 132, 86)
WHITE = (255, 255, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(data)


def image(name, width, height, paint, samples=3):
    """Renders paint(x, y) -> (r, g, b, a) given in points, at scale 1 and 2, averaging samples²
    points in each pixel."""
    for scale, suffix in ((1, ""), (2, "@2x")):
        w, h = width * scale, height * scale
        rows = bytearray()
        for py in range(h):
            rows.append(0)
            for px in range(w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(samples):
                    for sx in range(samples):
                        x = (px + (sx + 0.5) / samples) / scale
                        y = (py + (sy + 0.5) / samples) / scale
                        r, g, b, a = rgba(paint(x, y))
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                n = samples * samples
                alpha = acc[3] / n
                if alpha > 0:
                    rows.extend(int(round(min(255, c / acc[3]))) for c in acc[:3])
                else:
                    rows.extend((0, 0, 0))
                rows.append(int(round(alpha)))
        write_png(name + suffix + ".png", w, h, rows)


def rgba(colour):
    return colour if len(colour) == 4 else tuple(colour) + (255,)


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3])


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def in_rounded(x, y, left, top, w, h, r):
    cx = min(max(x, left + r), left + w - r)
    cy = min(max(y, top + r), top + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def framed(width, height, radius, edge, inside, border=1.0):
    """A rounded box of the size with an edge of the given colour around what inside(x, y) paints."""
    def paint(x, y):
        if not in_rounded(x, y, 0, 0, width, height, radius):
            return CLEAR
        if not in_rounded(x, y, border, border, width - 2 * border, height - 2 * border, radius - border):
            return edge
        return inside(x, y)
    return paint


def lit(colour, top, fall, height):
    """The colour lit from above: `top` times as bright at the top, `fall` less at the bottom."""
    return lambda x, y: shade(colour, top - fall * y / height)


def bar_button(glyph):
    """A 34 × 30 bar button of the program's green with a white glyph."""
    face = lit(GREEN, 1.08, 0.16, 30)
    return framed(34, 30, 4, GREEN_EDGE, lambda x, y: WHITE if glyph(x, y) else face(x, y))


def glyph_shuffle(x, y):
    top = near_segment(x, y, 9, 11, 22, 11, 2.2) or in_triangle(x, y, (21, 6.5), (21, 15.5), (26.5, 11))
    bottom = near_segment(x, y, 12, 19, 25, 19, 2.2) or in_triangle(x, y, (13, 14.5), (13, 23.5), (7.5, 19))
    return top or bottom


def glyph_list(x, y):
    for row in (9, 15, 21):
        if (x - 10) ** 2 + (y - row) ** 2 <= 2.1 ** 2 or near_segment(x, y, 14, row, 25, row, 2.2):
            return True
    return False


def glyph_info(x, y):
    return (x - 17) ** 2 + (y - 8.5) ** 2 <= 2.2 ** 2 or near_segment(x, y, 17, 13, 17, 22, 3.2) or near_segment(
        x, y, 14.5, 13, 17, 13, 2) or near_segment(x, y, 14.5, 22.5, 19.5, 22.5, 2)


blank_button = framed(21, 30, 4, GREEN_EDGE, lit(GREEN, 1.08, 0.16, 30))


def list_row(fill, line):
    def paint(x, y):
        if y >= 59:
            return line
        if y < 1:
            return shade(fill, 1.02)
        return fill
    return paint


def chevron(colour):
    def paint(x, y):
        if near_segment(x, y, 2.5, 2, 7.5, 7, 2.4) or near_segment(x, y, 7.5, 7, 2.5, 12, 2.4):
            return colour
        return CLEAR
    return paint


def picker_background(x, y):
    band_top, band_bottom = 44, 88
    if band_top <= y < band_bottom:
        if y < band_top + 1 or y >= band_bottom - 1:
            return (150, 190, 170)
        return mix((226, 242, 233), (206, 230, 217), (y - band_top) / 44)
    edge = min(y, 132 - y) / 44
    return mix((214, 214, 208), (246, 246, 243), min(1.0, edge))


def keypad_key(pressed, dark):
    base = BRAND if pressed else (70, 74, 72) if dark else (250, 250, 247)
    edge = (40, 42, 41) if dark else (188, 188, 182)
    return framed(106, 45, 5, edge, lit(base, 1.04, 0.08, 45), border=0.5)


def keypad_background(x, y):
    return (218, 219, 214)


def swap_button(pressed):
    fill = shade(BRAND, 0.8) if pressed else BRAND
    def paint(x, y):
        d = math.hypot(x - 15, y - 15)
        if d > 15:
            return CLEAR
        if d > 14:
            return shade(fill, 0.7)
        top = near_segment(x, y, 8, 11, 19, 11, 2) or in_triangle(x, y, (18, 7), (18, 15), (23, 11))
        bottom = near_segment(x, y, 11, 19, 22, 19, 2) or in_triangle(x, y, (12, 15), (12, 23), (7, 19))
        return WHITE if top or bottom else fill
    return paint


def focus_caret(x, y):
    # The caret sits at the outer edge of the focused field: x 8 (left) or x 308 (right).
    if in_rounded(x, y, 166, 5, 4, 26, 2):
        return BRAND
    return CLEAR


def changer_background(x, y):
    if y >= 79:
        return (190, 190, 184)
    if 159.5 <= x < 160.5 and 8 <= y < 72:
        return (210, 210, 204)
    return mix((252, 252, 250), (238, 238, 233), y / 80)


def info_button(x, y):
    d = math.hypot(x - 11, y - 11)
    if d > 11:
        return CLEAR
    if (x - 11) ** 2 + (y - 6) ** 2 <= 1.8 ** 2 or near_segment(x, y, 11, 9.5, 11, 16.5, 2.6):
        return WHITE
    return BRAND


text_box = framed(61, 41, 8, (200, 200, 194), lambda x, y: WHITE)


def checkmark(x, y):
    if near_segment(x, y, 3, 8.5, 8, 13, 3) or near_segment(x, y, 8, 13, 17, 3, 3):
        return BRAND
    return CLEAR


def table_bottom_shadow(x, y):
    return (0, 0, 0, int(60 * (1 - y / 6)))


def persons_background(x, y):
    return mix((242, 242, 238), (228, 229, 224), y / 416)


green_button = framed(280, 44, 6, GREEN_EDGE, lit(BRAND, 1.06, 0.14, 44))


def main():
    os.makedirs(OUT, exist_ok=True)
    image("btn_shuffle", 34, 30, bar_button(glyph_shuffle))
    image("btn_list", 34, 30, bar_button(glyph_list))
    image("btn_help", 34, 30, bar_button(glyph_info))
    image("btn_blank", 21, 30, blank_button)
    image("TuvGrayCellBkg", 320, 60, list_row((241, 241, 237), (214, 214, 208)), samples=1)
    image("TuvWhiteCellBkg", 320, 60, list_row((255, 255, 255), (214, 214, 208)), samples=1)
    image("TuvPersonsBkg", 320, 416, persons_background, samples=1)
    image("accessorydisclosure_dark", 10, 14, chevron((110, 110, 104)))
    image("accessorydisclosure_white", 10, 14, chevron(WHITE))
    image("TuvPickerViewBkg", 320, 132, picker_background, samples=1)
    image("TuvGrayCellSeparatorLine", 156, 1, lambda x, y: (205, 205, 199), samples=1)
    image("TuvTableBottomShadow", 320, 6, table_bottom_shadow, samples=1)
    image("TuvKeypadKey", 106, 45, keypad_key(False, False))
    image("TuvKeypadKeyDown", 106, 45, keypad_key(True, False))
    image("TuvKeypadKeyDark", 106, 45, keypad_key(False, True))
    image("TuvKeypadKeyDarkDown", 106, 45, keypad_key(True, True))
    image("TuvKeypadBkg", 320, 184, keypad_background, samples=1)
    image("TuvSwapButton", 30, 30, swap_button(False))
    image("TuvSwapButtonDown", 30, 30, swap_button(True))
    image("TuvFocusArrow", 180, 36, focus_caret)
    image("TuvChangerBkg", 320, 80, changer_background, samples=1)
    image("TuvInfoButton", 22, 22, info_button)
    image("TuvTextBoxBkg", 61, 41, text_box)
    image("TuvCheckmark", 20, 16, checkmark)
    image("TuvGreenButton", 280, 44, green_button)
    return 0


if __name__ == "__main__":
    sys.exit(main())
