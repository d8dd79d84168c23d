#!/usr/bin/env python3
"""Draws every image the app carries into Resources/: applet icons and their pressed forms, bar and
button backgrounds, page-control dots, cell backgrounds, the currency converter's pieces, the
settlement applet's pieces and the currency flags, each at scale 1
("name.png") and at scale 2 ("name@2x.png").

Shapes are signed distance functions over point coordinates (negative inside); the distance of a
pixel's centre to the edge, in pixels, gives its coverage, so edges are smooth at both scales.
Run it after changing a drawing; the PNGs are committed.
"""
import math
import os
import sys

from resource_images import OUT, write_png

SCALES = (1, 2)


# ---------------------------------------------------------------------------------------------
# Shapes: functions (x, y) -> signed distance in points

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k


def box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, half):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-12

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half
    return d


def polyline(points, half):
    return union(*[segment(*points[i], *points[i + 1], half) for i in range(len(points) - 1)])


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            length2 = ex * ex + ey * ey or 1e-12
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / length2))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def star(cx, cy, outer, inner=None, points=5, rotation=-90.0):
    inner = inner if inner is not None else outer * 0.382
    corners = []
    for i in range(points * 2):
        a = math.radians(rotation + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, *holes):
    return lambda x, y: max(shape(x, y), -min(h(x, y) for h in holes))


def ring(cx, cy, r, half):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half


def rotated(shape, degrees, cx, cy):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))

    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * c - dy * s, cy + dx * s + dy * c)
    return d


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def everywhere(x, y):
    return -1e9


# ---------------------------------------------------------------------------------------------
# Paints: functions (x, y) -> (r, g, b, a) with components 0..1, or a plain tuple

def rgb(r, g, b, a=1.0):
    return (r / 255.0, g / 255.0, b / 255.0, a)


def lighter(colour, factor):
    r, g, b, a = colour
    return (min(1.0, r * factor), min(1.0, g * factor), min(1.0, b * factor), a)


def vertical(top, bottom, y0, y1):
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return paint


# ---------------------------------------------------------------------------------------------
# Canvas in points, drawn at a scale

