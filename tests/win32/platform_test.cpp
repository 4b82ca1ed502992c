// The framework's Win32 backend on its own, with the tiny test dialogs rather
// than the calculator: templates made into the system's dialogs, modal runs,
// the default and cancel buttons, texts, strings, icons and pictures.
// Runs under Wine on a display of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/rules/dialog_manager.h"
#include "probe_dialog.h"
// Last: <windows.h> defines names that the headers above use.
#include "platform/win32/resources_win32.h"
#include "platform/win32/text.h"
#include "win32/win32_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

class Win32PlatformTest : public ::testing::Test {
  protected:
    ScopedResourceSet m_resources{TestResources()};
};

HWND Item(int id) {
    return ::GetDlgItem(DialogWindow(), id);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    std::wstring text = name;
    std::transform(text.begin(), text.end(), text.begin(), ::towlower);
    return text;
}

const wchar_t* ClassFor(platform::ControlKind kind) {
    switch (kind) {
        case platform::ControlKind::PushButton:
            return L"button";
        case platform::ControlKind::Edit:
            return L"edit";
        default:
            return L"static";
    }
}

BOOL CALLBACK CountVisible(HWND window, ::LPARAM counter) {
    if (::IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Top-level windows of this thread that are up, whatever their kind.
int WindowsUp() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountVisible, reinterpret_cast<::LPARAM>(&count));
    return count;
}

// ---- Templates

TEST_F(Win32PlatformTest, ControlsStandWhereTheTemplateSaysWithItsKindsStylesAndTexts) {
    for (const platform::DialogTemplate& tmpl : TestResources().dialogs) {
        if (tmpl.id == kBrokenDialog) continue;
        SCOPED_TRACE(std::string(tmpl.caption));
        ProbeDlg dlg(tmpl.id);
        Script script({[&] {
            const HWND window = DialogWindow();
            EXPECT_EQ(TextOf(window), tmpl.caption);
            const auto style = static_cast<std::uint32_t>(::GetWindowLongW(window, GWL_STYLE));
            EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX),
                      static_cast<std::uint32_t>(WS_CAPTION | WS_SYSMENU))
                << "a dialog frame, neither sized nor minimized";
            for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
                const platform::ControlTemplate& item = tmpl.controls[i];
                SCOPED_TRACE(i);
                const HWND control = ControlAt(window, static_cast<int>(i));
                ASSERT_NE(control, nullptr);
                if (item.id != platform::kNoId) {
                    EXPECT_EQ(::GetDlgCtrlID(control), item.id);
                }
                EXPECT_EQ(ClassOf(control), ClassFor(item.kind));
                const auto bits = static_cast<std::uint32_t>(::GetWindowLongW(control, GWL_STYLE));
                // The system's names for the template's bits, which have the
                // same values.
                for (std::uint32_t flag : {WS_TABSTOP, WS_GROUP, WS_VISIBLE, SS_NOTIFY}) {
                    if (item.kind == platform::ControlKind::PushButton && flag == SS_NOTIFY)
                        continue;  // the same bit is BS_RIGHT for a button
                    EXPECT_EQ(bits & flag, item.style & flag) << "style bit " << flag;
                }
                // The dialog manager gives a bordered edit the sunken edge of
                // the current look instead.
                const auto extended = ::GetWindowLongW(control, GWL_EXSTYLE);
                EXPECT_EQ((bits & WS_BORDER) != 0 || (extended & WS_EX_CLIENTEDGE) != 0,
                          (item.style & WS_BORDER) != 0);
                const bool image = item.kind == platform::ControlKind::StaticIcon ||
                                   item.kind == platform::ControlKind::StaticBitmap;
                if (image) continue;  // sized by their images
                EXPECT_EQ(TextOf(control), item.text);
                // Place and size each in dialog units, as the dialog manager
                // converts them: a rounded size, not the difference of two
                // rounded edges.
                ::RECT expected{item.x, item.y, item.cx, item.cy};
                ::MapDialogRect(window, &expected);
                expected.right += expected.left;
                expected.bottom += expected.top;
                ::RECT actual{};
                ::GetWindowRect(control, &actual);
                ::MapWindowPoints(nullptr, window, reinterpret_cast<::POINT*>(&actual), 2);
                EXPECT_TRUE(::EqualRect(&expected, &actual))
                    << "at " << actual.left << "," << actual.top << " "
                    << actual.right - actual.left << "x" << actual.bottom - actual.top
                    << ", the template says " << expected.left << "," << expected.top << " "
                    << expected.right - expected.left << "x" << expected.bottom - expected.top;
            }
            EXPECT_EQ(ControlAt(window, static_cast<int>(tmpl.controls.size())), nullptr)
                << "no control beyond the template's";
        }});
        EXPECT_EQ(script.Run(dlg), kStillOpen);
    }
}

