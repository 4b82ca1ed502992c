#!/usr/bin/env python3
"""Draws the program's artwork: the amplifier-stage picture and the icon.

Both are pixel art in the standard 16-colour palette, so that every colour is
exact. The picture is drawn here pixel by pixel. The logo lives once, in
logo.svg: the window icons (32 and 16 pixels) and the logo in the picture are
that drawing brought down to the palette, and the desktop's theme icons are
logo.svg itself and its rendering at 48 x 48.

Run from anywhere after editing; it rewrites the PNG files next to this
script and the theme icons under packaging/icons. The build only embeds the
committed PNG files and never runs this script.

Needs: python3-pil, librsvg2-bin (rsvg-convert).
"""

import math
import pathlib
import shutil
import subprocess
import tempfile

from PIL import Image, ImageDraw

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
THEME = ROOT / "packaging" / "icons" / "hicolor"
APP_ID = "io.github.ampliq.Ampliq"

# The standard 16-colour palette, in its usual order.
PALETTE = {
    "black": (0, 0, 0),
    "maroon": (128, 0, 0),
    "green": (0, 128, 0),
    "olive": (128, 128, 0),
    "navy": (0, 0, 128),
    "purple": (128, 0, 128),
    "teal": (0, 128, 128),
    "silver": (192, 192, 192),
    "gray": (128, 128, 128),
    "red": (255, 0, 0),
    "lime": (0, 255, 0),
    "yellow": (255, 255, 0),
    "blue": (0, 0, 255),
    "fuchsia": (255, 0, 255),
    "aqua": (0, 255, 255),
    "white": (255, 255, 255),
}
NAMES = list(PALETTE)

# The colours of logo.svg, and which of them are thin lines.
LOGO_COLOURS = ["navy", "blue", "teal", "yellow"]
LOGO_LINES = ["yellow", "teal", "blue"]
LINE_SHARE = 0.3
OVERSAMPLE = 8


def ink(name):
    return NAMES.index(name)


def palette_image(width, height, background):
    image = Image.new("P", (width, height), ink(background))
    flat = [c for rgb in PALETTE.values() for c in rgb]
    image.putpalette(flat)
    return image


# A 5 x 7 capital face for the word mark: just the letters it needs.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
}


def draw_word(draw, x, y, word, colour):
    for letter in word:
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    draw.point((x + column, y + row), fill=ink(colour))
        x += 6


def render_svg(size):
    """The logo as rsvg renders it, oversampled, as RGBA pixels."""
    with tempfile.TemporaryDirectory() as folder:
        target = pathlib.Path(folder) / "logo.png"
        side = str(size * OVERSAMPLE)
        subprocess.run(
            ["rsvg-convert", "-w", side, "-h", side, "-o", str(target), str(HERE / "logo.svg")],
            check=True,
        )
        return Image.open(target).convert("RGBA")


def nearest(rgba, choices):
    if rgba[3] < 128:
        return None
    return min(choices, key=lambda n: sum((a - b) ** 2 for a, b in zip(rgba, PALETTE[n])))


def logo_tile(size):
    """The logo of logo.svg brought down to size x size pixels of the
    16-colour palette. Each pixel takes the colour that covers most of it,
    except that the thin lines of the drawing win from a smaller share, so
    that they stay unbroken at 16 pixels. None marks a transparent pixel."""
    big = render_svg(size)
    pixels = big.load()
    tile = []
    for y in range(size):
        row = []
        for x in range(size):
            counts = {}
            for dy in range(OVERSAMPLE):
                for dx in range(OVERSAMPLE):
                    sample = pixels[x * OVERSAMPLE + dx, y * OVERSAMPLE + dy]
                    colour = nearest(sample, LOGO_COLOURS)
                    counts[colour] = counts.get(colour, 0) + 1
            share = {c: n / OVERSAMPLE**2 for c, n in counts.items()}
            thin = [c for c in LOGO_LINES if share.get(c, 0) >= LINE_SHARE]
            row.append(thin[0] if thin else max(share, key=share.get))
        tile.append(row)
    return tile


def tile_image(tile):
    size = len(tile)
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for y, row in enumerate(tile):
        for x, colour in enumerate(row):
            if colour is not None:
                image.putpixel((x, y), PALETTE[colour] + (255,))
    return image


def paste_tile(image, tile, left, top):
    for y, row in enumerate(tile):
        for x, colour in enumerate(row):
            if colour is not None:
                image.putpixel((left + x, top + y), ink(colour))


def growing_wave(left, right, centre, smallest, largest):
    """Three half periods of a sine whose amplitude grows, one point a pixel."""
    points = []
    for x in range(left, right + 1):
        t = (x - left) / (right - left)
        amplitude = smallest + (largest - smallest) * t
        points.append((x, round(centre - amplitude * math.sin(3 * math.pi * t))))
    return points


def arrow(draw, tip_x, y, direction, colour):
    """A filled arrow head with a short shaft; direction +1 right, -1 left."""
    head = 6
    draw.polygon(
        [(tip_x, y), (tip_x - direction * head, y - 4), (tip_x - direction * head, y + 4)],
        fill=ink(colour),
    )
    shaft_end = tip_x - direction * 13
    draw.line([(tip_x - direction * head, y), (shaft_end, y)], fill=ink(colour), width=3)


def terminal(draw, x, y):
    draw.ellipse([(x - 2, y - 2), (x + 2, y + 2)], fill=ink("white"), outline=ink("black"))


def stage_picture():
    width, height = 188, 63
    image = palette_image(width, height, "silver")
    draw = ImageDraw.Draw(image)
    lead_y = 27

    # Amplifier triangle pointing right, with a drop shadow.
    left, top, bottom, apex = 72, 8, 46, 110
    shadow = [(left + 2, top + 2), (left + 2, bottom + 2), (apex + 2, lead_y + 2)]
    draw.polygon(shadow, fill=ink("gray"))
    body = [(left, top), (left, bottom), (apex, lead_y)]
    draw.polygon(body, fill=ink("white"), outline=ink("black"))
    # The logo's growing wave inside the amplifier, in miniature.
    draw.line(growing_wave(78, 97, lead_y, 1.0, 5.5), fill=ink("navy"))

    # Input lead and terminal, output lead and terminal.
    draw.line([(17, lead_y), (left - 1, lead_y)], fill=ink("black"))
    draw.line([(apex + 1, lead_y), (170, lead_y)], fill=ink("black"))
    terminal(draw, 17, lead_y)
    terminal(draw, 170, lead_y)

    # Signal in from the far left, load seen from the far right.
    arrow(draw, 13, lead_y, +1, "navy")
    arrow(draw, 174, lead_y, -1, "navy")

    # The product logo below the output lead: tile and word mark.
    paste_tile(image, logo_tile(16), 124, 38)
    draw_word(draw, 144, 43, "AMPLIQ", "navy")
    return image


def main():
    stage_picture().save(HERE / "stage.png", bits=4, optimize=True)
    for size in (32, 16):
        tile_image(logo_tile(size)).save(HERE / f"app_{size}.png", optimize=True)

    scalable = THEME / "scalable" / "apps" / f"{APP_ID}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(HERE / "logo.svg", scalable)
    raster = THEME / "48x48" / "apps" / f"{APP_ID}.png"
    raster.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(
        ["rsvg-convert", "-w", "48", "-h", "48", "-o", str(raster), str(HERE / "logo.svg")],
        check=True,
    )


if __name__ == "__main__":
    main()
