// The help model: what it keeps of a help file (marks, links to anchors
// only, anchors, pictures checked by their own header, spans capped), the
// budget that hostile files meet, and the HTML written from it.
#include "platform/help/model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/budget.h"
#include "platform/help/html.h"
#include "platform/help/picture.h"
#include "platform/help/rtf.h"

namespace ampliq::testing {
namespace {

using namespace std::string_literals;
using platform::HelpBlock;
using platform::HelpBlockKind;
using platform::HelpModelFault;
using platform::HelpRun;
using platform::HelpRunKind;
using platform::ReadHelpModel;

// Joins the text to itself; zero times gives an empty string. Sizes such as 1,000 cells or 131,000
// line breaks can be read off the calls.
std::u16string Repeat(std::u16string_view text, std::size_t times) {
    std::u16string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Each byte becomes one UTF-16 unit, which is right for ASCII alone: a byte from 0x80 up would
// need decoding.
std::u16string Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// Packs three bytes into 24 bits and writes them as four digits of 6 bits. Bytes missing from the
// last group count as zero bits, and '=' takes the place of digits that would hold nothing of the
// input.
std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // Without the cast, a byte such as 0x89 would be sign-extended where char is signed
            // and overwrite the bytes before it. The shift happens for a missing byte too, so that
            // those present end up at the top of the 24 bits.
            value =
                value << 8 | (i + j < bytes.size() ? static_cast<unsigned char>(bytes[i + j]) : 0);
        }
        // With n bytes left, n + 1 digits carry data. The single byte 0x41 makes the value
        // 0x410000 and the digits Q and Q; j = 2 and j = 3 are beyond 1, which gives "QQ==".
        for (std::size_t j = 0; j < 4; ++j) {
            out += j <= (bytes.size() - i) ? kDigits[(value >> (18 - 6 * j)) & 63] : '=';
        }
    }
    return out;
}

// PNG stores numbers most significant byte first. The braces list four characters, so zero bytes
// stay in the string: 13 becomes 00 00 00 0D.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The start of a PNG: its signature and its header chunk, which is all the
// model reads.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The last literal needs its length of 5, or it would end at its first zero byte. 13 is the
    // size of the chunk's data: 4 bytes of width, 4 of height and these 5. The width starts at
    // byte 16 and the height at byte 20. The checksum at the end is plain zero, not computed.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) +
           BigEndian(height) + std::string("\x08\x06\0\0\0", 5) + BigEndian(0);
}

// An icon file whose directory says 16x16, holding `inner`.
std::string IconAround(const std::string& inner) {
    // Icon files store numbers least significant byte first, the opposite of PNG: 22 becomes 16 00
    // in hexadecimal.
    const auto le16 = [](unsigned v) { return std::string{char(v & 255), char(v >> 8)}; };
    const auto le32 = [&](std::uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); };
    // A header of 6 bytes and one directory entry of 16 put the image at offset 22, which the
    // entry states. The entry says 16 by 16 whatever the inner picture's own header says, so the
    // two can be made to disagree. The s suffix keeps the zero bytes of the literal.
    return le16(0) + le16(1) + le16(1) + "\x10\x10\0\0"s + le16(1) + le16(32) +
           le32(static_cast<std::uint32_t>(inner.size())) + le32(22) + inner;
}

// The values go between double quotes unescaped, so neither may hold a double quote. A case below
// cuts off the first five characters, the tag's opening and a space, to put attributes of its own
// in front; it depends on this beginning.
std::u16string Img(const std::string& url, std::u16string_view alt = u"alt") {
    return u"<img src=\"" + Ascii(url) + u"\" alt=\"" + std::u16string(alt) + u"\">";
}

std::string PngUrl(std::uint32_t width, std::uint32_t height) {
    return "data:image/png;base64," + Base64(PngHeader(width, height));
}

