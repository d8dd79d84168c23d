#!/usr/bin/env python3
"""Writes the demo server's social-network peer: the own record, the friend list and the friends' pictures."""
import importlib.util
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, "demo-server", "fixtures", "social")

_spec = importlib.util.spec_from_file_location("locator_images", os.path.join(HERE, "generate-locator-images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

OWN = (100001000000000, "Marte", "Kristiansen")
FRIENDS = [
    "Anders Hansen", "Bjørn Johansen", "Camilla Olsen", "Eirik Larsen", "Frida Andersen", "Guro Pedersen",
    "Håkon Nilsen", "Ingrid Solberg", "Jonas Berg", "Kari Nordmann", "Lars Haugen", "Marius Eriksen",
    "Nora Bakken", "Ola Dahl", "Silje Moen", "Thea Lie", "Vegard Strand", "Øystein Hagen", "Åse Johnsen",
    "Åsmund Karlsen",
]
SIZE = 100
PICTURES = "{{setting:FacebookGraphURL}}pictures/"


def portrait(index):
    """A head and shoulders in a light tone on a background colour of its own."""
    hue = (index * 0.618034) % 1.0
    background = tuple(int(255 * (0.55 + 0.35 * math.cos(2 * math.pi * (hue + k / 3)))) for k in range(3))
    figure = (250, 246, 240)

    def pixel(x, y):
        head = math.hypot(x - SIZE * 0.5, y - SIZE * 0.4) - SIZE * 0.19
        body = math.hypot((x - SIZE * 0.5) / 1.35, y - SIZE * 1.02) - SIZE * 0.36
        inside = images.cover(min(head, body))
        colour = tuple(int(b + (f - b) * inside) for b, f in zip(background, figure))
        return colour + (255,)

    return pixel


def entry(uid, first, last):
    picture = PICTURES + str(uid) + ".png"
    return {"uid": uid, "first_name": first, "last_name": last, "pic_square": picture, "pic": picture}


def main():
    os.makedirs(PEER, exist_ok=True)
    images.OUT = PEER
    people = [OWN] + [(OWN[0] + 1 + i,) + tuple(name.split(" ", 1)) for i, name in enumerate(FRIENDS)]
    for index, (uid, _, _) in enumerate(people):
        images.png("picture-" + str(uid), SIZE, SIZE, portrait(index))
    with open(os.path.join(PEER, "friends.json"), "w", encoding="utf-8") as f:
        json.dump([entry(*person) for person in people], f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(PEER, "me.json"), "w", encoding="utf-8") as f:
        uid, first, last = OWN
        json.dump({"id": str(uid), "name": first + " " + last, "first_name": first, "last_name": last,
                   "picture": PICTURES + str(uid) + ".png"}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(PEER, "routes"), "w", encoding="utf-8") as f:
        f.write("# The social network: the sign-in dialog, the own record, the friend list (the own record\n"
                "# and 20 friends) and their pictures. Written by tools/generate-social-fixtures.py.\n"
                "# method  host                 path                         reply\n"
                "GET       <FacebookDialogURL>  /dialog/oauth                @social-signin\n"
                "GET       <FacebookGraphURL>   /me                          me.json\n"
                "POST      <FacebookGraphURL>   /method/facebook.fql.query   friends.json\n")
        for uid, _, _ in people:
            f.write(f"GET       <FacebookGraphURL>   /pictures/{uid}.png   picture-{uid}.png\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
