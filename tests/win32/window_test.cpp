// The calculator and the About box on the Win32 backend, driven as a user
// drives them: keys and clicks go in through the system's input queue
// (SendInput), texts and the focus are read back from the real controls.
// Runs under Wine on a display of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "common/beyond_ascii_examples.h"
#include "common/example_steps.h"
#include "common/keyboard_scenarios.h"
#include "common/stage_picture_pixels.h"
#include "common/worked_examples.h"
#include "core/field_values.h"
#include "res/dialogs.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "text/latin1.h"
#include "ui/about_box.h"
#include "ui/field_hints.h"
#include "ui/level_calc_dlg.h"
// Last: <windows.h> defines names that the headers above use.
#include <oleacc.h>
#include <richedit.h>

#include "platform/help/decode.h"
#include "platform/win32/help_window.h"
#include "platform/win32/text.h"
#include "win32/win32_fixture.h"

namespace ampliq {

using namespace platform;

// The application object, which answers F1 as the program's does; main gives
// it the help file beside the test program, as the program finds its own.
class TestApp : public CWinApp {
  public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry entries[] = {on::Command<ID_HELP, &CWinApp::OnHelp>()};
        static constexpr MessageMap map{&CWinApp::messageMap, entries};
        return &map;
    }
};
TestApp testApp;

namespace {
using namespace testing;

// What a screen reader asks the control for.
std::string AccessibleName(HWND control) {
    using FromWindow = HRESULT(WINAPI*)(HWND, ::DWORD, REFIID, void**);
    static const auto fromWindow = reinterpret_cast<FromWindow>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    IAccessible* accessible = nullptr;
    if (fromWindow == nullptr ||
        FAILED(fromWindow(control, static_cast<::DWORD>(OBJID_CLIENT), IID_IAccessible,
                          reinterpret_cast<void**>(&accessible)))) {
        return "(no accessible object)";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text = "(no name)";
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        text = Latin1FromWide(name);
        ::SysFreeString(name);
    }
    accessible->Release();
    return text;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : m_resources(res::ProgramResources()) {}
    ScopedResourceSet m_resources;
};

// ---- Keyboard and click scenarios, the same table as the Qt window's

class KeyboardTest : public WindowTest,
                     public ::testing::WithParamInterface<testing::KeyboardScenario> {
  protected:
    static void Give(const testing::Input& input) {
        if (const auto* click = std::get_if<testing::ClickOn>(&input))
            return Click(ControlAt(DialogWindow(), click->place));
        Press(std::get<testing::Key>(input));
    }

    // The places of the push buttons that wear the default look.
    static std::vector<int> DefaultLooks() {
        std::vector<int> places;
        for (int place : testing::place::kPushButtons) {
            const LONG style = ::GetWindowLongW(ControlAt(DialogWindow(), place), GWL_STYLE);
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) places.push_back(place);
        }
        return places;
    }
};

TEST_P(KeyboardTest, FocusMovesAndTheDialogEndsAsTheTableSays) {
    const testing::KeyboardScenario& scenario = GetParam();
    CLevelCalcDlg dlg;
    std::vector<int> focused;
    std::vector<std::vector<int>> looks;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        ::SetForegroundWindow(DialogWindow());
        ::SendMessageW(DialogWindow(), WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(ControlAt(DialogWindow(), scenario.start)), TRUE);
    });
    const auto record = [&] {
        focused.push_back(PlaceOf(DialogWindow(), ::GetFocus()));
        looks.push_back(DefaultLooks());
    };
    steps.push_back([&] { looks.push_back(DefaultLooks()); });
    for (std::size_t i = 0; i < scenario.inputs.size(); ++i) {
        steps.push_back([&, i] {
            if (i > 0) record();
            Give(scenario.inputs[i]);
        });
    }
    steps.push_back(record);
    const int result = Script(steps).Run(dlg);
    EXPECT_EQ(testing::SeenRun(scenario, result == kStillOpen ? 0 : result, focused, looks),
              testing::ExpectedRun(scenario));
}

INSTANTIATE_TEST_SUITE_P(Calculator, KeyboardTest,
                         ::testing::ValuesIn(testing::KeyboardScenarios()),
                         [](const auto& info) { return info.param.name; });

// ---- The worked examples, typed and clicked

class WorkedExampleTest : public WindowTest,
                          public ::testing::WithParamInterface<testing::WorkedExample> {};

