#!/usr/bin/env python3
"""Reads a window dump (xwd -silent, 24 or 32 bits a pixel, ZPixmap), writes
it as PNG, and fails when the picture is blank (xwd.Picture.blank).
    xwd_check.py DUMP.xwd OUT.png"""
import sys

from xwd import read_xwd


def main():
    picture = read_xwd(sys.argv[1])
    picture.write_png(sys.argv[2])
    colours, share = picture.colours()
    print(f"{picture.width}x{picture.height}, {colours} colours, the commonest covers {share:.0%}")
    if picture.blank():
        print("the window is blank", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
