#!/usr/bin/env python3
"""Reads a window dump (xwd -silent, 24 or 32 bits a pixel, ZPixmap), writes
it as PNG, and fails when the picture is blank: fewer than MIN_COLOURS
distinct colours, or one colour covering more than MAX_SHARE of it. Given a
second dump, fails too unless both are of one size and at least MIN_SAME of
their pixels are equal: the same picture at the same scale and place, a few
moving figures aside.
    xwd_check.py DUMP.xwd OUT.png [LIKE.xwd]"""
import struct
import sys
import zlib

MIN_COLOURS = 16
MAX_SHARE = 0.98
MIN_SAME = 0.9


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    ncolors = header[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"unsupported dump: version {version} format {pixmap_format} bpp {bits_per_pixel}")
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        if byte_order == 0:  # LSB first: B G R x
            rows.append(bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i])))
        else:
            rows.append(bytes(b for i in range(0, len(line), 4) for b in (line[i + 1], line[i + 2], line[i + 3])))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    width, height, rows = read_xwd(sys.argv[1])
    write_png(sys.argv[2], width, height, rows)
    counts = {}
    for r in rows:
        for i in range(0, len(r), 3):
            key = r[i:i + 3]
            counts[key] = counts.get(key, 0) + 1
    share = max(counts.values()) / (width * height)
    print(f"{width}x{height}, {len(counts)} colours, the commonest covers {share:.0%}")
    if len(counts) < MIN_COLOURS or share > MAX_SHARE:
        print("the window is blank", file=sys.stderr)
        return 1
    if len(sys.argv) > 3:
        like_width, like_height, like_rows = read_xwd(sys.argv[3])
        if (like_width, like_height) != (width, height):
            print(f"the picture is {width}x{height}, not {like_width}x{like_height} as before", file=sys.stderr)
            return 1
        same = sum(a[i:i + 3] == b[i:i + 3] for a, b in zip(rows, like_rows) for i in range(0, len(a), 3))
        print(f"{same / (width * height):.0%} of the pixels as before")
        if same < MIN_SAME * width * height:
            print("the picture is not the one before", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