TEST_P(WorkedExampleTest, TypedAndClickedTheFieldsShowTheAnswer) {
    const testing::WorkedExample& example = GetParam();
    CLevelCalcDlg dlg;
    testing::Texts shown;
    testing::Texts read;  // as the program reads its fields
    std::vector<std::function<void()>> steps;
    steps.push_back([] { ::SetForegroundWindow(DialogWindow()); });
    for (const std::string& token : example.tokens) {
        const testing::ExampleStep step = testing::StepOf(token);
        ASSERT_NE(step.control, 0) << token;
        const int id = step.control;
        steps.push_back([id] { Click(::GetDlgItem(DialogWindow(), id)); });
        if (!step.typed) continue;
        // Once the click has put the caret in, the old text is selected to
        // be typed over.
        steps.push_back(
            [id] { ::SendMessageW(::GetDlgItem(DialogWindow(), id), EM_SETSEL, 0, -1); });
        steps.push_back([text = *step.typed] {
            if (text.empty()) {
                SendKeys({VK_DELETE});
            } else {
                TypeText(text);
            }
        });
    }
    steps.push_back([&] {
        for (const FieldInfo& field : kFields) {
            shown[FieldIndex(field.id)] = text::Utf8FromLatin1(
                TextOf(::GetDlgItem(DialogWindow(), static_cast<int>(field.id))));
            char text[FieldTextCapacity] = "";
            dlg.GetFieldText(field.id, text, sizeof text);
            read[FieldIndex(field.id)] = text::Utf8FromLatin1(text);
        }
    });
    EXPECT_EQ(Script(steps).Run(dlg), kStillOpen);
    EXPECT_EQ(shown, example.after);
    EXPECT_EQ(read, example.after);
}

INSTANTIATE_TEST_SUITE_P(Calculator, WorkedExampleTest,
                         ::testing::ValuesIn(testing::kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });
