// The help model as RTF: the text that a rich edit control shows of it,
// where its anchors, links and topics fall in that text, and that nothing of
// a file's text becomes a control word. The RTF is read back by a reader of
// the few words the writer uses, as a rich edit control counts characters.
#include "platform/help/rtf.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/help/model.h"

namespace ampliq::testing {
namespace {

using platform::HelpRtf;
using platform::HelpRtfLook;
using platform::WriteHelpRtf;

// The control words of the document, and the text that the control shows:
// a paragraph's end as '\r', a line break as '\v', a tab as '\t'.
struct Read {
    std::u16string text;
    std::set<std::string> words;
    bool balanced = true;
};

Read ReadBack(const std::string& rtf) {
    Read read;
    int depth = 0;
    int skipFrom = 0;  // the depth of a font or colour table being skipped
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == skipFrom) skipFrom = 0;
            read.balanced = read.balanced && --depth >= 0;
        } else if (c == '\\' && i + 1 < rtf.size() && !std::isalpha(rtf[i + 1])) {
            if (!skipFrom) read.text += static_cast<char16_t>(rtf[++i]);
        } else if (c == '\\') {
            std::size_t end = i + 1;
            while (end < rtf.size() && std::isalpha(rtf[end])) ++end;
            const std::string word = rtf.substr(i + 1, end - i - 1);
            std::size_t number = end;
            if (number < rtf.size() && rtf[number] == '-') ++number;
            while (number < rtf.size() && std::isdigit(rtf[number])) ++number;
            read.words.insert(word);
            if (word == "fonttbl" || word == "colortbl") skipFrom = depth;
            if (!skipFrom) {
                if (word == "par") read.text += u'\r';
                if (word == "line") read.text += u'\v';
                if (word == "tab") read.text += u'\t';
            }
            if (word == "u") {
                if (!skipFrom)
                    read.text += static_cast<char16_t>(std::stoi(rtf.substr(end, number - end)));
                // Ended by the '?' that readers without Unicode show instead.
                i = number;
                continue;
            }
            if (number < rtf.size() && rtf[number] == ' ') ++number;
            i = number - 1;
        } else if (c != '\n' && c != '\r' && !skipFrom) {
            read.text += static_cast<char16_t>(c);
        }
    }
    read.balanced = read.balanced && depth == 0;
    return read;
}

HelpRtf Write(std::u16string_view html) {
    HelpRtfLook look;
    look.width = [](std::u16string_view text, unsigned) { return static_cast<int>(text.size()); };
    return WriteHelpRtf(platform::ReadHelpModel(html).model, look);
}

TEST(HelpRtf, ShowsTheModelsTextAsTheControlCountsIt) {
    struct Case {
        const char* name;
        std::u16string_view html;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"blocks", u"<h2>Keys</h2><p>F1 &amp; <b>Esc</b></p>", u"Keys\rF1 & Esc"},
        {"line break", u"<p>a<br>b</p>", u"a\vb"},
        {"list", u"<ul><li>a<li>b</ul><ol><li>c</ol>", u"\u2022\ta\r\u2022\tb\r1.\tc"},
        {"table", u"<table><tr><th>K<th>D<tr><td colspan=2>x<tr><td>a<td>b</table>",
         u"K\tD\rx\t\ra\tb"},
        {"line break in a cell", u"<table><tr><td>a<br>b<td>c</table>", u"a b\tc"},
        {"preformatted text as a paragraph", u"<pre>a\tb\nc</pre>", u"a b c"},
        {"superscript", u"<p>10<sup>308</sup></p>", u"10308"},
        {"no space at a block's start", u"<ul>\n<li> <a href=\"#x\">x</a></ul>", u"\u2022\tx"},
        {"markup's own characters", u"<p>{\\rtf1 \\par}</p>", u"{\\rtf1 \\par}"},
        {"beyond ASCII", u"<p>\u00d7\u03a9\U0001F600\uffff</p>", u"\u00d7\u03a9\U0001F600\uffff"},
        {"the control's own characters", u"<p>a\u0085\ufffc\u2029b</p>", u"a\ufffd b"},
    };
    for (const Case& c : cases) {
        const HelpRtf rtf = Write(c.html);
        const Read read = ReadBack(rtf.rtf);
        EXPECT_TRUE(read.balanced) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
        EXPECT_EQ(rtf.length, read.text.size()) << c.name;
    }
}

// However long a stretch of text, a line break comes within a few hundred
// characters (one a space was, or where a long word may break), so that the
// control's wrapping stays quick; the text keeps its length.
TEST(HelpRtf, BreaksLongStretchesOfText) {
    std::u16string words;
    for (int i = 0; i < 2000; ++i) words += u"word ";
    for (const std::u16string& html :
         {u"<p>" + words + u"</p>", u"<p>" + std::u16string(5000, u'x') + u"</p>"}) {
        const Read read = ReadBack(Write(html).rtf);
        std::size_t longest = 0;
        std::size_t run = 0;
        for (char16_t c : read.text) longest = std::max(longest, run = c == u'\v' ? 0 : run + 1);
        EXPECT_LE(longest, 1000u);
        EXPECT_GE(read.text.size(), 5000u);
    }
}

