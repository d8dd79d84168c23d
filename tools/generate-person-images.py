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
    return 0


if __name__ == "__main__":
    sys.exit(main())
