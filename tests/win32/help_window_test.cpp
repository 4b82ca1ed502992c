// The Win32 help window as its reader uses it: formatted text read back from
// the rich edit control, links followed by clicks and keys, Back and
// Forward, Find, the pages that Print lays out, and a hostile file's text
// shown as text. Keys and clicks go in through the system's input queue.
#include "platform/win32/help_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/help/decode.h"
#include "platform/help/model.h"
#include "platform/win32/help_print.h"
#include "platform/win32/help_rich_text.h"
#include "platform/win32/text.h"
#include "win32/win32_fixture.h"
// After <windows.h>, which it needs.
#include <richedit.h>

namespace ampliq {
namespace {

using namespace platform;
using namespace testing;

// Lets the window take the input sent to it, until nothing more comes.
void Settle() {
    for (int idle = 0; idle < 5;) {
        ::MSG message{};
        bool any = false;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
            any = true;
        }
        idle = any ? 0 : idle + 1;
        ::Sleep(30);
    }
}

void Keys(std::vector<WORD> keys) {
    SendKeys(std::move(keys));
    Settle();
}

std::wstring Text() {
    const HWND text = HelpTextHandle();
    const ::LONG length = ::GetWindowTextLengthW(text);
    std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
    TEXTRANGEW range{{0, length}, shown.data()};
    shown.resize(static_cast<std::size_t>(
        ::SendMessageW(text, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    return shown;
}

// The line at the top of the view, as far as its paragraph's end.
std::string TopLine() {
    ::POINTL corner{1, 1};
    const auto top = static_cast<std::size_t>(
        ::SendMessageW(HelpTextHandle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&corner)));
    const std::wstring text = Text();
    return Latin1FromWide(text.substr(top, text.find(L'\r', top) - top));
}

CHARRANGE Selection() {
    CHARRANGE selection{};
    ::SendMessageW(HelpTextHandle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return selection;
}

// The marks that the characters from `start` to `end` all have.
struct Look {
    ::DWORD effects;
    ::LONG height;
    std::string face;
    bool blue;
};

Look LookOf(std::size_t start, std::size_t end) {
    const HWND text = HelpTextHandle();
    const CHARRANGE before = Selection();
    CHARRANGE range{static_cast<::LONG>(start), static_cast<::LONG>(end)};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    ::SendMessageW(text, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&before));
    constexpr ::DWORD kShown =
        CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_SUPERSCRIPT | CFE_SUBSCRIPT | CFE_LINK;
    const bool blue = (format.dwMask & CFM_COLOR) && !(format.dwEffects & CFE_AUTOCOLOR) &&
                      GetBValue(format.crTextColor) > 2 * GetRValue(format.crTextColor) + 64;
    return {format.dwEffects & format.dwMask & kShown, format.yHeight,
            Latin1FromWide(format.szFaceName), blue};
}

std::string HelpFilePath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string name = Utf8FromWide(path);
    return name.substr(0, name.rfind('.')) + ".HLP";
}

HelpModel ModelOf(std::u16string_view html) {
    return ReadHelpModel(html).model;
}

HelpModel HelpFileModel() {
    std::ifstream file(HelpFilePath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    return ModelOf(DecodeHelpFile(bytes));
}

// Contents linking to two topics, each far enough from the next that going
// to it scrolls, each with the word "needle" once.
std::u16string Topics() {
    std::u16string filler;
    for (int i = 0; i < 40; ++i) filler += u"<p>Some words to read between the topics.</p>";
    return u"<title>Test Help</title><h1>Contents</h1><ul><li><a href=\"#one\">Topic one</a></li>"
           u"<li><a href=\"#two\">Topic two</a></li></ul><p>A needle at the top.</p>" +
           filler + u"<h2><a name=\"one\"></a>Topic one</h2><p>The first needle.</p>" + filler +
           u"<h2><a name=\"two\"></a>Topic two</h2><p>The last needle.</p>" + filler;
}

class HelpWindowTest : public ::testing::Test {
  protected:
    void Open(const HelpModel& model, std::u16string_view topic = {}) {
        ASSERT_TRUE(ShowHelpWindow(L"Test Help", model, topic, nullptr));
        Settle();
        ASSERT_NE(HelpTextHandle(), nullptr);
    }
    void TearDown() override { CloseHelpWindow(); }
};

TEST_F(HelpWindowTest, ShowsTheHelpFilesMarksAsFormattedText) {
    Open(HelpFileModel());
    const std::wstring text = Text();
    const Look body = LookOf(text.find(L"When the program starts"), text.find(L"When") + 4);
    struct Case {
        const wchar_t* context;  // where the text is
        std::size_t skip;        // its characters before the text
        std::size_t length;
        ::DWORD effects;
        const char* face;  // nullptr: the body's
        bool larger;
    };
    const Case cases[] = {
        {L"Ampliq Help", 0, 11, CFE_BOLD, nullptr, true},
        {L"Warning: M means milli here, not mega.", 0, 38, CFE_BOLD, nullptr, false},
        {L"beyond about 10308", 13, 2, 0, nullptr, false},
        {L"beyond about 10308", 15, 3, CFE_SUPERSCRIPT, nullptr, false},
        {L"The calculator window", 0, 21, CFE_UNDERLINE, nullptr, false},
        {L"4.7k", 0, 4, 0, "Courier New", false},
        {L"When the program starts", 0, 23, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string name = Latin1FromWide(c.context);
        const std::size_t at = text.find(c.context);
        ASSERT_NE(at, text.npos) << name;
        const Look look = LookOf(at + c.skip, at + c.skip + c.length);
        EXPECT_EQ(look.effects, c.effects) << name;
        EXPECT_EQ(look.blue, c.effects == CFE_UNDERLINE)
            << name << ": links, and only links, are blue";
        EXPECT_EQ(look.face, c.face ? c.face : body.face) << name;
        if (c.larger) {
            EXPECT_GT(look.height, body.height) << name;
        } else if (!(c.effects & CFE_SUPERSCRIPT)) {
            EXPECT_EQ(look.height, body.height) << name;
        } else {
            // The control draws a superscript at two thirds of its height:
            // from the body's, the exponents were a few pixels at 96 DPI.
            EXPECT_GE(look.height * 2 / 3, body.height * 4 / 5) << name << ": legible";
            EXPECT_LT(look.height * 2 / 3, body.height) << name << ": smaller than the text";
        }
    }
    EXPECT_EQ(text.find(L"10^308"), text.npos);
}

// A click on a contents line and Enter on a link go to their topics; Back
// and Forward return to the very places left, and Contents to the top.
TEST_F(HelpWindowTest, LinksBackForwardAndContentsGoWhereTheReaderExpects) {
    Open(ModelOf(Topics()));
    const HWND text = HelpTextHandle();
    std::vector<std::string> tops{TopLine()};
    ::POINTL at{};
    ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                   static_cast<LPARAM>(Text().find(L"Topic two") + 2));
    ::POINT screen{at.x + 2, at.y + 4};
    ::ClientToScreen(text, &screen);
    LeftClickAt(screen);
    Settle();
    tops.push_back(TopLine());
    for (std::vector<WORD> keys : {std::vector<WORD>{VK_MENU, VK_LEFT},
                                   {VK_MENU, VK_RIGHT},
                                   {VK_MENU, VK_HOME},
                                   {VK_MENU, VK_LEFT},
                                   {VK_MENU, VK_HOME}}) {
        Keys(keys);
        tops.push_back(TopLine());
    }
    // Tab goes to the first link, Enter follows it.
    Keys({VK_TAB});
    Keys({VK_RETURN});
    tops.push_back(TopLine());
    EXPECT_EQ(tops, (std::vector<std::string>{"Contents", "Topic two", "Contents", "Topic two",
                                              "Contents", "Topic two", "Contents", "Topic one"}));
    // Alt+Home was a new step: nothing is left to go forward to.
    Keys({VK_MENU, VK_RIGHT});
    EXPECT_EQ(TopLine(), "Topic one");
    // The buttons do what the keys do, and say when there is nowhere to go.
    // (Clicked by message: after a click through the pointer on a button,
    // Wine sends a system timer message every few milliseconds, and Settle
    // would never find the window idle.)
    const HWND back = ::FindWindowExW(HelpWindowHandle(), nullptr, L"Button", L"&Back");
    const HWND forward = ::FindWindowExW(HelpWindowHandle(), nullptr, L"Button", L"F&orward");
    EXPECT_FALSE(::IsWindowEnabled(forward));
    ::SendMessageW(back, BM_CLICK, 0, 0);
    Settle();
    EXPECT_EQ(TopLine(), "Contents");
    EXPECT_TRUE(::IsWindowEnabled(forward));
    ::SendMessageW(forward, BM_CLICK, 0, 0);
    Settle();
    EXPECT_EQ(TopLine(), "Topic one");
    EXPECT_FALSE(::IsWindowEnabled(forward));
    EXPECT_EQ(::GetFocus(), HelpTextHandle()) << "the keys stay with the text";
}

TEST_F(HelpWindowTest, FindGoesFromMatchToMatchRoundTheEndsAndSaysWhenThereIsNone) {
    const std::u16string topics = Topics();
    Open(ModelOf(topics));
    const std::wstring text = Text();
    std::vector<::LONG> needles;
    for (std::size_t at = text.find(L"needle"); at != text.npos; at = text.find(L"needle", at + 1))
        needles.push_back(static_cast<::LONG>(at));
    ASSERT_EQ(needles.size(), 3u);
    auto match = [&] {
        const CHARRANGE selection = Selection();
        for (std::size_t i = 0; i < needles.size(); ++i) {
            if (selection.cpMin == needles[i] && selection.cpMax == needles[i] + 6)
                return static_cast<int>(i);
        }
        return -1;
    };
    Keys({VK_CONTROL, 'F'});
    EXPECT_EQ(::GetFocus(), HelpFindBoxHandle());
    TypeText("needle");
    Settle();
    std::vector<int> matches{match()};
    for (std::vector<WORD> keys :
         {std::vector<WORD>{VK_RETURN}, {VK_F3}, {VK_F3}, {VK_SHIFT, VK_F3}, {VK_SHIFT, VK_F3}}) {
        Keys(keys);
        matches.push_back(match());
    }
    EXPECT_EQ(matches, (std::vector<int>{0, 1, 2, 0, 2, 1}));
    EXPECT_EQ(TextOf(HelpFindStatusHandle()), "");
    TypeText("s");
    Settle();
    EXPECT_EQ(TextOf(HelpFindStatusHandle()), "Not found");
    EXPECT_EQ(Selection().cpMin, Selection().cpMax) << "the last match is left marked";
    Keys({VK_BACK});
    EXPECT_EQ(match(), 1) << "the match is found again where it was";
    // Escape leaves the find bar, then closes the window.
    Keys({VK_ESCAPE});
    EXPECT_FALSE(::IsWindowVisible(HelpFindBoxHandle()));
    EXPECT_EQ(::GetFocus(), HelpTextHandle());
    Keys({VK_ESCAPE});
    EXPECT_EQ(HelpWindowHandle(), nullptr);
}

// Every topic can be brought to the top of the view, the last one too,
// however little text follows it.
TEST_F(HelpWindowTest, ATopicAskedForStandsAtTheTopOfTheView) {
    for (const char16_t* topic : {u"131174", u"keyboard", u"131172"}) {
        Open(HelpFileModel(), topic);
        const auto at = HelpRtfAnchorPosition(HelpRtfFor(HelpTextHandle(), HelpFileModel()), topic);
        ASSERT_TRUE(at.has_value());
        const std::wstring text = Text();
        EXPECT_EQ(TopLine(), Latin1FromWide(text.substr(*at, text.find(L'\r', *at) - *at)));
        CloseHelpWindow();
    }
    Open(HelpFileModel(), u"131172");
    EXPECT_EQ(TopLine(), "About Ampliq");
    // Still there once the window is made taller.
    ::RECT window{};
    ::GetWindowRect(HelpWindowHandle(), &window);
    ::SetWindowPos(HelpWindowHandle(), nullptr, 0, 0, window.right - window.left,
                   window.bottom - window.top + 200, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    Keys({VK_MENU, VK_HOME});
    Open(HelpFileModel(), u"131172");
    EXPECT_EQ(TopLine(), "About Ampliq");
}

std::string FocusName() {
    const HWND focus = ::GetFocus();
    if (focus == HelpTextHandle()) return "text";
    if (focus == HelpFindBoxHandle()) return "find box";
    return TextOf(focus);
}

// Tab goes from link to link, then on through the buttons that can be
// pressed and back into the text; Alt and a button's underlined letter, and
// Enter on a button, press it.
TEST_F(HelpWindowTest, TheButtonsAreInTheKeyboardsReach) {
    Open(ModelOf(Topics()));
    const std::wstring text = Text();
    const auto selected = [&] {
        const CHARRANGE selection = Selection();
        return Latin1FromWide(
            text.substr(static_cast<std::size_t>(selection.cpMin),
                        static_cast<std::size_t>(selection.cpMax - selection.cpMin)));
    };
    struct Step {
        std::vector<WORD> keys;
        const char* focus;
        const char* selection;  // in the text, when it has the focus
    };
    // Back and Forward have nowhere to go yet, so Tab passes them.
    const Step steps[] = {
        {{VK_TAB}, "text", "Topic one"},
        {{VK_TAB}, "text", "Topic two"},
        {{VK_TAB}, "&Contents", nullptr},
        {{VK_TAB}, "&Find", nullptr},
        {{VK_TAB}, "&Print", nullptr},
        {{VK_TAB}, "text", "Topic one"},
        {{VK_SHIFT, VK_TAB}, "&Print", nullptr},
        {{VK_SHIFT, VK_TAB}, "&Find", nullptr},
        {{VK_SHIFT, VK_TAB}, "&Contents", nullptr},
        {{VK_SHIFT, VK_TAB}, "text", "Topic two"},
    };
    for (const Step& step : steps) {
        Keys(step.keys);
        EXPECT_EQ(FocusName(), step.focus) << "after " << step.keys.size() << " keys";
        if (step.selection) {
            EXPECT_EQ(selected(), step.selection);
        }
    }
    // Enter follows the link; Alt+B goes back, Alt+O forward, Alt+C to the top.
    Keys({VK_RETURN});
    EXPECT_EQ(TopLine(), "Topic two");
    for (const auto& [key, top] :
         {std::pair<WORD, const char*>{'B', "Contents"}, {'O', "Topic two"}, {'C', "Contents"}}) {
        Keys({VK_MENU, key});
        EXPECT_EQ(TopLine(), top) << "Alt+" << static_cast<char>(key);
    }
    // Alt+F opens the find bar, whose controls Tab reaches too.
    Keys({VK_MENU, 'F'});
    EXPECT_EQ(::GetFocus(), HelpFindBoxHandle());
    TypeText("needle");
    Keys({VK_TAB});
    EXPECT_EQ(FocusName(), "Pre&vious");
    Keys({VK_TAB});
    EXPECT_EQ(FocusName(), "&Next");
    const CHARRANGE first = Selection();
    Keys({VK_RETURN});
    EXPECT_GT(Selection().cpMin, first.cpMin) << "Enter on Next finds the next match";
    // Escape on a find-bar button leaves the find bar, as in its text box.
    Keys({VK_ESCAPE});
    EXPECT_FALSE(::IsWindowVisible(HelpFindBoxHandle()));
}

// However small the reader makes the window, every button shows whole.
TEST_F(HelpWindowTest, TheWindowKeepsRoomForItsButtons) {
    Open(ModelOf(Topics()));
    Keys({VK_CONTROL, 'F'});
    ::SetWindowPos(HelpWindowHandle(), nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    ::RECT client{};
    ::GetClientRect(HelpWindowHandle(), &client);
    ::RECT text{};
    ::GetWindowRect(HelpTextHandle(), &text);
    EXPECT_GE(text.bottom - text.top, 3 * SystemDpi() / 8) << "a few lines of text";
    int buttons = 0;
    for (HWND child = ::GetWindow(HelpWindowHandle(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child) || child == HelpTextHandle()) continue;
        ::RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, HelpWindowHandle(), reinterpret_cast<::POINT*>(&rect), 2);
        EXPECT_GE(rect.left, 0) << TextOf(child);
        EXPECT_GE(rect.top, 0) << TextOf(child);
        EXPECT_LE(rect.right, client.right) << TextOf(child);
        EXPECT_LE(rect.bottom, client.bottom) << TextOf(child);
        buttons += TextOf(child).find('&') != std::string::npos;
    }
    EXPECT_EQ(buttons, 7) << "the bar's five and the find bar's two";
}

// What a modal window over the help window showed, closed as soon as seen.
struct Seen {
    std::string caption;
    HWND owner = nullptr;  // the help window when it owns the window, at any remove
};
Seen seen;

void CALLBACK CloseWhatComes(HWND, UINT, UINT_PTR timer, ::DWORD) {
    const HWND active = ::GetActiveWindow();
    if (active == nullptr || active == HelpWindowHandle()) return;
    HWND owner = ::GetWindow(active, GW_OWNER);
    while (owner != nullptr && owner != HelpWindowHandle()) owner = ::GetWindow(owner, GW_OWNER);
    seen = {TextOf(active), owner};
    ::KillTimer(nullptr, timer);
    ::PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
}

// Ctrl+P asks for a printer over the help window (or says there is none),
// and cancelled, prints nothing and leaves the window as it was.
TEST_F(HelpWindowTest, PrintAsksForAPrinterOverTheWindow) {
    Open(ModelOf(Topics()), u"one");
    seen = {};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &CloseWhatComes);
    Keys({VK_CONTROL, 'P'});
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(seen.owner, HelpWindowHandle()) << "a window over the help window: " << seen.caption;
    EXPECT_EQ(TopLine(), "Topic one");
}

// Print lays the topic in view out on pages through the control; here the
// pages go to a bitmap, as no printer can be counted on. Where the control
// lays out no pages (Wine's is a stub), nothing is drawn at all, not one
// empty page.
TEST_F(HelpWindowTest, PrintLaysTheTopicInViewOutOnPages) {
    Open(ModelOf(Topics()), u"one");
    const std::wstring text = Text();
    const auto [start, end] = HelpTopicInView();
    EXPECT_EQ(start, text.rfind(L"Topic one\r"));
    EXPECT_EQ(end, text.rfind(L"Topic two\r"));
    const ::HDC screen = ::GetDC(nullptr);
    const ::HDC dc = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 800, 1100);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const HWND control = HelpTextHandle();
    const ::RECT letter{0, 0, 8 * 1440, 10 * 1440};
    const ::RECT small{0, 0, 8 * 1440, 2 * 1440};
    const int topicPages = DrawHelpPages(control, dc, start, end, letter, false);
    const int smallPages = DrawHelpPages(control, dc, start, end, small, false);
    const int allPages = DrawHelpPages(control, dc, 0, text.size(), letter, false);
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    if (topicPages == 0 && UnderWine()) {
        EXPECT_EQ(smallPages + allPages, 0);
        return;
    }
    EXPECT_GE(topicPages, 1);
    EXPECT_GT(smallPages, 2 * topicPages) << "a fifth of the page holds a fifth of the lines";
    EXPECT_GE(allPages, 3 * topicPages) << "the help has three topics of that length";
}

// Whatever the file's text holds, it shows as the text it is: no part of it
// becomes a control word, a link or an object.
TEST_F(HelpWindowTest, AHostileFilesTextShowsAsLiteralText) {
    const std::u16string hostile =
        u"{\\rtf1 \\object\\objemb {\\*\\objdata 0102}} \\field{\\*\\fldinst HYPERLINK "
        u"\"file:///c:/windows/calc.exe\"}{\\fldrslt click} \\par\\pard\\plain \\u1234? }{ "
        u"\u00d7\u03a9\U0001F600 \\'e9\\line";
    std::u16string html = u"<p>";
    for (char16_t c : hostile) html += c == u'<' ? std::u16string(u"&lt;") : std::u16string(1, c);
    html += u"</p><p><a href=\"http://host.invalid/\">outside</a> <a href=\"calc.exe\">run</a></p>";
    Open(ModelOf(html));
    const std::wstring expected = std::wstring(hostile.begin(), hostile.end()) + L"\routside run";
    EXPECT_EQ(Text(), expected);
    std::size_t links = 0;
    for (std::size_t at = 0; at < expected.size(); ++at) {
        const Look look = LookOf(at, at + 1);
        links += look.blue || (look.effects & (CFE_LINK | CFE_UNDERLINE)) != 0;
    }
    EXPECT_EQ(links, 0u) << "links out of the file are text";
}

}  // namespace
}  // namespace ampliq
