#!/usr/bin/env python3
"""Writes tools/demo-server/fixtures/campaigns/: the menu's card feeds, one of each dialect (the
bank's campaign RSS feed, its publishable-content feed, its video feed, its social-network page
feed and its short-message feed), and the pictures they name."""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("resource_images", os.path.join(HERE, "resource_images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

OUT = os.path.join(HERE, "demo-server", "fixtures", "campaigns")
SITE = "https://{{setting:ArticleSiteHost}}"
VIDEO_ID = "sparetips-for-studenter"

GREEN = (0, 132, 86)
BLUE = (32, 96, 168)
ORANGE = (214, 120, 30)
TEAL = (0, 108, 111)


def picture(name, colour, motif):
    """A square picture: a soft sky over the colour, with the motif in the middle."""
    size = 204

    def inside(x, y):
        cx, cy = x - size / 2, y - size / 2
        if motif == "house":
            roof = y > 60 and y < 104 and abs(cx) < (y - 60) * 1.4
            body = 104 <= y < 160 and abs(cx) < 52 and not (118 < y < 160 and abs(cx + 20) < 10)
            return roof or body
        if motif == "coins":
            return any(math.hypot(cx - dx, cy - dy) < 26 for dx, dy in ((-30, 18), (22, 22), (-4, -18)))
        if motif == "play":
            return -30 < cx < 34 and abs(cy) < (34 - cx) * 0.55
        if motif == "people":
            heads = math.hypot(cx + 28, cy + 30) < 17 or math.hypot(cx - 28, cy + 30) < 17
            bodies = (abs(cx + 28) < 24 or abs(cx - 28) < 24) and 0 < cy < 50 and abs(cy - 25) < 25
            return heads or bodies
        return math.hypot(cx, cy) < 40

    def pixel(x, y):
        if inside(x, y):
            return (255, 255, 255, 255)
        t = y / size
        return images.shade(colour, 0.72 + 0.4 * (1 - t)) + (255,)

    rgba = bytearray()
    for y in range(size):
        for x in range(size):
            rgba.extend(pixel(x + 0.5, y + 0.5))
    images.write_png(os.path.join(OUT, name), size, size, bytes(rgba))


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        out.write(text)


RSS = f"""<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/">
  <channel>
    <title>Tuv Bank – kampanjer</title>
    <link>{SITE}/</link>
    <description>Aktuelt fra Tuv Bank</description>
    <item>
      <title>Boliglån med grønn rente</title>
      <link>{SITE}/artikler/11.html</link>
      <description>Har du et energieffektivt hjem, får du lavere rente på boliglånet.</description>
      <pubDate>Mon, 14 Dec 2026 08:00:00 +0000</pubDate>
      <image>{SITE}/kampanjer/bilder/bolig.png</image>
    </item>
    <item>
      <title>Forrige kampanje</title>
      <link>{SITE}/artikler/1.html</link>
      <description>Denne skal ikke vises.</description>
      <pubDate>Mon, 07 Dec 2026 08:00:00 +0000</pubDate>
    </item>
  </channel>
</rss>
"""

PUBLISHABLE = f"""<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:content="http://purl.org/rss/1.0/modules/content/">
  <title>Tuv Bank</title>
  <entry>
    <title>Spar smart i desember</title>
    <link>{SITE}/artikler/3.html</link>
    <published>2026-12-15 09:30:00</published>
    <image>{SITE}/kampanjer/bilder/sparing.png</image>
    <content:encoded>Sett av litt hver måned til en buffer. Med fast trekk til sparekonto er du godt rustet når regningene kommer i januar.</content:encoded>
  </entry>
</feed>
"""

VIDEO = f"""<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
  <title>Tuv Bank video</title>
  <entry>
    <id>https://{{{{setting:VideoServiceHost}}}}/feeds/videos/{VIDEO_ID}</id>
    <published>2026-12-10T12:00:00.000Z</published>
    <title>Sparetips for studenter</title>
    <content>Tre minutter om budsjett, BSU og buffer – for deg som studerer. Se hvordan du kommer i gang med sparingen allerede i første semester.</content>
  </entry>
  <entry>
    <id>https://{{{{setting:VideoServiceHost}}}}/feeds/videos/eldre</id>
    <title>Eldre video</title>
  </entry>
</feed>
"""

SOCIAL = f"""<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
  <title>Tuv Bank på Facebook</title>
  <logo>https://{{{{setting:FacebookTouchHost}}}}/tuvbank/bilder/logo.png</logo>
  <entry>
    <title>Julekonsert &amp;amp; kaffe</title>
    <link href="https://www.facebook.com/tuvbank/posts/1234567890"/>
    <published>2026-12-12T18:00:00+01:00</published>
    <author><name>Tuv Bank</name></author>
    <content type="html">&lt;b&gt;Velkommen&lt;/b&gt; til julekonsert i banklokalet i Oslo torsdag kl. 18. Kaffe &amp;amp; pepperkaker til alle!</content>
  </entry>
</feed>
"""

SHORT_MESSAGES = f"""<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0">
  <channel>
    <title>Tuv Bank på Twitter</title>
    <link>https://{{{{setting:TwitterMobileHost}}}}/tuvbank</link>
    <item>
      <title>tuvbank: Nettbanken er oppe igjen etter vedlikehold. Takk for tålmodigheten!</title>
      <description>Nettbanken er oppe igjen etter vedlikehold. Takk for tålmodigheten!</description>
      <link>https://{{{{setting:TwitterMobileHost}}}}/tuvbank/status/1</link>
      <pubDate>Wed, 16 Dec 2026 07:45:00 +0000</pubDate>
    </item>
  </channel>
</rss>
"""

ROUTES = f"""# The menu's card feeds, one of each dialect, and their pictures. Written by
# tools/generate-campaign-fixtures.py.
# method  host                    path                                   reply
GET       <ArticleSiteHost>       /kampanjer/rss                         kampanjer.xml
GET       <ArticleSiteHost>       /kampanjer/aktuelt                     aktuelt.xml
GET       <ArticleSiteHost>       /kampanjer/bilder/bolig.png            bolig.png
GET       <ArticleSiteHost>       /kampanjer/bilder/sparing.png          sparing.png
GET       <VideoServiceHost>      /feeds/tuvbank                         video.xml
GET       <VideoThumbnailHost>    /vi/{VIDEO_ID}/hqdefault.jpg   video.png
GET       <FacebookTouchHost>     /tuvbank/feed                          facebook.xml
GET       <FacebookTouchHost>     /tuvbank/bilder/logo.png               logo.png
GET       <TwitterMobileHost>     /tuvbank/rss                           twitter.xml
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    write("kampanjer.xml", RSS)
    write("aktuelt.xml", PUBLISHABLE)
    write("video.xml", VIDEO)
    write("facebook.xml", SOCIAL)
    write("twitter.xml", SHORT_MESSAGES)
    write("routes", ROUTES)
    picture("bolig.png", GREEN, "house")
    picture("sparing.png", ORANGE, "coins")
    picture("video.png", BLUE, "play")
    picture("logo.png", TEAL, "people")


if __name__ == "__main__":
    main()
