"""PNG writing (8-bit RGBA, no interlace) with the standard library only."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _best_filter(row, prev, bpp):
    """The filter with the smallest sum of absolute values for the row (the usual heuristic)."""
    n = len(row)
    sub = bytearray(n)
    up = bytearray(n)
    avg = bytearray(n)
    pae = bytearray(n)
    for i in range(n):
        left = row[i - bpp] if i >= bpp else 0
        above = prev[i]
        ul = prev[i - bpp] if i >= bpp else 0
        sub[i] = (row[i] - left) & 0xFF
        up[i] = (row[i] - above) & 0xFF
        avg[i] = (row[i] - ((left + above) >> 1)) & 0xFF
        pae[i] = (row[i] - _paeth(left, above, ul)) & 0xFF
    candidates = [(0, bytes(row)), (1, bytes(sub)), (2, bytes(up)), (3, bytes(avg)), (4, bytes(pae))]

    def cost(data):
        return sum(b if b < 128 else 256 - b for b in data)

    return min(candidates, key=lambda c: cost(c[1]))


def encode_png(width, height, rgba_rows, adaptive=False):
    """The PNG file of `height` byte strings of width * 4 bytes, top row first.

    Rows are stored as they are (filter 0: the pixel-art tiles, whose flat colours compress well
    that way), or with `adaptive` each with the filter that suits it best (the smooth interface art).
    """
    raw = bytearray()
    prev = bytes(width * 4)
    for row in rgba_rows:
        kind, data = _best_filter(row, prev, 4) if adaptive else (0, bytes(row))
        raw.append(kind)
        raw += data
        prev = row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            _chunk(b"IEND", b""))


def write_png(path, width, height, rgba_rows, adaptive=False):
    with open(path, "wb") as f:
        f.write(encode_png(width, height, rgba_rows, adaptive))
