#!/usr/bin/env python3
"""Writes the demo server's more-apps peer into tools/demo-server/fixtures/more-apps/: the feed of
the bank's other apps, an icon for each and a store page for each. Run it after changing an app
below; the files are committed.
"""
import importlib.util
import math
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "demo-server", "fixtures", "more-apps")
_spec = importlib.util.spec_from_file_location("resource_images", os.path.join(HERE, "resource_images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

FEED_HOST = "https://www.tuv.no/apper"
STORE_HOST = "https://apps.tuv.no"
ICON = 88  # pixels: 44 points at scale 2


def rounded_square(x, y, size, radius):
    q = [abs(v - size / 2) - (size / 2 - radius) for v in (x, y)]
    return math.hypot(max(q[0], 0), max(q[1], 0)) + min(max(q[0], q[1]), 0) - radius


def segment(x, y, a, b, half):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy) - half


def chart(x, y):
    points = [(20, 62), (36, 46), (48, 54), (68, 28)]
    return min(segment(x, y, points[i], points[i + 1], 4.5) for i in range(3))


def target(x, y):
    r = math.hypot(x - 44, y - 44)
    return min(abs(r - 24) - 4, abs(r - 12) - 4)


def card(x, y):
    body = max(abs(x - 44) - 26, abs(y - 40) - 16)
    stripe = max(abs(x - 44) - 26, abs(y - 34) - 3)
    lock = math.hypot(x - 58, y - 62) - 9
    return min(max(body, -stripe), lock)


def building(x, y):
    tower = max(abs(x - 44) - 18, abs(y - 48) - 22)
    windows = min(max(abs((x - 44) % 12 - 6) - 2.5, abs((y - 40) % 12 - 6) - 2.5), 99)
    return max(tower, -windows) if y < 64 else tower


APPS = [
    {"slug": "aksjer", "title": "Tuv Aksjer", "description": "Kjøp og selg aksjer og fond",
     "full": "Følg kursene, kjøp og selg aksjer og fond og se porteføljen din.",
     "scheme": "no.tuv.aksjer", "bundle": "no.tuv.aksjer", "colour": (0, 107, 84), "glyph": chart,
     "preview": ("Se porteføljen", "Et blikk på fondene dine")},
    {"slug": "sparemal", "title": "Tuv Sparemål", "description": "Spar mot det du drømmer om",
     "full": "Sett deg mål, legg til bilder og se hvor langt du har kommet.",
     "scheme": "no.tuv.sparemal", "bundle": "no.tuv.sparemal", "colour": (244, 123, 32), "glyph": target},
    {"slug": "kortkontroll", "title": "Tuv Kortkontroll", "description": "Sperr og åpne kortet ditt",
     "full": "Sperr kortet midlertidig, slå netthandel av og på og se kortkjøpene dine.",
     "scheme": "", "bundle": "no.tuv.kortkontroll", "colour": (38, 92, 160), "glyph": card},
    {"slug": "bedrift", "title": "Tuv Bedrift", "description": "Banken for bedriften din",
     "full": "Godkjenn betalinger, se saldo og følg bedriftens kontoer.",
     "scheme": "no.tuv.bedrift", "bundle": "no.tuv.bedrift", "colour": (90, 90, 96), "glyph": building},
]


def icon(path, colour, glyph):
    rgba = bytearray()
    for py in range(ICON):
        for px in range(ICON):
            x, y = px + 0.5, py + 0.5
            inside = images.cover(rounded_square(x, y, ICON, 18))
            shade = 1.15 - 0.3 * y / ICON
            base = tuple(max(0, min(255, int(c * shade))) for c in colour)
            mark = images.cover(glyph(x, y))
            pixel = tuple(int(b + (255 - b) * mark) for b in base)
            rgba.extend(pixel + (int(255 * inside),))
    images.write_png(path, ICON, ICON, bytes(rgba))


def app_element(app):
    lines = [
        "  <app>",
        f"    <title>{escape(app['title'])}</title>",
        f"    <description>{escape(app['description'])}</description>",
        f"    <fullDescription>{escape(app['full'])}</fullDescription>",
        f"    <URLScheme>{app['scheme']}</URLScheme>",
        f"    <iconURL>{FEED_HOST}/{app['slug']}.png</iconURL>",
        f"    <itunesLink>{STORE_HOST}/{app['slug']}</itunesLink>",
        "    <ipad>1</ipad>",
        "    <iphone>1</iphone>",
        f"    <bundleId>{app['bundle']}</bundleId>",
    ]
    if "preview" in app:
        title, text = app["preview"]
        lines += [
            "    <images>",
            f"      <URL>{FEED_HOST}/{app['slug']}.png</URL>",
            "    </images>",
            "    <testlinks>",
            "      <testlink>",
            f"        <title>{escape(title)}</title>",
            f"        <description>{escape(text)}</description>",
            f"        <URL>{STORE_HOST}/{app['slug']}</URL>",
            f"        <iconURL>{FEED_HOST}/{app['slug']}.png</iconURL>",
            "      </testlink>",
            "    </testlinks>",
        ]
    return "\n".join(lines + ["  </app>"])


def store_page(app):
    return (
        "<!DOCTYPE html>\n<html lang=\"nb\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\">"
        f"<title>{escape(app['title'])}</title></head>\n<body style=\"font-family: sans-serif; margin: 16px\">\n"
        f"<img src=\"{FEED_HOST}/{app['slug']}.png\" width=\"44\" height=\"44\" alt=\"\">\n"
        f"<h1>{escape(app['title'])}</h1>\n<p>{escape(app['full'])}</p>\n"
        "<p>Appen er gratis og laget av Tuv Bank.</p>\n</body></html>\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    routes = [
        "# The bank's other apps: the more-apps feed, the apps' icons and their store pages.",
        "# Written by tools/generate-more-apps-fixtures.py.",
        "# method  host            path                       reply",
        "GET       <BankWebHost>   /apper/flere-apper.xml     flere-apper.xml",
    ]
    for app in APPS:
        icon(os.path.join(OUT, app["slug"] + ".png"), app["colour"], app["glyph"])
        with open(os.path.join(OUT, app["slug"] + ".html"), "w", encoding="utf-8") as f:
            f.write(store_page(app))
        routes.append(f"GET       <BankWebHost>   /apper/{app['slug']}.png   {app['slug']}.png")
        routes.append(f"GET       apps.tuv.no     /{app['slug']}             {app['slug']}.html")
    feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<apps>\n" + "\n".join(map(app_element, APPS)) + "\n</apps>\n"
    with open(os.path.join(OUT, "flere-apper.xml"), "w", encoding="utf-8") as f:
        f.write(feed)
    with open(os.path.join(OUT, "routes"), "w", encoding="utf-8") as f:
        f.write("\n".join(routes) + "\n")


if __name__ == "__main__":
    main()
