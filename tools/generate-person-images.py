#!/usr/bin/env python3
"""Writes the person screens' small generated images into Resources/."""
import sys

import resource_images as images


def inside_rounded(x, y, width, height, radius):
    dx = max(radius - x, 0, x - (width - radius))
    dy = max(radius - y, 0, y - (height - radius))
    return dx * dx + dy * dy <= radius * radius


def main():
    # The bar buttons' face behind a title (the editor's Abort).
    images.png("btn_blank", 60, 30, lambda x, y: (images.shade((236, 236, 232), 1.05 - 0.12 * y / 30) + (255,))
               if inside_rounded(x, y, 60, 30, 5) else (0, 0, 0, 0))
    # The search list's background; its bottom shadow comes from the locator's images.
    images.png("TuvGalleryBkg", 8, 416, lambda x, y: images.shade((242, 242, 238), 1.02 - 0.06 * y / 416) + (255,))
    # The magnifier at the left end of the person picker's search field.
    for suffix, scale in (("", 1), ("@2x", 2)):
        images.png("TuvSearchIcon" + suffix, 14 * scale, 14 * scale, magnifier(scale))
    return 0


def magnifier(scale):
    grey = (128, 128, 124)

    def pixel(x, y):
        x, y = x / scale, y / scale
        ring = abs(((x - 5.5) ** 2 + (y - 5.5) ** 2) ** 0.5 - 4) - 0.9
        # The handle: a thick segment from the ring towards the lower right corner.
        t = max(0.0, min(1.0, ((x - 8.5) + (y - 8.5)) / 8))
        handle = ((x - 8.5 - 4 * t) ** 2 + (y - 8.5 - 4 * t) ** 2) ** 0.5 - 1.3
        alpha = max(images.cover(ring * scale), images.cover(handle * scale))
        return grey + (int(255 * alpha),)

    return pixel


if __name__ == "__main__":
    sys.exit(main())
