#!/usr/bin/env python3
"""Writes a Windows icon file whose images are the given PNG files.

    icon_file.py OUTPUT.ico IMAGE.png...

Each image goes in as it is (icon files may hold PNG images since Windows
Vista); the width and height come from its header.
"""

import struct
import sys


def main(output, images):
    blobs = [open(path, "rb").read() for path in images]
    header = struct.pack("<HHH", 0, 1, len(blobs))
    entries = b""
    offset = len(header) + 16 * len(blobs)
    for blob in blobs:
        if blob[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit("icon_file.py: not a PNG image")
        width, height = struct.unpack(">II", blob[16:24])
        # 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(output, "wb") as out:
        out.write(header + entries + b"".join(blobs))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: icon_file.py OUTPUT.ico IMAGE.png...")
    main(sys.argv[1], sys.argv[2:])