// A template that is missing, or that names a control of a kind the
// framework cannot make.
TEST_F(Win32PlatformTest, UnusableTemplateReturnsMinusOneAtOnceWithoutTouchingTheOwner) {
    ProbeDlg outer;
    Script script({[&] {
        const HWND owner = DialogWindow();
        for (int templateId : {kMissingDialog, kBrokenDialog}) {
            SCOPED_TRACE(templateId);
            const int windows = WindowsUp();
            ProbeDlg unusable(templateId, &outer);
            EXPECT_EQ(unusable.DoModal(), -1);
            EXPECT_EQ(WindowsUp(), windows) << "no window left behind";
            EXPECT_TRUE(unusable.log.empty()) << "OnInitDialog never ran";
            EXPECT_TRUE(::IsWindowEnabled(owner));
        }
    }});
    EXPECT_EQ(script.Run(outer), kStillOpen);
}

TEST_F(Win32PlatformTest, OnInitDialogRunsBeforeTheWindowIsShownAndMayPlaceTheFocus) {
    for (const BOOL initResult : {TRUE, FALSE}) {
        SCOPED_TRACE(initResult);
        ProbeDlg dlg;
        dlg.initResult = initResult;
        // Answering FALSE, it has put the focus where it wants it.
        dlg.onInit = [&](ProbeDlg&) {
            if (!initResult)
                ::SetFocus(::GetDlgItem(::FindWindowW(nullptr, L"Probe"), kSecondEdit));
        };
        int focused = 0;
        Script script({[&] { focused = ::GetDlgCtrlID(::GetFocus()); }});
        EXPECT_EQ(script.Run(dlg), kStillOpen);
        ASSERT_FALSE(dlg.log.empty());
        EXPECT_EQ(dlg.log.front(), "OnInitDialog");
        EXPECT_FALSE(dlg.visibleDuringInit);
        EXPECT_EQ(focused, initResult ? kClose : kSecondEdit)
            << "the first tab stop, unless OnInitDialog chose";
    }
}

// ---- The dialog manager

// The framework's own dialog manager, which the backends without one use,
// must answer as the system's does: every Tab, Shift+Tab and arrow key from
// every control of each probe dialog, with controls disabled and hidden too.
TEST_F(Win32PlatformTest, TheFrameworksDialogManagerAnswersAsTheSystemsDoes) {
    struct Case {
        int dialog;
        int disabled;  // a control to disable first, or 0
    };
    for (const Case c : {Case{kProbeDialog, 0}, Case{kProbeDialog, kFirstEdit},
                         Case{kDefaultDialog, 0}, Case{kDisabledDialog, kClose}}) {
        SCOPED_TRACE(c.dialog);
        const platform::DialogTemplate* tmpl = AfxFindDialogTemplate(static_cast<UINT>(c.dialog));
        ASSERT_NE(tmpl, nullptr);
        ProbeDlg dlg(c.dialog);
        int compared = 0;
        Script script({[&] {
            const HWND dialog = DialogWindow();
            if (c.disabled != 0) ::EnableWindow(::GetDlgItem(dialog, c.disabled), FALSE);
            std::vector<DialogItem> items;
            for (std::size_t i = 0; i < tmpl->controls.size(); ++i) {
                const HWND control = ControlAt(dialog, static_cast<int>(i));
                items.push_back({tmpl->controls[i].kind, tmpl->controls[i].id,
                                 static_cast<std::uint32_t>(::GetWindowLongW(control, GWL_STYLE)),
                                 ::IsWindowVisible(control) != FALSE,
                                 ::IsWindowEnabled(control) != FALSE,
                                 std::string(tmpl->controls[i].text)});
            }
            for (int from = 0; from < static_cast<int>(items.size()); ++from) {
                const HWND control = ControlAt(dialog, from);
                for (const bool forward : {true, false}) {
                    SCOPED_TRACE(std::to_string(from) + (forward ? " forward" : " back"));
                    const int group = NextGroupItem(items, from, forward);
                    EXPECT_EQ(group < 0 ? from : group,
                              PlaceOf(dialog, ::GetNextDlgGroupItem(dialog, control, !forward)))
                        << "arrow key";
                    if (!items[static_cast<std::size_t>(from)].visible ||
                        !items[static_cast<std::size_t>(from)].enabled)
                        continue;
                    const int tab = NextTabStop(items, from, forward);
                    EXPECT_EQ(tab < 0 ? from : tab,
                              PlaceOf(dialog, ::GetNextDlgTabItem(dialog, control, !forward)))
                        << "Tab";
                    ++compared;
                }
            }
        }});
        EXPECT_EQ(script.Run(dlg), kStillOpen);
        EXPECT_GT(compared, 0);
    }
}

