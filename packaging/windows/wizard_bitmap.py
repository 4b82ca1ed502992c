#!/usr/bin/env python3
"""Writes the picture at the side of the installer's first and last pages:
the program's icon on a plain ground, in place of NSIS's own picture.

    wizard_bitmap.py OUTPUT.bmp ICON.png

The icon is an 8-bit RGBA PNG (res/art/), drawn near the top of a 164 x 314
bitmap, the size those pages show, and blended onto the ground by its alpha.
"""

import struct
import sys
import zlib

WIDTH, HEIGHT = 164, 314
GROUND = (240, 240, 240)  # the window face of current Windows
TOP = 48


def read_png(path):
    """The image's width, height and rows of RGBA bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"wizard_bitmap.py: {path} is not a PNG image")
    at, packed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"wizard_bitmap.py: {path} is not 8-bit RGBA without interlacing")
    raw = zlib.decompress(packed)
    stride = 4 * width
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def main(output, icon):
    width, height, rows = read_png(icon)
    pixels = [[GROUND] * WIDTH for _ in range(HEIGHT)]
    left = (WIDTH - width) // 2
    for y, row in enumerate(rows[:HEIGHT - TOP]):
        for x in range(min(width, WIDTH - left)):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels[TOP + y][left + x] = tuple(
                (c * a + ground * (255 - a) + 127) // 255 for c, ground in zip((r, g, b), GROUND))
    # Bottom-up rows of BGR, each padded to four bytes.
    pad = b"\0" * (-3 * WIDTH % 4)
    image = b"".join(b"".join(bytes((b, g, r)) for r, g, b in line) + pad
                     for line in reversed(pixels))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0, 14 + len(info))
    with open(output, "wb") as out:
        out.write(file_header + info + image)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: wizard_bitmap.py OUTPUT.bmp ICON.png")
    main(sys.argv[1], sys.argv[2])
