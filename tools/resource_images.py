"""What the image scripts share: the one PNG writer and the Resources/ folder they write into, and
the helpers of the scripts that give a colour for every pixel centre.

    import resource_images as images
    images.png("name", width, height, lambda x, y: (r, g, b, a))   # writes Resources/name.png
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def write_png(path, width, height, rgba):
    """Writes 8-bit RGBA rows (bytes, width * 4 a row, top row first) as a PNG file."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(rgba[y * width * 4:(y + 1) * width * 4])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def png(name, width, height, pixel, scale=1):
    """Writes Resources/<name>.png (or <name>@2x.png at scale 2) with pixel(x, y) -> (r, g, b, a) in
    0..255 at each pixel's centre, x and y in points of the width and height."""
    w, h = width * scale, height * scale
    rgba = bytearray()
    for y in range(h):
        for x in range(w):
            rgba.extend(pixel((x + 0.5) / scale, (y + 0.5) / scale))
    suffix = "" if scale == 1 else "@%dx" % scale
    write_png(os.path.join(OUT, name + suffix + ".png"), w, h, rgba)


def cover(distance):
    """Alpha 0..1 for a signed distance to an edge (negative inside), one pixel of smoothing."""
    return max(0.0, min(1.0, 0.5 - distance))


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)
