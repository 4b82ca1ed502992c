#include "platform/win32/help_rich_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

// After windows.h, which it needs.
#include <richedit.h>

#include "platform/rules/window_place.h"
#include "platform/win32/window_state.h"

namespace ampliq::platform {
namespace {

// A read cursor over RTF that it does not own; `at` counts the bytes already handed over and never
// passes the string's size.
struct Reading {
    const std::string* rtf;
    std::size_t at;
};

::DWORD CALLBACK ReadRtf(::DWORD_PTR cookie, LPBYTE buffer, ::LONG size, ::LONG* read) {
    auto* reading = reinterpret_cast<Reading*>(cookie);
    // Once the text is used up this is 0, which ends the stream. With 10000 bytes and a buffer of
    // 4096 the calls give 4096, 4096, 1808 and then 0.
    const std::size_t count =
        std::min(static_cast<std::size_t>(size), reading->rtf->size() - reading->at);
    std::memcpy(buffer, reading->rtf->data() + reading->at, count);
    reading->at += count;
    *read = static_cast<::LONG>(count);
    return 0;
}

LOGFONTW MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont;
    // The height is negative because that asks for a character height; a positive one would mean
    // the cell height.
    LOGFONTW font{};
    font.lfHeight = -ScaledToSystemDpi(11);
    std::wcscpy(font.lfFaceName, L"Tahoma");
    return font;
}

}  // namespace

HWND CreateHelpText(HWND parent, int id) {
    // Loaded once, for the program's life: the control's class lives in it.
    static const HMODULE library = ::LoadLibraryW(L"msftedit.dll");
    // A failed load is remembered as well, so later calls return null without trying again.
    if (library == nullptr) return nullptr;
    // ES_NOHIDESEL keeps a found match highlighted while the focus is in another control. The size
    // is zero until the parent lays it out.
    const HWND text =
        ::CreateWindowExW(WS_EX_CLIENTEDGE, L"RICHEDIT50W", nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                              ES_AUTOVSCROLL | ES_NOHIDESEL,
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          ModuleInstance(), nullptr);
    if (text == nullptr) return nullptr;
    // The help may hold up to its budget, beyond the control's default.
    ::SendMessageW(text, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    // Only the file's own links lead anywhere, never text that looks like an address.
    ::SendMessageW(text, EM_AUTOURLDETECT, FALSE, 0);
    return text;
}

HelpRtf HelpRtfFor(HWND text, const HelpModel& model) {
    LOGFONTW font = MessageFont();
    const ::HDC dc = ::GetDC(text);
    const int dpi = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSY));
    if (font.lfHeight > 0) {
        // A cell height: the character height is the font's less its leading.
        font.lfHeight = -font.lfHeight * 4 / 5;
    }
    HelpRtfLook look;
    look.face.clear();
    for (const wchar_t* c = font.lfFaceName; *c != 0; ++c) {
        if (*c < 0x7f) look.face += static_cast<char>(*c);
    }
    if (look.face.empty()) look.face = "Tahoma";
    look.halfPoints = std::max(8, static_cast<int>(-font.lfHeight * 144 / dpi));
    // The control draws super- and subscripts at two thirds of their size:
    // from the text's size that is a few pixels at 96 DPI, too few for the
    // exponents and constants that the help's formulas carry. A third
    // larger, they read almost as the text does and still stand apart.
    look.scriptHalfPoints = look.halfPoints * 4 / 3;

    LOGFONTW bold = font;
    bold.lfWeight = FW_BOLD;
    LOGFONTW fixed = font;
    fixed.lfWeight = FW_NORMAL;
    std::wcscpy(fixed.lfFaceName, L"Courier New");
    const HFONT fonts[] = {::CreateFontIndirectW(&font), ::CreateFontIndirectW(&bold),
                           ::CreateFontIndirectW(&fixed)};
    const HGDIOBJ previous = ::SelectObject(dc, fonts[0]);
    look.width = [dc, dpi, &fonts](std::u16string_view part, unsigned marks) {
        ::SelectObject(dc, fonts[(marks & kHelpCode) ? 2 : (marks & kHelpBold) ? 1 : 0]);
        ::SIZE size{};
        ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(part.data()),
                                static_cast<int>(part.size()), &size);
        return static_cast<int>(size.cx) * 1440 / dpi;
    };
    look.widestColumn = kHelpWindowWidth * 2 / 3 * 15;
    HelpRtf rtf = WriteHelpRtf(model, look);
    ::SelectObject(dc, previous);
    for (HFONT each : fonts) ::DeleteObject(each);
    ::ReleaseDC(text, dc);
    return rtf;
}