// Shows how text is split into runs: a new run begins where the marks or the link change, and text
// that differs in neither stays in one run.
TEST(HelpModelTest, KeepsMarksLinksToAnchorsAndAnchors) {
    const auto read = ReadHelpModel(
        u"<h2 id=\"h\">Keys</h2><p>a <b>bold</b> <i>it</i> <code>F1</code> x<sup>2</sup> "
        u"<a href=\"#h\">back</a> <a href=\"other.html\">out</a> <a href=\"#\">none</a></p>");
    // ASSERT here and on the number of blocks, since the code below indexes both blocks.
    ASSERT_EQ(read.fault, HelpModelFault::kNone);
    ASSERT_EQ(read.model.blocks.size(), 2u);
    const auto& heading = read.model.blocks[0];
    EXPECT_EQ(heading.kind, HelpBlockKind::kHeading);
    EXPECT_EQ(heading.level, 2);
    // The heading's id becomes a run of its own, an anchor ahead of the text, so a heading of one
    // word has two runs.
    ASSERT_EQ(heading.runs.size(), 2u);
    EXPECT_EQ(heading.runs[0].kind, HelpRunKind::kAnchor);
    EXPECT_EQ(heading.runs[0].text, u"h");
    struct Expected {
        std::u16string_view text;
        unsigned marks;
        std::u16string_view link;
    };
    // The last run is one although it spans two a elements: a link to another file and a bare '#'
    // lead to no anchor, so their words are left without a link and join the spaces around them.
    const Expected expected[] = {
        {u"a ", 0, u""},        {u"bold", platform::kHelpBold, u""},
        {u" ", 0, u""},         {u"it", platform::kHelpItalic, u""},
        {u" ", 0, u""},         {u"F1", platform::kHelpCode, u""},
        {u" x", 0, u""},        {u"2", platform::kHelpSuperscript, u""},
        {u" ", 0, u""},         {u"back", 0, u"h"},
        {u" out none", 0, u""},
    };
    const auto& runs = read.model.blocks[1].runs;
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].marks, expected[i].marks) << i;
        // A run holds an index into the model's links, not the target. kNoHelpLink means no link
        // and must not be used as an index; at() throws on one that is out of range.
        EXPECT_EQ(runs[i].link == platform::kNoHelpLink ? u"" : read.model.links.at(runs[i].link),
                  expected[i].link)
            << i;
    }
}

// However many runs a link holds, its target is held and written once.
TEST(HelpModelTest, ALinkHoldsItsTargetOnceForAllItsRuns) {
    // Long enough for copies to show in the sizes below: 2,000 runs with 4,096 characters each
    // would make over 8 million.
    const std::u16string target(4096, u't');
    // The marks change at each letter, so 1,000 repetitions make 2,000 runs. The anchor at the end
    // has the target's name, which may therefore stand in the HTML outside the href too.
    const auto read =
        ReadHelpModel(u"<p><a href=\"#" + target + u"\">" + Repeat(u"<b>x</b>y", 1000) +
                      u"</a><a name=\"" + target + u"\"></a>");
    ASSERT_EQ(read.fault, HelpModelFault::kNone);
    ASSERT_EQ(read.model.links.size(), 1u);
    EXPECT_EQ(read.model.links[0], target);
    const std::string html = platform::HelpHtml(read.model);
    const std::string ascii(target.begin(), target.end());
    // The first and the last match are at one place, so there is no second href to the target.
    EXPECT_EQ(html.find("href=\"#" + ascii), html.rfind("href=\"#" + ascii));
    // The limit is 3 * 4,096 + 20,000 = 32,288 characters: room for the target as link and as
    // anchor, and for the tags around 2,000 runs, but far below one target per run.
    EXPECT_LT(html.size(), 3 * target.size() + 20 * 1000);
    platform::HelpRtfLook look;
    const platform::HelpRtf rtf = platform::WriteHelpRtf(read.model, look);
    ASSERT_EQ(rtf.links.size(), 1u);
    // The link opens the text. Its 2,000 letters are one unbroken word although the marks
    // alternate, so with a break after every 80 the end is 2,000 + 1,999 / 80 = 2,024. Taking off
    // 1 leaves out a break that would fall after the last letter.
    EXPECT_EQ(rtf.links[0].start, 0u);
    // The text and a line break where each long word may break.
    EXPECT_EQ(rtf.links[0].end, 2000u + (2000u - 1) / platform::kMaxHelpUnbrokenRun);
    EXPECT_EQ(rtf.links[0].target, target);
}

