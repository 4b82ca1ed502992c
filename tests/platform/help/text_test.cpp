// The help file as plain text for an edit control: the layout of headings,
// lists and tables read into the help model, where each topic starts, the
// decoding of the file, and markup that a hand-edited or hostile file may
// hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/help/decode.h"

namespace ampliq::testing {
namespace {

using namespace std::string_view_literals;
using platform::DecodeHelpFile;
using platform::HelpModelFault;
using platform::HelpModelResult;
using platform::HelpPage;
using platform::LayOutHelpText;
using platform::ReadHelpModel;
using platform::TopicOffset;

// The HTML read into the help model, within the budget, and laid out.
HelpPage RenderHelpText(std::u16string_view html) {
    // EXPECT, because a gtest ASSERT needs a function that returns void. After a fault the test
    // counts as failed, but the model returned is still laid out.
    const HelpModelResult read = ReadHelpModel(html);
    EXPECT_EQ(read.fault, HelpModelFault::kNone);
    return LayOutHelpText(read.model);
}

// Expected texts are written with "\n"; the control wants "\r\n".
std::u16string Crlf(std::u16string_view text) {
    // Puts a '\r' before each '\n'. Text that already has "\r\n" would get a second '\r', so
    // expected texts must use '\n' alone.
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'\n') out += u'\r';
        out += c;
    }
    return out;
}

// On the last line find gives npos, and npos less the offset is still at least what the text has
// left, so substr stops at the end. An offset equal to the size gives an empty line; one beyond it
// makes substr throw.
std::u16string LineAt(const std::u16string& text, std::size_t offset) {
    return text.substr(offset, text.find(u"\r\n", offset) - offset);
}

std::u16string Repeat(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// What the window relies on, whatever the input: line ends only as "\r\n",
// no NUL to cut the text short, each anchor at the start of its line with
// the count of line ends before it.
void ExpectWellFormed(const HelpPage& page, const std::string& what) {
    // A failed ASSERT leaves this helper but not the test that called it, so the cases after it
    // still run.
    const std::u16string& text = page.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ASSERT_NE(text[i], u'\0') << what << " at " << i;
        // The next two checks work as a pair: a '\r' needs a '\n' after it, and a '\n' needs a
        // '\r' before it. The bounds make a lone one at either end of the text fail too.
        const bool lineEnd = i + 1 < text.size() && text[i + 1] == u'\n';
        ASSERT_TRUE(text[i] != u'\r' || lineEnd) << what << " at " << i;
        ASSERT_TRUE(text[i] != u'\n' || (i > 0 && text[i - 1] == u'\r')) << what << " at " << i;
    }
    ASSERT_FALSE(text.ends_with(u"\r\n")) << what;
    // The offset and line count reached so far. Counting goes on from the previous anchor, so the
    // text is read once for all anchors instead of from its start for each.
    std::size_t at = 0;
    std::size_t line = 0;
    for (const platform::HelpAnchor& anchor : page.anchors) {
        // The offset is checked against the size and the previous offset first, since it then
        // serves as an index and as the end of the range counted. An offset below the last one
        // would make that range invalid.
        ASSERT_LE(anchor.offset, text.size()) << what;
        ASSERT_GE(anchor.offset, at) << what << ": anchors in document order";
        // A line starts at 0 or right after a '\n'; an anchor in the middle of a line fails here,
        // even if its line number is right.
        ASSERT_TRUE(anchor.offset == 0 || text[anchor.offset - 1] == u'\n') << what;
        line += std::count(text.begin() + at, text.begin() + anchor.offset, u'\n');
        at = anchor.offset;
        ASSERT_EQ(anchor.line, line) << what;
    }
}

