"""Window dumps of the real-window tests: reads an xwd dump (xwd -silent,
32 bits a pixel, ZPixmap) into rows of RGB bytes, takes every second pixel
of every second row (the window shows the stage at twice its size, each
stage pixel as a square of four), and writes PNG."""
import struct
import zlib

# A blank picture: fewer distinct colours than this, or one colour covering
# more than this share of it.
MIN_COLOURS = 16
MAX_SHARE = 0.98


class Picture:
    """Rows of packed RGB bytes."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        r = self.rows[y]
        return r[3 * x], r[3 * x + 1], r[3 * x + 2]

    def colours(self):
        """The distinct colours and the share of the commonest."""
        counts = {}
        for r in self.rows:
            for i in range(0, len(r), 3):
                key = r[i:i + 3]
                counts[key] = counts.get(key, 0) + 1
        return len(counts), max(counts.values()) / (self.width * self.height)

    def blank(self):
        colours, share = self.colours()
        return colours < MIN_COLOURS or share > MAX_SHARE

    def halved(self):
        rows = []
        for r in self.rows[::2]:
            out = bytearray(len(r) // 2)
            out[0::3], out[1::3], out[2::3] = r[0::6], r[1::6], r[2::6]
            rows.append(bytes(out))
        return Picture(self.width // 2, self.height // 2, rows)

    def write_png(self, path):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        raw = b"".join(b"\0" + r for r in self.rows)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    ncolors = header[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"unsupported dump: version {version} format {pixmap_format} bpp {bits_per_pixel}")
    start = header_size + ncolors * 12
    # LSB first: B G R x; else x R G B.
    order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[order[0]::4], line[order[1]::4], line[order[2]::4]
        rows.append(bytes(rgb))
    return Picture(width, height, rows)