// The title and a shown picture's alternative text meet the rules of the
// text: no control or reordering character, white space collapsed, a long
// word given places to break; a title is cut where a title bar ends.
TEST(HelpModelTest, TitleAndAlternativeTextsAreText) {
    struct Case {
        const char* what;
        std::u16string html;
        std::u16string title;
        std::u16string alt;
    };
    // The count of 15 is needed because the second character is NUL, where the literal would
    // otherwise end. The controls and direction characters go, and space, line feed, space become
    // one space, which leaves "abcd e".
    const std::u16string hidden(u"a\0b\x01\x7f\x9f\u202ec\u2066d\u2069 \n e", 15);
    // In the title of 159 letters and a surrogate pair, the limit has room for half the pair at
    // most, and half a pair is no character, so the title ends at 159. A reference to NUL becomes
    // U+FFFD, while one to a reordering character leaves nothing.
    const Case cases[] = {
        {"hidden characters", u"<title>" + hidden + u"</title>" + Img(PngUrl(1, 1), hidden),
         u"abcd e", u"abcd e"},
        {"references in the title", u"<title>&lt;&#0;&#x202E;&amp;</title>", u"<\ufffd&", u""},
        {"a long title", u"<title>" + std::u16string(500, u'x'),
         std::u16string(platform::kMaxHelpTitleCharacters, u'x'), u""},
        {"a long title cut before a pair", u"<title>" + std::u16string(159, u'x') + u"\U0001F600",
         std::u16string(159, u'x'), u""},
        {"a long word", Img(PngUrl(1, 1), std::u16string(100, u'w')), u"",
         std::u16string(80, u'w') + u"\u200b" + std::u16string(20, u'w')},
    };
    for (const Case& c : cases) {
        const auto read = ReadHelpModel(c.html);
        ASSERT_EQ(read.fault, HelpModelFault::kNone) << c.what;
        EXPECT_EQ(read.model.title, c.title) << c.what;
        std::u16string alt;
        // Gathers the text of shown pictures alone. Had a picture been refused, its alternative
        // text would be in a text run, alt would stay empty and the comparison would fail.
        for (const HelpBlock& block : read.model.blocks) {
            for (const HelpRun& run : block.runs) {
                if (run.kind == HelpRunKind::kPicture) alt += run.text;
            }
        }
        EXPECT_EQ(alt, c.alt) << c.what;
    }
}

// A picture is a PNG within the side limit by its own header, whatever the
// URL says; anything else shows as its alternative text.
TEST(HelpModelTest, PicturesAreOnlyPngDataWithinTheLimit) {
    struct Case {
        const char* what;
        std::string url;
        bool shown;
    };
    const std::string side = std::to_string(platform::kMaxHelpPictureSide);
    // The decoded bytes decide, from their very beginning: the wrong type in the gif URL does no
    // harm, but an icon is refused even around a small PNG, because its directory comes first. The
    // case cut short keeps 20 bytes, up to the end of the width, so the height is missing.
    const Case cases[] = {
        {"a PNG", PngUrl(16, 8), true},
        {"as large as allowed", PngUrl(platform::kMaxHelpPictureSide, 1), true},
        {"a type that says otherwise", "data:image/gif;base64," + Base64(PngHeader(4, 4)), true},
        {"percent-encoded",
         "data:image/png,%89PNG%0D%0A%1A%0A%00%00%00%0DIHDR%00%00%00%04%00%00%00%04%08%06%00%00%00",
         true},
        {"too wide", PngUrl(platform::kMaxHelpPictureSide + 1, 1), false},
        {"too high", PngUrl(1, platform::kMaxHelpPictureSide + 1), false},
        {"no pixels", PngUrl(0, 5), false},
        {"an icon that says 16x16 around a large PNG",
         "data:image/x-icon;base64," + Base64(IconAround(PngHeader(3000, 3000))), false},
        {"an icon around a small PNG",
         "data:image/x-icon;base64," + Base64(IconAround(PngHeader(16, 16))), false},
        {"a header chunk that is not first",
         "data:image/png;base64," + Base64(std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) +
                                           "tEXt" + BigEndian(4) + BigEndian(4)),
         false},
        {"cut short", "data:image/png;base64," + Base64(PngHeader(4, 4).substr(0, 20)), false},
        {"not base64", "data:image/png;base64,!!!!", false},
        {"a file", "picture.png", false},
        {"a file URL", "file:///tmp/picture.png", false},
        {"a web URL", "https://example.org/picture.png", false},
    };
    for (const Case& c : cases) {
        const auto read = ReadHelpModel(u"<p>" + Img(c.url, u"[alt]") + u"</p>");
        ASSERT_EQ(read.fault, HelpModelFault::kNone) << c.what;
        ASSERT_EQ(read.model.blocks.size(), 1u) << c.what;
        const HelpRun& run = read.model.blocks[0].runs.at(0);
        EXPECT_EQ(run.kind == HelpRunKind::kPicture, c.shown) << c.what;
        EXPECT_EQ(run.text, u"[alt]") << c.what;
        // A refused picture keeps its text but must leave no entry in the list of pictures.
        EXPECT_EQ(read.model.pictures.size(), c.shown ? 1u : 0u) << c.what;
    }
    // A picture outside any paragraph and without alternative text. Its unequal sides would reveal
    // a width and height read in the wrong order, and the bytes kept have to be the decoded ones,
    // not the base64.
    const auto read = ReadHelpModel(Ascii("<img src=\"" + PngUrl(16, 8) + "\">"));
    ASSERT_EQ(read.model.pictures.size(), 1u);
    EXPECT_EQ(read.model.pictures[0].width, 16u);
    EXPECT_EQ(read.model.pictures[0].height, 8u);
    EXPECT_TRUE(read.model.pictures[0].png.starts_with("\x89PNG"));
}