void ShowHelpRtf(HWND text, const HelpRtf& rtf) {
    ::SendMessageW(text, WM_SETREDRAW, FALSE, 0);
    // The control calls ReadRtf before EM_STREAMIN returns, so the cursor and the stream can live
    // on the stack.
    Reading reading{&rtf.rtf, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<::DWORD_PTR>(&reading);
    stream.pfnCallback = &ReadRtf;
    ::SendMessageW(text, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    CHARRANGE start{0, 0};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    ::SendMessageW(text, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(text, nullptr, TRUE);
}

void LeaveRoomAtEnd(HWND text) {
    ::RECT client{};
    ::GetClientRect(text, &client);
    const ::HDC dc = ::GetDC(text);
    const int dpi = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSY));
    ::ReleaseDC(text, dc);
    PARAFORMAT2 format{};
    format.cbSize = sizeof format;
    format.dwMask = PFM_SPACEAFTER;
    format.dySpaceAfter = static_cast<::LONG>(client.bottom) * 1440 / dpi;
    CHARRANGE selection{};
    ::SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    ::POINT scroll{};
    ::SendMessageW(text, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    ::SendMessageW(text, WM_SETREDRAW, FALSE, 0);
    CHARRANGE end{-1, -1};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    ::SendMessageW(text, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    ::SendMessageW(text, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    ::SendMessageW(text, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(text, nullptr, TRUE);
}

void ScrollToPosition(HWND text, std::size_t position) {
    CHARRANGE caret{static_cast<::LONG>(position), static_cast<::LONG>(position)};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    // By pixels: lines differ in height, and some versions of the control
    // scroll by lines of the default height whatever the lines are.
    const LRESULT line = ::SendMessageW(text, EM_EXLINEFROMCHAR, 0, caret.cpMin);
    const LRESULT start = ::SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    ::POINTL at{};
    ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), start);
    ::POINT scroll{};
    ::SendMessageW(text, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    // EM_POSFROMCHAR answers relative to the view, so adding the current offset gives the place in
    // the whole text: scrolled to 300 with the line at 120, the target is 420. A line above the
    // view has a negative y and scrolls back.
    scroll.x = 0;
    scroll.y += at.y;
    ::SendMessageW(text, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
}

std::optional<std::size_t> PositionAt(HWND text, ::POINT point) {
    ::POINTL at{point.x, point.y};
    const LRESULT found = ::SendMessageW(text, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at));
    if (found < 0) return std::nullopt;
    // The nearest character: the point must be on it, not past the line's end.
    ::POINTL left{};
    ::POINTL right{};
    ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&left), found);
    ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&right), found + 1);
    if (point.x < left.x || point.y < left.y) return std::nullopt;
    // The next character's left edge is this one's right edge only if both are on the same line.
    if (right.y == left.y && point.x > right.x) return std::nullopt;
    return static_cast<std::size_t>(found);
}

// Asks for the character nearest to a point just inside the corner; a negative answer counts as
// the start of the text.
std::size_t TopPosition(HWND text) {
    ::POINTL corner{1, 1};
    const LRESULT at = ::SendMessageW(text, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&corner));
    return static_cast<std::size_t>(std::max<LRESULT>(at, 0));
}

}  // namespace ampliq::platform
