#!/usr/bin/env python3
"""Reads a window dump (xwd -silent, 24 or 32 bits a pixel, ZPixmap), writes
it as PNG, and fails when the picture is blank (xwd.Picture.blank). Given a
second dump, fails too unless both are of one size and at least MIN_SAME of
their pixels are equal: the same picture at the same scale and place, a few
moving figures aside.
    xwd_check.py DUMP.xwd OUT.png [LIKE.xwd]"""
import sys

from xwd import read_xwd

MIN_SAME = 0.9


def main():
    picture = read_xwd(sys.argv[1])
    picture.write_png(sys.argv[2])
    colours, share = picture.colours()
    print(f"{picture.width}x{picture.height}, {colours} colours, the commonest covers {share:.0%}")
    if picture.blank():
        print("the window is blank", file=sys.stderr)
        return 1
    if len(sys.argv) > 3:
        like = read_xwd(sys.argv[3])
        if (like.width, like.height) != (picture.width, picture.height):
            print(f"the picture is {picture.width}x{picture.height}, not {like.width}x{like.height} as before",
                  file=sys.stderr)
            return 1
        same = sum(a[i:i + 3] == b[i:i + 3] for a, b in zip(picture.rows, like.rows) for i in range(0, len(a), 3))
        print(f"{same / (picture.width * picture.height):.0%} of the pixels as before")
        if same < MIN_SAME * picture.width * picture.height:
            print("the picture is not the one before", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