// The files that hung or stalled the help window, and others like them:
// each is read into a model within the budget, or refused for the item it
// exceeds; none takes long (each reading is linear in the file).
TEST(HelpModelTest, HostileFilesMeetTheBudget) {
    struct Case {
        const char* what;
        std::u16string html;
        // The item that should stop the reading, or kNone for a file that is large or odd but
        // within the budget.
        HelpModelFault fault;
    };
    const std::u16string onePixel = Img(PngUrl(1, 1));
    // Several cases stand on both sides of a limit, so that a changed limit fails one of them: 8
    // marks on a letter pass and 9 do not, even if of two kinds (5 + 4); 500 rows of two cells
    // pass, one more cell does not. Two pictures of 2048 by 2048 make 8,388,608 pixels. The 100
    // cells of colspan 100,000 count as 100, not as 10 million.
    const Case cases[] = {
        {"a line height of 100,000 px",
         u"<p style=\"line-height:100000px\">" + Repeat(u"l<br>", 90), HelpModelFault::kNone},
        {"font sizes 1 to 5,000 px", Repeat(u"<span style=\"font-size:5000px\">x</span>", 5000),
         HelpModelFault::kNone},
        {"floating pictures", Repeat(u"<img align=left src=x.png width=50>text ", 1000),
         HelpModelFault::kNone},
        {"1,000 pictures of a pixel asked to be huge",
         Repeat(u"<img width=100000 height=100000 " + onePixel.substr(5), 1000),
         HelpModelFault::kTooManyPictures},
        {"as many pictures as allowed", Repeat(onePixel, platform::kMaxHelpPictures),
         HelpModelFault::kNone},
        {"pictures of too many pixels", Repeat(Img(PngUrl(2048, 2048)), 2),
         HelpModelFault::kTooManyPicturePixels},
        {"a 524,000-letter word", u"<p>" + std::u16string(524000, u'x'),
         HelpModelFault::kTooMuchText},
        {"a word as long as allowed", u"<p>" + std::u16string(platform::kMaxHelpCharacters, u'x'),
         HelpModelFault::kNone},
        {"100 rows of a cell of colspan 100,000",
         u"<table>" + Repeat(u"<tr><td colspan=100000>x</td></tr>", 100), HelpModelFault::kNone},
        {"a row of 1,000 cells", u"<table><tr>" + Repeat(u"<td>" + Repeat(u"w", 50), 1000),
         HelpModelFault::kTooManyTableCells},
        {"a row of 33 cells", u"<table><tr>" + Repeat(u"<td>w", 33),
         HelpModelFault::kTooManyTableCells},
        {"1,001 cells in rows", u"<table>" + Repeat(u"<tr><td>a<td>b", 500) + u"<tr><td>c",
         HelpModelFault::kTooManyTableCells},
        {"1,000 cells in rows", u"<table>" + Repeat(u"<tr><td>a<td>b", 500), HelpModelFault::kNone},
        {"a letter and 262,000 combining accents", u"a" + Repeat(u"\u0301", 262000),
         HelpModelFault::kTooManyCombiningMarks},
        {"a letter and 8 combining accents, many times", Repeat(u"a" + Repeat(u"\u0301", 8), 5000),
         HelpModelFault::kNone},
        {"a letter and 9 combining marks", u"a" + Repeat(u"\u0301", 5) + Repeat(u"\u20d0", 4),
         HelpModelFault::kTooManyCombiningMarks},
        {"1,001 anchors", Repeat(u"<a name=x></a>", 1001), HelpModelFault::kTooManyAnchors},
        {"1,000 ids", Repeat(u"<p id=x>", 1000), HelpModelFault::kNone},
        // Preformatted text reads as a paragraph, its white space collapsed.
        {"261,000 preformatted lines of tabs",
         u"<pre>" + std::u16string(300, u'y') + u"\t" + Repeat(u"\t\n", 261000),
         HelpModelFault::kNone},
        {"a preformatted line of 60,000 letters", u"<pre>" + std::u16string(60000, u'y'),
         HelpModelFault::kNone},
        {"a preformatted line of 600,000 letters", u"<pre>" + std::u16string(600000, u'y'),
         HelpModelFault::kTooMuchText},
        // Nesting costs the model nothing: a table in a cell flows as its
        // text, lists stop indenting, marks are counts.
        {"65 nested b", Repeat(u"<b>", 65) + u"x", HelpModelFault::kNone},
        {"5 nested tables", Repeat(u"<table><tr><td>", 5) + u"x", HelpModelFault::kNone},
        {"3,000 nested tables", Repeat(u"<table><tr><td>", 3000), HelpModelFault::kNone},
        // Each piece of content costs memory in every renderer, however short.
        {"131,000 line breaks", Repeat(u"<br>", 131000), HelpModelFault::kTooManyRuns},
        {"as many line breaks as allowed", Repeat(u"<br>", platform::kMaxHelpRuns - 1),
         HelpModelFault::kNone},
        {"32,758 tiny runs in a link",
         u"<a href=\"#" + std::u16string(4096, u't') + u"\">" + Repeat(u"<b>x</b>y", 32758),
         HelpModelFault::kTooManyRuns},
        {"8,000 tiny runs in a link of a 16 KiB target",
         u"<a href=\"#" + std::u16string(16 * 1024, u't') + u"\">" + Repeat(u"<b>x</b>y", 4000),
         HelpModelFault::kNone},
        {"a long target written again in each paragraph",
         u"<a href=\"#" + std::u16string(4096, u't') + u"\">" + Repeat(u"<p>x", 100),
         HelpModelFault::kTooMuchText},
        {"a long target written again after each anchor",
         u"<a href=\"#" + std::u16string(4096, u't') + u"\">" + Repeat(u"x<b id=a></b>", 100),
         HelpModelFault::kTooMuchText},
        {"1,000 long anchors", Repeat(u"<a name=\"" + std::u16string(100, u'n') + u"\"></a>", 1000),
         HelpModelFault::kTooMuchText},
        {"16,384 paragraphs", Repeat(u"<p>x", platform::kMaxHelpRuns),
         HelpModelFault::kTooManyRuns},
        // Marks by their Unicode category, wherever they are.
        {"a letter and 9 Devanagari stress signs", u"a" + Repeat(u"\u0951", 9),
         HelpModelFault::kTooManyCombiningMarks},
        {"a letter and 9 musical marks beyond 16 bits", u"a" + Repeat(u"\U0001D167", 9),
         HelpModelFault::kTooManyCombiningMarks},
        {"a letter and 8 enclosing marks", u"a" + Repeat(u"\u20dd", 8), HelpModelFault::kNone},
        // The title and a picture's alternative text are text too.
        {"a title of a letter and 64,000 accents", u"<title>a" + Repeat(u"\u0301", 64000),
         HelpModelFault::kTooManyCombiningMarks},
        {"a title of 524,000 letters", u"<title>" + std::u16string(524000, u'x'),
         HelpModelFault::kNone},
        {"64 pictures with an alternative text of 8,000 letters",
         Repeat(Img(PngUrl(1, 1), std::u16string(8000, u'a')), 64), HelpModelFault::kTooMuchText},
        {"a picture's alternative text of a letter and 9 accents",
         Img(PngUrl(1, 1), u"a" + Repeat(u"\u0301", 9)), HelpModelFault::kTooManyCombiningMarks},
    };
    // A link's target counts as often as it has to be written. The 8,000 runs in one paragraph
    // share a single target of 16,384 characters and pass; 100 paragraphs, or 100 anchors inside
    // the link, start it anew each time, and 100 * 4,096 is 409,600.
    for (const Case& c : cases) {
        const auto read = ReadHelpModel(c.html);
        EXPECT_EQ(read.fault, c.fault) << c.what;
    }
}

