#!/usr/bin/env python3
"""Writes the person screens' small generated images into Resources/."""
import importlib.util
import os
import sys

_spec = importlib.util.spec_from_file_location(
    "shell_images", os.path.join(os.path.dirname(os.path.abspath(__file__)), "generate-shell-images.py"))
shell = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shell)


def main():
    # The bar buttons' face behind a title (the editor's Abort).
    shell.png("btn_blank.png", 60, 30, lambda x, y: (shell.shade((236, 236, 232), 1.05 - 0.12 * y / 30) + (255,))
              if shell.inside_rounded(x, y, 60, 30, 5) else (0, 0, 0, 0))
    # The search list's bottom shadow and its background.
    shell.png("TuvTableBottomShadow.png", 320, 6, lambda x, y: (0, 0, 0, int(60 * (1 - y / 6))))
    shell.png("TuvGalleryBkg.png", 8, 416, lambda x, y: shell.shade((242, 242, 238), 1.02 - 0.06 * y / 416) + (255,))
    return 0


if __name__ == "__main__":
    sys.exit(main())