std::string ReadHelpFileBytes() {
    // Binary mode hands the decoder the bytes as they are stored, with no line ends changed. The
    // path is a macro that the build must define.
    std::ifstream file(AMPLIQ_HELP_FILE, std::ios::binary);
    EXPECT_TRUE(file) << AMPLIQ_HELP_FILE;
    // istreambuf_iterator reads the bytes raw, where istream_iterator would skip white space. If
    // the file did not open, the result is empty.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Takes the real help file the whole way: bytes decoded, HTML read into the model, model laid out,
// topics looked up. The expected strings quote the file, so a change to one of those passages has
// to be made here too.
TEST(HelpTextTest, RealHelpFileOpensEachTopicAtItsHeading) {
    const HelpPage page = RenderHelpText(DecodeHelpFile(ReadHelpFileBytes()));
    ExpectWellFormed(page, "ampliq.html");
    EXPECT_EQ(page.title, u"Ampliq Help");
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
    for (const Topic& topic : topics) {
        const auto offset = TopicOffset(page, topic.name);
        // Must hold before the offset is dereferenced below. The message narrows the name unit by
        // unit, which works because these names are ASCII.
        ASSERT_TRUE(offset.has_value()) << std::string(topic.name.begin(), topic.name.end());
        EXPECT_EQ(LineAt(page.text, *offset), topic.heading);
        // The heading's length and 2 for "\r\n" lead to the next line, which must be a rule with
        // one dash for each character of the heading.
        EXPECT_EQ(LineAt(page.text, *offset + topic.heading.size() + 2),
                  std::u16string(topic.heading.size(), u'-'));
    }
    // A topic can also be asked for by number, which has to find the anchor named with its decimal
    // digits. 0x20064 is 131072 + 100, so it must find "131172".
    EXPECT_EQ(TopicOffset(page, 131174u), TopicOffset(page, u"131174"));
    EXPECT_EQ(TopicOffset(page, 0x20064u), TopicOffset(page, u"131172"));

    // The main heading is ruled with '=' and the topics with '-'. Its 11 characters get 11 signs.
    EXPECT_TRUE(page.text.starts_with(Crlf(u"Ampliq Help\n===========\n\nAmpliq converts")));
    EXPECT_NE(page.text.find(Crlf(u"\n  • The calculator window\n  • Converting")),
              std::u16string::npos);
    // Tabs separate the cells, and the rule under the header row follows each cell's own length: 5
    // dashes for Input, 6 for Output.
    EXPECT_NE(
        page.text.find(Crlf(u"\n\nInput\tOutput\tMeaning\tUnit\n-----\t------\t-------\t----\n"
                            u"Rin\tRout\tresistance (load or source impedance)\tohms\n")),
        std::u16string::npos);
    EXPECT_NE(page.text.find(Crlf(u"\n  1. Type 50 into Rin.\n  2. Type -10 into Pin.\n")),
              std::u16string::npos);
    EXPECT_NE(page.text.find(u"a \u2212"
                             u"10\u00a0dBm signal"),
              std::u16string::npos);
    EXPECT_NE(page.text.find(u"4.7000 \u00d7 10^3."), std::u16string::npos);
    // The parentheses keep the meaning of the superscript: without them the line would read as
    // e^L, multiplied by the number.
    EXPECT_NE(page.text.find(u"e^(L \u00d7 0.11512924985234672)"), std::u16string::npos);
    EXPECT_NE(page.text.find(u"10\u00a0log_10(125\u00a0V^2\u00a0/\u00a0R)"), std::u16string::npos);
    // No markup and no reference left over, nothing from the head.
    EXPECT_EQ(page.text.find_first_of(u"<>&"), std::u16string::npos);
    EXPECT_EQ(page.text.find(u"utf-8"), std::u16string::npos);
    EXPECT_TRUE(page.text.ends_with(u"Back to the calculator window"));
}

TEST(HelpTextTest, LaysOutBlocksListsTablesAndScripts) {
    struct Case {
        const char* what;
        // Named references need their semicolon, or they stay as written, but the number 65 cut
        // off at the end of the input still gives A. Numbers that stand for no character (NUL, a
        // surrogate, anything above 10FFFF) give U+FFFD, and the one of twenty digits must not
        // wrap round to a valid character.
        std::u16string_view html;
        std::u16string_view text;  // with "\n" for "\r\n"
    };
    // A blank line separates blocks, but not list items or table rows. A bullet has 2 spaces
    // before it at the first level and 6 at the second. A script that is a simple number or word
    // stays bare, as in 10^3; one with a space or a '/' gets parentheses, and an empty one leaves
    // nothing. An empty cell keeps its tab, so that the next cell stays in its column.
    const Case cases[] = {
        {"headings", u"<h1>Help</h1><h2>Keys</h2><h3>More</h3><p>Text</p>",
         u"Help\n====\n\nKeys\n----\n\nMore\n\nText"},
        {"a heading's underline is as long as its longest line", u"<h2>Ohm &#937;<br>and more</h2>",
         u"Ohm \u03a9\nand more\n--------"},
        {"a character beyond 16 bits is one under the line", u"<h1>\U0001F600</h1>",
         u"\U0001F600\n="},
        {"white space collapses", u"<p>  one \n\t two  </p>\n\n<p>three</p>", u"one two\n\nthree"},
        {"line breaks", u"<p>a<br>b<br/><br >c</p><p>d</p>", u"a\nb\n\nc\n\nd"},
        {"a list between paragraphs", u"<p>x</p><ul><li>one</li><li>two</ul><p>y</p>",
         u"x\n\n  \u2022 one\n  \u2022 two\n\ny"},
        {"an ordered list", u"<ol><li>a<li>b</ol>", u"  1. a\n  2. b"},
        {"nested lists indent four more",
         u"<ul><li>a<ol><li>b</li><li>c</li></ol></li><li>d</li></ul>",
         u"  \u2022 a\n      1. b\n      2. c\n  \u2022 d"},
        {"an item's next line starts under its text", u"<ul><li>a<br>b</li></ul>",
         u"  \u2022 a\n    b"},
        {"an empty item leaves no line", u"<ul><li></li><li>a</li></ul>", u"  \u2022 a"},
        {"an item outside a list", u"<li>a</li>", u"  \u2022 a"},
        {"a header row is ruled",
         u"<table><tr><th>Key</th><th>Does</th></tr><tr><td>F1</td><td>Help</td></tr></table>",
         u"Key\tDoes\n---\t----\nF1\tHelp"},
        {"rows without header cells are not; an empty cell keeps its column",
         u"<table><tr><td></td><td>b</td></tr><tr><td>c</td></tr></table>", u"\tb\nc"},
        {"rows and cells left open", u"<table><tr><th>a<th>b<tr><td> 1 <td> 2 </table>",
         u"a\tb\n-\t-\n1\t2"},
        {"blocks in a cell become spaces",
         u"<table><tr><td><p>a</p><p>b<br>c</p><ul><li>d</ul></td><td>e</td></tr></table>",
         u"a b c d\te"},
        {"a table in a cell flows as text",
         u"<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td><td>d</td></tr>"
         u"</table>",
         u"a b c\td"},
        {"a table between paragraphs", u"<p>x</p><table><tr><td>a</td></tr></table><p>y</p>",
         u"x\n\na\n\ny"},
        {"superscripts and subscripts",
         u"10<sup>3</sup>, e<sup>L &#215; 2</sup>, log<sub>10</sub>(x), 10<sup>&#8722;3</sup>, "
         u"10<sup>L/20</sup>, x<sup></sup>y, e <sup> 2 </sup> z",
         u"10^3, e^(L \u00d7 2), log_10(x), 10^\u22123, 10^(L/20), xy, e ^2 z"},
        {"a script inside a script is one script", u"e<sup>x<sup>2</sup></sup>", u"e^x2"},
        {"a script ends with its block", u"<p>x<sup>2</p><p>y</p>", u"x^2\n\ny"},
        {"character references",
         u"&amp;&lt;&gt;&quot;&apos;|&nbsp;|&#8722;&#x2212;&#X2212;&minus;|&#215;&times;|"
         u"&#128512;|&#65",
         u"&<>\"'|\u00a0|\u2212\u2212\u2212\u2212|\u00d7\u00d7|\U0001F600|A"},
        {"what is not a reference stays as written", u"&bogus; & x &#; &#x; &amp &nbsp1;",
         u"&bogus; & x &#; &#x; &amp &nbsp1;"},
        {"references to no character", u"a&#0;b&#xD800;c&#x110000;d&#99999999999999999999;e",
         u"a\ufffdb\ufffdc\ufffdd\ufffde"},
        {"a reference to white space is white space", u"a&#10;&#32; b", u"a b"},
        {"what never shows",
         u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title>"
         u"<style>p { color: red }</style><script>if (a < b) x();</script></head>"
         u"<body><!-- <p>hidden</p> --><?pi?><p>shown</p></body></html>",
         u"shown"},
        {"unknown tags", u"<foo bar=\"1\">a</foo><b>b</b><code>c</code><span class=x>d</span>",
         u"abcd"},
        {"preformatted text keeps its spaces and lines",
         u"<p>x</p><pre>\n  a  b\r\n\n    c</pre><p>y</p>", u"x\n\n  a  b\n\n    c\n\ny"},
        {"a form feed in preformatted text is no character", u"<pre>a\fb</pre>", u"ab"},
        {"tabs in preformatted text stop every eight columns", u"<pre>a\tb\n12345678\tc\n\td</pre>",
         u"a       b\n12345678        c\n        d"},
        {"a cell spanning columns keeps the next in place",
         u"<table><tr><td colspan=2>a</td><td>b</td></tr><tr><td>1<td>2<td>3</table>",
         u"a\t\tb\n1\t2\t3"},
        {"a span no wider than the columns there are",
         u"<table><tr><td colspan=100000>a</td></tr><tr><td>1<td>2</table>", u"a\t\n1\t2"},
        {"an image shows its alt text", u"<p>See <img src=\"x.png\" alt=\"the stage\"> here</p>",
         u"See the stage here"},
        {"control characters are dropped",
         u"a\x01"
         u"b\x7f"
         u"c\x1b"
         u"d",
         u"abcd"},
        {"a byte order mark at the start", u"\ufeffx", u"x"},
    };
    // A span adds a tab for each further column it covers: with colspan 2, a is followed by two
    // tabs and b stands above 3. The span of 100,000 is cut to the table's two columns and gives a
    // single tab.
    for (const Case& c : cases) {
        const HelpPage page = RenderHelpText(c.html);
        EXPECT_EQ(page.text, Crlf(c.text)) << c.what;
        ExpectWellFormed(page, c.what);
    }
}

TEST(HelpTextTest, NulIsDropped) {
    // The braces make a string of three units. A plain literal, as in the tables of cases, would
    // end at its NUL and the b would be lost before the reading began.
    const std::u16string html{u'a', u'\0', u'b'};
    EXPECT_EQ(RenderHelpText(html).text, u"ab");
}

// What cannot be a tag stays as text, and elements left open end at the next block or at the end
// of the file. An open comment or script is different and hides all that follows.
TEST(HelpTextTest, MalformedMarkupGivesSaneText) {
    struct Case {
        const char* what;
        std::u16string_view html;
        std::u16string_view text;
    };
    // A '<' before a space, '=', '-' or '>' is text, and so is "</" before a space. A quoted value
    // may hold '>', but if its closing quote is missing the tag ends at the first '>', so that the
    // text after it is not swallowed. A lone surrogate reaches this text unchanged, whereas the
    // HTML written from the model has U+FFFD for it.
    const Case cases[] = {
        {"a '<' that starts no tag", u"1 < 2, 3 <= 4, a<-b, x</ y, <>",
         u"1 < 2, 3 <= 4, a<-b, x</ y, <>"},
        {"a '<' at the end", u"a <", u"a <"},
        {"a tag cut off at the end", u"text <p class=\"x\"", u"text"},
        {"'>' inside quoted values", u"<a name=\"x>y\" title='>'>text</a>", u"text"},
        {"a quote left open ends at the tag's '>'", u"<p title=\"x>text</p><p>more</p>",
         u"text\n\nmore"},
        {"an open comment hides the rest", u"a<!-- b <p>c", u"a"},
        {"an open script hides the rest", u"a<script>b<p>c", u"a"},
        {"elements left open at the end", u"<ul><li>a<table><tr><td>b<sup>2",
         u"  \u2022 a\n\n    b^2"},
        {"end tags with nothing open", u"</ul></table></sup></td></li></h2></pre>text", u"text"},
        {"a heading left open ends at the next block", u"<h2>Keys<p>text", u"Keys\n----\n\ntext"},
        {"tags in any case, spaces before '>'", u"<P>a</P ><H2 >b</h2 ><UL><LI>c</UL>",
         u"a\n\nb\n-\n\n  \u2022 c"},
        {"a lone surrogate stays",
         u"a\xd800"
         u"b",
         u"a\xd800"
         u"b"},
    };
    for (const Case& c : cases) {
        const HelpPage page = RenderHelpText(c.html);
        EXPECT_EQ(page.text, Crlf(c.text)) << c.what;
        ExpectWellFormed(page, c.what);
    }
}

// An anchor within a line gets the offset of the line's start, not of its own text, so the line
// found here is whole: "two three" for an anchor between the two words.
TEST(HelpTextTest, AnchorsBelongToTheLineOfTheirText) {
    struct Case {
        const char* what;
        std::u16string_view html;
        std::u16string_view name;
        std::u16string_view line;  // the text of the topic's line
        std::size_t number;        // line ends before it
    };
    // Blank lines count: the end of "intro" and that of the blank line after it put Keys at 2. An
    // anchor between blocks belongs to the block that follows; if none does, to the last line. On
    // an empty page it marks offset 0 of an empty line.
    const Case cases[] = {
        {"in a heading", u"<p>intro</p><h2><a name=\"7\"></a>Keys</h2><p>x</p>", u"7", u"Keys", 2},
        {"inside a paragraph", u"<p>one<br>two <a name=\"m\"></a>three</p>", u"m", u"two three", 1},
        {"before its heading", u"<p>x</p><a name=\"h\"></a><h2>Head</h2>", u"h", u"Head", 2},
        {"an element's id", u"<p>x</p><h3 id=\"i\">Third</h3>", u"i", u"Third", 2},
        {"a list item's id", u"<ul><li>a<li id=\"li\">b</ul>", u"li", u"  \u2022 b", 1},
        {"in a table cell", u"<table><tr><td>a</td><td><a name=\"c\">b</a></td></tr></table>", u"c",
         u"a\tb", 0},
        {"in a script", u"<p>x</p><p>10<sup><a name=\"s\"></a>3</sup></p>", u"s", u"10^3", 2},
        {"a quoted '>' in the name", u"<a name=\"x>y\">t</a>", u"x>y", u"t", 0},
        {"a reference in the name", u"<a name='a&amp;b'></a>t", u"a&b", u"t", 0},
        {"an unquoted name", u"<a name=u>t</a>", u"u", u"t", 0},
        {"after the last text", u"<p>x</p><p>y</p><a name=\"end\"></a>", u"end", u"y", 2},
        {"in an empty page", u"<a name=\"e\"></a>", u"e", u"", 0},
        {"the first of two with one name",
         u"<p>a</p><a name=\"d\"></a><p>b</p><a name=\"d\"></a><p>c</p>", u"d", u"b", 2},
    };
    for (const Case& c : cases) {
        const HelpPage page = RenderHelpText(c.html);
        ExpectWellFormed(page, c.what);
        const auto offset = TopicOffset(page, c.name);
        ASSERT_TRUE(offset.has_value()) << c.what;
        EXPECT_EQ(LineAt(page.text, *offset), c.line) << c.what;
        // find_if stops at the first anchor of that name, the one TopicOffset is expected to
        // choose as well. For d this is the line of b, number 2, not that of c, number 4.
        const auto anchor =
            std::find_if(page.anchors.begin(), page.anchors.end(),
                         [&c](const platform::HelpAnchor& a) { return a.name == c.name; });
        EXPECT_EQ(anchor->line, c.number) << c.what;
    }
}

// Names match whole and with their case: part of a name, another case or an empty name finds
// nothing.
TEST(HelpTextTest, UnknownTopicHasNoOffset) {
    const HelpPage page = RenderHelpText(u"<h2><a name=\"131174\"></a>Calc</h2><a name=\"Case\">");
    // Offset 0 is a topic that was found, at the very top of the page. A caller has to tell it
    // from nullopt and not test the offset for zero.
    EXPECT_EQ(TopicOffset(page, u"131174"), 0u);
    EXPECT_EQ(TopicOffset(page, 131174u), 0u);
    EXPECT_EQ(TopicOffset(page, u"1311"), std::nullopt);
    EXPECT_EQ(TopicOffset(page, u"case"), std::nullopt);
    EXPECT_EQ(TopicOffset(page, u""), std::nullopt);
    EXPECT_EQ(TopicOffset(page, 131172u), std::nullopt);
}

TEST(HelpTextTest, TitleIsTheFirstTitleCollapsed) {
    struct Case {
        const char* what;
        std::u16string_view html;
        std::u16string_view title;
        std::u16string_view text;
    };
    // Ordinary white space goes at both ends of a title, but the no-break space from reference 160
    // stays. The content is text up to the end tag, so the '<' in "a<b" is kept; with no end tag
    // the title stops at the next tag, and what follows belongs to the page. A second title is
    // dropped, not shown as text.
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
        const HelpPage page = RenderHelpText(c.html);
        EXPECT_EQ(page.title, c.title) << c.what;
        EXPECT_EQ(page.text, c.text) << c.what;
    }
}

