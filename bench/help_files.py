#!/usr/bin/env python3
"""Writes crafted help files into a folder, one per case: the files that hung
or stalled the help window before the help model and its budget, and the
costliest files within the budget. bench/README.md times F1 on each.

usage: help_files.py FOLDER
"""
import base64
import os
import struct
import sys
import zlib


def png(width, height, depth=8, colour=6, seed=0):
    """A PNG of one colour; depth 8 or 16, colour type 6 (RGBA)."""
    channels = 4 if colour == 6 else 3
    size = depth // 8 * channels
    rows = (b"\0" + bytes([seed % 256]) * (width * size)) * height
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def data_url(kind, data):
    return "data:%s;base64,%s" % (kind, base64.b64encode(data).decode())


def icon_around(inner):
    """An icon file whose directory says 16x16, holding `inner`."""
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(inner), 22) + inner)


def page(body, title="Crafted"):
    return "<html><head><title>%s</title></head><body>%s</body></html>" % (title, body)


LIMIT = 512 * 1024


def cases():
    one = data_url("image/png", png(1, 1))
    yield "line_height", page('<p style="line-height:100000px">' + "line<br>\n" * 90)
    yield "huge_pictures", page(('<img src="%s" width="100000" height="100000">' % one) * 1000)
    yield "long_word_524k", page("<p>" + "x" * (LIMIT - 200) + "</p>")
    yield "long_word_128k", page("<p>" + "x" * (128 * 1024) + "</p>")
    yield "colspan_100_rows", page("<table>" + '<tr><td colspan="100000">x</td></tr>' * 100 + "</table>")
    yield "colspan_200_rows", page("<table>" + '<tr><td colspan="100000">x</td></tr>' * 200 + "</table>")
    yield "font_sizes", page("".join('<span style="font-size:%dpx">x</span>' % n for n in range(1, 5001)))
    yield "floating_pictures", page(('<img src="%s" align="left" width="50" height="50">text ' % one) * 1000)
    yield "combining_marks", page("<p>a" + "\u0301" * 262000 + "</p>")
    pictures = "".join('<img src="%s">' % data_url("image/png", png(2048, 2048, 16, 6, n)) for n in range(10))
    yield "pictures_16bit_10", page(pictures)
    yield "icon_3000", page('<img src="%s" alt="icon">' % data_url("image/x-icon", icon_around(png(3000, 3000))))
    yield "pre_tab_lines_10000", page("<pre>" + "y" * 300 + "\t" + "\ta\n" * 10000 + "</pre>")
    yield "pre_tab_lines_261000", page("<pre>" + "y" * 300 + "\t" + "\t\n" * 261000 + "</pre>")
    yield "row_of_1000_cells", page("<table><tr>" + ("<td>" + "w" * 500 + "</td>") * 1000 + "</tr></table>")
    # The costliest within the budget: about 64 Ki characters of text each.
    yield "within_words_one_paragraph", page("<p>" + "word " * 13000 + "</p>")
    yield "within_long_word", page("<p>" + "x" * 65000 + "</p>")
    yield "within_pre_5000_lines", page("<pre>" + ("z" * 8 + "\t" * 4 + "\n") * 5000 + "</pre>")
    cell = "cell text " * 6
    yield "within_1000_cells", page("<table>" + ("<tr>" + ("<td>%s</td>" % cell) * 32 + "</tr>") * 31 + "<tr>" + ("<td>%s</td>" % cell) * 8 + "</tr></table>")
    yield "within_one_2048_16bit", page('<img src="%s">' % data_url("image/png", png(2048, 2048, 16)))
    yield "within_64_pictures", page("".join('<img src="%s">' % data_url("image/png", png(256, 256, 8, 6, n)) for n in range(64)))
    yield "within_combining_marks", page("<p>" + ("a" + "\u0301" * 8 + " ") * 6500 + "</p>")
    yield "within_1000_anchors", page("".join('<h2><a name="t%d"></a>Topic %d</h2><p>%s</p>' % (n, n, "text " * 9) for n in range(1000)))
    # One link round many runs: each run once held and wrote its own copy of
    # the target. Beyond the budget, and the costliest within it.
    yield "link_4096_32758_runs", page('<a href="#%s">' % ("t" * 4096) + "<b>x</b>y" * 32758 + "</a>")
    yield "link_32k_target_runs", page('<a href="#%s">' % ("t" * 32 * 1024) + "<b>x</b>y" * 4000 + "</a>")
    yield "within_link_16k_target_8191_runs", page('<a href="#%s">' % ("t" * 16 * 1024) + "<b>x</b>y" * 8191 + "</a>")
    yield "within_1000_long_anchors_linked", page("".join('<p><a name="%s%03d"></a><a href="#%s%03d">go</a></p>' % ("a" * 13, n, "a" * 13, n) for n in range(1000)))
    yield "br_131000", page("<br>" * 131000)
    yield "within_16383_br", page("<br>" * 16383)
    yield "within_8191_tiny_runs", page("<b>x</b>y" * 8191)
    yield "within_8191_paragraphs", page("<p>x" * 8191)
    # The title and pictures' alternative texts are text within the budget.
    yield "title_64000_accents", page("", "a" + "\u0301" * 64000)
    yield "title_262000_accents", page("", "a" + "\u0301" * 262000)
    yield "within_title_524000_letters", page("", "x" * (LIMIT - 300))
    yield "alt_64_pictures_8000_letters", page("".join('<img src="%s" alt="%s">' % (one, "a" * 8000) for _ in range(64)))
    yield "within_alt_64_pictures_900_letters", page("".join('<img src="%s" alt="%s">' % (one, "a" * 900) for _ in range(64)))
    # Marks by their category, not by a list of blocks.
    yield "marks_711_devanagari", page("<p>a" + "\u0951" * 711 + "</p>")
    yield "within_marks_8_devanagari", page("<p>" + ("a" + "\u0951" * 8 + " ") * 6500 + "</p>")
    # Nesting that a pre-check once refused costs the model nothing.
    yield "within_65_nested_b", page("<b>" * 65 + "x" + "</b>" * 65)
    yield "within_tables_5_deep", page("<table><tr><td>" * 5 + "x" + "</td></tr></table>" * 5)
    # The costliest items of the budget in one file.
    yield "within_picture_and_runs_in_a_link", page('<img src="%s">' % data_url("image/png", png(2048, 2048, 16)) + '<a href="#%s">' % ("t" * 16 * 1024) + "<b>x</b>y" * 8189 + "</a>")
    padding = "<!--" + "-" * (LIMIT - len(page("<p>x</p><!---->").encode())) + "-->"
    yield "within_exactly_512k", page("<p>x</p>" + padding)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, html in cases():
        data = html.encode("utf-8")
        with open(os.path.join(folder, name + ".html"), "wb") as f:
            f.write(data)
        print("%-28s %8d bytes%s" % (name, len(data), "  (beyond the file limit)" if len(data) > LIMIT else ""))


if __name__ == "__main__":
    main()
