#!/usr/bin/env python3
"""Writes tools/demo-server/fixtures/articles/: the article site's feeds (all articles, three
categories, a search result), its category feed and its article pages with generated pictures
and a style sheet."""

import importlib.util
import math
import os
from email.utils import format_datetime
from datetime import datetime, timedelta, timezone
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("resource_images", os.path.join(HERE, "resource_images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

OUT = os.path.join(HERE, "demo-server", "fixtures", "articles")
HOST = "<ArticleSiteHost>"
SITE = "https://{{setting:ArticleSiteHost}}"

CATEGORIES = [
    ("sparing", "Sparing", "Savings", (0, 132, 86)),
    ("bolig", "Bolig og lån", "Homes and loans", (32, 96, 168)),
    ("pensjon", "Pensjon", "Pension", (196, 112, 24)),
]

# Five Norwegian and five English articles in each category.
ARTICLES = {
    "sparing": [
        ("nb", "Fem enkle sparetips for unge", "Små beløp hver måned blir store over tid. Slik kommer du i gang."),
        ("nb", "Fondssparing &amp; risiko", "Hva betyr risiko når du sparer i fond, og hvor lenge bør du spare?"),
        ("nb", "Bufferkonto: hvor mye trenger du?", "En buffer på tre månedslønner gir ro når uforutsette utgifter kommer."),
        ("nb", "BSU &#8211; spar til første bolig", "Boligsparing for ungdom gir skattefradrag og god rente."),
        ("nb", "Spar til barna", "Et fast trekk til barnas sparekonto gir dem en god start."),
        ("en", "Five simple savings tips", "Small monthly amounts grow large over time. Here is how to start."),
        ("en", "Funds &amp; risk explained", "What risk means when you save in funds, and how long to stay."),
        ("en", "How big should your buffer be?", "Three months of pay in reserve keeps surprises manageable."),
        ("en", "Saving for your first home", "Home savings for the young come with a tax deduction."),
        ("en", "Saving for your children", "A fixed monthly transfer gives them a head start."),
    ],
    "bolig": [
        ("nb", "Slik får du boliglån", "Banken ser på inntekt, gjeld og egenkapital. Dette bør du vite."),
        ("nb", "Fast eller flytende rente?", "Fordeler og ulemper med å binde renten på boliglånet."),
        ("nb", "Egenkapital &#8211; hvor mye?", "Kravet er 15 prosent av kjøpesummen. Slik regner du."),
        ("nb", "Refinansiering av lån", "Samle dyr gjeld i boliglånet og spar renter."),
        ("nb", "Budrunden steg for steg", "Forbered deg godt før du legger inn bud."),
        ("en", "How to get a mortgage", "The bank looks at income, debt and equity. What you should know."),
        ("en", "Fixed or floating rate?", "Pros and cons of fixing the rate on your mortgage."),
        ("en", "Equity &#8211; how much?", "The requirement is 15 percent of the price. How to calculate it."),
        ("en", "Refinancing your loans", "Gather expensive debt in the mortgage and save interest."),
        ("en", "Bidding step by step", "Prepare well before you place a bid."),
    ],
    "pensjon": [
        ("nb", "Når kan du ta ut pensjon?", "Fra 62 år kan du ta ut alderspensjon. Men lønner det seg?"),
        ("nb", "Individuell pensjonssparing", "IPS gir skattefordel når du sparer til pensjon selv."),
        ("nb", "Tjenestepensjon fra jobben", "Slik finner du ut hva arbeidsgiveren sparer for deg."),
        ("nb", "Pensjon og deltid", "Deltid i mange år gir lavere pensjon. Dette kan du gjøre."),
        ("nb", "Pensjonskalkulatoren", "Regn ut hva du får i pensjon med våre verktøy."),
        ("en", "When can you draw your pension?", "From 62 you can draw your retirement pension. Does it pay?"),
        ("en", "Individual pension savings", "Tax advantages when you save for retirement yourself."),
        ("en", "Occupational pension", "Find out what your employer saves for you."),
        ("en", "Pension and part-time work", "Years of part-time work give a lower pension. What to do."),
        ("en", "The pension calculator", "Work out your pension with our tools."),
    ],
}


def picture(name, colour, seed):
    """A landscape of soft hills under a sky, in the category's colour."""
    width, height = 280, 140

    def pixel(x, y):
        hill = height * (0.62 + 0.12 * math.sin(x / 37.0 + seed) + 0.06 * math.sin(x / 13.0 + 2 * seed))
        if y > hill:
            return images.shade(colour, 0.75 + 0.25 * (y - hill) / height) + (255,)
        sun = math.hypot(x - 220 + 8 * seed, y - 38)
        if sun < 18:
            return (250, 214, 96, 255)
        t = y / height
        return (int(170 + 60 * t), int(205 + 30 * t), 240, 255)

    path = os.path.join(OUT, name)
    rgba = bytearray()
    for y in range(height):
        for x in range(width):
            rgba.extend(pixel(x + 0.5, y + 0.5))
    images.write_png(path, width, height, bytes(rgba))


def item(number, language, title, text, category, published):
    return (
        "    <item>\n"
        f"      <title>{title}</title>\n"
        f"      <link>{SITE}/artikler/{number}.html</link>\n"
        f"      <pubDate>{format_datetime(published)}</pubDate>\n"
        f"      <category>{escape(category)}</category>\n"
        f"      <category>{'Norsk' if language == 'nb' else 'English'}</category>\n"
        f"      <description>{escape(text)}</description>\n"
        "    </item>\n")


def feed(title, items):
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n  <channel>\n"
            f"    <title>{escape(title)}</title>\n    <link>{SITE}/</link>\n"
            f"    <description>{SITE}/</description>\n" + "".join(items) + "  </channel>\n</rss>\n")


def page(number, language, title, text, category, picture_name):
    heading = title.replace("&amp;", "&").replace("&#8211;", "\u2013")
    body = text.replace("&amp;", "&").replace("&#8211;", "\u2013")
    more = ("Kontakt banken for personlige råd." if language == "nb" else "Contact the bank for personal advice.")
    return f"""<!DOCTYPE html>
<html lang="{language}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<title>{escape(heading)}</title>
<link rel="stylesheet" href="/artikler/artikkel.css">
</head>
<body>
<div id="header">Tuv artikler &#8211; {escape(category)}</div>
<article>
<h1>{escape(heading)}</h1>
<img src="/artikler/{picture_name}" alt="" width="280" height="140">
<p class="ingress">{escape(body)}</p>
<p>{escape(more)}</p>
</article>
</body>
</html>
"""


STYLE = """body { margin: 0; font-family: Arial, sans-serif; background: #f5f5f5; color: #2a302d; }
#header { background: #008456; color: white; padding: 12px; font-weight: bold; }
article { padding: 12px 16px; }
h1 { font-size: 20px; color: #0b5e3f; margin: 4px 0 12px; }
img { display: block; width: 100%; height: auto; border-radius: 6px; }
.ingress { font-weight: bold; font-size: 15px; }
p { font-size: 14px; line-height: 1.4; }
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    start = datetime(2013, 12, 30, 9, 0, tzinfo=timezone.utc)
    routes = ["# The bank's article site: every article, the three categories, a search result and the",
              "# article pages. Written by tools/generate-article-fixtures.py.",
              "# method  host               path                     reply",
              f"GET       {HOST}  /rss/artikler            artikler.xml",
              f"GET       {HOST}  /rss/kategorier          kategorier.xml",
              f"GET       {HOST}  /rss/sok                 sok.xml",
              f"GET       {HOST}  /artikler/artikkel.css   artikkel.css"]
    everything, found = [], []
    categories_xml = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<categories>\n"]
    number = 0
    for index, (key, name_nb, name_en, colour) in enumerate(CATEGORIES):
        items = []
        for language, title, text in ARTICLES[key]:
            number += 1
            published = start - timedelta(days=3 * number, hours=number)
            category = name_nb if language == "nb" else name_en
            entry = item(number, language, title, text, category, published)
            items.append(entry)
            everything.append(entry)
            if "spar" in title.lower() or "saving" in title.lower():
                found.append(entry)
            picture_name = f"bilde-{number}.png"
            picture(picture_name, colour, number * 0.7)
            with open(os.path.join(OUT, f"{number}.html"), "w", encoding="utf-8") as out:
                out.write(page(number, language, title, text, category, picture_name))
            routes.append(f"GET       {HOST}  /artikler/{number}.html   {number}.html")
            routes.append(f"GET       {HOST}  /artikler/{picture_name}   {picture_name}")
        with open(os.path.join(OUT, f"{key}.xml"), "w", encoding="utf-8") as out:
            out.write(feed(name_nb, items))
        routes.append(f"GET       {HOST}  /rss/{key}   {key}.xml")
        categories_xml.append(
            f"  <category>\n    <title>{escape(name_nb)}</title>\n    <categoryId>{index + 1}</categoryId>\n"
            f"    <description>{escape(name_en)}</description>\n    <iconURL>{SITE}/artikler/bilde-{index * 10 + 1}.png</iconURL>\n"
            f"    <articleListURL>{SITE}/rss/{key}?lang=nb</articleListURL>\n  </category>\n")
    categories_xml.append("</categories>\n")
    with open(os.path.join(OUT, "artikler.xml"), "w", encoding="utf-8") as out:
        out.write(feed("Artikler", everything))
    with open(os.path.join(OUT, "sok.xml"), "w", encoding="utf-8") as out:
        out.write(feed("Søk", found))
    with open(os.path.join(OUT, "kategorier.xml"), "w", encoding="utf-8") as out:
        out.write("".join(categories_xml))
    with open(os.path.join(OUT, "artikkel.css"), "w", encoding="utf-8") as out:
        out.write(STYLE)
    with open(os.path.join(OUT, "routes"), "w", encoding="utf-8") as out:
        out.write("\n".join(routes) + "\n")


if __name__ == "__main__":
    main()