// "&Name && number" labels the edit after it; "Fish & Chips" shows its "&".
TEST_F(Win32PlatformTest, ALabelsMnemonicFocusesTheControlItLabels) {
    ProbeDlg dlg(kDefaultDialog);
    std::vector<int> focused;
    Script script({
        [&] { ::SetFocus(Item(kOtherButton)); },
        [&] {  // Alt+N, the mnemonic of "&Name && number"
            SendKeys({VK_MENU, 'N'});
        },
        [&] {
            focused.push_back(::GetDlgCtrlID(::GetFocus()));
            SendKeys({VK_MENU, 'C'});
        },
        [&] {
            focused.push_back(::GetDlgCtrlID(::GetFocus()));
            ::SetFocus(Item(kOtherButton));
        },
        [&] { SendKeys({'N'}); },
        [&] { focused.push_back(::GetDlgCtrlID(::GetFocus())); },
    });
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    EXPECT_EQ(focused, (std::vector<int>{kDefaultEdit, kDefaultEdit, kDefaultEdit}));
    EXPECT_EQ(dlg.log, std::vector<std::string>{"OnInitDialog"}) << "nothing was clicked";
}

// ---- Modal runs and the keys that end them

TEST_F(Win32PlatformTest, ANestedDialogDisablesItsOwnerAndGivesTheFocusBack) {
    ProbeDlg outer;
    HWND owner = nullptr;
    bool ownerDisabled = false;
    HWND innerOwner = nullptr;
    int innerResult = 0;
    int focusAfter = 0;
    bool ownerEnabledAfter = false;
    Script script({
        [&] {
            owner = DialogWindow();
            ::SetFocus(Item(kSecondEdit));
        },
        [&] {
            ProbeDlg inner(kDefaultDialog, &outer);
            Script escape({[&] {
                innerOwner = ::GetWindow(DialogWindow(), GW_OWNER);
                ownerDisabled = !::IsWindowEnabled(owner);
                SendKeys({VK_ESCAPE});
            }});
            innerResult = escape.Run(inner);
        },
        [&] {
            focusAfter = ::GetDlgCtrlID(::GetFocus());
            ownerEnabledAfter = ::IsWindowEnabled(owner) != FALSE;
        },
    });
    EXPECT_EQ(script.Run(outer), kStillOpen);
    EXPECT_EQ(innerOwner, owner);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(ownerEnabledAfter);
    EXPECT_EQ(focusAfter, kSecondEdit) << "the control that had it before";
}

TEST_F(Win32PlatformTest, EnterInAnEditClicksTheTemplatesDefaultButton) {
    ProbeDlg dlg(kDefaultDialog);
    LRESULT defId = 0;
    Script script({
        [&] {
            defId = ::SendMessageW(DialogWindow(), DM_GETDEFID, 0, 0);
            ::SetFocus(Item(kDefaultEdit));
        },
        [] { SendKeys({VK_RETURN}); },
    });
    EXPECT_EQ(script.Run(dlg), kStillOpen) << "the default button is not IDOK here";
    EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(defId), kDefaultButton);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", "click 1040"}));
}

// With OK and Cancel disabled, Enter, Escape and the caption's close button
// do nothing, as the classic dialog manager has it.
TEST_F(Win32PlatformTest, DisabledDefaultOrCancelButtonMakesItsKeyDoNothing) {
    ProbeDlg dlg(kDisabledDialog);
    bool stillUp = false;
    Script script({
        [&] {
            ::SetFocus(Item(kDisabledEdit));
            ::EnableWindow(Item(IDOK), FALSE);
            ::EnableWindow(Item(IDCANCEL), FALSE);
        },
        [] { SendKeys({VK_RETURN}); },
        [] { SendKeys({VK_ESCAPE}); },
        [] { ::PostMessageW(DialogWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
        [&] {
            stillUp = ::IsWindowVisible(DialogWindow()) != FALSE;
            ::EnableWindow(Item(IDCANCEL), TRUE);
            ::SetFocus(Item(kDisabledEdit));
            SendKeys({VK_ESCAPE});
        },
    });
    EXPECT_EQ(script.Run(dlg), IDCANCEL);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"OnInitDialog", "syscommand 61536", "OnCancel"}));
}

// ---- Texts