class Canvas:
    def __init__(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        self.pw, self.ph = int(round(width * scale)), int(round(height * scale))
        self.pixels = [0.0] * (self.pw * self.ph * 4)  # premultiplied

    def fill(self, shape, paint, soft=0.0, bounds=None):
        """Paints the shape; `soft` widens the edge (in points) for shadows."""
        solid = isinstance(paint, tuple)
        scale = self.scale
        x0, y0, x1, y1 = 0, 0, self.pw, self.ph
        if bounds:
            x0 = max(0, int(math.floor(bounds[0] * scale)) - 1)
            y0 = max(0, int(math.floor(bounds[1] * scale)) - 1)
            x1 = min(self.pw, int(math.ceil(bounds[2] * scale)) + 1)
            y1 = min(self.ph, int(math.ceil(bounds[3] * scale)) + 1)
        edge = max(1.0 / scale, soft)
        px = self.pixels
        for j in range(y0, y1):
            y = (j + 0.5) / scale
            for i in range(x0, x1):
                x = (i + 0.5) / scale
                d = shape(x, y)
                coverage = 0.5 - d / edge
                if coverage <= 0:
                    continue
                if coverage > 1:
                    coverage = 1.0
                r, g, b, a = paint if solid else paint(x, y)
                a *= coverage
                if a <= 0:
                    continue
                k = (j * self.pw + i) * 4
                keep = 1 - a
                px[k] = r * a + px[k] * keep
                px[k + 1] = g * a + px[k + 1] * keep
                px[k + 2] = b * a + px[k + 2] * keep
                px[k + 3] = a + px[k + 3] * keep

    def save(self, name):
        out = bytearray(self.pw * self.ph * 4)
        px = self.pixels
        for k in range(0, len(px), 4):
            a = px[k + 3]
            if a <= 0:
                continue
            out[k] = int(round(min(1.0, px[k] / a) * 255))
            out[k + 1] = int(round(min(1.0, px[k + 1] / a) * 255))
            out[k + 2] = int(round(min(1.0, px[k + 2] / a) * 255))
            out[k + 3] = int(round(min(1.0, a) * 255))
        write_png(os.path.join(OUT, name), self.pw, self.ph, out)


def draw(name, width, height, painter):
    """Writes name.png and name@2x.png from painter(canvas)."""
    stem = name[:-4] if name.endswith(".png") else name
    for scale in SCALES:
        canvas = Canvas(width, height, scale)
        painter(canvas)
        canvas.save(stem + (".png" if scale == 1 else "@2x.png"))


# ---------------------------------------------------------------------------------------------
# Applet icons: a rounded square with room below for two lines of title

TILE = 70
SQUARE = (9.0, 4.0, 61.0, 56.0)  # the icon's square inside the 70 x 70 button
CENTER = ((SQUARE[0] + SQUARE[2]) / 2, (SQUARE[1] + SQUARE[3]) / 2)
WHITE = (1.0, 1.0, 1.0, 1.0)


def glyph_pin():
    cx, cy = CENTER
    head = circle(cx, cy - 5, 11)
    point = polygon([(cx - 9.8, cy - 0.2), (cx + 9.8, cy - 0.2), (cx, cy + 15.5)])
    return subtract(union(head, point), circle(cx, cy - 5, 4.5))


def glyph_calculator():
    cx, cy = CENTER
    body = box(cx - 12, cy - 17, cx + 12, cy + 17, 3)
    holes = [box(cx - 8.5, cy - 13.5, cx + 8.5, cy - 6.5, 1.2)]
    for row in range(3):
        for col in range(3):
            x = cx - 8.5 + col * 6.25
            y = cy - 3 + row * 6.25
            holes.append(box(x, y, x + 4.5, y + 4.5, 1.0))
    return subtract(body, *holes)


def glyph_bubble():
    cx, cy = CENTER
    bubble = union(ellipse(cx, cy - 2, 17, 12.5),
                   polygon([(cx - 11, cy + 5), (cx - 3, cy + 9), (cx - 14, cy + 16)]))
    dots = [circle(cx + dx, cy - 2, 2.4) for dx in (-7, 0, 7)]
    return subtract(bubble, *dots)


def glyph_handset():
    # Ear piece at the upper left, mouth piece at the lower right, the handle bowing down and left.
    cx, cy = CENTER
    ex, ey, mx, my = cx - 10, cy - 10.5, cx + 10.5, cy + 10
    kx, ky = cx - 13, cy + 13
    handle = []
    for i in range(17):
        t = i / 16
        handle.append(((1 - t) ** 2 * ex + 2 * t * (1 - t) * kx + t * t * mx,
                       (1 - t) ** 2 * ey + 2 * t * (1 - t) * ky + t * t * my))
    ear = rotated(box(ex - 7.5, ey - 5.4, ex + 7.5, ey + 5.4, 4.6), -45, ex, ey)
    mouth = rotated(box(mx - 7.5, my - 5.4, mx + 7.5, my + 5.4, 4.6), -45, mx, my)
    return union(polyline(handle, 3.4), ear, mouth)


def glyph_blocked_card():
    cx, cy = CENTER
    card = subtract(box(cx - 18, cy - 12, cx + 16, cy + 10, 3), box(cx - 19, cy - 7.5, cx + 17, cy - 3.5))
    sx, sy = cx + 10, cy + 9
    card = subtract(card, circle(sx, sy, 11.5))
    sign = union(ring(sx, sy, 8.2, 1.7), intersect(segment(sx - 6, sy + 6, sx + 6, sy - 6, 1.7), circle(sx, sy, 8.5)))
    return union(card, sign)


def glyph_gear():
    cx, cy = CENTER
    teeth = 8
    tooth = box(9, -3.4, 18, 3.4, 1.2)

    def teeth_shape(x, y):
        dx, dy = x - cx, y - cy
        a = math.atan2(dy, dx)
        step = 2 * math.pi / teeth
        a0 = round(a / step) * step
        c, s = math.cos(-a0), math.sin(-a0)
        return tooth(dx * c - dy * s, dx * s + dy * c)
    return subtract(union(circle(cx, cy, 12.5), teeth_shape), circle(cx, cy, 5.2))


def glyph_car():
    cx, cy = CENTER
    body = box(cx - 19, cy - 3, cx + 19, cy + 9, 4)
    cabin = polygon([(cx - 12, cy - 2), (cx - 8, cy - 12), (cx + 8, cy - 12), (cx + 13, cy - 2)])
    windows = [polygon([(cx - 9, cy - 3.5), (cx - 6.2, cy - 10), (cx - 1, cy - 10), (cx - 1, cy - 3.5)]),
               polygon([(cx + 1.5, cy - 3.5), (cx + 1.5, cy - 10), (cx + 6.5, cy - 10), (cx + 10, cy - 3.5)])]
    wheels = [(cx - 10, cy + 9), (cx + 10, cy + 9)]
    shape = subtract(union(body, cabin), *windows, *[circle(x, y, 7) for x, y in wheels])
    for x, y in wheels:
        shape = union(shape, subtract(circle(x, y, 5.3), circle(x, y, 1.9)))
    return shape


def glyph_plane():
    cx, cy = CENTER
    fuselage = segment(cx, cy - 17, cx, cy + 15, 2.8)
    wings = polygon([(cx - 1, cy - 5), (cx + 1, cy - 5), (cx + 19, cy + 4), (cx + 19, cy + 7.5), (cx, cy + 2),
                     (cx - 19, cy + 7.5), (cx - 19, cy + 4)])
    tail = polygon([(cx - 1, cy + 9), (cx + 1, cy + 9), (cx + 8, cy + 14.5), (cx + 8, cy + 17), (cx, cy + 14),
                    (cx - 8, cy + 17), (cx - 8, cy + 14.5)])
    return rotated(union(fuselage, wings, tail), 45, cx, cy)


def glyph_coins():
    # Two stacks of coins, the right one taller: savings that grow.
    cx, cy = CENTER
    coins = []
    for left, count in ((cx - 15, 3), (cx + 1, 6)):
        for k in range(count):
            y = cy + 15 - (k + 1) * 5.3
            shift = 0.9 if k % 2 else -0.5
            coins.append(box(left + shift, y, left + 14 + shift, y + 4.4, 2.2))
    return union(*coins)


def glyph_receipt():
    cx, cy = CENTER
    top, bottom, left, right = cy - 17, cy + 14, cx - 13, cx + 13
    outline = [(left, top), (right, top), (right, bottom)]
    teeth = 5
    width = (right - left) / teeth
    for k in range(teeth):
        outline.append((right - (k + 0.5) * width, bottom + 3.5))
        outline.append((right - (k + 1) * width, bottom))
    paper = polygon(outline)
    lines = [segment(left + 5, y, right - 5, y, 1.15) for y in (top + 7, top + 12.5, top + 18)]
    lines.append(segment(left + 5, top + 25, cx, top + 25, 1.15))
    lines.append(segment(cx + 4, top + 25, right - 5, top + 25, 1.6))
    return subtract(paper, *lines)


def glyph_split_bill():
    # A banknote torn in two, the halves pulled apart.
    cx, cy = CENTER
    note = subtract(box(cx - 19, cy - 10, cx + 19, cy + 10, 3), ring(cx, cy, 5.8, 1.3),
                    box(cx - 15.5, cy - 6.5, cx - 13, cy - 4), box(cx + 13, cy + 4, cx + 15.5, cy + 6.5))
    tear = [(cx + (1.6 if k % 2 else -1.6), cy - 12 + k * 3) for k in range(9)]

    def side(x, y):
        # Negative left of the zigzag tear.
        for (ax, ay), (bx, by) in zip(tear, tear[1:]):
            if ay <= y <= by:
                return x - (ax + (bx - ax) * (y - ay) / (by - ay))
        return x - cx
    left = intersect(note, lambda x, y: side(x, y) + 0.9)
    right = intersect(note, lambda x, y: -side(x, y) + 0.9)
    return union(rotated(moved(left, -2.2, 0), -7, cx - 2, cy + 10), rotated(moved(right, 2.2, 0), 7, cx + 2, cy + 10))


ICONS = {
    "TuvMapIcon": (rgb(0, 132, 86), glyph_pin),
    "TuvCalculatorIcon": (rgb(0, 105, 148), glyph_calculator),
    "TuvSmsIcon": (rgb(82, 146, 32), glyph_bubble),
    "TuvContactBankIcon": (rgb(0, 120, 120), glyph_handset),
    "TuvBlockCardIcon": (rgb(190, 40, 40), glyph_blocked_card),
    "TuvSettingsIcon": (rgb(96, 100, 110), glyph_gear),
    "TuvAssistanceIcon": (rgb(222, 118, 0), glyph_car),
    "TUVTravelInsuranceIcon": (rgb(40, 110, 190), glyph_plane),
    "TuvPensjonIcon": (rgb(120, 70, 150), glyph_coins),
    "TuvGalleryIcon": (rgb(196, 86, 52), glyph_receipt),
    "TuvBillsIcon": (rgb(48, 134, 104), glyph_split_bill),
}


def icon(colour, glyph, pressed):
    base = lighter(colour, 0.72) if pressed else colour
    x0, y0, x1, y1 = SQUARE
    square = box(x0, y0, x1, y1, 11.5)
    shape = glyph()

    def painter(c):
        c.fill(moved(square, 0, 1.6), (0, 0, 0, 0.30), soft=3.0)
        c.fill(square, vertical(lighter(base, 1.18), lighter(base, 0.86), y0, y1))
        # A soft sheen over the upper half.
        c.fill(intersect(square, circle((x0 + x1) / 2, y0 - 40, 64)), (1, 1, 1, 0.13))
        c.fill(moved(shape, 0, 0.8), lighter(base, 0.55)[:3] + (0.45,))
        c.fill(shape, (0.86, 0.86, 0.86, 1.0) if pressed else WHITE)
    return painter


# ---------------------------------------------------------------------------------------------
# Bars, buttons and small pieces

GREEN = rgb(0, 132, 86)
DARK_GREEN = rgb(0, 107, 84)
DEEP_GREEN = rgb(0, 85, 73)
ORANGE = rgb(244, 123, 32)


def bar_button(glyph):
    """The 44 x 30 bar buttons: a darker green key with a light rim and a white glyph."""
    def painter(c):
        key = box(1, 1, 43, 29, 5)
        c.fill(moved(key, 0, 0.8), (0, 0, 0, 0.35), soft=1.0)
        c.fill(key, (1, 1, 1, 0.45))
        c.fill(box(2, 2, 42, 28, 4), vertical(lighter(DARK_GREEN, 1.05), lighter(DEEP_GREEN, 0.85), 2, 28))
        c.fill(glyph, WHITE)
    return painter


def glyph_back_arrow():
    return union(segment(14, 15, 31, 15, 1.6), segment(14, 15, 20.5, 8.5, 1.6), segment(14, 15, 20.5, 21.5, 1.6))


def glyph_cross():
    return union(segment(16.5, 9.5, 27.5, 20.5, 1.6), segment(27.5, 9.5, 16.5, 20.5, 1.6))


def glyph_house():
    roof = polyline([(12.5, 15.5), (22, 7.5), (31.5, 15.5)], 1.6)
    walls = subtract(box(15.5, 14, 28.5, 23, 0.8), box(20, 17, 24, 23.5))
    return union(roof, walls)


def mobile_bank_button(c):
    # Light on the green bar so that it reads as a button; stretched between caps 18 and 4.
    key = box(0.5, 0.5, 39.5, 29.5, 6)
    c.fill(moved(key, 0, 1), (0, 0, 0, 0.28), soft=1.2)
    c.fill(key, rgb(0, 70, 45))
    c.fill(box(1.5, 1.5, 38.5, 28.5, 5), vertical(rgb(255, 255, 255), rgb(222, 236, 229), 1.5, 28.5))


def navigation_bar(height, flat):
    def painter(c):
        if flat:
            c.fill(everywhere, DARK_GREEN)
        else:
            c.fill(everywhere, vertical(lighter(DARK_GREEN, 1.08), DEEP_GREEN, 0, height))
            c.fill(box(0, 0, 320, 1), (1, 1, 1, 0.18))
        c.fill(box(0, height - 1, 320, height), (0, 0, 0, 0.25))
    return painter


def home_bar(c):
    c.fill(everywhere, vertical(lighter(GREEN, 1.06), lighter(GREEN, 0.84), 0, 44))
    c.fill(box(0, 43, 320, 44), (0, 0, 0, 0.22))


def segment_background(selected):
    def painter(c):
        outline = box(0.5, 0.5, 29.5, 29.5, 5)
        c.fill(outline, ORANGE)
        c.fill(box(1.5, 1.5, 28.5, 28.5, 4), ORANGE if selected else WHITE)
    return painter


def page_dot(colour):
    return lambda c: c.fill(circle(3.5, 3.5, 3.3), colour)


def selected_cell(c):
    c.fill(everywhere, vertical(rgb(70, 184, 122), rgb(40, 146, 92), 0, 44))


def screen_button(face, rim):
    """The 60 x 44 buttons of the applet screens, stretched between caps of 25."""
    def painter(c):
        key = box(0.5, 0.5, 59.5, 42.5, 8)
        c.fill(moved(key, 0, 0.8), (0, 0, 0, 0.22), soft=1.0)
        c.fill(key, rim)
        c.fill(box(1.5, 1.5, 58.5, 41.5, 7), vertical(face[0], face[1], 1.5, 41.5))
    return painter


def blocked_card(c):
    # A payment card with its stripe and chip, crossed out.
    card = box(10, 12, 146, 92, 9)
    c.fill(moved(card, 0, 1), (0, 0, 0, 0.25), soft=1.5)
    c.fill(card, vertical(rgb(20, 96, 160), rgb(0, 58, 112), 12, 92))
    c.fill(intersect(card, box(10, 24, 146, 36)), rgb(28, 28, 36))
    c.fill(box(26, 48, 48, 64, 3), vertical(rgb(236, 204, 112), rgb(196, 158, 70), 48, 64))
    c.fill(union(ring(104, 54, 34, 4.5), intersect(segment(80, 78, 128, 30, 4.5), circle(104, 54, 34))),
           rgb(204, 28, 28))


# ---------------------------------------------------------------------------------------------
# The currency converter: its bar buttons, keypad, wheels, rate-list rows and boxes

INK = rgb(31, 42, 36)
LINE = rgb(214, 214, 208)


def converter_bar_button(width, glyph=None):
    """A bar button of the bar buttons' look, `width` x 30, with an optional white glyph."""
    def painter(c):
        key = box(1, 1, width - 1, 29, 5)
        c.fill(moved(key, 0, 0.8), (0, 0, 0, 0.35), soft=1.0)
        c.fill(key, (1, 1, 1, 0.45))
        c.fill(box(2, 2, width - 2, 28, 4), vertical(lighter(DARK_GREEN, 1.05), lighter(DEEP_GREEN, 0.85), 2, 28))
        if glyph:
            c.fill(glyph, WHITE)
    return painter


def glyph_exchange_arrows(x0, y0, size):
    """Two arrows, one to the right above one to the left, in a square of `size` points."""
    k = size / 20.0
    top = union(segment(x0 + 3 * k, y0 + 6 * k, x0 + 15 * k, y0 + 6 * k, 1.3 * k),
                polygon([(x0 + 14 * k, y0 + 2 * k), (x0 + 19 * k, y0 + 6 * k), (x0 + 14 * k, y0 + 10 * k)]))
    bottom = union(segment(x0 + 5 * k, y0 + 14 * k, x0 + 17 * k, y0 + 14 * k, 1.3 * k),
                   polygon([(x0 + 6 * k, y0 + 10 * k), (x0 + 1 * k, y0 + 14 * k), (x0 + 6 * k, y0 + 18 * k)]))
    return union(top, bottom)


def glyph_list_lines():
    rows = [union(circle(10.5, y, 1.7), segment(14.5, y, 24.5, y, 1.2)) for y in (9.5, 15, 20.5)]
    return union(*rows)


def glyph_info_letter(cx, cy, height):
    k = height / 20.0
    return union(circle(cx, cy - 7 * k, 1.9 * k), box(cx - 1.5 * k, cy - 3.5 * k, cx + 1.5 * k, cy + 7 * k, 0.5 * k),
                 box(cx - 3.5 * k, cy - 3.5 * k, cx + 0.5 * k, cy - 1.5 * k), box(cx - 3.5 * k, cy + 5.5 * k, cx + 3.5 * k,
                                                                                  cy + 7.5 * k))


def list_row(fill):
    def painter(c):
        c.fill(everywhere, fill)
        c.fill(box(0, 59, 320, 60), LINE)
    return painter


def chevron(colour):
    return lambda c: c.fill(polyline([(3, 2.5), (7.5, 7), (3, 11.5)], 1.2), colour)


def picker_background(c):
    """Behind the two wheels: darker towards the edges, a pale green band on the centre line."""
    edge, middle = rgb(214, 214, 208), rgb(246, 246, 243)

    def shade(x, y):
        t = min(1.0, min(y, 132 - y) / 44.0)
        return tuple(edge[i] + (middle[i] - edge[i]) * t for i in range(4))
    c.fill(everywhere, shade)
    c.fill(box(0, 44, 320, 88), vertical(rgb(226, 242, 233), rgb(206, 230, 217), 44, 88))
    c.fill(box(0, 44, 320, 45), rgb(150, 190, 170))
    c.fill(box(0, 87, 320, 88), rgb(150, 190, 170))


def keypad_key(pressed, dark):
    face = GREEN if pressed else rgb(70, 74, 72) if dark else rgb(250, 250, 247)
    rim = rgb(40, 42, 41) if dark else rgb(188, 188, 182)

    def painter(c):
        c.fill(box(0, 0, 106, 45, 5), rim)
        c.fill(box(0.5, 0.5, 105.5, 44, 4.5), vertical(lighter(face, 1.04), lighter(face, 0.96), 0, 45))
    return painter


def swap_button(pressed):
    face = lighter(GREEN, 0.8) if pressed else GREEN

    def painter(c):
        c.fill(circle(15, 15, 15), lighter(face, 0.7))
        c.fill(circle(15, 15, 14), face)
        c.fill(glyph_exchange_arrows(5, 5, 20), WHITE)
    return painter


def focus_caret(c):
    # At the outer edge of the focused field: the image stands at x -160 (left) or 140 (right).
    c.fill(box(166, 5, 170, 31, 2), GREEN)


def changer_background(c):
    c.fill(everywhere, vertical(rgb(252, 252, 250), rgb(238, 238, 233), 0, 80))
    c.fill(box(159.5, 8, 160.5, 72), rgb(210, 210, 204))
    c.fill(box(0, 79, 320, 80), rgb(190, 190, 184))


def info_button(c):
    c.fill(circle(11, 11, 11), GREEN)
    c.fill(glyph_info_letter(11, 11.5, 16), WHITE)


def text_box(c):
    c.fill(box(0, 0, 61, 41, 8), rgb(200, 200, 194))
    c.fill(box(1, 1, 60, 40, 7), WHITE)


def checkmark(c):
    c.fill(polyline([(3, 8.5), (8, 13), (17, 3)], 1.5), GREEN)


def wide_green_button(c):
    key = box(0.5, 0.5, 279.5, 43.5, 6)
    c.fill(key, DEEP_GREEN)
    c.fill(box(1.5, 1.5, 278.5, 42.5, 5), vertical(lighter(GREEN, 1.06), lighter(GREEN, 0.92), 1.5, 42.5))


CONVERTER_PIECES = {
    "btn_shuffle": (34, 30, converter_bar_button(34, glyph_exchange_arrows(7, 5, 20))),
    "btn_list": (34, 30, converter_bar_button(34, glyph_list_lines())),
    "btn_help": (34, 30, converter_bar_button(34, glyph_info_letter(17, 15, 18))),
    # The rate list's Done button behind its white title; stretched between caps 10 and 5.
    "btn_done": (21, 30, converter_bar_button(21)),
    "TuvWhiteCellBkg": (320, 60, list_row(WHITE)),
    "TuvGrayCellBkg": (320, 60, list_row(rgb(241, 241, 237))),
    "TuvPersonsBkg": (320, 416, lambda c: c.fill(everywhere, vertical(rgb(242, 242, 238), rgb(228, 229, 224), 0, 416))),
    "accessorydisclosure_dark": (10, 14, chevron(rgb(110, 110, 104))),
    "accessorydisclosure_white": (10, 14, chevron(WHITE)),
    "TuvPickerViewBkg": (320, 132, picker_background),
    "TuvGrayCellSeparatorLine": (156, 1, lambda c: c.fill(everywhere, rgb(205, 205, 199))),
    "TuvKeypadKey": (106, 45, keypad_key(False, False)),
    "TuvKeypadKeyDown": (106, 45, keypad_key(True, False)),
    "TuvKeypadKeyDark": (106, 45, keypad_key(False, True)),
    "TuvKeypadKeyDarkDown": (106, 45, keypad_key(True, True)),
    "TuvSwapButton": (30, 30, swap_button(False)),
    "TuvSwapButtonDown": (30, 30, swap_button(True)),
    "TuvFocusArrow": (180, 36, focus_caret),
    "TuvChangerBkg": (320, 80, changer_background),
    "TuvInfoButton": (22, 22, info_button),
    "TuvTextBoxBkg": (61, 41, text_box),
    "TuvCheckmark": (20, 16, checkmark),
    "TuvGreenButton": (280, 44, wide_green_button),
}


# ---------------------------------------------------------------------------------------------
# SMS bank: the form cards' header band, info and add buttons, the send button and the arrows
# of the applet screen (the pick list's check mark is the receipts' list_check_grn)

def sms_card_header(c):
    # The band behind a card's title, rounded at the top like the card.
    band = intersect(box(0, 0, 260, 58, 8), box(0, 0, 260, 50))
    c.fill(band, vertical(lighter(GREEN, 1.06), DARK_GREEN, 0, 50))
    c.fill(box(0, 49, 260, 50), DEEP_GREEN)


def sms_info_button(c):
    c.fill(circle(17, 17, 12), (1, 1, 1, 0.95))
    c.fill(glyph_info_letter(17, 17.5, 17), DARK_GREEN)


def sms_send_button(c):
    # Orange, 13 points clear of each side; stretched between caps of 30 and 20.
    key = box(13.5, 0.5, 252.5, 46.5, 7)
    c.fill(moved(key, 0, 0.8), (0, 0, 0, 0.22), soft=1.0)
    c.fill(key, lighter(ORANGE, 0.8))
    c.fill(box(14.5, 1.5, 251.5, 45.5, 6), vertical(lighter(ORANGE, 1.08), lighter(ORANGE, 0.9), 1.5, 45.5))


def glyph_plus():
    return union(segment(22, 8.5, 22, 21.5, 1.7), segment(15.5, 15, 28.5, 15, 1.7))


def arrow_down(colour):
    return lambda c: c.fill(polyline([(3, 3), (10, 9), (17, 3)], 1.6), colour)


SMS_BANK_PIECES = {
    "TuvSMSBankCardHeader": (260, 50, sms_card_header),
    "TuvSMSBankInfo": (34, 34, sms_info_button),
    "button_orange": (266, 48, sms_send_button),
    "btn_add": (44, 30, bar_button(glyph_plus())),
    "TuvSMSBankArrowDown": (20, 12, arrow_down(GREEN)),
    "TuvSMSBankArrowDown_gray": (20, 12, arrow_down(rgb(150, 150, 144))),
    "accessorydisclosure_grey": (10, 14, chevron(rgb(150, 150, 144))),
}


# ---------------------------------------------------------------------------------------------
# The settlement applet (its add button is the SMS bank's btn_add): the payer's radio and the
# sharers' check boxes, the tab marker and shadow, the person counter and the empty-list picture

def radio_button(on):
    def painter(c):
        c.fill(circle(11, 11, 9.5), rgb(160, 164, 158))
        c.fill(circle(11, 11, 8.3), vertical(WHITE, rgb(232, 233, 228), 2.7, 19.3))
        if on:
            c.fill(circle(11, 11, 5), vertical(lighter(GREEN, 1.1), DARK_GREEN, 6, 16))
    return painter


def check_box(on):
    def painter(c):
        c.fill(box(1.5, 1.5, 20.5, 20.5, 4), rgb(160, 164, 158))
        c.fill(box(2.7, 2.7, 19.3, 19.3, 3), vertical(WHITE, rgb(232, 233, 228), 2.7, 19.3))
        if on:
            c.fill(polyline([(6, 11.5), (9.5, 15), (16.5, 6.5)], 1.7), DARK_GREEN)
    return painter


def tab_marker(c):
    # The chosen tab: a lighter face with an orange rule along its foot.
    c.fill(everywhere, vertical(lighter(GREEN, 1.18), lighter(GREEN, 1.02), 0, 40))
    c.fill(box(0, 37, 106, 40), ORANGE)


def tab_shadow(c):
    c.fill(everywhere, vertical((0, 0, 0, 0.0), (0, 0, 0, 0.22), 0, 4))


def person_counter(colour):
    def painter(c):
        c.fill(union(circle(9, 5.5, 3.6), intersect(circle(9, 18.5, 7.5), box(0, 10, 18, 16.5, 0))), colour)
    return painter


def settlement_empty(c):
    # Two people sharing one receipt.
    c.fill(circle(50, 50, 46), rgb(228, 229, 224))
    for cx in (30, 70):
        c.fill(union(circle(cx, 36, 8), intersect(circle(cx, 66, 17), box(cx - 20, 46, cx + 20, 62, 0))),
               rgb(160, 168, 162))
    paper = box(40, 44, 60, 74, 2)
    c.fill(moved(paper, 0, 1), (0, 0, 0, 0.18), soft=1.2)
    c.fill(paper, WHITE)
    for y in (51, 57, 63):
        c.fill(segment(44, y, 56, y, 0.9), rgb(190, 192, 186))
    c.fill(segment(48, 69, 56, 69, 1.3), DARK_GREEN)


SETTLEMENT_PIECES = {
    "radio_on": (22, 22, radio_button(True)),
    "radio_off": (22, 22, radio_button(False)),
    "check_on": (22, 22, check_box(True)),
    "check_off": (22, 22, check_box(False)),
    "TuvSettlementTabMarker": (106, 40, tab_marker),
    "TuvSettlementTabOverlay": (320, 4, tab_shadow),
    "TuvPersonCounter": (18, 18, person_counter(rgb(110, 116, 111))),
    "TuvSettlementEmpty": (100, 100, settlement_empty),
}


# ---------------------------------------------------------------------------------------------
# Settlement persons and who pays whom: the add-person and mail bar buttons, the phone and
# e-mail marks of a person row and the picture of a person without one

def glyph_add_person():
    head = circle(19, 11, 3.6)
    body = intersect(circle(19, 24, 7.5), box(10, 16, 28, 22.5, 0))
    plus = union(segment(32, 10, 32, 18, 1.5), segment(28, 14, 36, 14, 1.5))
    return union(head, body, plus)


def glyph_mail_envelope():
    frame = subtract(box(12, 8.5, 32, 21.5, 1.5), box(13.6, 10.1, 30.4, 19.9, 0.6))
    flap = polyline([(13, 9.5), (22, 16), (31, 9.5)], 1.1)
    return union(frame, flap)


def person_phone_mark(colour):
    def painter(c):
        body = subtract(box(4, 1, 12, 15, 1.6), box(5.4, 3, 10.6, 12, 0.3))
        c.fill(union(body, circle(8, 13.5, 0.8)), colour)
    return painter


def person_mail_mark(colour):
    def painter(c):
        frame = subtract(box(1, 3.5, 15, 12.5, 1.2), box(2.3, 4.8, 13.7, 11.2, 0.4))
        c.fill(union(frame, polyline([(1.8, 4.3), (8, 8.8), (14.2, 4.3)], 0.8)), colour)
    return painter


def person_picture(c):
    c.fill(box(0, 0, 70, 70, 6), rgb(228, 229, 224))
    c.fill(union(circle(35, 26, 11), intersect(circle(35, 66, 24), box(8, 40, 62, 70, 0))), rgb(160, 168, 162))


SETTLEMENT_LEDGER_PIECES = {
    "btn_addperson": (44, 30, bar_button(glyph_add_person())),
    "btn_mail": (44, 30, bar_button(glyph_mail_envelope())),
    "TuvPersonPhoneMark": (16, 16, person_phone_mark(rgb(110, 116, 111))),
    "TuvPersonMailMark": (16, 16, person_mail_mark(rgb(110, 116, 111))),
    "icon_picture": (70, 70, person_picture),
}


# ---------------------------------------------------------------------------------------------
# Flags of the currencies a rate list carries, by the two-letter codes the feed uses

FLAG_W, FLAG_H = 30.0, 20.0  # on a 32-point square, as in a 32 x 32 image; 16-point ones are half

RED = rgb(206, 17, 38)
BLUE = rgb(0, 56, 147)
NAVY = rgb(1, 33, 105)
YELLOW = rgb(255, 205, 0)
FGREEN = rgb(0, 122, 61)
BLACK = rgb(0, 0, 0)
FWHITE = rgb(255, 255, 255)


def stripes(colours, vertical_stripes=False):
    parts = []
    n = len(colours)
    for k, colour in enumerate(colours):
        if vertical_stripes:
            parts.append((box(k * FLAG_W / n, 0, (k + 1) * FLAG_W / n + 0.01, FLAG_H), colour))
        else:
            parts.append((box(0, k * FLAG_H / n, FLAG_W, (k + 1) * FLAG_H / n + 0.01), colour))
    return parts


def plain(colour):
    return [(everywhere, colour)]


def nordic(field, cross, inner=None, width=None):
    w = width or FLAG_H * 4 / 16
    x = FLAG_W * 0.36
    parts = plain(field) + [(box(x - w / 2, 0, x + w / 2, FLAG_H), cross), (box(0, FLAG_H / 2 - w / 2, FLAG_W, FLAG_H / 2 + w / 2), cross)]
    if inner:
        v = w / 2
        parts += [(box(x - v / 2, 0, x + v / 2, FLAG_H), inner), (box(0, FLAG_H / 2 - v / 2, FLAG_W, FLAG_H / 2 + v / 2), inner)]
    return parts


def union_jack(w=FLAG_W, h=FLAG_H):
    diagonal_a = segment(0, 0, w, h, h * 0.1)
    diagonal_b = segment(0, h, w, 0, h * 0.1)
    red_a = segment(0, 0, w, h, h * 0.035)
    red_b = segment(0, h, w, 0, h * 0.035)
    return [(everywhere, NAVY), (union(diagonal_a, diagonal_b), FWHITE), (union(red_a, red_b), RED),
            (union(box(w / 2 - h / 6, 0, w / 2 + h / 6, h), box(0, h / 2 - h / 6, w, h / 2 + h / 6)), FWHITE),
            (union(box(w / 2 - h / 10, 0, w / 2 + h / 10, h), box(0, h / 2 - h / 10, w, h / 2 + h / 10)), RED)]


def canton(parts, w, h):
    clip = box(0, 0, w, h)
    sx, sy = w / FLAG_W, h / FLAG_H
    return [(intersect(clip, lambda x, y, s=shape: s(x / sx, y / sy) * min(sx, sy)), colour) for shape, colour in parts]


def flag_us():
    parts = [(everywhere, FWHITE)]
    for k in range(7):
        parts.append((box(0, k * 2 * FLAG_H / 13, FLAG_W, (2 * k + 1) * FLAG_H / 13), rgb(178, 34, 52)))
    parts.append((box(0, 0, FLAG_W * 0.42, FLAG_H * 7 / 13), rgb(60, 59, 110)))
    stars = []
    for row in range(4):
        for col in range(5 if row % 2 == 0 else 4):
            x = 1.5 + col * 2.4 + (1.2 if row % 2 else 0)
            stars.append(circle(x, 1.5 + row * 2.3, 0.5))
    parts.append((union(*stars), FWHITE))
    return parts


def flag_eu():
    stars = [star(FLAG_W / 2 + 6.5 * math.cos(math.radians(k * 30)), FLAG_H / 2 + 6.5 * math.sin(math.radians(k * 30)), 1.3)
             for k in range(12)]
    return plain(rgb(0, 51, 153)) + [(union(*stars), YELLOW)]


def flag_ch():
    return plain(RED) + [(union(box(13, 4, 17, 16), box(9, 8, 21, 12)), FWHITE)]


def flag_jp():
    return plain(FWHITE) + [(circle(FLAG_W / 2, FLAG_H / 2, 6), rgb(188, 0, 45))]


def flag_ca():
    red = rgb(216, 6, 33)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    leaf = polygon([(cx, cy - 7), (cx + 1.4, cy - 4.2), (cx + 2.8, cy - 5), (cx + 2.3, cy - 1.3), (cx + 5.5, cy - 3.6),
                    (cx + 5, cy - 1.8), (cx + 6.6, cy - 1.3), (cx + 4.4, cy + 1.3), (cx + 5, cy + 2.6), (cx + 0.4, cy + 2.2),
                    (cx + 0.5, cy + 6), (cx - 0.5, cy + 6), (cx - 0.4, cy + 2.2), (cx - 5, cy + 2.6), (cx - 4.4, cy + 1.3),
                    (cx - 6.6, cy - 1.3), (cx - 5, cy - 1.8), (cx - 5.5, cy - 3.6), (cx - 2.3, cy - 1.3), (cx - 2.8, cy - 5),
                    (cx - 1.4, cy - 4.2)])
    return plain(FWHITE) + [(box(0, 0, 7.5, FLAG_H), red), (box(22.5, 0, FLAG_W, FLAG_H), red), (leaf, red)]


def southern_cross(positions, size, colour, outline=None):
    parts = []
    if outline:
        parts.append((union(*[star(x, y, s * size + 0.5, points=5) for x, y, s in positions]), outline))
    parts.append((union(*[star(x, y, s * size, points=5) for x, y, s in positions]), colour))
    return parts


def flag_au():
    parts = [(everywhere, NAVY)] + canton(union_jack(), FLAG_W / 2, FLAG_H / 2)
    parts.append((star(7.5, 15, 2.6, points=7), FWHITE))
    parts += southern_cross([(22.5, 16.5, 1), (22.5, 4, 1), (18, 9, 1), (26.5, 8, 1), (24.5, 11.5, 0.6)], 1.5, FWHITE)
    return parts


def flag_nz():
    parts = [(everywhere, NAVY)] + canton(union_jack(), FLAG_W / 2, FLAG_H / 2)
    parts += southern_cross([(23, 16, 1), (23, 4.5, 1), (19, 9.5, 0.9), (26.5, 8.5, 0.9)], 1.6, RED, outline=FWHITE)
    return parts


def flag_br():
    green, gold, blue = rgb(0, 148, 64), rgb(254, 221, 0), rgb(0, 39, 118)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    return plain(green) + [(polygon([(cx, 2), (FLAG_W - 2.5, cy), (cx, FLAG_H - 2), (2.5, cy)]), gold),
                           (circle(cx, cy, 4.8), blue),
                           (intersect(ring(cx + 1, cy + 6, 7.6, 0.5), circle(cx, cy, 4.8)), FWHITE)]


def flag_cn():
    red, gold = rgb(238, 28, 37), rgb(255, 255, 0)
    small = [star(x, y, 1.0, rotation=-90 + r) for x, y, r in ((10, 2.2, 20), (12, 4.2, 45), (12, 7, 0), (10, 9, -20))]
    return plain(red) + [(union(star(5, 5.5, 3.2), *small), gold)]


def flag_cz():
    return stripes([FWHITE, rgb(215, 20, 26)]) + [(polygon([(0, 0), (FLAG_W / 2, FLAG_H / 2), (0, FLAG_H)]), rgb(17, 69, 126))]


def flag_hk():
    red = rgb(222, 41, 16)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    petals = [rotated(ellipse(cx, cy - 3.6, 2.2, 3.6), k * 72 + 15, cx, cy) for k in range(5)]
    veins = [rotated(segment(cx, cy - 1, cx, cy - 5.5, 0.35), k * 72 + 15, cx, cy) for k in range(5)]
    return plain(red) + [(union(*petals), FWHITE), (union(*veins), red)]


def flag_in():
    saffron, green, navy = rgb(255, 153, 51), rgb(19, 136, 8), rgb(0, 0, 128)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    spokes = [segment(cx, cy, cx + 2.6 * math.cos(math.radians(k * 15)), cy + 2.6 * math.sin(math.radians(k * 15)), 0.18)
              for k in range(24)]
    return stripes([saffron, FWHITE, green]) + [(union(ring(cx, cy, 2.7, 0.35), *spokes), navy)]


def flag_il():
    blue = rgb(0, 56, 184)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    up = polygon([(cx, cy - 4.6), (cx + 4, cy + 2.3), (cx - 4, cy + 2.3)])
    down = polygon([(cx, cy + 4.6), (cx + 4, cy - 2.3), (cx - 4, cy - 2.3)])
    outline = lambda s: lambda x, y: abs(s(x, y)) - 0.45
    return plain(FWHITE) + [(box(0, 2, FLAG_W, 4.5), blue), (box(0, FLAG_H - 4.5, FLAG_W, FLAG_H - 2), blue),
                            (union(outline(up), outline(down)), blue)]


def flag_kr():
    red, blue = rgb(205, 46, 58), rgb(0, 71, 160)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    r = 4.8
    top = lambda x, y: max(circle(cx, cy, r)(x, y), y - cy)
    yin = union(intersect(top, lambda x, y: -circle(cx + r / 2, cy, r / 2)(x, y)), circle(cx - r / 2, cy, r / 2))
    yang = subtract(circle(cx, cy, r), yin)
    bars = []
    for ax, ay, ang in ((5, 4, 33.7), (25, 4, -33.7), (5, 16, -33.7), (25, 16, 33.7)):
        for k in (-1, 0, 1):
            bars.append(rotated(box(ax - 2.1, ay + k * 1.3 - 0.4, ax + 2.1, ay + k * 1.3 + 0.4), ang, ax, ay))
    return plain(FWHITE) + [(rotated(yang, 33.7, cx, cy), blue), (rotated(yin, 33.7, cx, cy), red), (union(*bars), BLACK)]


def flag_mx():
    green, red = rgb(0, 104, 71), rgb(206, 17, 38)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    return stripes([green, FWHITE, red], vertical_stripes=True) + [
        (ring(cx, cy + 0.6, 2.8, 0.45), green), (ellipse(cx, cy - 0.4, 1.9, 2.4), rgb(140, 82, 30))]


def flag_pl():
    return stripes([FWHITE, rgb(220, 20, 60)])


def flag_ru():
    return stripes([FWHITE, rgb(0, 57, 166), rgb(213, 43, 30)])


def flag_sg():
    red = rgb(237, 41, 57)
    moon = subtract(circle(6.2, 5, 3.4), circle(7.6, 5, 3.1))
    stars = [star(8.6 + 2.2 * math.cos(math.radians(-90 + k * 72)), 5 + 2.2 * math.sin(math.radians(-90 + k * 72)), 0.75)
             for k in range(5)]
    return stripes([red, FWHITE]) + [(union(moon, *stars), FWHITE)]


def flag_th():
    red, blue = rgb(165, 25, 49), rgb(45, 42, 74)
    h = FLAG_H / 6
    return [(everywhere, red), (box(0, h, FLAG_W, FLAG_H - h), FWHITE), (box(0, 2 * h, FLAG_W, FLAG_H - 2 * h), blue)]


def flag_tr():
    red = rgb(227, 10, 23)
    return plain(red) + [(subtract(circle(11, 10, 5), circle(12.3, 10, 4)), FWHITE), (star(17, 10, 2.4, rotation=180), FWHITE)]


def flag_za():
    green, gold, red, blue = rgb(0, 119, 73), rgb(255, 184, 28), rgb(224, 60, 49), rgb(0, 20, 137)
    w, h = FLAG_W, FLAG_H
    band = lambda half: union(polyline([(0, 0), (w * 0.4, h / 2), (0, h)], half), box(w * 0.4, h / 2 - half, w, h / 2 + half))
    return [(box(0, 0, w, h / 2), red), (box(0, h / 2, w, h), blue), (band(h * 0.2), FWHITE), (band(h * 0.12), green),
            (polygon([(0, 2.2), (w * 0.29, h / 2), (0, h - 2.2)]), gold), (polygon([(0, 3.6), (w * 0.24, h / 2), (0, h - 3.6)]), BLACK)]


def flag_gb():
    return union_jack()


def flag_pk():
    green = rgb(1, 65, 28)
    return [(everywhere, FWHITE), (box(7.5, 0, FLAG_W, FLAG_H), green),
            (subtract(circle(19, 10, 5.4), circle(20.7, 8.8, 4.6)), FWHITE), (star(22, 7.5, 1.8, rotation=-60), FWHITE)]


def flag_tw():
    red, blue = rgb(254, 0, 0), rgb(0, 0, 149)
    rays = star(7.5, 5, 3.8, 2.4, points=12)
    return plain(red) + [(box(0, 0, FLAG_W / 2, FLAG_H / 2), blue), (rays, FWHITE), (circle(7.5, 5, 2.0), blue),
                         (circle(7.5, 5, 1.6), FWHITE)]


def flag_my():
    red, blue = rgb(204, 0, 1), rgb(1, 0, 102)
    parts = [(everywhere, FWHITE)]
    for k in range(7):
        parts.append((box(0, k * 2 * FLAG_H / 14, FLAG_W, (2 * k + 1) * FLAG_H / 14), red))
    parts.append((box(0, 0, FLAG_W / 2, FLAG_H * 8 / 14), blue))
    parts.append((subtract(circle(5.5, 5.7, 3.6), circle(6.6, 5.7, 3.0)), YELLOW))
    parts.append((star(10.5, 5.7, 2.6, 1.2, points=14), YELLOW))
    return parts


def flag_ph():
    blue, red = rgb(0, 56, 168), rgb(206, 17, 38)
    tri = polygon([(0, 0), (FLAG_H * 0.866, FLAG_H / 2), (0, FLAG_H)])
    return stripes([blue, red]) + [(tri, FWHITE), (star(5.5, 10, 2.2, 1.2, points=8), rgb(252, 209, 22))]


def flag_vn():
    return plain(rgb(218, 37, 29)) + [(star(FLAG_W / 2, FLAG_H / 2 + 0.6, 6.2), rgb(255, 255, 0))]


def flag_bd():
    return plain(rgb(0, 106, 78)) + [(circle(13.5, 10, 6), rgb(244, 42, 65))]


def flag_id():
    return stripes([rgb(206, 17, 38), FWHITE])


def flag_bg():
    return stripes([FWHITE, rgb(0, 150, 110), rgb(214, 38, 18)])


def flag_ro():
    return stripes([rgb(0, 43, 127), rgb(252, 209, 22), rgb(206, 17, 38)], vertical_stripes=True)


def flag_hr():
    red, blue = rgb(255, 0, 0), rgb(23, 23, 150)
    cx, cy = FLAG_W / 2, FLAG_H / 2
    shield = intersect(box(cx - 3.5, cy - 3.5, cx + 3.5, cy + 2), union(box(cx - 3.5, cy - 3.5, cx + 3.5, cy + 1.5), circle(cx, cy + 1.5, 3.5)))
    checks = lambda x, y: -1 if (int(math.floor((x - cx + 3.5) / 1.4)) + int(math.floor((y - cy + 3.5) / 1.4))) % 2 == 0 else 1
    return stripes([red, FWHITE, blue]) + [(shield, FWHITE), (intersect(shield, checks), red)]


def flag_ae():
    return stripes([rgb(0, 115, 47), FWHITE, BLACK]) + [(box(0, 0, FLAG_W / 4, FLAG_H), RED)]


def flag_sa():
    green = rgb(0, 108, 53)
    sword = union(segment(8, 14.5, 22, 14.5, 0.5), segment(21.5, 13.6, 21.5, 15.4, 0.4))
    script = union(*[segment(9 + k * 2.4, 7 + (k % 2) * 0.8, 10.2 + k * 2.4, 10.5, 0.45) for k in range(5)],
                   segment(9, 11, 21, 11, 0.45))
    return plain(green) + [(union(sword, script), FWHITE)]


def flag_eg():
    return stripes([RED, FWHITE, BLACK]) + [(ellipse(FLAG_W / 2, FLAG_H / 2, 1.8, 2.4), rgb(192, 147, 0))]


def flag_ma():
    red, green = rgb(193, 39, 45), rgb(0, 98, 51)
    s = star(FLAG_W / 2, FLAG_H / 2 + 0.5, 5.5, 2.1)
    return plain(red) + [(lambda x, y: abs(s(x, y)) - 0.55, green)]


def flag_tn():
    red = rgb(231, 0, 19)
    return plain(red) + [(circle(15, 10, 5.3), FWHITE), (subtract(circle(15, 10, 3.9), circle(16, 10, 3.2)), red),
                         (star(16.3, 10, 2.0, rotation=180), red)]


FLAGS = {
    "NO": lambda: nordic(rgb(186, 12, 47), FWHITE, rgb(0, 32, 91)),
    "SE": lambda: nordic(rgb(0, 106, 167), rgb(254, 204, 0), width=FLAG_H * 0.2),
    "DK": lambda: nordic(rgb(200, 16, 46), FWHITE, width=FLAG_H * 0.2),
    "IS": lambda: nordic(rgb(2, 82, 156), FWHITE, rgb(220, 30, 53)),
    "EU": flag_eu, "US": flag_us, "GB": flag_gb, "CH": flag_ch, "JP": flag_jp,
    "AU": flag_au, "BR": flag_br, "CA": flag_ca, "CN": flag_cn, "CZ": flag_cz, "HK": flag_hk, "HU": lambda: stripes(
        [rgb(206, 41, 57), FWHITE, rgb(71, 112, 80)]),
    "IN": flag_in, "IL": flag_il, "KR": flag_kr, "MX": flag_mx, "NZ": flag_nz, "PL": flag_pl, "RU": flag_ru,
    "SG": flag_sg, "TH": flag_th, "TR": flag_tr, "ZA": flag_za,
    "AE": flag_ae, "BD": flag_bd, "BG": flag_bg, "EG": flag_eg, "HR": flag_hr, "ID": flag_id, "MA": flag_ma,
    "MY": flag_my, "PH": flag_ph, "PK": flag_pk, "RO": flag_ro, "SA": flag_sa, "TN": flag_tn, "TW": flag_tw,
    "VN": flag_vn,
}


def flag(parts, size):
    """A flag of FLAG_W x FLAG_H drawn into the middle of a size x size square, with a thin rim."""
    k = size / 32.0
    ox, oy = (size - FLAG_W * k) / 2, (size - FLAG_H * k) / 2

    def placed(shape):
        return lambda x, y: shape((x - ox) / k, (y - oy) / k) * k

    area = box(ox, oy, ox + FLAG_W * k, oy + FLAG_H * k, 0.8 * k)

    def painter(c):
        c.fill(moved(area, 0, 0.5 * k), (0, 0, 0, 0.25), soft=0.8 * k)
        for shape, colour in parts:
            c.fill(intersect(area, placed(shape)), colour)
        c.fill(lambda x, y: abs(area(x, y) + 0.25) - 0.25, (0, 0, 0, 0.28))
    return painter


# ---------------------------------------------------------------------------------------------
# The receipts applet: gallery tiles and badges, list rows and ticks, the receipt screen's tabs
# and share button, and the demo's receipt photos (the last not in Resources/)

PAPER = rgb(253, 253, 250)
PAPER_LINE = rgb(196, 198, 190)
BADGE_RED = rgb(204, 40, 36)


def receipt_paper(x0, y0, x1, y1, teeth=6):
    """A slip of paper with a torn, toothed lower edge."""
    outline = [(x0, y0), (x1, y0), (x1, y1)]
    width = (x1 - x0) / teeth
    for k in range(teeth):
        outline.append((x1 - (k + 0.5) * width, y1 + 4))
        outline.append((x1 - (k + 1) * width, y1))
    return polygon(outline)


def receipt_lines(x0, y0, x1):
    """Printed rows: a shop name, item rows and a total bar left free for the amount."""
    rows = [segment(x0 + 14, y0 + 10, x1 - 14, y0 + 10, 2.2)]
    for k in range(5):
        y = y0 + 24 + k * 9
        rows.append(union(segment(x0 + 8, y, x0 + 8 + (x1 - x0) * 0.45, y, 1.0), segment(x1 - 22, y, x1 - 8, y, 1.0)))
    rows.append(segment(x0 + 8, y0 + 72, x1 - 8, y0 + 72, 0.6))
    return union(*rows)


def receipt_tile(sheets, faded):
    """A gallery tile of 100 x 120 points: one receipt, or a stack of them."""
    def painter(c):
        # Room at the foot of the slip for the amount label (x 16 to 88, y 90 to 105).
        x0, y0, x1, y1 = 12, 6, 92, 106
        for k in range(sheets - 1, 0, -1):
            back = rotated(receipt_paper(x0, y0, x1, y1), 7 * k, 52, 104)
            c.fill(moved(back, 0, 1.5), (0, 0, 0, 0.18), soft=3.0)
            c.fill(back, lighter(PAPER, 0.95 - 0.03 * k))
            c.fill(lambda x, y, b=back: abs(b(x, y)) - 0.4, PAPER_LINE)
        paper = receipt_paper(x0, y0, x1, y1)
        c.fill(moved(paper, 0, 1.5), (0, 0, 0, 0.22), soft=3.0)
        c.fill(paper, PAPER)
        c.fill(lambda x, y: abs(paper(x, y)) - 0.4, PAPER_LINE)
        c.fill(receipt_lines(x0, y0, x1), PAPER_LINE if faded else rgb(120, 124, 118))
        if not faded:
            c.fill(box(x0, y0, x1, y0 + 3), GREEN)
    return painter


def new_group_tile(c):
    outline = box(16, 8, 88, 104, 8)
    dashes = lambda x, y: max(abs(outline(x, y)) - 1.0, -(math.sin((x + y) * 0.7) - 0.2))
    c.fill(dashes, rgb(150, 154, 146))
    c.fill(union(box(49, 38, 55, 74, 1.5), box(34, 53, 70, 59, 1.5)), GREEN)


def count_badge(c):
    # Stretched between 17-point caps, so the pill's ends stay round.
    pill = box(1, 1, 33, 29, 14)
    c.fill(moved(pill, 0, 1), (0, 0, 0, 0.35), soft=1.5)
    c.fill(pill, WHITE)
    c.fill(box(3, 3, 31, 27, 12), vertical(lighter(BADGE_RED, 1.15), lighter(BADGE_RED, 0.9), 3, 27))


def delete_badge(c):
    c.fill(moved(circle(17, 16, 14), 0, 1), (0, 0, 0, 0.35), soft=1.5)
    c.fill(circle(17, 16, 14), WHITE)
    c.fill(circle(17, 16, 12), vertical(lighter(rgb(60, 62, 60), 1.2), rgb(40, 42, 40), 4, 28))
    c.fill(union(segment(12, 11, 22, 21, 1.6), segment(22, 11, 12, 21, 1.6)), WHITE)


def tick(colour):
    return lambda c: c.fill(polyline([(3, 8.5), (8, 13), (17, 3)], 1.7), colour)


def glyph_envelope():
    letter = subtract(box(8, 8, 26, 22, 1.5), box(9.5, 9.5, 24.5, 20.5))
    return union(letter, polyline([(9, 9.5), (17, 16), (25, 9.5)], 1.0))


def receipt_tab(c):
    c.fill(everywhere, vertical(rgb(250, 250, 247), rgb(238, 238, 233), 0, 40))
    c.fill(box(0, 36, 106, 40), GREEN)


RECEIPT_PIECES = {
    "TuvSingleReceiptFadedIcon": (100, 120, receipt_tile(1, True)),
    "TuvSingleReceiptIcon": (100, 120, receipt_tile(1, False)),
    "TuvMultiReceiptIcon": (100, 120, receipt_tile(3, False)),
    "icon_newrecepitgroup": (100, 120, new_group_tile),
    "badge_number": (34, 30, count_badge),
    "badge_delete": (34, 34, delete_badge),
    "list_onpress": (320, 44, lambda c: c.fill(everywhere, vertical(rgb(226, 242, 233), rgb(200, 228, 213), 0, 44))),
    "list_selected": (8, 44, lambda c: c.fill(everywhere, vertical(rgb(226, 242, 233), rgb(200, 228, 213), 0, 44))),
    "list_check_grn": (20, 16, tick(GREEN)),
    "list_check": (20, 16, tick(WHITE)),
    "btn_share": (34, 30, converter_bar_button(34, glyph_envelope())),
    "receipt_tab_selected": (106, 40, receipt_tab),
    "receipt_tab_overlay": (320, 4, lambda c: c.fill(everywhere, vertical((0, 0, 0, 0.18), (0, 0, 0, 0), 0, 4))),
}

DEMO_PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo-server", "fixtures", "pictures")


def receipt_photo(width, height, tilt, shop_rows):
    """A photographed till slip on a wooden table, at scale 1."""
    def painter(c):
        c.fill(everywhere, vertical(rgb(150, 110, 72), rgb(118, 82, 50), 0, height))
        for k in range(0, height, 23):
            c.fill(box(0, k, width, k + 2), (0, 0, 0, 0.06), bounds=(0, k, width, k + 2))
        cx, cy = width / 2, height / 2
        w, h = min(width * 0.55, height * 0.42), min(height * 0.8, width * 1.2)
        x0, y0, x1, y1 = cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2
        area = (x0 - 30, y0 - 30, x1 + 30, y1 + 30)
        paper = rotated(receipt_paper(x0, y0, x1, y1, 9), tilt, cx, cy)
        c.fill(moved(paper, 4, 6), (0, 0, 0, 0.35), soft=8.0, bounds=area)
        c.fill(paper, PAPER, bounds=area)
        ink = rgb(70, 72, 70)
        rows = [segment(x0 + w * 0.2, y0 + h * 0.07, x1 - w * 0.2, y0 + h * 0.07, h * 0.018)]
        for k in range(shop_rows):
            y = y0 + h * (0.17 + k * 0.07)
            rows.append(segment(x0 + w * 0.1, y, x0 + w * 0.55, y, h * 0.007))
            rows.append(segment(x1 - w * 0.28, y, x1 - w * 0.1, y, h * 0.007))
        y = y0 + h * (0.2 + shop_rows * 0.07)
        rows.append(segment(x0 + w * 0.1, y, x1 - w * 0.1, y, h * 0.004))
        rows.append(segment(x1 - w * 0.4, y + h * 0.05, x1 - w * 0.1, y + h * 0.05, h * 0.014))
        c.fill(rotated(union(*rows), tilt, cx, cy), ink, bounds=area)
    return painter


def draw_demo_pictures():
    os.makedirs(DEMO_PICTURES, exist_ok=True)
    for name, (w, h, tilt, rows) in {"receipt-grocery": (480, 640, -4, 7), "receipt-taxi": (640, 480, 3, 3),
                                     "receipt-cafe": (320, 240, -2, 2)}.items():
        canvas = Canvas(w, h, 1)
        receipt_photo(w, h, tilt, rows)(canvas)
        canvas.save(os.path.join(DEMO_PICTURES, name + ".png"))


# ---------------------------------------------------------------------------------------------
# Roadside assistance: the large orange call to action and the panel behind the partner's
# feedback. The accident list shares the receipts' chosen row and check mark.

def assistance_feedback_panel(c):
    c.fill(everywhere, vertical(rgb(250, 250, 247), rgb(234, 234, 228), 0, 95))
    c.fill(box(0, 94, 320, 95), rgb(200, 200, 194))


ASSISTANCE_PIECES = {
    "btn_orange": (60, 44, screen_button((lighter(ORANGE, 1.08), lighter(ORANGE, 0.86)), lighter(ORANGE, 0.7))),
    "TuvAssistanceFeedbackBkg": (320, 95, assistance_feedback_panel),
}


# ---------------------------------------------------------------------------------------------
# Travel insurance: the marker under the chosen one of the applet's two tabs (the topic rows
# use the shared accessorydisclosure_dark chevron)

def travel_insurance_tab_marker(c):
    c.fill(everywhere, vertical(lighter(GREEN, 1.18), lighter(GREEN, 1.02), 0, 40))
    c.fill(box(0, 37, 160, 40), ORANGE)


TRAVEL_INSURANCE_PIECES = {
    "TuvTravelInsuranceTabMarker": (160, 40, travel_insurance_tab_marker),
}



# ---------------------------------------------------------------------------------------------
# Campaign cards on the menu: the card backgrounds (plain, account front, information back, and
# the pressed look with its ribbon), the fallback pictures of social feed cards, the play sign over video
# stills, the quick-balance illustrations and offer banner, and the round reload button.

CARD_TEAL = rgb(0, 108, 111)
CARD_TEAL_LIGHT = rgb(0, 135, 137)
CARD_OUT = rgb(231, 106, 11)
CARD_EDGE = rgb(206, 208, 204)


def campaign_card(top, bottom, ribbon=False):
    def paint(c):
        c.fill(box(7, 6.5, 313, 168, 9), rgb(0, 0, 0, 0.16), soft=3.5, bounds=(0, 0, 320, 170))
        c.fill(box(6, 4, 314, 166, 8), CARD_EDGE, bounds=(5, 3, 315, 167))
        c.fill(box(7, 5, 313, 165, 7), vertical(top, bottom, 5, 165), bounds=(6, 4, 314, 166))
        if ribbon:
            c.fill(polygon([(272, 5), (292, 5), (292, 34), (282, 27), (272, 34)]),
                   vertical(CARD_TEAL_LIGHT, CARD_TEAL, 5, 34), bounds=(270, 4, 294, 36))
    return paint


def campaign_picture(background, glyph):
    def paint(c):
        c.fill(box(0, 0, 102, 102, 6), vertical(lighter(background, 1.12), background, 0, 102))
        c.fill(glyph, FWHITE, bounds=(8, 8, 94, 94))
    return paint


def glyph_people():
    return union(circle(42, 38, 10), ellipse(42, 70, 18, 13), circle(64, 42, 8), ellipse(66, 70, 14, 10))


def glyph_speech():
    bubble = union(ellipse(51, 46, 28, 20), polygon([(34, 58), (44, 63), (30, 76)]))
    return subtract(bubble, *[circle(51 + dx, 46, 3.6) for dx in (-11, 0, 11)])


def carousel_play(c):
    c.fill(circle(20, 20, 19), rgb(0, 0, 0, 0.55))
    c.fill(ring(20, 20, 18, 1.2), rgb(255, 255, 255, 0.9))
    c.fill(polygon([(15, 11), (30, 20), (15, 29)]), FWHITE)


def mini_card(x0, y0, x1, y1, colour):
    return box(x0, y0, x1, y1, 3), colour


def illustration_flick(c):
    for shape, colour in (mini_card(20, 8, 60, 42, rgb(214, 226, 226)), mini_card(100, 8, 140, 42, rgb(214, 226, 226)),
                          mini_card(56, 4, 104, 46, CARD_TEAL)):
        c.fill(shape, colour)
    c.fill(box(63, 13, 97, 17, 1.5), FWHITE)
    c.fill(box(63, 22, 85, 25, 1.5), rgb(255, 255, 255, 0.7))
    for direction in (-1, 1):
        tip = 80 + direction * 70
        c.fill(segment(80 + direction * 32, 36, tip, 36, 1.4), CARD_OUT)
        c.fill(polygon([(tip, 31), (tip + direction * 7, 36), (tip, 41)]), CARD_OUT)


def illustration_tap(c):
    c.fill(box(44, 6, 116, 44, 4), CARD_TEAL)
    c.fill(box(52, 13, 90, 17, 1.5), FWHITE)
    c.fill(box(52, 22, 76, 25, 1.5), rgb(255, 255, 255, 0.7))
    c.fill(ring(104, 34, 10, 1.3), rgb(231, 106, 11, 0.55))
    c.fill(ring(104, 34, 5, 1.3), CARD_OUT)
    c.fill(circle(104, 34, 2.2), CARD_OUT)


def illustration_admin(c):
    c.fill(box(30, 6, 98, 44, 4), rgb(214, 226, 226))
    for k, y in enumerate((12, 21, 30)):
        c.fill(box(36, y, 44, y + 6, 1.5), CARD_TEAL if k != 1 else rgb(170, 180, 180))
        c.fill(box(48, y + 1.5, 90, y + 4.5, 1.5), rgb(150, 160, 160))
    teeth = 8

    def gear(x, y):
        dx, dy = x - 122, y - 25
        a = math.atan2(dy, dx)
        step = 2 * math.pi / teeth
        a0 = round(a / step) * step
        cs, sn = math.cos(-a0), math.sin(-a0)
        return box(8, -2.6, 15, 2.6, 1)(dx * cs - dy * sn, dx * sn + dy * cs)
    c.fill(subtract(union(circle(122, 25, 10), gear), circle(122, 25, 4)), CARD_TEAL)


def balance_ad(c):
    c.fill(box(0, 0, 282, 65, 6), vertical(CARD_TEAL_LIGHT, CARD_TEAL, 0, 65))
    c.fill(box(22, 8, 56, 60, 5), rgb(255, 255, 255, 0.95))
    c.fill(box(26, 14, 52, 52, 2), rgb(226, 238, 238))
    c.fill(box(29, 34, 45, 38, 1), CARD_TEAL)
    c.fill(box(29, 41, 38, 45, 1), CARD_OUT)
    c.fill(box(29, 20, 49, 28, 1.5), rgb(40, 60, 60))
    for k in range(6):
        x = 80 + k * 32
        c.fill(circle(x, 33, 2.4), rgb(255, 255, 255, 0.35 + 0.1 * k))
    c.fill(ring(250, 33, 14, 2), FWHITE)
    c.fill(polyline([(243, 33), (248, 39), (258, 27)], 2), FWHITE)


def btn_reload(c):
    c.fill(circle(10.5, 10.5, 10.5), vertical(CARD_TEAL_LIGHT, CARD_TEAL, 0, 21))

    def arc(x, y):
        d = math.hypot(x - 10.5, y - 10.5)
        a = math.degrees(math.atan2(y - 10.5, x - 10.5))
        band = abs(d - 5.5) - 1.3
        gap = -90 < a < -30
        return band if not gap else max(band, 1.0)
    c.fill(arc, FWHITE)
    c.fill(polygon([(13.2, 1.8), (17.8, 6.4), (11.6, 7.6)]), FWHITE)


CAMPAIGN_CARD_PIECES = {
    "card_campaign": (320, 170, campaign_card(FWHITE, rgb(248, 248, 246))),
    "card_front": (320, 170, campaign_card(FWHITE, rgb(242, 244, 243))),
    "card_back": (320, 170, campaign_card(rgb(240, 246, 246), rgb(226, 237, 237))),
    "carousel_ribbondown": (320, 170, campaign_card(rgb(236, 238, 236), rgb(226, 228, 226), ribbon=True)),
    "fallback_facebook": (102, 102, campaign_picture(rgb(66, 96, 150), glyph_people())),
    "fallback_twitter": (102, 102, campaign_picture(rgb(60, 160, 210), glyph_speech())),
    "carousel_play": (40, 40, carousel_play),
    "illustration_flick": (160, 50, illustration_flick),
    "illustration_tap": (160, 50, illustration_tap),
    "illustration_admin": (160, 50, illustration_admin),
    "balance_ad": (282, 65, balance_ad),
    "btn_reload": (21, 21, btn_reload),
}


# ---------------------------------------------------------------------------------------------
# Pension: the markers under the chosen tab and segment, the three levels of the pyramid and
# the still shown behind an embedded video until its player draws

def pension_marker(width, height):
    def paint(c):
        c.fill(everywhere, vertical(lighter(GREEN, 1.18), lighter(GREEN, 1.02), 0, height))
        c.fill(box(0, height - 3, width, height), ORANGE)
    return paint


def pension_pyramid_level(width, top_width, height, colour):
    inset = (width - top_width) / 2

    def paint(c):
        level = polygon([(inset, 1), (width - inset, 1), (width - 1, height - 1), (1, height - 1)])
        c.fill(level, vertical(lighter(colour, 1.15), colour, 0, height))
    return paint


def pension_video_poster(width, height):
    cx, cy = width / 2, height / 2

    def paint(c):
        c.fill(everywhere, vertical(rgb(38, 64, 58), rgb(14, 30, 27), 0, height))
        c.fill(circle(cx, cy, 24), (1.0, 1.0, 1.0, 0.85))
        c.fill(polygon([(cx - 8, cy - 12), (cx - 8, cy + 12), (cx + 13, cy)]), DEEP_GREEN)
    return paint


PENSION_PIECES = {
    "TuvPensionTabMarker": (107, 40, pension_marker(107, 40)),
    "TuvPensionSegmentMarker": (159, 36, pension_marker(159, 36)),
    "TuvPensionPyramidTop": (146, 70, pension_pyramid_level(146, 80, 70, ORANGE)),
    "TuvPensionPyramidMid": (216, 70, pension_pyramid_level(216, 150, 70, GREEN)),
    "TuvPensionPyramidBottom": (286, 70, pension_pyramid_level(286, 220, 70, DEEP_GREEN)),
    "TuvPensionVideoPoster": (290, 150, pension_video_poster(290, 150)),
}


# ---------------------------------------------------------------------------------------------

def glyph_news_page():
    """A folded news page with a headline and three lines of text, on the 102-point picture."""
    page = box(24, 20, 78, 82, 4)
    return subtract(page, box(32, 28, 70, 38, 1.5), *[box(32, y, 70, y + 5, 1.5) for y in (46, 56, 66)])


CAMPAIGN_FEED_PIECES = {
    "campaign_articles": (102, 102, campaign_picture(rgb(0, 132, 86), glyph_news_page())),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])

    def wanted(name):
        return not only or name in only

    for name, (colour, glyph) in ICONS.items():
        if wanted(name):
            draw(name, TILE, TILE, icon(colour, glyph, False))
            draw(name + "Down", TILE, TILE, icon(colour, glyph, True))
    pieces = {
        "btn_back": (44, 30, bar_button(glyph_back_arrow())),
        "btn_close": (44, 30, bar_button(glyph_cross())),
        "btn_home": (44, 30, bar_button(glyph_house())),
        "btn_kontoluke": (40, 30, mobile_bank_button),
        "navigationbar": (320, 44, navigation_bar(44, False)),
        "navigationbar_ios7": (320, 64, navigation_bar(64, True)),
        "navigationbarhome": (320, 44, home_bar),
        "navigationbarhome_ios7": (320, 44, home_bar),
        "segsel_normal": (30, 30, segment_background(False)),
        "segsel_selected": (30, 30, segment_background(True)),
        "segsel_bar": (1, 30, lambda c: c.fill(everywhere, ORANGE)),
        "TuvPageControlDot": (7, 7, page_dot(rgb(190, 190, 190))),
        "TuvPageControlDotActive": (7, 7, page_dot(DARK_GREEN)),
        "TuvSelectedTableCellGreenBkg": (8, 44, selected_cell),
        "background_white": (320, 480, lambda c: c.fill(everywhere, FWHITE)),
        "btn_green": (60, 44, screen_button((lighter(GREEN, 1.06), DARK_GREEN), DEEP_GREEN)),
        "btn_white": (60, 44, screen_button((FWHITE, rgb(236, 236, 232)), rgb(190, 190, 185))),
        "BlockCardImage": (160, 100, blocked_card),
    }
    pieces.update(CONVERTER_PIECES)
    pieces.update(RECEIPT_PIECES)
    pieces.update(SMS_BANK_PIECES)
    pieces.update(SETTLEMENT_PIECES)
    pieces.update(ASSISTANCE_PIECES)
    pieces.update(SETTLEMENT_LEDGER_PIECES)
    pieces.update(TRAVEL_INSURANCE_PIECES)
    pieces.update(PENSION_PIECES)
    pieces.update(CAMPAIGN_CARD_PIECES)
    pieces.update(CAMPAIGN_FEED_PIECES)
    for name, (w, h, painter) in pieces.items():
        if wanted(name):
            draw(name, w, h, painter)
    for code, parts in FLAGS.items():
        if wanted(code) or wanted("flags"):
            for size in (32, 16):
                draw("%s_%d" % (code, size), size, size, flag(parts(), size))
    if wanted("demo-pictures"):
        draw_demo_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