// Each of these would take minutes if any part of the reading or the layout
// read the input more than a fixed number of times, and would grow the text
// by more than a fixed factor if an indent or a rule grew with the nesting.
// Those over the budget stop with its fault instead.
TEST(HelpTextTest, HostileInputTakesLinearTimeAndSpace) {
    struct Case {
        const char* what;
        std::u16string html;
    };
    // Many of these lack the quote, end tag or semicolon that a reader would look ahead for. At
    // 40,000 open quotes, 12 characters apart, a search to the end from each would read nearly 10
    // billion characters.
    const Case cases[] = {
        {"nested lists", Repeat(u"<ul><li>x", 50000)},
        {"nested ordered lists", Repeat(u"<ol><li>x<li>y", 30000)},
        {"nested tables", Repeat(u"<table><tr><th>x", 30000)},
        {"nested scripts", Repeat(u"<sup>x", 80000)},
        {"scripts one after another", Repeat(u"a<sup>b c</sup>", 30000)},
        {"headings", Repeat(u"<h1>x<h2>y", 40000)},
        {"a long heading", u"<h2>" + std::u16string(400000, u'x')},
        {"a wide header row", u"<table><tr>" + Repeat(u"<th>x", 100000)},
        {"line breaks in lists", u"<ul><ul><ul><li>" + Repeat(u"<br>", 100000)},
        {"quotes left open", Repeat(u"<a name=\"x>y", 40000)},
        {"single quotes left open", Repeat(u"<a name='x>", 40000)},
        {"titles left open", Repeat(u"<title>x", 50000)},
        {"script end tags missing", Repeat(u"<style>x</styl", 30000)},
        {"anchors", Repeat(u"<a name=a></a><br>", 25000)},
        {"references", Repeat(u"&#", 200000) + Repeat(u"&amp", 100000)},
        {"a long reference", u"&#" + std::u16string(400000, u'9') + u";"},
        {"a long tag name", u"<" + std::u16string(400000, u'a')},
        {"many attributes", u"<a " + Repeat(u"b ", 200000) + u">"},
        {"stray '<' and '</'", Repeat(u"<</", 150000)},
        {"paragraphs and spaces", Repeat(u"<p> \n", 100000)},
    };
    for (const Case& c : cases) {
        // Calls the reader directly, because RenderHelpText reports a fault as a failure and here
        // a fault is a valid result.
        const HelpModelResult read = ReadHelpModel(c.html);
        // A refused file has nothing to lay out. No clock is read: a reading that is too slow
        // shows as a test that does not finish.
        if (read.fault != HelpModelFault::kNone) continue;
        const HelpPage page = LayOutHelpText(read.model);
        // The factor leaves room for indents and rules. A list item of 9 characters of input makes
        // a line of at most 35: 30 spaces, bullet, space, letter and line end. An indent that kept
        // growing with the depth would exceed it in a deep list.
        EXPECT_LE(page.text.size(), 10 * c.html.size()) << c.what;
        ExpectWellFormed(page, c.what);
    }
}