// The first row asks for 100,003 columns, but the second has three cells, and three is the width
// expected.
TEST(HelpModelTest, TableSpansAreCappedToTheColumnsThereAre) {
    const auto read = ReadHelpModel(
        u"<table><tr><td colspan=100000>a<td colspan=3>b</tr>"
        u"<tr><td>1<td>2<td>3</tr><tr><td colspan=2>c</td></tr></table>");
    ASSERT_EQ(read.model.blocks.size(), 1u);
    const auto& table = read.model.blocks[0];
    EXPECT_EQ(table.columns, 3u);
    std::vector<std::vector<std::size_t>> spans;
    for (const auto& row : table.rows) {
        spans.emplace_back();
        for (const auto& cell : row.cells) spans.back().push_back(cell.span);
    }
    // In the first row, a gets 2 of the 3 columns, because one must be left for b, and b's 3 is
    // then cut to 1. The last row's 2 fits and stays, although the row covers two columns of
    // three.
    EXPECT_EQ(spans, (std::vector<std::vector<std::size_t>>{{2, 1}, {1, 1, 1}, {2}}));
}

// A long word gets a place to break after every kMaxHelpUnbrokenRun
// characters, never between a letter and its marks.
TEST(HelpModelTest, LongWordsGetPlacesToBreak) {
    const auto read = ReadHelpModel(u"<p>" + std::u16string(200, u'x') + u" " +
                                    Repeat(u"a\u0301", 100) + u"</p>");
    ASSERT_EQ(read.model.blocks.size(), 1u);
    const std::u16string& text = read.model.blocks[0].runs.at(0).text;
    // A piece is 80 letters and a zero width space, 81 in all, so the second starts at 81. The 40
    // letters left need no break.
    EXPECT_EQ(text.substr(0, 81), std::u16string(80, u'x') + u"\u200b");
    EXPECT_EQ(text.substr(81, 81), std::u16string(80, u'x') + u"\u200b");
    const std::size_t accents = text.find(u' ') + 1;
    // An accented letter takes two units but counts as one character, so the break comes after 160
    // units, not 80, and a whole letter with its accent follows it.
    EXPECT_EQ(text.substr(accents + 160, 3), u"\u200ba\u0301");
}

