// The help engine's check of a help file before it is shown: size and the
// nesting that the text layout cannot afford, read the way Qt's rich-text
// parser reads tags, so that no spelling of a tag slips past it.
#include "platform/help/file_check.h"

#include <gtest/gtest.h>

#include <string>

namespace ampliq::testing {
namespace {

using platform::CheckHelpFile;
using platform::HelpFileFault;

std::u16string Repeat(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Leaves html and body open around the body text, which adds two levels to the depth of each case
// built with it. The head and title are closed before that and do not count.
std::u16string Page(std::u16string_view body) {
    return u"<!DOCTYPE html><html><head><title>T</title></head><body>" + std::u16string(body) +
           u"</body></html>";
}

TEST(HelpFileCheckTest, LimitsOnSizeAndNesting) {
    using enum HelpFileFault;
    // The text is already decoded, so the size limit is compared with a count of UTF-16 units
    // here.
    struct Case {
        const char* what;
        std::u16string text;
        HelpFileFault fault;
    };
    // With html and body, 62 open divs make 64 levels, which pass, and 63 make 65, which do not.
    // Tables have a lower limit of their own: four nested pass, five fail. A stray cell counts as
    // one table, so four more inside it are too many. The first limit broken decides the fault:
    // the fifth table of 3,000 stands at level 2 + 4 * 3 + 1 = 15, long before the general limit.
    // Likewise 100,000 repeats of an eight-character text are 800,000 units and fail on size,
    // while 10,000 repeats pass that check and fail on depth.
    const Case cases[] = {
        {"a plain page", Page(u"<h1>Help</h1><p>Text<br>more<img src=x></p>"), kNone},
        {"a table in a list in a table",
         Page(u"<table><tr><td><ul><li><table><tr><td>x</td></tr></table></li></ul></td></tr>"
              u"</table>"),
         kNone},
        {"closed elements do not add up", Page(Repeat(u"<div><b>x</b></div>", 10000)), kNone},
        {"unclosed li close their kind", Page(u"<ul>" + Repeat(u"<li>item", 1000) + u"</ul>"),
         kNone},
        {"unclosed p close their kind", Page(Repeat(u"<p>text", 1000)), kNone},
        // As the parser nests them: a list item inside a paragraph.
        {"unclosed li and p", Page(u"<ul>" + Repeat(u"<li><p>item", 40) + u"</ul>"), kTooDeep},
        {"self-closed elements", Page(Repeat(u"<div/><span />", 1000)), kNone},
        {"a comment hides tags", Page(u"<!--" + Repeat(u"<table>", 10) + u"-->"), kNone},
        {"a quoted value hides tags", Page(u"<p title=\"" + Repeat(u"<table>", 10) + u"\">x</p>"),
         kNone},
        {"at the size limit", std::u16string(platform::kMaxHelpFileBytes, u'x'), kNone},
        {"one over the size limit", std::u16string(platform::kMaxHelpFileBytes + 1, u'x'),
         kTooLarge},
        {"3,000 nested tables", Page(Repeat(u"<table><tr><td>", 3000)), kTablesTooDeep},
        {"5 nested tables", Page(Repeat(u"<table><tr><td>", 5)), kTablesTooDeep},
        {"4 nested tables", Page(Repeat(u"<table><tr><td>", 4)), kNone},
        {"tables spelt with spaces and capitals", Page(Repeat(u"< TABLE ><tr\t><TD>", 5)),
         kTablesTooDeep},
        {"tables behind a quoted name", Page(Repeat(u"<\"table\"><tr><td>", 5)), kTablesTooDeep},
        {"tables behind character references", Page(Repeat(u"<t&#97;ble>", 5)), kTablesTooDeep},
        {"the table that the parser adds around a stray cell",
         Page(u"<td>" + Repeat(u"<table><tr><td>", 4)), kTablesTooDeep},
        {"tables after a non-breaking space", Page(Repeat(u"<\u00a0table>", 5)), kTablesTooDeep},
        {"100,000 nested list items", Page(Repeat(u"<ul><li>", 100000)), kTooLarge},
        {"10,000 nested list items", Page(Repeat(u"<ul><li>", 10000)), kTooDeep},
        {"nested unknown elements", Page(Repeat(u"<x>", 100)), kTooDeep},
        {"62 nested divs inside html and body", Page(Repeat(u"<div>", 62)), kNone},
        {"63 nested divs inside html and body", Page(Repeat(u"<div>", 63)), kTooDeep},
        {"a stray end tag closes nothing", Page(u"</div>" + Repeat(u"<div>", 63)), kTooDeep},
        {"1,000 cells", Page(u"<table><tr>" + Repeat(u"<td>x</td>", 1000) + u"</tr></table>"),
         kNone},
        {"1,001 cells", Page(u"<table><tr>" + Repeat(u"<td>x</td>", 1001) + u"</tr></table>"),
         kTooManyCells},
        {"an unclosed tag at the end", u"<table", kNone},
        {"an unclosed comment at the end", u"<!-- <table>", kNone},
    };
    // Each case is checked even after one fails, and its description is printed to tell which.
    for (const Case& c : cases) EXPECT_EQ(CheckHelpFile(c.text), c.fault) << c.what;
}

}  // namespace
}  // namespace ampliq::testing
