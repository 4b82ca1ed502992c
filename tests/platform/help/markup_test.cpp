// The help file's markup read into the help model: the real file's topics,
// markup that a hand-edited or hostile file may hold, the title, and the
// linear time and space of the reading and of both renderers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/help/decode.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/help/rtf.h"

namespace ampliq::testing {
namespace {

using platform::HelpBlock;
using platform::HelpBlockKind;
using platform::HelpModel;
using platform::HelpModelFault;
using platform::HelpModelResult;
using platform::HelpRun;
using platform::HelpRunKind;
using platform::ReadHelpModel;

std::u16string Repeat(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Appends the runs to out without any separator. Styles are not shown, so "b<sup>2" reads "b2" and
// a test on this text cannot tell whether the superscript was kept.
void Show(const std::vector<HelpRun>& runs, std::u16string& out) {
    for (const HelpRun& run : runs) {
        switch (run.kind) {
            case HelpRunKind::kText:
            case HelpRunKind::kPicture:
                out += run.text;
                break;
            case HelpRunKind::kLineBreak:
                out += u'/';
                break;
            case HelpRunKind::kAnchor:
                out += u"[" + run.text + u"]";
                break;
        }
    }
}

// The model in a line per block, for comparing: blocks apart by their gap,
// a heading after its level ("h2 "), a list item after its indent and
// bullet, a table's rows on lines of their own with cells apart by '|',
// a line break as '/', an anchor as [name].
std::u16string Shown(const HelpModel& model) {
    std::u16string out;
    for (const HelpBlock& block : model.blocks) {
        // The gap is the number of line breaks before the block: two before a paragraph, one
        // between list items, none before the first block of a text.
        out += std::u16string(static_cast<std::size_t>(block.gap), u'\n');
        if (block.kind == HelpBlockKind::kHeading) {
            out += u'h';
            // Gives one digit, which is enough for the heading levels 1 to 6 of HTML.
            out += static_cast<char16_t>(u'0' + block.level);
            out += u' ';
        }
        if (block.kind == HelpBlockKind::kListItem) {
            // Indents count from 1, so an outermost item gets no spaces and one at indent 3 gets 2
            // * (3 - 1) = 4. An indent of 0 must not reach this line, as it would ask for a
            // negative length.
            out += std::u16string(2 * (block.indent - 1), u' ');
            // Adding the number to '0' yields a digit for 1 to 9 only, so lists compared through
            // this text should stay that short.
            out += block.ordered
                       ? std::u16string(1, static_cast<char16_t>(u'0' + block.number)) + u". "
                       : u"\u2022 ";
        }
        Show(block.runs, out);
        for (std::size_t r = 0; r < block.rows.size(); ++r) {
            if (r > 0) out += u'\n';
            for (std::size_t c = 0; c < block.rows[r].cells.size(); ++c) {
                if (c > 0) out += u'|';
                Show(block.rows[r].cells[c].runs, out);
            }
        }
    }
    return out;
}

// Fails the test on a fault but still returns the result, so the caller's comparison runs and
// shows how far the reading came. The test of hostile input calls ReadHelpModel directly, because
// a fault is a permitted outcome there.
HelpModelResult Read(std::u16string_view html) {
    HelpModelResult read = ReadHelpModel(html);
    EXPECT_EQ(read.fault, HelpModelFault::kNone);
    return read;
}

// Opens in binary mode so that no line end is translated before decoding, and uses stream buffer
// iterators because they do not skip white space. If the file cannot be opened, the test is marked
// as failed and goes on with an empty string.
std::string ReadHelpFileBytes() {
    std::ifstream file(AMPLIQ_HELP_FILE, std::ios::binary);
    EXPECT_TRUE(file) << AMPLIQ_HELP_FILE;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(HelpMarkupTest, RealHelpFileHasEachTopicAtItsHeading) {
    const HelpModelResult read = Read(platform::DecodeHelpFile(ReadHelpFileBytes()));
    EXPECT_EQ(read.model.title, u"Ampliq Help");
    struct Topic {
        std::u16string_view name;
        std::u16string_view heading;
    };
    const Topic topics[] = {
        {u"131174", u"The calculator window"},
        {u"131172", u"About Ampliq"},
        {u"steps", u"Converting a value, step by step"},
        {u"typing", u"Typing values and suffix letters"},
        {u"results", u"How results are shown"},
        {u"formulas", u"Formulas and stored constants"},
        {u"unusual", u"Zero, empty and non-numeric entries"},
        {u"keyboard", u"Using the keyboard"},
    };
    const std::u16string shown = Shown(read.model);
    for (const Topic& topic : topics) {
        // The line breaks on both sides make the heading a block of its own, and the anchor has to
        // stand directly before its text. A topic whose anchor slipped into the paragraph above
        // would not be found.
        EXPECT_NE(shown.find(u"\nh2 [" + std::u16string(topic.name) + u"]" +
                             std::u16string(topic.heading) + u"\n"),
                  std::u16string::npos)
            << std::string(topic.name.begin(), topic.name.end());
    }
    EXPECT_TRUE(shown.starts_with(u"h1 Ampliq Help\n\nAmpliq converts"))
        << shown.substr(0, 40).size();
    // Header and first row are matched as one piece, which also proves that the rows follow each
    // other and that no cell is lost or merged.
    EXPECT_NE(shown.find(u"\nInput|Output|Meaning|Unit\nRin|Rout|resistance (load or source "
                         u"impedance)|ohms\n"),
              std::u16string::npos);
    EXPECT_NE(shown.find(u"\n1. Type 50 into Rin.\n2. Type -10 into Pin.\n"), std::u16string::npos);
    EXPECT_NE(shown.find(u"a \u2212"
                         u"10\u00a0dBm signal"),
              std::u16string::npos);
    // No markup and no reference left over, nothing from the head.
    EXPECT_EQ(shown.find_first_of(u"<>&"), std::u16string::npos);
    // The word could only come from the character set declaration in the head, whose content must
    // not become text.
    EXPECT_EQ(shown.find(u"utf-8"), std::u16string::npos);
}

TEST(HelpMarkupTest, MalformedMarkupGivesSaneText) {
    struct Case {
        const char* what;
        std::u16string html;
        std::u16string_view shown;
    };
    // A '<' opens a tag only if a name follows it directly, or follows its '/', so "x</ y" stays
    // text. A quote without its partner gives way to the first '>', which saves the text behind
    // it. The case with a NUL passes the length 6 because the constructor would otherwise stop at
    // that NUL. Of ten nested lists, the last three share the indent of the eighth, 2 * (8 - 1) =
    // 14 spaces.
    const Case cases[] = {
        {"a '<' that starts no tag", u"1 < 2, 3 <= 4, a<-b, x</ y, <>",
         u"1 < 2, 3 <= 4, a<-b, x</ y, <>"},
        {"a '<' at the end", u"a <", u"a <"},
        {"a tag cut off at the end", u"text <p class=\"x\"", u"text"},
        {"'>' inside quoted values", u"<a name=\"x>y\" title='>'>text</a>", u"[x>y]text"},
        {"a quote left open ends at the tag's '>'", u"<p title=\"x>text</p><p>more</p>",
         u"text\n\nmore"},
        {"an open comment hides the rest", u"a<!-- b <p>c", u"a"},
        {"an open script hides the rest", u"a<script>b<p>c", u"a"},
        {"elements left open at the end", u"<ul><li>a<table><tr><td>b<sup>2", u"\u2022 a\n\nb2"},
        {"end tags with nothing open", u"</ul></table></sup></td></li></h2></pre>text", u"text"},
        {"a heading left open ends at the next block", u"<h2>Keys<p>text", u"h2 Keys\n\ntext"},
        {"tags in any case, spaces before '>'", u"<P>a</P ><H2 >b</h2 ><UL><LI>c</UL>",
         u"a\n\nh2 b\n\n\u2022 c"},
        {"a lone surrogate stays",
         u"a\xd800"
         u"b",
         u"a\xd800"
         u"b"},
        {"a NUL and other controls are dropped",
         std::u16string(u"a\0b\x01\x7f"
                        u"c",
                        6),
         u"abc"},
        {"reordering controls are dropped", u"a\u202eb\u2067c\u2069", u"abc"},
        {"preformatted text is a paragraph", u"<pre>\n a\tb\n\nc </pre>d", u"a b c\n\nd"},
        {"lists stop indenting at eight levels", Repeat(u"<ul><li>x", 10),
         u"\u2022 x\n  \u2022 x\n    \u2022 x\n      \u2022 x\n        \u2022 x\n          \u2022 "
         u"x\n"
         u"            \u2022 x\n              \u2022 x\n              \u2022 x\n              "
         u"\u2022 x"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(Read(c.html).model), c.shown) << c.what;
}

TEST(HelpMarkupTest, TitleIsTheFirstTitleCollapsed) {
    struct Case {
        const char* what;
        std::u16string_view html;
        std::u16string_view title;
        std::u16string_view shown;
    };
    // White space at both ends is trimmed and runs inside become one space, but U+00A0 is no such
    // space and stays. A title with an end tag keeps "a<b" as it is; only one without an end tag
    // is cut at the next tag, so that the page's text is not swallowed. The second title shows
    // neither in the title nor in the text.
    const Case cases[] = {
        {"references and white space", u"<title>\n A &amp;  B&#160;\n</title>x", u"A & B\u00a0",
         u"x"},
        {"none", u"<p>x</p>", u"", u"x"},
        {"the first of two", u"<title>One</title><title>Two</title>x", u"One", u"x"},
        {"no markup inside", u"<TITLE>a<b</Title >x", u"a<b", u"x"},
        {"left open it ends at the next tag", u"<title>Help<p>text", u"Help", u"text"},
        {"left open at the end", u"<title>Help", u"Help", u""},
    };
    for (const Case& c : cases) {
        const HelpModelResult read = Read(c.html);
        EXPECT_EQ(read.model.title, c.title) << c.what;
        EXPECT_EQ(Shown(read.model), c.shown) << c.what;
    }
}

// Each of these would take minutes if any part of the reading or of a
// renderer read the input more than a fixed number of times, and would grow
// the output by more than a fixed factor if anything grew with the nesting
// or was written again for each run. Those over the budget stop with its
// fault instead.
TEST(HelpMarkupTest, HostileInputTakesLinearTimeAndSpace) {
    struct Case {
        const char* what;
        std::u16string html;
    };
    // Each input repeats one construct often enough that work or output growing with the square of
    // its length stands out. The marked runs in a link are 83,010 characters, so the HTML may take
    // 8 * 83,010 + 200 = 664,280. Writing the 2,000-character target again for each of the 8,100
    // runs would take over 16 million.
    const Case cases[] = {
        {"nested lists", Repeat(u"<ul><li>x", 50000)},
        {"nested ordered lists", Repeat(u"<ol><li>x<li>y", 30000)},
        {"nested tables", Repeat(u"<table><tr><th>x", 30000)},
        {"nested scripts", Repeat(u"<sup>x", 80000)},
        {"scripts one after another", Repeat(u"a<sup>b c</sup>", 30000)},
        {"headings", Repeat(u"<h1>x<h2>y", 40000)},
        {"a long heading", std::u16string(u"<h2>") + std::u16string(400000, u'x')},
        {"a wide header row", std::u16string(u"<table><tr>") + Repeat(u"<th>x", 100000)},
        {"line breaks in lists", std::u16string(u"<ul><ul><ul><li>") + Repeat(u"<br>", 100000)},
        {"quotes left open", Repeat(u"<a name=\"x>y", 40000)},
        {"single quotes left open", Repeat(u"<a name='x>", 40000)},
        {"titles left open", Repeat(u"<title>x", 50000)},
        {"script end tags missing", Repeat(u"<style>x</styl", 30000)},
        {"anchors", Repeat(u"<a name=a></a><br>", 25000)},
        {"references", Repeat(u"&#", 200000) + Repeat(u"&amp", 100000)},
        {"a long reference", std::u16string(u"&#") + std::u16string(400000, u'9') + u";"},
        {"a long tag name", std::u16string(u"<") + std::u16string(400000, u'a')},
        {"many attributes", std::u16string(u"<a ") + Repeat(u"b ", 200000) + u">"},
        {"stray '<' and '</'", Repeat(u"<</", 150000)},
        {"paragraphs and spaces", Repeat(u"<p> \n", 100000)},
        {"marked runs in a link", std::u16string(u"<a href=#") + std::u16string(2000, u'l') + u">" +
                                      Repeat(u"<b>x</b><i>y</i><code>z</code>", 2700)},
        {"links one after another", Repeat(u"<a href=#t>x</a>", 8000)},
        {"anchors in a link", std::u16string(u"<a href=#") + std::u16string(60, u'l') + u">" +
                                  Repeat(u"x<b id=n></b>", 900)},
    };
    platform::HelpRtfLook look;
    for (const Case& c : cases) {
        const HelpModelResult read = ReadHelpModel(c.html);
        // A reading stopped by its budget has no complete model to render, so the case ends here,
        // having shown only that the reading stops.
        if (read.fault != HelpModelFault::kNone) continue;
        // The factor covers the tags and escapes around the text, and the constant the fixed parts
        // that even a tiny document needs. Time has no check of its own: a slow pass shows in how
        // long the test runs.
        EXPECT_LE(platform::HelpHtml(read.model).size(), 8 * c.html.size() + 200) << c.what;
        // Has a larger constant than the HTML.
        EXPECT_LE(platform::WriteHelpRtf(read.model, look).rtf.size(), 8 * c.html.size() + 400)
            << c.what;
    }
}

}  // namespace
}  // namespace ampliq::testing