// The edit control takes seconds to wrap a line of many thousand
// characters, and never breaks a word: no line of the layout is much longer
// than kLongLine, however long the paragraph or the word.
TEST(HelpTextTest, LongLinesAndWordsAreBroken) {
    struct Case {
        const char* what;
        std::u16string html;
        // Compared for equality, so breaking a line too early fails as well as breaking it too
        // late.
        std::size_t longest;  // characters on the longest line
    };
    // A long line breaks at the first space from 500 on. "word " puts spaces at 4, 9 and so on to
    // 499 and 504, so the line takes 101 words and is 504 long. A word breaks after 80 characters;
    // in a list, two spaces, the bullet and a space add 4.
    const Case cases[] = {
        {"a long paragraph", u"<p>" + Repeat(u"word ", 10000) + u"</p>", 500 + 4},
        {"a long word", u"<p>" + std::u16string(20000, u'x') + u"</p>", 80},
        {"a long word in a list", u"<ul><li>" + std::u16string(20000, u'x') + u"</li></ul>",
         4 + 80},
        {"a long preformatted line", u"<pre>" + std::u16string(20000, u'x') + u"</pre>", 80},
        {"long table cells", u"<table><tr>" + Repeat(u"<td>" + Repeat(u"word ", 300), 3), 500 + 4},
    };
    for (const Case& c : cases) {
        const HelpPage page = RenderHelpText(c.html);
        ExpectWellFormed(page, c.what);
        std::size_t longest = 0;
        // Goes from line to line. The last has no "\r\n", so find gives npos, which min turns into
        // the text's size; this ends the loop, for an empty text as well.
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(page.text.find(u"\r\n", start), page.text.size());
            longest = std::max(longest, end - start);
            if (end == page.text.size()) break;
            start = end + 2;
        }
        EXPECT_EQ(longest, c.longest) << c.what;
    }
}