// Whatever the file holds, the HTML has no markup of its own: each text and
// name escaped, everything beyond ASCII a character reference.
TEST(HelpModelTest, HtmlEscapesEveryText) {
    const auto read = ReadHelpModel(
        u"<title>A&amp;B &lt;i&gt;</title><h1><a name='\"x\"'></a>&lt;b&gt; &#215;</h1>"
        u"<p><a href=\"#&quot;><script>\">go</a> \U0001F600 \xd800</p><ul><li>a<ol><li>b</ol></ul>"
        u"<table><tr><th colspan=2>h<tr><td>1<td>2</table><pre>a  b\nc</pre>"
        u"<p><a href=#x>a<b>b</b><i>c</i><b id=n></b>d<br>e</a></p>");
    ASSERT_EQ(read.fault, HelpModelFault::kNone);
    // One a element surrounds neighbouring runs that share a link, whatever their marks; it is
    // closed before the anchor n and opened again after it. The surrogate pair becomes one
    // reference, 128512, and the lone surrogate becomes U+FFFD, 65533. The colspan of 2 stays,
    // since the next row has two cells.
    EXPECT_EQ(platform::HelpHtml(read.model),
              "<html><head><title>A&amp;B &lt;i&gt;</title></head><body>\n"
              "<h1><a name=\"&quot;x&quot;\"></a>&lt;b&gt; &#215;</h1>\n"
              "<p><a href=\"#&quot;&gt;&lt;script&gt;\">go</a> &#128512; &#65533;</p>\n"
              "<ul>\n<li>a</li>\n<ol>\n<li>b</li>\n</ol>\n</ul>\n"
              "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
              "<tr><th colspan=\"2\">h</th></tr>\n<tr><td>1</td><td>2</td></tr>\n</table>\n"
              "<p>a b c</p>\n"
              "<p><a href=\"#x\">a<b>b</b><i>c</i></a><a name=\"n\"></a><a href=\"#x\">d<br />e</a>"
              "</p>\n"
              "</body></html>\n");
}

}  // namespace
}  // namespace ampliq::testing