TEST_F(Win32PlatformTest, FieldTextsCrossAsLatin1) {
    ProbeDlg dlg;
    struct Case {
        std::wstring shown;  // what the control holds
        std::string asRead;  // what GetDlgItemText gives
    };
    const Case cases[] = {
        {L"", ""},
        {L"50", "50"},
        {L"Caf\u00e9 \u00ff\u00a0", "Caf\xe9 \xff\xa0"},
        {L"\u20ac 5 \u2192 x", "? 5 ? x"},  // outside ISO 8859-1
    };
    std::vector<std::string> read;
    std::vector<std::wstring> written;
    Script script({[&] {
        for (const Case& c : cases) {
            ::SetWindowTextW(Item(kFirstEdit), c.shown.c_str());
            char buffer[64] = {};
            dlg.GetDlgItemText(kFirstEdit, buffer, 64);
            read.push_back(buffer);
            dlg.SetDlgItemText(kSecondEdit, c.asRead.c_str());
            wchar_t wide[64] = {};
            ::GetWindowTextW(Item(kSecondEdit), wide, 64);
            written.push_back(wide);
        }
    }});
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i], cases[i].asRead);
        // Back the other way, a "?" stays one.
        EXPECT_EQ(written[i], WideFromLatin1(cases[i].asRead));
    }
}

TEST_F(Win32PlatformTest, LoadStringGivesLatin1OrEmpty) {
    EXPECT_EQ(LoadString(kMenuText), "&About Probe...");
    EXPECT_EQ(LoadString(kAccentedText), "Caf\xe9 ? ?");
    EXPECT_EQ(LoadString(4711), "");
}

// ---- Icons and pictures

struct Picture {
    int width = 0, height = 0;
    COLORREF centre = CLR_INVALID;
};

Picture PictureOf(HBITMAP bitmap) {
    Picture picture;
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) return picture;
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    const ::HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    picture.centre = ::GetPixel(dc, info.bmWidth / 2, info.bmHeight / 2);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return picture;
}

Picture PictureOf(::HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) return {};
    const Picture picture = PictureOf(info.hbmColor);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return picture;
}

// The window's icons are the resource's images of their sizes, its 32-pixel
// red one and its 16-pixel green one (at 96 DPI).
TEST_F(Win32PlatformTest, TheWindowsIconsAreTheResourcesImagesOfTheirSizes) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) {
        HICON icon = LoadIcon(kIcon);
        d.SetIcon(icon, TRUE);
        d.SetIcon(icon, FALSE);
    };
    Picture big, small;
    Script script({[&] {
        big = PictureOf(
            reinterpret_cast<::HICON>(::SendMessageW(DialogWindow(), WM_GETICON, ICON_BIG, 0)));
        small = PictureOf(
            reinterpret_cast<::HICON>(::SendMessageW(DialogWindow(), WM_GETICON, ICON_SMALL, 0)));
    }});
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    EXPECT_EQ(big.width, ::GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(small.width, ::GetSystemMetrics(SM_CXSMICON));
    if (::GetSystemMetrics(SM_CXICON) == 32) {
        EXPECT_EQ(big.centre, RGB(255, 0, 0));
    }
    if (::GetSystemMetrics(SM_CXSMICON) == 16) {
        EXPECT_EQ(small.centre, RGB(0, 255, 0));
    }
    EXPECT_EQ(LoadIcon(4711), nullptr);
}

// The picture at the system's scale, from the rendition meant for it: the
// blue one at 96 DPI, the cyan one of twice the size at 192 (the tests run
// at both).
TEST_F(Win32PlatformTest, PictureIsDrawnFromTheRenditionForTheSystemsDpi) {
    ProbeDlg dlg;
    Picture picture;
    int dpi = 0;
    Script script({[&] {
        picture = PictureOf(reinterpret_cast<HBITMAP>(
            ::SendMessageW(Item(kPicture), STM_GETIMAGE, IMAGE_BITMAP, 0)));
        dpi = SystemDpi();
    }});
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    EXPECT_EQ(picture.width, kBitmapWidth * dpi / 96);
    EXPECT_EQ(picture.height, kBitmapHeight * dpi / 96);
    EXPECT_EQ(picture.centre, dpi > 96 ? RGB(0, 255, 255) : RGB(0, 0, 255)) << "at " << dpi;
}

// A place smaller than the picture: a little (an eighth at most) costs
// only some of its margin; more, and the picture is made smaller to fit
// whole, in its proportions.
TEST_F(Win32PlatformTest, APictureFarLargerThanItsPlaceIsMadeSmallerToFit) {
    const int width = kBitmapWidth * SystemDpi() / 96;
    const int height = kBitmapHeight * SystemDpi() / 96;
    struct Case {
        ::SIZE room;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0}, width, height},
        {{width * 2, height * 2}, width, height},
        {{width, height - height / 8}, width, height},
        {{width, height / 2}, width / 2, height / 2},
        {{width / 4, height}, width / 4, height / 4},
    };
    for (const Case& c : cases) {
        const Picture picture = PictureOf(LoadBitmapHandle(kBitmap, c.room));
        EXPECT_EQ(picture.width, c.width) << "room " << c.room.cx << " x " << c.room.cy;
        EXPECT_EQ(picture.height, c.height) << "room " << c.room.cx << " x " << c.room.cy;
    }
}

}  // namespace
}  // namespace ampliq::testing
