#!/usr/bin/env python3
"""Draws the program's artwork: the amplifier-stage picture and the icon.

The picture is pixel art in the standard 16-colour palette, so that every
colour is exact; it is drawn here, once at its own size and once at twice
that for screens of twice the density, from the same shapes and colours. The
logo lives once, in logo.svg: the small window icons (32 and 16 pixels) and
the logo in the picture are that drawing brought down to the palette, the
larger window icons (24, 48, 64, 128 and 256 pixels) are its plain rendering,
and the desktop's theme icons are logo.svg itself and the window icons. The
web page's home-screen icons are plain renderings at 192 and 512 pixels and a
maskable one: the logo inside the safe zone (the middle circle of 80 % of the
side that every mask keeps) on the logo's own navy, to the edges.

Run from anywhere after editing; it rewrites the PNG files next to this
script and the scalable theme icon under packaging/icons. The build only
embeds and installs the committed PNG files and never runs this script.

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


def draw_word(draw, x, y, word, colour, scale=1):
    for letter in word:
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    left, top = (x + column) * scale, (y + row) * scale
                    draw.rectangle(
                        [(left, top), (left + scale - 1, top + scale - 1)], fill=ink(colour)
                    )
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


def growing_wave(left, right, centre, smallest, largest, scale=1):
    """Three half periods of a sine whose amplitude grows, one point a pixel
    of the picture at this scale; coordinates in picture pixels."""
    points = []
    steps = (right - left) * scale
    for step in range(steps + 1):
        t = step / steps
        amplitude = smallest + (largest - smallest) * t
        y = centre - amplitude * math.sin(3 * math.pi * t)
        points.append((left * scale + step, round(y * scale + (scale - 1) / 2)))
    return points


class Canvas:
    """Draws in the coordinates of the picture at its own size onto an image
    that many times larger: a pixel (x, y) becomes the block at (x, y) * scale,
    and lines and outlines get that many times thicker."""

    def __init__(self, image, scale):
        self.draw = ImageDraw.Draw(image)
        self.scale = scale

    def at(self, point):
        # The middle of the pixel's block, so that shapes stay centred.
        return tuple(c * self.scale + (self.scale - 1) / 2 for c in point)

    def polygon(self, points, fill, outline=None):
        points = [self.at(p) for p in points]
        if self.scale == 1:
            self.draw.polygon(points, fill=fill, outline=outline)
            return
        self.draw.polygon(points, fill=fill)
        if outline is not None:
            self.draw.line(points + points[:1], fill=outline, width=self.scale, joint="curve")

    def line(self, points, fill, width=1):
        self.draw.line([self.at(p) for p in points], fill=fill, width=width * self.scale)

    def ellipse(self, box, fill, outline):
        (left, top), (right, bottom) = box
        s = self.scale
        self.draw.ellipse(
            [(left * s, top * s), (right * s + s - 1, bottom * s + s - 1)],
            fill=fill,
            outline=outline,
            width=s,
        )


def arrow(canvas, tip_x, y, direction, colour):
    """A filled arrow head with a short shaft; direction +1 right, -1 left."""
    head = 6
    canvas.polygon(
        [(tip_x, y), (tip_x - direction * head, y - 4), (tip_x - direction * head, y + 4)],
        fill=ink(colour),
    )
    shaft_end = tip_x - direction * 13
    canvas.line([(tip_x - direction * head, y), (shaft_end, y)], fill=ink(colour), width=3)


def terminal(canvas, x, y):
    canvas.ellipse([(x - 2, y - 2), (x + 2, y + 2)], fill=ink("white"), outline=ink("black"))


def stage_picture(scale=1):
    width, height = 188, 63
    image = palette_image(width * scale, height * scale, "silver")
    canvas = Canvas(image, scale)
    lead_y = 27

    # Amplifier triangle pointing right, with a drop shadow.
    left, top, bottom, apex = 72, 8, 46, 110
    shadow = [(left + 2, top + 2), (left + 2, bottom + 2), (apex + 2, lead_y + 2)]
    canvas.polygon(shadow, fill=ink("gray"))
    body = [(left, top), (left, bottom), (apex, lead_y)]
    canvas.polygon(body, fill=ink("white"), outline=ink("black"))
    # The logo's growing wave inside the amplifier, in miniature.
    wave = growing_wave(78, 97, lead_y, 1.0, 5.5, scale)
    canvas.draw.line(wave, fill=ink("navy"), width=scale, joint="curve")

    # Input lead and terminal, output lead and terminal.
    canvas.line([(17, lead_y), (left - 1, lead_y)], fill=ink("black"))
    canvas.line([(apex + 1, lead_y), (170, lead_y)], fill=ink("black"))
    terminal(canvas, 17, lead_y)
    terminal(canvas, 170, lead_y)

    # Signal in from the far left, load seen from the far right.
    arrow(canvas, 13, lead_y, +1, "navy")
    arrow(canvas, 174, lead_y, -1, "navy")

    # The product logo below the output lead: tile and word mark.
    paste_tile(image, logo_tile(16 * scale), 124 * scale, 38 * scale)
    draw_word(canvas.draw, 144, 43, "AMPLIQ", "navy", scale)
    return image


def render_png(size, target):
    subprocess.run(
        ["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(target), str(HERE / "logo.svg")],
        check=True,
    )


# Window icon sizes; the small ones are palette tiles, the rest plain renderings.
TILE_SIZES = (16, 32)
RENDERED_SIZES = (24, 48, 64, 128, 256)


# Home-screen icons of the web page; the maskable one has the logo's navy to
# its edges, since the launcher cuts any shape out of it.
WEB_SIZES = (192, 512)
MASKABLE_SIZE = 512
LOGO_NAVY = PALETTE["navy"]
# The logo's side as a share of the maskable icon's: its rounded corners
# then reach 0.39 of the side from the centre, inside the safe zone's 0.4.
MASKABLE_LOGO_SHARE = 0.66


def maskable_png(size, target):
    side = round(size * MASKABLE_LOGO_SHARE)
    with tempfile.TemporaryDirectory() as folder:
        logo = pathlib.Path(folder) / "logo.png"
        render_png(side, logo)
        image = Image.new("RGBA", (size, size), LOGO_NAVY + (255,))
        drawn = Image.open(logo).convert("RGBA")
        offset = (size - side) // 2
        image.alpha_composite(drawn, (offset, offset))
    image.convert("RGB").save(target, optimize=True)


def main():
    # Stored as RGBA: Wine's icon loader, which the Windows backend draws the
    # picture with, swaps red and blue in palette and RGB images.
    stage_picture().convert("RGBA").save(HERE / "stage.png", optimize=True)
    stage_picture(2).convert("RGBA").save(HERE / "stage_2x.png", optimize=True)
    for size in TILE_SIZES:
        tile_image(logo_tile(size)).save(HERE / f"app_{size}.png", optimize=True)
    for size in RENDERED_SIZES:
        render_png(size, HERE / f"app_{size}.png")
    for size in WEB_SIZES:
        render_png(size, HERE / f"web_{size}.png")
    maskable_png(MASKABLE_SIZE, HERE / f"web_maskable_{MASKABLE_SIZE}.png")

    scalable = THEME / "scalable" / "apps" / f"{APP_ID}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(HERE / "logo.svg", scalable)


if __name__ == "__main__":
    main()