TEST(HelpTextTest, DeepListsStopIndentingAtEightLevels) {
    const HelpPage page = RenderHelpText(Repeat(u"<ul><li>x", 20));
    // The first level has 2 spaces before its bullet and each further one 4 more, so the eighth
    // has 2 + 7 * 4 = 30.
    const std::u16string eighth = std::u16string(30, u' ') + u"\u2022 x";
    // The last two items, at depths 19 and 20, must share that indent; without the stop they would
    // have 74 and 78 spaces. On failure the message gives the length of the text.
    EXPECT_TRUE(page.text.ends_with(Crlf(u"\n" + eighth + u"\n" + eighth))) << page.text.size();
}

// A byte order mark selects UTF-16 in either order and is not part of the text; other input is
// read as UTF-8. Bad bytes become U+FFFD and the decoding goes on.
TEST(HelpTextTest, DecodesUtf8AndUtf16) {
    struct Case {
        const char* what;
        // Bytes that include a NUL are given with the sv suffix, which keeps a literal's full
        // length; otherwise the view would end at the NUL.
        std::string_view bytes;
        std::u16string_view text;
    };
    // How many U+FFFD appear depends on what the bytes could have become. E2 88 begins a valid
    // character, so cut short it gives one, and the a after it is kept. C0 AF, E0 80 AF and ED A0
    // 80 begin no valid character, so they give one for each byte. In UTF-16, the bytes 3D D8 00
    // DE are the pair D83D DE00, which is U+1F600, and an odd byte at the end gives one U+FFFD.
    const Case cases[] = {
        {"ASCII", "Help", u"Help"},
        {"empty", "", u""},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFHelp", u"Help"},
        {"only a byte order mark", "\xEF\xBB\xBF", u""},
        {"two bytes",
         "a\xC3\x97"
         "b",
         u"a\u00d7b"},
        {"three bytes", "\xE2\x88\x92", u"\u2212"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a NUL is kept for the layout to drop", "a\0b"sv, u"a\0b"sv},
        {"cut short at the end", "a\xE2\x88", u"a\ufffd"},
        {"cut short by a character",
         "\xE2\x88"
         "a",
         u"\ufffda"},
        {"a lone continuation byte",
         "\x80"
         "a",
         u"\ufffda"},
        {"overlong", "\xC0\xAF", u"\ufffd\ufffd"},
        {"overlong in three bytes", "\xE0\x80\xAF", u"\ufffd\ufffd\ufffd"},
        {"a surrogate", "\xED\xA0\x80", u"\ufffd\ufffd\ufffd"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"a byte that never starts a character",
         "\xF8"
         "a",
         u"\ufffda"},
        {"UTF-16, little endian", "\xFF\xFEH\0i\0"sv, u"Hi"},
        {"UTF-16, big endian", "\xFE\xFF\0H\0i"sv, u"Hi"},
        {"UTF-16 beyond 16 bits", "\xFF\xFE\x3D\xD8\x00\xDE"sv, u"\U0001F600"},
        {"UTF-16 with an odd byte", "\xFF\xFEH\0i"sv, u"H\ufffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHelpFile(c.bytes), c.text) << c.what;
}

}  // namespace
}  // namespace ampliq::testing