// Nothing of a file's text becomes a control word, however it is built.
TEST(HelpRtf, WritesNoControlWordOfTheFile) {
    const std::set<std::string> ours = {
        "rtf",      "ansi",    "ansicpg",  "deff",  "uc",    "fonttbl", "f",     "fswiss",
        "fcharset", "fmodern", "colortbl", "red",   "green", "blue",    "plain", "fs",
        "pard",     "sb",      "sa",       "li",    "fi",    "tx",      "par",   "line",
        "tab",      "b",       "i",        "super", "sub",   "ul",      "cf",    "u"};
    for (std::u16string_view html :
         {u"<p>{\\rtf1 \\object\\objemb {\\*\\objdata 0102}}</p>",
          u"<p>\\field{\\*\\fldinst HYPERLINK \"calc.exe\"}{\\fldrslt x}</p>",
          u"<pre>\\\\\\pict}}}{{{\\bin9 \\'e9</pre>", u"<table><tr><td>\\cell\\row}</table>",
          u"<h1><a name=\"\\par\"></a>\\v hidden</h1><a href=\"#\\par\">\\ul x</a>"}) {
        const Read read = ReadBack(Write(html).rtf);
        EXPECT_TRUE(read.balanced);
        for (const std::string& word : read.words)
            EXPECT_TRUE(ours.count(word)) << "\\" << word << " from the file's text";
    }
}

TEST(HelpRtf, FindsAnchorsLinksAndTopicsWhereTheTextHasThem) {
    const HelpRtf rtf = Write(
        u"<h1>Help</h1><p><a href=\"#b\">to</a><a href=\"#b\"><b>B</b></a> and "
        u"<a href=\"#c\">C</a></p><h2><a name=\"b\"></a>B</h2><p>b</p>"
        u"<h3><a name=\"c\"></a>C</h3><p>c</p><h2>D</h2>");
    const std::u16string text = ReadBack(rtf.rtf).text;
    ASSERT_EQ(text, u"Help\rtoB and C\rB\rb\rC\rc\rD");
    EXPECT_EQ(platform::HelpRtfAnchorPosition(rtf, u"b"), 15u);
    EXPECT_EQ(platform::HelpRtfAnchorPosition(rtf, u"c"), 19u);
    EXPECT_EQ(platform::HelpRtfAnchorPosition(rtf, u"d"), std::nullopt);
    // Adjacent runs to one place are one link.
    ASSERT_EQ(rtf.links.size(), 2u);
    EXPECT_EQ(text.substr(rtf.links[0].start, rtf.links[0].end - rtf.links[0].start), u"toB");
    EXPECT_EQ(rtf.links[0].target, u"b");
    EXPECT_EQ(text.substr(rtf.links[1].start, rtf.links[1].end - rtf.links[1].start), u"C");
    struct Case {
        std::size_t position;
        const platform::HelpRtfLink* link;
        std::pair<std::size_t, std::size_t> topic;
    };
    const Case cases[] = {
        {0, nullptr, {0, text.size()}},  // the first heading's topic takes all
        {5, &rtf.links[0], {0, text.size()}},
        {7, &rtf.links[0], {0, text.size()}},
        {8, nullptr, {0, text.size()}},
        {13, &rtf.links[1], {0, text.size()}},
        {16, nullptr, {15, 23}},  // B, with its subtopic C, to D
        {20, nullptr, {19, 23}},
        {23, nullptr, {23, text.size()}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::HelpRtfLinkAt(rtf, c.position), c.link) << c.position;
        EXPECT_EQ(platform::HelpRtfTopicRange(rtf, c.position), c.topic) << c.position;
    }
}

// A table's columns start after the widest cell before them, within the
// widest column, and each row's wrapped lines start under its last column.
TEST(HelpRtf, PutsTabStopsAfterEachColumnsWidestCell) {
    HelpRtfLook look;
    look.width = [](std::u16string_view text, unsigned marks) {
        return static_cast<int>(text.size()) * ((marks & platform::kHelpBold) ? 200 : 100);
    };
    look.widestColumn = 3000;
    const std::string rtf =
        WriteHelpRtf(platform::ReadHelpModel(u"<table><tr><th>Key<td>x<td>y<tr><td>F12345<td>" +
                                             std::u16string(100, u'w') + u"<td>z</table>")
                         .model,
                     look)
            .rtf;
    // Key bold is 600, F12345 is 600; the w's are capped at 3000; 360 apart.
    EXPECT_NE(rtf.find("\\tx960\\tx4320\\li4320\\fi-4320 "), std::string::npos) << rtf;
}

}  // namespace
}  // namespace ampliq::testing
