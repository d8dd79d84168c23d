#!/usr/bin/env python3
"""Writes the branch locator's generated images (pins, callout balls, curl and call buttons, list images) into Resources/."""
import math

from resource_images import cover, png, shade

# Pin name, callout ball name and colour of each kind of place.
KINDS = [
    ("poi_fillial", "poiball_fillial", (0, 114, 114)),
    ("poi_minibank", "poiball_minibank", (0, 160, 214)),
    ("poi_bankbutikk", "poiball_bankbutikk", (137, 79, 155)),
    ("poi_eiendom", "poiball_eiendom", (169, 159, 149)),
    ("poi_insurance", "poiball_insurance", (181, 86, 30)),
]


def pin(colour):
    # A drop: a disc of radius 11 on top of a point, the point's tip at the bottom centre.
    w, h, r, cx, cy = 28, 40, 11.0, 14.0, 13.0

    def pixel(x, y):
        d_disc = math.hypot(x - cx, y - cy) - r
        # Two lines from the disc's sides to the tip at (cx, h - 2).
        tip = h - 2.0
        d_point = 1e9
        if cy <= y <= tip:
            half = r * 0.8 * (tip - y) / (tip - cy)
            d_point = abs(x - cx) - half
        d = min(d_disc, d_point)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        inner = math.hypot(x - cx, y - cy) - 4.5
        if inner < 0:
            return (255, 255, 255, int(255 * a))
        edge = cover(d + 1.5)
        c = shade(colour, 0.7 + 0.3 * edge)
        return c + (int(255 * a),)

    return w, h, pixel


def ball(colour):
    # The callout's button: a filled disc with a white arrow to the right.
    size, r = 29, 13.0
    c0 = size / 2

    def pixel(x, y):
        d = math.hypot(x - c0, y - c0) - r
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        dx, dy = x - c0, y - c0
        # Chevron: two strokes meeting at (c0 + 3, c0).
        arm = abs(abs(dy) - (3.5 - dx + 0.5)) if -4 <= dx <= 4 and abs(dy) <= 6 else 9
        if arm < 1.6 and dx <= 4 and dx >= -3.5:
            return (255, 255, 255, int(255 * a))
        light = 1.15 - 0.3 * (y / size)
        return shade(colour, light) + (int(255 * a),)

    return size, size, pixel


def curl():
    # The bar's curl button: a page with its lower right corner turned up.
    w, h = 40, 30

    def pixel(x, y):
        inside = 8 <= x <= 32 and 5 <= y <= 25
        if not inside:
            return (0, 0, 0, 0)
        if x + y > 45:
            if x + y < 47:
                return (120, 120, 120, 255)
            return (210, 210, 210, 255) if x + y < 57 - 0 and x <= 32 and y <= 25 else (0, 0, 0, 0)
        if x < 9.5 or x > 30.5 or y < 6.5 or y > 23.5:
            return (255, 255, 255, 255)
        return (255, 255, 255, 90)

    return w, h, pixel


def shadow():
    w, h = 320, 8

    def pixel(x, y):
        return (0, 0, 0, int(60 * (1 - y / h)))

    return w, h, pixel


def pressed():
    w, h = 320, 60

    def pixel(x, y):
        t = y / h
        return shade((122, 186, 76), 1.05 - 0.2 * t) + (255,)

    return w, h, pixel


def filter_background(top, bottom_colour):
    w, h = 54, 44

    def pixel(x, y):
        t = y / h
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom_colour))
        if x < 1:
            return (20, 20, 20, 255)
        return c + (255,)

    return w, h, pixel


def call_button():
    # The detail screen's call button at its own size: the selected filter's face, rounded, with
    # a thin rim and no separator edge.
    w, h, radius = 280, 40, 6.0

    def rounded(x, y, inset):
        qx = abs(x - w / 2) - (w / 2 - inset - radius)
        qy = abs(y - h / 2) - (h / 2 - inset - radius)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    def pixel(x, y):
        a = cover(rounded(x, y, 0.5))
        if a <= 0:
            return (0, 0, 0, 0)
        t = y / h
        face = tuple(int(top + (bottom - top) * t) for top, bottom in zip((222, 222, 214), (172, 172, 162)))
        inside = cover(rounded(x, y, 1.5))
        colour = tuple(int(rim + (f - rim) * inside) for rim, f in zip((128, 128, 120), face))
        return colour + (int(255 * a),)

    return w, h, pixel


def my_position():
    # A crosshair in a ring.
    size = 30
    c0 = size / 2

    def pixel(x, y):
        r = math.hypot(x - c0, y - c0)
        ring = abs(r - 8) < 1.3
        cross = (abs(x - c0) < 1.1 and (r > 10 and r < 14 or r < 2.5)) or (abs(y - c0) < 1.1 and r > 10 and r < 14)
        return (255, 255, 255, 255) if ring or cross else (0, 0, 0, 0)

    return size, size, pixel


def main():
    png("btn_filter", *filter_background((88, 88, 88), (40, 40, 40)))
    png("btn_filter_selected", *filter_background((210, 210, 200), (160, 160, 150)))
    png("btn_mypos", *my_position())
    for pin_name, ball_name, colour in KINDS:
        # Pins and balls are drawn on every map frame: at scale 2 too, so none is scaled as it is drawn.
        for scale in (1, 2):
            png(pin_name, *pin(colour), scale=scale)
            png(ball_name, *ball(colour), scale=scale)
    png("btn_curl", *curl())
    png("btn_call", *call_button())
    png("TuvTableBottomShadow", *shadow())
    png("list_onpresslong", *pressed())


if __name__ == "__main__":
    main()
