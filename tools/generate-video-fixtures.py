#!/usr/bin/env python3
"""Writes tools/demo-server/fixtures/videos/: the bank's video feed with ten videos, their
thumbnails (drawn here) and the embed page of each video."""

import importlib.util
import math
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("resource_images", os.path.join(HERE, "resource_images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

OUT = os.path.join(HERE, "demo-server", "fixtures", "videos")
FEED_PATH = "/feeds/tuv/videoer"
WIDTH, HEIGHT = 240, 180

# id, title, description, published (UTC), colour
VIDEOS = [
    ("Sp4reT1ps01", "Fem sparetips for unge", "Små beløp hver måned blir store over tid. Vi viser deg hvordan du kommer i gang.",
     "2026-12-14T09:30:00.000Z", (0, 132, 86)),
    ("BsuF0rklart", "BSU forklart på to minutter", "Boligsparing for ungdom gir skattefradrag og god rente. Slik fungerer det.",
     "2026-12-07T12:00:00.000Z", (32, 96, 168)),
    ("MobilB4nk-1", "Kom i gang med mobilbanken", "Logg inn, se saldo og betal regninger – alt fra telefonen.",
     "2026-11-30T08:15:00.000Z", (196, 112, 24)),
    ("Fond_Risiko", "Fond og risiko", "Hva betyr risiko når du sparer i fond, og hvor lenge bør du spare?",
     "2026-11-21T14:45:00.000Z", (120, 60, 150)),
    ("Boligl4anXY", "Slik får du boliglån", "Banken ser på inntekt, gjeld og egenkapital. Dette bør du vite før visning.",
     "2026-11-10T10:00:00.000Z", (20, 120, 140)),
    ("Pensj0nIPS2", "Individuell pensjonssparing", "IPS gir skattefordel når du sparer til pensjon selv. Er det noe for deg?",
     "2026-10-28T07:00:00.000Z", (170, 50, 60)),
    ("Reise_F0rs1", "Reiseforsikring før ferien", "Dette dekker reiseforsikringen, og dette bør du sjekke før du drar.",
     "2026-10-15T11:30:00.000Z", (40, 140, 60)),
    ("Svindel-Nei", "Ikke bli lurt av svindlere", "Banken spør aldri etter koder på telefon eller e-post. Slik kjenner du igjen svindel.",
     "2026-09-30T13:00:00.000Z", (90, 90, 100)),
    ("KortSperr3t", "Sperr kortet på sekunder", "Mistet kortet? Sperr det i appen med én gang, døgnet rundt.",
     "2026-09-12T09:00:00.000Z", (200, 80, 30)),
    ("Budsj3tt_Ap", "Lag et budsjett som holder", "Et enkelt budsjett gir oversikt og ro i hverdagen. Tre trinn som virker.",
     "2026-08-29T15:20:00.000Z", (60, 110, 180)),
]


def thumbnail(colour):
    """A still of the video: a lit background in the video's colour, a horizon of hills and a
    white play mark in a dark ring."""
    r, g, b = colour
    cx, cy, ring = WIDTH / 2, HEIGHT / 2, 34

    def pixel(x, y):
        light = 1.25 - 0.5 * (y / HEIGHT) - 0.2 * abs(x / WIDTH - 0.5)
        hill = HEIGHT * 0.72 + 14 * math.sin(x / 23.0) + 8 * math.sin(x / 9.0 + 1)
        base = images.shade((r, g, b), light if y < hill else light * 0.6)
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d < ring:
            # The play mark: a triangle pointing right inside the ring.
            inside = -12 <= dx <= 16 and abs(dy) <= (16 - dx) * 0.62
            if inside:
                return (255, 255, 255, 255)
            return tuple(int(c * 0.35) for c in base[:3]) + (255,)
        if d < ring + 3:
            return (255, 255, 255, 255)
        return tuple(base[:3]) + (255,)

    return pixel


def entry(video):
    vid, title, description, published, _ = video
    return f"""  <entry>
    <id>https://{{{{setting:VideoServiceHost}}}}/feeds/videos/{vid}</id>
    <published>{published}</published>
    <updated>{published}</updated>
    <title>{escape(title)}</title>
    <link rel="alternate" href="https://{{{{setting:VideoServiceHost}}}}/v/{vid}"/>
    <media:group>
      <media:title>{escape(title)}</media:title>
      <media:description>{escape(description)}</media:description>
      <media:thumbnail url="https://{{{{setting:VideoThumbnailHost}}}}/vi/{vid}/hqdefault.jpg" width="480" height="360"/>
    </media:group>
  </entry>
"""


STYLE = """html, body { margin: 0; height: 100%; background: #111; font-family: Arial, sans-serif; }
.still { position: relative; width: 316px; height: 200px; overflow: hidden; background-position: center;
         background-size: cover; }
.title { position: absolute; left: 0; right: 0; top: 0; padding: 8px 10px; color: #fff; font-size: 14px;
         font-weight: bold; background: linear-gradient(rgba(0,0,0,0.7), rgba(0,0,0,0)); }
.note { position: absolute; left: 0; right: 0; bottom: 0; padding: 6px 10px; color: #ddd; font-size: 11px;
        background: rgba(0,0,0,0.55); }
"""


def embed_page(video):
    """The player page of one video: its still with the title over it and the description below."""
    vid, title, description, _, _ = video
    still = f"https://{{{{setting:VideoThumbnailHost}}}}/vi/{vid}/hqdefault.jpg"
    return (f'<!DOCTYPE html>\n<html lang="nb"><head><meta charset="utf-8"><title>{escape(title)}</title>'
            f'<link rel="stylesheet" href="/embed/spiller.css"></head>\n'
            f'<body><div class="still" style="background-image: url(&quot;{still}&quot;)">'
            f'<div class="title">{escape(title)}</div><div class="note">{escape(description)}</div></div></body></html>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    images.OUT = OUT
    with open(os.path.join(OUT, "videoer.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<feed xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/">\n'
                f"  <id>https://{{{{setting:VideoServiceHost}}}}{FEED_PATH}</id>\n"
                "  <title>TUV Bank – videoer</title>\n"
                "  <updated>2026-12-14T09:30:00.000Z</updated>\n")
        for video in VIDEOS:
            f.write(entry(video))
        f.write("</feed>\n")
    routes = ["# The bank's videos: the feed, a still per video and the embed pages.",
              "# Written by tools/generate-video-fixtures.py.",
              "# method  host                   path                          reply",
              f"GET       <VideoServiceHost>     {FEED_PATH}            videoer.xml"]
    with open(os.path.join(OUT, "spiller.css"), "w", encoding="utf-8") as f:
        f.write(STYLE)
    routes.append("GET       <VideoServiceHost>     /embed/spiller.css            spiller.css")
    for video in VIDEOS:
        vid = video[0]
        images.png("bilde-" + vid, WIDTH, HEIGHT, thumbnail(video[4]))
        with open(os.path.join(OUT, "embed-" + vid + ".html"), "w", encoding="utf-8") as f:
            f.write(embed_page(video))
        routes.append(f"GET       <VideoThumbnailHost>   /vi/{vid}/hqdefault.jpg   bilde-{vid}.png")
        routes.append(f"GET       <VideoServiceHost>     /embed/{vid}              embed-{vid}.html")
    with open(os.path.join(OUT, "routes"), "w", encoding="utf-8") as f:
        f.write("\n".join(routes) + "\n")


if __name__ == "__main__":
    main()
