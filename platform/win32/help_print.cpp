#include "platform/win32/help_print.h"

// After windows.h, which they need.
#include <commdlg.h>
#include <richedit.h>

namespace ampliq::platform {
namespace {

constexpr int kMargin = 1440 * 3 / 4;  // twips

// The printable area in twips, less a margin where the printer leaves none.
::RECT PageOf(::HDC dc) {
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) return {0, 0, 0, 0};
    const int width = ::GetDeviceCaps(dc, HORZRES) * 1440 / dpiX;
    const int height = ::GetDeviceCaps(dc, VERTRES) * 1440 / dpiY;
    const int left = ::GetDeviceCaps(dc, PHYSICALOFFSETX) * 1440 / dpiX;
    const int top = ::GetDeviceCaps(dc, PHYSICALOFFSETY) * 1440 / dpiY;
    // Coordinates start at the printable area's corner, so only the rest of the margin is added:
    // an offset of 150 dots at 600 dpi is 360 twips, which leaves 720 of the 1080.
    const int marginX = left < kMargin ? kMargin - left : 0;
    const int marginY = top < kMargin ? kMargin - top : 0;
    return {marginX, marginY, width - marginX, height - marginY};
}

}  // namespace

int DrawHelpPages(HWND text, ::HDC dc, std::size_t start, std::size_t end, ::RECT page,
                  bool printing) {
    FORMATRANGE range{};
    range.hdc = dc;
    range.hdcTarget = dc;
    range.rcPage = page;
    range.chrg = {static_cast<::LONG>(start), static_cast<::LONG>(end)};
    int pages = 0;
    while (range.chrg.cpMin < range.chrg.cpMax) {
        // Measured first: a page that would take nothing (one too small for
        // a line, or a control that cannot lay pages out) is not printed.
        range.rc = page;
        const LRESULT next =
            ::SendMessageW(text, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        // The answer is the index of the first character that did not fit, where the next page
        // begins. Without progress the loop would never end.
        if (next <= range.chrg.cpMin) break;
        // Measuring changes the rectangle to the part it used, so the full page is set again
        // before drawing.
        range.rc = page;
        if (printing && ::StartPage(dc) <= 0) break;
        ::SendMessageW(text, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        if (printing && ::EndPage(dc) <= 0) break;
        ++pages;
        range.chrg.cpMin = static_cast<::LONG>(next);
    }
    ::SendMessageW(text, EM_FORMATRANGE, FALSE, 0);
    return pages;
}

void PrintHelpText(HWND owner, HWND text, std::size_t start, std::size_t end,
                   const wchar_t* title) {
    // The print dialog's library is loaded only now: with the program it
    // would make up most of the start-up's memory under Wine.
    using PrintDialog = BOOL(WINAPI*)(PRINTDLGW*);
    static const auto printDialog =
        LibraryEntry<PrintDialog>(::LoadLibraryW(L"comdlg32.dll"), "PrintDlgW");
    if (printDialog == nullptr) {
        ::MessageBoxW(owner, L"The help cannot be printed on this system.", title,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    const BOOL chosen = printDialog(&dialog);
    if (dialog.hDevMode) ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) ::GlobalFree(dialog.hDevNames);
    if (!chosen || dialog.hDC == nullptr) return;
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title;
    if (::StartDocW(dialog.hDC, &document) > 0) {
        if (DrawHelpPages(text, dialog.hDC, start, end, PageOf(dialog.hDC), true) > 0) {
            ::EndDoc(dialog.hDC);
        } else {
            ::AbortDoc(dialog.hDC);
            ::MessageBoxW(owner, L"The help cannot be printed on this system.", title,
                          MB_OK | MB_ICONEXCLAMATION);
        }
    }
    ::DeleteDC(dialog.hDC);
}

}  // namespace ampliq::platform