// Typed beyond ASCII: the same texts as the Qt window's and ampliq-cli's.
INSTANTIATE_TEST_SUITE_P(BeyondAscii, WorkedExampleTest,
                         ::testing::ValuesIn(testing::kBeyondAsciiExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The window's own parts

TEST_F(WindowTest, TheCalculatorIsCaptionedAndCentredWithItsIconAndTooltips) {
    CLevelCalcDlg dlg;
    std::string caption;
    ::RECT frame{};
    bool hasIcon = false;
    LRESULT toolTips = 0;
    std::vector<std::string> names;
    Script script({[&] {
        const HWND hwnd = DialogWindow();
        caption = TextOf(hwnd);
        ::GetWindowRect(hwnd, &frame);
        hasIcon = ::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0) != 0 &&
                  ::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0) != 0;
        // The tooltip control, made once the window is up, owned by it.
        const HWND tips = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
        if (tips != nullptr && ::GetWindow(tips, GW_OWNER) == hwnd)
            toolTips = ::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0);
        for (const FieldInfo& field : kFields) {
            names.push_back(AccessibleName(::GetDlgItem(hwnd, static_cast<int>(field.id))));
        }
    }});
    script.Run(dlg);
    EXPECT_EQ(caption, "Ampliq");
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(toolTips, static_cast<LRESULT>(kFields.size() + kGoButtonHints.size()))
        << "a tooltip on every field and every Go button";
    // Wine 8 keeps no accessibility annotations; Windows gives them to
    // screen readers.
    if (!UnderWine()) {
        EXPECT_EQ(names, (std::vector<std::string>{"Rin", "Pin", "Vin", "Rout", "Pout", "Vout",
                                                   "Power Gain", "Voltage Gain"}));
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromRect(&frame, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const ::RECT area = monitor.rcWork;
    EXPECT_NEAR((frame.left + frame.right) / 2.0, (area.left + area.right) / 2.0, 1.0);
    EXPECT_NEAR((frame.top + frame.bottom) / 2.0, (area.top + area.bottom) / 2.0, 1.0);
}

// The program's manifest takes effect: the window is laid out at the system's
// DPI rather than stretched by it, on the current common controls, and the
// picture grows with its place (the tests run at 96 DPI and at 192).
TEST_F(WindowTest, TheWindowIsDrawnAtTheSystemDpiWithThePictureTheSizeOfItsPlace) {
    const platform::ControlTemplate* place = nullptr;
    for (const platform::DialogTemplate& dialog : res::ProgramDialogs()) {
        for (const platform::ControlTemplate& control : dialog.controls) {
            if (control.id == res::IDC_STAGE_PICTURE) place = &control;
        }
    }
    ASSERT_NE(place, nullptr);
    CLevelCalcDlg dlg;
    ::RECT expected{place->x, place->y, place->x + place->cx, place->y + place->cy};
    BITMAP picture{};
    std::string controls;
    Script script({[&] {
        const HWND hwnd = DialogWindow();
        ::MapDialogRect(hwnd, &expected);
        const auto bitmap = reinterpret_cast<HBITMAP>(
            ::SendDlgItemMessageW(hwnd, res::IDC_STAGE_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ::GetObjectW(bitmap, sizeof picture, &picture);
        // Version 6 lives side by side with the old one; Wine's says 5.81 of
        // itself, so its place tells them apart.
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(::GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
        controls = Latin1FromWide(path);
        std::transform(controls.begin(), controls.end(), controls.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
    }});
    script.Run(dlg);
    EXPECT_TRUE(::IsProcessDPIAware());
    EXPECT_NE(controls.find("microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::string::npos)
        << controls;
    // The font's metrics round the dialog units a little off the system's
    // scale (at 192 DPI the place is 1.8 to 1.9 times its height at 96), but
    // a picture left at 96 DPI would miss by half.
    const double width = expected.right - expected.left;
    const double height = expected.bottom - expected.top;
    EXPECT_NEAR(picture.bmWidth, width, width * 0.15);
    EXPECT_NEAR(picture.bmHeight, height, height * 0.15);
    // The control shows its picture at its real size, centred, and cuts off
    // what does not fit: no more than some of the picture's margin.
    EXPECT_LE(picture.bmWidth - picture.bmWidth / 8, width);
    EXPECT_LE(picture.bmHeight - picture.bmHeight / 8, height);
    EXPECT_NEAR(static_cast<double>(picture.bmWidth) / picture.bmHeight, 188.0 / 63, 0.05)
        << "in its proportions";
}

// Pixels of the picture as the window draws it, at the system's DPI, in the
// colours that the Linux window shows.
TEST_F(WindowTest, ThePictureHasTheColoursOfTheLinuxWindows) {
    CLevelCalcDlg dlg;
    std::vector<std::string> shown, expected;
    Script script({[&] {
        const auto bitmap = reinterpret_cast<HBITMAP>(::SendDlgItemMessageW(
            DialogWindow(), res::IDC_STAGE_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP picture{};
        ASSERT_TRUE(::GetObjectW(bitmap, sizeof picture, &picture));
        // Drawn at the system's scale, or a little less where the place
        // is smaller.
        const double scale = picture.bmWidth / 188.0;
        ASSERT_GE(scale, 0.99);
        const ::HDC dc = ::CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = ::SelectObject(dc, bitmap);
        char text[64];
        for (const PicturePixel& pixel : kStagePicturePixels) {
            const COLORREF colour = ::GetPixel(dc, static_cast<int>((pixel.x + 0.5) * scale),
                                               static_cast<int>((pixel.y + 0.5) * scale));
            std::snprintf(text, sizeof text, "%s %d,%d: %d %d %d", pixel.colour, pixel.x, pixel.y,
                          GetRValue(colour), GetGValue(colour), GetBValue(colour));
            shown.push_back(text);
            std::snprintf(text, sizeof text, "%s %d,%d: %d %d %d", pixel.colour, pixel.x, pixel.y,
                          pixel.red, pixel.green, pixel.blue);
            expected.push_back(text);
        }
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
    }});
    script.Run(dlg);
    EXPECT_EQ(shown, expected);
}

TEST_F(WindowTest, TheSystemMenuEndsWithAboutWhichOpensTheAboutBox) {
    CLevelCalcDlg dlg;
    std::vector<std::string> items;
    std::string aboutCaption;
    int aboutFocus = 0;
    bool calculatorDisabled = false;
    // The caption's and the task switcher's icons: the program's, as the
    // Linux window's owned windows take their owner's.
    const auto iconsOf = [](HWND hwnd) {
        return std::vector<LRESULT>{::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0),
                                    ::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0)};
    };
    std::vector<LRESULT> calculatorIcons, aboutIcons;
    Script script({
        [&] {
            calculatorIcons = iconsOf(DialogWindow());
            HMENU menu = ::GetSystemMenu(DialogWindow(), FALSE);
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                wchar_t text[64] = {};
                ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
                items.push_back(Latin1FromWide(text));
            }
            // As the menu does when the item is chosen.
            ::PostMessageW(DialogWindow(), WM_SYSCOMMAND, res::ID_SYS_ABOUT, 0);
        },
        [&] {
            const HWND about = DialogWindow();
            aboutCaption = TextOf(about);
            aboutFocus = ::GetDlgCtrlID(::GetFocus());
            calculatorDisabled = !::IsWindowEnabled(::GetWindow(about, GW_OWNER));
            aboutIcons = iconsOf(about);
            Press(Key::Escape);
        },
    });
    script.Run(dlg);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), "&About Ampliq...");
    EXPECT_EQ(aboutCaption, "About Ampliq");
    EXPECT_EQ(aboutFocus, IDOK);
    EXPECT_TRUE(calculatorDisabled);
    EXPECT_NE(calculatorIcons[0], 0);
    EXPECT_NE(calculatorIcons[1], 0);
    EXPECT_EQ(aboutIcons, calculatorIcons);
}

// A point of the dialog's background, in screen coordinates: under no
// control, clear of the border.
::POINT BackgroundPoint(HWND dialog) {
    ::RECT client{};
    ::GetClientRect(dialog, &client);
    for (int y = client.bottom - 3; y > 2; y -= 3) {
        for (int x = 3; x < client.right - 3; x += 3) {
            if (::ChildWindowFromPointEx(dialog, {x, y}, CWP_ALL) == dialog) {
                ::POINT screen{x, y};
                ::ClientToScreen(dialog, &screen);
                return screen;
            }
        }
    }
    return {-1, -1};
}

// As the Linux window does, and as the caption does on any window.
TEST_F(WindowTest, ARightClickOnTheBackgroundOpensTheSystemMenuAtThePointer) {
    CLevelCalcDlg dlg;
    ::POINT clicked{};
    ::RECT menu{};
    bool menuShown = false;
    std::string aboutCaption;
    Script script({
        [&] {
            ::SetForegroundWindow(DialogWindow());
            clicked = BackgroundPoint(DialogWindow());
            RightClickAt(clicked);
        },
        [&] {
            const HWND popup = ::FindWindowW(L"#32768", nullptr);
            menuShown = popup != nullptr && ::IsWindowVisible(popup);
            ::GetWindowRect(popup, &menu);
            // The last item, About Ampliq..., chosen by keys.
            Press(Key::Up);
            Press(Key::Enter);
        },
        [&] {
            aboutCaption = TextOf(DialogWindow());
            Press(Key::Escape);
        },
    });
    script.Run(dlg);
    ASSERT_GE(clicked.x, 0) << "no background to click";
    ASSERT_TRUE(menuShown);
    EXPECT_NEAR(menu.left, clicked.x, 2);
    EXPECT_NEAR(menu.top, clicked.y, 2);
    EXPECT_EQ(aboutCaption, "About Ampliq") << "the choice arrives as a system command";
}

// F1 opens the help file beside the program at the topic of the window in
// front: the calculator's, then the About box's.
TEST_F(WindowTest, F1OpensHelpAtTheTopicOfTheWindowInFront) {
    CLevelCalcDlg dlg;
    testApp.m_pMainWnd = &dlg;
    HWND calculator = nullptr;
    HWND about = nullptr;
    bool coversTheCalculator = true;
    int helpWidth = 0;
    std::string placement;
    std::vector<std::string> topics;
    // The caption, and the line at the caret when it is in sight.
    auto topicShown = [&] {
        const HWND help = HelpWindowHandle();
        if (help == nullptr) return topics.push_back("(no help window)");
        const HWND text = HelpTextHandle();
        CHARRANGE caret{};
        ::SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        const LRESULT line = ::SendMessageW(text, EM_EXLINEFROMCHAR, 0, caret.cpMin);
        ::POINTL at{-1, -1};
        ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), caret.cpMin);
        ::RECT client{};
        ::GetClientRect(text, &client);
        if (at.y < 0 || at.y >= client.bottom) {
            return topics.push_back(TextOf(help) + ": (the topic is out of sight)");
        }
        wchar_t buffer[128] = {};
        buffer[0] = static_cast<wchar_t>(std::size(buffer));
        const LRESULT length = ::SendMessageW(text, EM_GETLINE, static_cast<WPARAM>(line),
                                              reinterpret_cast<LPARAM>(buffer));
        std::wstring_view shown(buffer, static_cast<std::size_t>(length));
        while (!shown.empty() && (shown.back() == L'\r' || shown.back() == L'\n'))
            shown.remove_suffix(1);
        topics.push_back(TextOf(help) + ": " + Latin1FromWide(shown));
    };
    Script script({
        [&] {
            calculator = DialogWindow();
            ::SetForegroundWindow(calculator);
        },
        [] { SendKeys({VK_F1}); },
        [&] {
            topicShown();
            ::RECT help{}, calc{}, both{};
            ::GetWindowRect(HelpWindowHandle(), &help);
            ::GetWindowRect(calculator, &calc);
            coversTheCalculator = ::IntersectRect(&both, &help, &calc);
            helpWidth = help.right - help.left;
            placement = "help " + std::to_string(help.left) + "," + std::to_string(help.top) + "-" +
                        std::to_string(help.right) + "," + std::to_string(help.bottom) +
                        ", calculator " + std::to_string(calc.left) + "," +
                        std::to_string(calc.top) + "-" + std::to_string(calc.right) + "," +
                        std::to_string(calc.bottom);
            ::SetForegroundWindow(calculator);
            ::PostMessageW(calculator, WM_SYSCOMMAND, res::ID_SYS_ABOUT, 0);
        },
        [&] {
            about = DialogWindow();
            SendKeys({VK_F1});
        },
        [&] {
            topicShown();
            ::SetForegroundWindow(about);
            // Closing the main window would end the test program.
            testApp.m_pMainWnd = nullptr;
        },
        [] { Press(Key::Escape); },
    });
    script.Run(dlg);
    CloseHelpWindow();
    EXPECT_NE(about, calculator);
    EXPECT_FALSE(coversTheCalculator)
        << "the help window stands beside the calculator: " << placement;
    // Its text grows with the system's DPI, and so does its readable width.
    const int dpi = SystemDpi();
    EXPECT_GE(helpWidth, 400 * dpi / 96) << placement;
    EXPECT_EQ(topics, (std::vector<std::string>{"Ampliq Help: The calculator window",
                                                "Ampliq Help: About Ampliq"}));
}

// The help file's tables stand in columns: in each table every cell of a
// column starts at the same place, whatever the widths of the cells before
// it, and a cell that takes more than one line wraps under its own start,
// never back to the left margin.
TEST_F(WindowTest, TheHelpWindowsTablesStandInColumns) {
    // The rows and their cells' texts, as the help model has them.
    std::ifstream file(testApp.m_pszHelpFilePath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::vector<std::vector<std::wstring>>> tables;
    for (const HelpBlock& block : ReadHelpModel(DecodeHelpFile(bytes)).model.blocks) {
        if (block.kind != HelpBlockKind::kTable) continue;
        auto& rows = tables.emplace_back();
        for (const HelpRow& row : block.rows) {
            auto& cells = rows.emplace_back();
            for (const HelpCell& cell : row.cells) {
                std::wstring text;
                for (const HelpRun& run : cell.runs)
                    text += run.kind == HelpRunKind::kLineBreak
                                ? L" "
                                : std::wstring(run.text.begin(), run.text.end());
                cells.push_back(text);
            }
        }
    }
    CLevelCalcDlg dlg;
    testApp.m_pMainWnd = &dlg;
    // (table, column) -> x of each of its cells
    std::map<std::pair<int, int>, std::vector<int>> starts;
    std::vector<std::string> wrappedBack;
    Script script({
        [] { ::SetForegroundWindow(DialogWindow()); },
        [] { SendKeys({VK_F1}); },
        [&] {
            const HWND text = HelpTextHandle();
            const ::LONG length = ::GetWindowTextLengthW(text);
            std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
            TEXTRANGEW range{{0, length}, shown.data()};
            shown.resize(static_cast<std::size_t>(
                ::SendMessageW(text, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
            auto at = [text](std::size_t index) {
                ::POINTL place{};
                ::SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&place),
                               static_cast<LPARAM>(index));
                return place;
            };
            std::size_t from = 0;
            for (std::size_t table = 0; table < tables.size(); ++table) {
                for (const auto& row : tables[table]) {
                    ::LONG rowTop = -1;
                    for (std::size_t column = 0; column < row.size(); ++column) {
                        const std::wstring& cell = row[column];
                        if (cell.empty()) continue;
                        const std::size_t found = shown.find(cell, from);
                        ASSERT_NE(found, shown.npos) << "a cell of the help file's table is shown";
                        from = found + cell.size();
                        const ::POINTL start = at(found);
                        if (rowTop < 0) rowTop = start.y;
                        // A cell that a wider one before it pushed down stands nowhere.
                        if (start.y == rowTop)
                            starts[{static_cast<int>(table), static_cast<int>(column)}].push_back(
                                start.x);
                        for (std::size_t i = 1; i < cell.size(); ++i) {
                            const ::POINTL place = at(found + i);
                            if (place.y != at(found + i - 1).y && place.x < start.x - 2)
                                wrappedBack.push_back(Latin1FromWide(cell));
                        }
                    }
                }
            }
            ::SetForegroundWindow(DialogWindow());
            testApp.m_pMainWnd = nullptr;
        },
    });
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    CloseHelpWindow();
    ASSERT_GE(tables.size(), 4u) << "the help file has tables";
    for (const auto& [where, places] : starts) {
        const auto [left, right] = std::minmax_element(places.begin(), places.end());
        EXPECT_LE(*right - *left, 1) << "table " << where.first << ", column " << where.second
                                     << " starts at " << ::testing::PrintToString(places);
    }
    EXPECT_EQ(wrappedBack, std::vector<std::string>{}) << "cells that wrap to the left margin";
}

// A table far wider than any screen opens as it is: its columns are capped
// at two thirds of the window, and its cells stand apart by tabs.
TEST_F(WindowTest, AHelpFileWithATableWiderThanAnyScreenOpensAsItIs) {
    const std::string wide = std::string(testApp.m_pszHelpFilePath) + ".wide-table.HLP";
    {
        std::ofstream file(wide, std::ios::binary);
        file << "<html><body><h1>Wide</h1><table><tr><td>" << std::string(20000, 'x')
             << "</td><td>b</td></tr>";
        for (int row = 0; row < 50; ++row) file << "<tr><td>a</td><td>b</td></tr>";
        file << "</table></body></html>";
    }
    CLevelCalcDlg dlg;
    testApp.m_pMainWnd = &dlg;
    const char* helpFile = testApp.m_pszHelpFilePath;
    testApp.m_pszHelpFilePath = wide.c_str();
    int shown = 0;
    Script script({
        [] { ::SetForegroundWindow(DialogWindow()); },
        [] { SendKeys({VK_F1}); },
        [&] {
            shown = ::GetWindowTextLengthW(HelpTextHandle());
            ::SetForegroundWindow(DialogWindow());
            testApp.m_pMainWnd = nullptr;
        },
    });
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    CloseHelpWindow();
    testApp.m_pszHelpFilePath = helpFile;
    std::remove(wide.c_str());
    EXPECT_GT(shown, 20000) << "the help window shows the file";
    // The long word broken every 80 letters, each row's cells apart by a tab.
    EXPECT_LT(shown, 20000 + 250 + 51 * 8) << "as it is, not padded";
}

// A help file that cannot be read is the engine's failure: a message box
// says so over the calculator, which carries on.
TEST_F(WindowTest, AMissingHelpFileSaysHelpFailedToLaunch) {
    CLevelCalcDlg dlg;
    testApp.m_pMainWnd = &dlg;
    const char* helpFile = testApp.m_pszHelpFilePath;
    testApp.m_pszHelpFilePath = "no such folder\\no such file.HLP";
    std::string caption;
    std::string text;
    bool calculatorDisabled = false;
    HWND calculator = nullptr;
    Script script({
        [&] {
            calculator = DialogWindow();
            ::SetForegroundWindow(calculator);
        },
        [] { SendKeys({VK_F1}); },
        [&] {
            const HWND box = DialogWindow();
            caption = TextOf(box);
            text = TextOf(::GetDlgItem(box, 0xFFFF));
            calculatorDisabled = !::IsWindowEnabled(calculator);
            testApp.m_pMainWnd = nullptr;
            Press(Key::Enter);
        },
    });
    EXPECT_EQ(script.Run(dlg), kStillOpen);
    testApp.m_pszHelpFilePath = helpFile;
    EXPECT_EQ(caption, "window_tests");
    EXPECT_EQ(text, "Failed to launch help.");
    EXPECT_TRUE(calculatorDisabled);
    EXPECT_EQ(HelpWindowHandle(), nullptr);
}

}  // namespace
}  // namespace ampliq

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    ampliq::platform::AfxWinInit(ampliq::testApp, ampliq::platform::Utf8FromWide(path));
    return RUN_ALL_TESTS();
}
