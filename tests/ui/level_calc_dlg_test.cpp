// The calculator window as a user meets it: what it shows at start, the
// keyboard, the buttons and their core actions, the ways to close it, the
// system menu and the About box, and where each control stands.
#include "ui/level_calc_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/beyond_ascii_examples.h"
#include "common/example_steps.h"
#include "common/keyboard_scenarios.h"
#include "common/stage_picture_pixels.h"
#include "core/memory_panel.h"
#include "core/panel_actions.h"
#include "platform/qt/system_menu.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "text/latin1.h"
#include "ui/about_box.h"
#include "ui/field_hints.h"
#include "ui_fixture.h"

namespace ampliq {
namespace {

using namespace platform;
using testing::ChooseFromSystemMenu;
using testing::UiTest;
using testing::WaitFor;

using Texts = std::array<std::string, kFields.size()>;  // in kFields order

// The calculator, noting every field text the core writes.
class RecordingCalcDlg : public CLevelCalcDlg {
  public:
    // Notes the write and then passes it on, so the window still shows the text. The pair holds
    // its own std::string, so the caller may reuse its buffer afterwards.
    void SetFieldText(FieldId field, const char* text) override {
        writes.emplace_back(field, text);
        CLevelCalcDlg::SetFieldText(field, text);
    }
    std::vector<std::pair<FieldId, std::string>> writes;
};

// A memory panel noting its writes in the same way.
class RecordingPanel : public FieldPanel {
  public:
    // Reads go straight to the stored texts and are not noted; only writes are compared.
    void GetFieldText(FieldId field, char* buffer, std::size_t capacity) override {
        texts.GetFieldText(field, buffer, capacity);
    }
    void SetFieldText(FieldId field, const char* text) override {
        writes.emplace_back(field, text);
        texts.SetFieldText(field, text);
    }
    MemoryPanel texts;
    std::vector<std::pair<FieldId, std::string>> writes;
};

// Holds one calculator per test: the test framework builds a new fixture for each, so no typed
// text or noted write carries over from one test to the next.
class CalcDlgTest : public UiTest {
  protected:
    // The FieldId values double as control numbers, which is why a plain cast finds the edit
    // control.
    QWidget* Field(FieldId field) const { return Item(dlg, static_cast<int>(field)); }

    // Reads the edit controls themselves, not the dialog's GetFieldText, so a comparison is about
    // what the user sees. FieldIndex puts each text at its place in kFields order, whatever the
    // control numbers are.
    Texts ShownTexts() const {
        Texts texts;
        for (const FieldInfo& field : kFields)
            texts[FieldIndex(field.id)] =
                static_cast<QLineEdit*>(Field(field.id))->text().toStdString();
        return texts;
    }

    void TypeInto(FieldId field, const char* text) { Type(Field(field), text); }

    // Opens dlg as the main window, runs the callback while it is open and returns the code it
    // ended with. The callback has to end the dialog itself, which is why the tests finish with
    // Escape or another closing input.
    int Run(const std::function<void()>& whileOpen) { return RunMain(dlg, whileOpen); }

  public:
    RecordingCalcDlg dlg;
};

TEST_F(CalcDlgTest, StartsWithEmptyFieldsAndTheFocusOnClose) {
    Run([&] {
        EXPECT_EQ(Widget(dlg)->windowTitle().toStdString(), "Ampliq");
        EXPECT_EQ(ShownTexts(), Texts{});
        for (const FieldInfo& field : kFields) {
            // Starts as "x" so that a GetFieldText that wrote nothing would fail the check instead
            // of passing as an empty text.
            char text[FieldTextCapacity] = "x";
            dlg.GetFieldText(field.id, text, sizeof text);
            EXPECT_STREQ(text, "") << field.name;
        }
        EXPECT_EQ(FocusId(), IDOK);
        Key(Qt::Key_Escape);
    });
}

// With the focus on "Close" from the start, Enter presses it, and the window no longer exists once
// the run returns.
TEST_F(CalcDlgTest, EnterAtOnceEndsTheDialog) {
    EXPECT_EQ(Run([&] { Key(Qt::Key_Return); }), IDOK);
    EXPECT_FALSE(dlg.IsWindow());
}

// Only the Go buttons convert: Enter in a field is "Close".
TEST_F(CalcDlgTest, EnterInAFieldEndsWithoutConverting) {
    EXPECT_EQ(Run([&] {
                  TypeInto(FieldId::Pin, "-10");
                  TypeInto(FieldId::Rin, "50");
                  // Makes sure that Enter is pressed in an edit field; with the focus on a button
                  // the test would say nothing about fields.
                  ASSERT_EQ(FocusId(), res::IDC_RIN);
                  Key(Qt::Key_Return);
              }),
              IDOK);
    // Rin and Pin are enough for a conversion, so an empty list shows that none was run, not that
    // one ran without usable input.
    EXPECT_TRUE(dlg.writes.empty());
}

TEST_F(CalcDlgTest, TabCyclesThroughTheTabStopsInTemplateOrder) {
    // The focus starts on "Close", so the first Tab lands on Rin and the twelfth comes back to
    // "Close". The two gain fields are missing because Tab passes them by.
    const std::vector<int> cycle{res::IDC_RIN,     res::IDC_PIN,     res::IDC_VIN,
                                 res::IDC_ROUT,    res::IDC_POUT,    res::IDC_VOUT,
                                 res::IDC_CLEAR,   res::IDC_GO_PIN,  res::IDC_GO_VIN,
                                 res::IDC_GO_VOUT, res::IDC_GO_POUT, IDOK};
    Run([&] {
        std::vector<int> forward;
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            Key(Qt::Key_Tab);
            forward.push_back(FocusId());
        }
        EXPECT_EQ(forward, cycle);

        std::vector<int> backward;
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            backward.push_back(FocusId());
        }
        // Shift+Tab starts from "Close" again, so the reversed cycle has to drop its first entry,
        // IDOK, and get it back at the end: the Go beside Pout comes first, Rin eleventh and
        // "Close" twelfth.
        std::vector<int> expected(cycle.rbegin() + 1, cycle.rend());
        expected.push_back(IDOK);
        EXPECT_EQ(backward, expected);
        Key(Qt::Key_Escape);
    });
}

// The arrow keys move within the focused control's WS_GROUP group, labels
// included; the default-button look follows the focus among push buttons and
// otherwise stays on "Close". Places in template order: "Close" 0, picture 1,
// Rin 2, Voltage Gain 9, its label 17, "Clear" 18, the last unit label ("dB")
// 26, then Go beside Pin, Vin, Vout and Pout, 27 to 30.
TEST_F(CalcDlgTest, ArrowKeysMoveWithinGroupsAndTheDefaultLookFollows) {
    struct Step {
        int from;
        int key;
        int to;
        int drawnAsDefault;  // control number
    };
    // Shows both kinds of ring. Down from 30 goes to 0 and Up from 0 to 30, so that group wraps
    // round the end of the template. Both arrows from 18 lead to 17, and Down from 17 leads back,
    // so those two form a ring of their own. Where the target is a label, a field or the picture,
    // the expected look is back on IDOK.
    const Step steps[] = {
        {0, Qt::Key_Down, 1, IDOK},
        {1, Qt::Key_Down, 2, IDOK},
        {0, Qt::Key_Up, 30, res::IDC_GO_POUT},
        {1, Qt::Key_Right, 2, IDOK},
        {27, Qt::Key_Down, 28, res::IDC_GO_VIN},
        {28, Qt::Key_Up, 27, res::IDC_GO_PIN},
        {27, Qt::Key_Up, 26, IDOK},
        {30, Qt::Key_Down, 0, IDOK},
        {26, Qt::Key_Down, 27, res::IDC_GO_PIN},
        {29, Qt::Key_Right, 30, res::IDC_GO_POUT},
        {29, Qt::Key_Left, 28, res::IDC_GO_VIN},
        {18, Qt::Key_Down, 17, IDOK},
        {18, Qt::Key_Up, 17, IDOK},
        {17, Qt::Key_Down, 18, res::IDC_CLEAR},
    };
    Run([&] {
        for (const Step& step : steps) {
            // Sets the starting point directly, so no step depends on where the one before it
            // ended. setFocus also works on labels and the picture, which a user could not reach
            // with Tab.
            DialogItemAt(dlg, step.from)->setFocus();
            Key(step.key);
            EXPECT_EQ(DialogItemIndex(Focus()), step.to) << "from " << step.from;
            // Collects every button with the default look. Comparing the whole list with a single
            // entry catches a look left behind on the old button as well as one missing from the
            // new.
            std::vector<int> drawn;
            for (int id : {IDOK, res::IDC_CLEAR, res::IDC_GO_PIN, res::IDC_GO_VIN, res::IDC_GO_VOUT,
                           res::IDC_GO_POUT}) {
                if (HasDefaultButtonLook(Item(dlg, id))) drawn.push_back(id);
            }
            EXPECT_EQ(drawn, std::vector<int>{step.drawnAsDefault}) << "from " << step.from;
        }
        EXPECT_TRUE(dlg.writes.empty()) << "an arrow key converts nothing";
        Key(Qt::Key_Escape);
    });
}

// Off the Tab cycle, but a click and typing work; the next Go empties them.
TEST_F(CalcDlgTest, GainFieldsTakeAClickAndTyping) {
    Run([&] {
        for (FieldId gain : {FieldId::PowerGain, FieldId::VoltageGain}) {
            Click(Field(gain));
            EXPECT_EQ(FocusId(), static_cast<int>(gain));
            // Typed after a real click and a focus check, so the text goes in the way a user would
            // enter it.
            QTest::keyClicks(Field(gain), "12.5");
            EXPECT_EQ(ShownTexts()[FieldIndex(gain)], "12.5");
        }
        // Rin and Pin alone give an input side and no output side, so there is no gain to show,
        // and Go must wipe the "12.5" typed above instead of leaving a figure that belongs to
        // nothing.
        TypeInto(FieldId::Rin, "50");
        TypeInto(FieldId::Pin, "-10");
        Click(Item(dlg, res::IDC_GO_PIN));
        EXPECT_EQ(ShownTexts()[FieldIndex(FieldId::PowerGain)], "");
        EXPECT_EQ(ShownTexts()[FieldIndex(FieldId::VoltageGain)], "");
        Key(Qt::Key_Escape);
    });
}

// The worked examples 3 to 6 of the calculator, typed and clicked.
TEST_F(CalcDlgTest, WorkedExamplesByTypingAndClicking) {
    struct Step {
        std::vector<std::pair<FieldId, const char*>> typed;
        int button;
        Texts expected;  // Rin, Pin, Vin, Rout, Pout, Vout, PowerGain, VoltageGain
    };
    // The numbers follow from peak-to-peak volts of a sine. In the first step -10 dBm is 0.1 mW,
    // which in 50 ohms is 0.0707 V rms or 0.2 V peak to peak. In the second, 2 V in 1000 ohms is
    // 0.5 mW or -3.0 dBm, so the power gain is -3 + 10 = 7 dB and the voltage gain 20 log(2 / 0.2)
    // = 20 dB. In the third, 10 dBm in 1000 ohms is 8.9443 V, with gains of 20 and 33 dB.
    const std::vector<Step> steps{
        {{{FieldId::Rin, "50"}, {FieldId::Pin, "-10"}},
         res::IDC_GO_PIN,
         {"5.0000E+001", "-10.0", "2.0000E-001", "", "", "", "", ""}},
        {{{FieldId::Rout, "1k"}, {FieldId::Vout, "2"}},
         res::IDC_GO_VOUT,
         {"5.0000E+001", "-10.0", "2.0000E-001", "1.0000E+003", "-3.0", "2.0000E+000", "7.0",
          "20.0"}},
        {{{FieldId::Pout, "10"}},
         res::IDC_GO_POUT,
         {"5.0000E+001", "-10.0", "2.0000E-001", "1.0000E+003", "10.0", "8.9443E+000", "20.0",
          "33.0"}},
        {{}, res::IDC_CLEAR, Texts{}},
    };
    Run([&] {
        // The steps build on one another in the same window: the second needs the input side left
        // by the first for its gains, and the third reuses Rout from the second. They cannot be
        // reordered or run alone.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            for (const auto& [field, text] : steps[i].typed) TypeInto(field, text);
            Click(Item(dlg, steps[i].button));
            // Compares all eight fields, so it also catches a Go that changes a field it should
            // leave alone. Typed entries come back rewritten: "1k" as "1.0000E+003".
            EXPECT_EQ(ShownTexts(), steps[i].expected);
            EXPECT_EQ(FocusId(), steps[i].button);
        }
        Key(Qt::Key_Escape);
    });
}

// Typed beyond ASCII as key events, the texts the program reads from its
// fields are those of the table that ampliq-cli and the Win32 window meet.
class BeyondAsciiTest : public CalcDlgTest,
                        public ::testing::WithParamInterface<testing::WorkedExample> {
  protected:
    Texts HeldTexts() {
        Texts texts;
        for (const FieldInfo& field : kFields) {
            char text[FieldTextCapacity] = "";
            dlg.GetFieldText(field.id, text, sizeof text);
            texts[FieldIndex(field.id)] = text::Utf8FromLatin1(text);
        }
        return texts;
    }
};

TEST_P(BeyondAsciiTest, TypedAndClickedTheFieldsHoldTheTableTexts) {
    const testing::WorkedExample& example = GetParam();
    Run([&] {
        for (const std::string& token : example.tokens) {
            const testing::ExampleStep step = testing::StepOf(token);
            ASSERT_NE(step.control, 0) << token;
            if (step.typed) {
                Type(Item(dlg, step.control), step.typed->c_str());
            } else {
                Click(Item(dlg, step.control));
            }
        }
        EXPECT_EQ(HeldTexts(), example.after);
        Key(Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(CalcDlgTest, BeyondAsciiTest,
                         ::testing::ValuesIn(testing::kBeyondAsciiExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// A click runs its core action once: the window sees exactly the writes that
// one call of the action makes on a panel with the same texts.
TEST_F(CalcDlgTest, EachButtonRunsItsCoreActionOnce) {
    const std::vector<std::pair<int, void (*)(FieldPanel&)>> buttons{
        {res::IDC_GO_PIN, &ampliq::OnGoPin},   {res::IDC_GO_VIN, &ampliq::OnGoVin},
        {res::IDC_GO_POUT, &ampliq::OnGoPout}, {res::IDC_GO_VOUT, &ampliq::OnGoVout},
        {res::IDC_CLEAR, &ampliq::OnClear},
    };
    const std::vector<std::pair<FieldId, const char*>> typed{
        {FieldId::Rin, "50"},  {FieldId::Pin, "-10"}, {FieldId::Vin, "0.3"},
        {FieldId::Rout, "1k"}, {FieldId::Pout, "3"},  {FieldId::Vout, "2"}};
    Run([&] {
        for (const auto& [button, action] : buttons) {
            SCOPED_TRACE(button);
            // A new panel for each button, so its list of writes starts empty.
            RecordingPanel panel;
            // All six fields are typed again each round because the button before may have
            // rewritten or emptied them. Window and panel must hold the same texts before the
            // action, or their writes could differ for that reason alone.
            for (const auto& [field, text] : typed) {
                TypeInto(field, text);
                panel.texts.Type(field, text);
            }
            // Drops the writes of the earlier buttons, leaving only those of the coming click.
            dlg.writes.clear();
            Click(Item(dlg, button));
            action(panel);
            // Compares field, text and order. An action that ran twice would give the window a
            // list twice as long as the panel's.
            EXPECT_EQ(dlg.writes, panel.writes);
        }
        Key(Qt::Key_Escape);
    });
}

// The colours that the Win32 window is held to as well, under Wine.
TEST_F(CalcDlgTest, ThePictureShowsItsColours) {
    Run([&] {
        const auto* label = static_cast<QLabel*>(Item(dlg, res::IDC_STAGE_PICTURE));
        const QImage picture = label->pixmap().toImage();
        // The table's coordinates belong to a picture 188 pixels wide, and the pixmap may be a
        // whole multiple of that. A width of 376 gives a scale of 2, so table point (10, 5) is
        // read at (20, 10).
        const int scale = picture.width() / 188;
        // A narrower pixmap would give scale 0, and each lookup would then read the corner pixel
        // (0, 0).
        ASSERT_GE(scale, 1);
        for (const testing::PicturePixel& pixel : testing::kStagePicturePixels) {
            EXPECT_EQ(picture.pixelColor(pixel.x * scale, pixel.y * scale),
                      QColor(pixel.red, pixel.green, pixel.blue))
                << pixel.colour;
        }
        Key(Qt::Key_Escape);
    });
}

TEST_F(CalcDlgTest, AClickOnThePictureChangesNothing) {
    Run([&] {
        // Rin and Pin are filled in so that a conversion set off by the click would have something
        // to write.
        TypeInto(FieldId::Rin, "50");
        TypeInto(FieldId::Pin, "-10");
        const Texts before = ShownTexts();
        dlg.writes.clear();
        Click(Item(dlg, res::IDC_STAGE_PICTURE));
        // Keeps handling events for 50 ms, so that an effect that comes after the click itself is
        // seen too.
        QTest::qWait(50);
        EXPECT_EQ(ShownTexts(), before);
        EXPECT_TRUE(dlg.writes.empty());
        // The one modal dialog is the calculator; a second would mean that the click had opened
        // something.
        EXPECT_EQ(RunningModalDialogs().size(), 1u);
        Key(Qt::Key_Escape);
    });
}

// Every way out ends the dialog; only "Close" and Enter end it with IDOK.
TEST_F(CalcDlgTest, EveryWayOfClosingEndsTheDialog) {
    struct Way {
        const char* name;
        // Takes the dialog as an argument because each way is run on a new window, not on the
        // fixture's dlg.
        std::function<void(CLevelCalcDlg&)> close;
        int endCode;
    };
    const std::vector<Way> ways{
        {"Close button", [](CLevelCalcDlg& d) { Click(Item(d, IDOK)); }, IDOK},
        {"Space on Close", [](CLevelCalcDlg&) { Key(Qt::Key_Space); }, IDOK},
        {"Escape", [](CLevelCalcDlg&) { Key(Qt::Key_Escape); }, IDCANCEL},
        {"Alt+F4", [](CLevelCalcDlg&) { Key(Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
        {"caption close button", [](CLevelCalcDlg& d) { Widget(d)->close(); }, IDCANCEL},
        {"system menu Close",
         [](CLevelCalcDlg&) {
             // Alt+Space opens the system menu first; the entry is then picked by its full text,
             // including the tab and the shortcut after it.
             Key(Qt::Key_Space, Qt::AltModifier);
             ChooseFromSystemMenu("&Close\tAlt+F4");
         },
         IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A dialog that has ended is of no use to the next way, so each gets its own.
        RecordingCalcDlg fresh;
        EXPECT_EQ(RunMain(fresh, [&] { way.close(fresh); }), way.endCode);
        EXPECT_FALSE(fresh.IsWindow());
    }
}

// Desktops take Alt+Space for their own window menu; Shift+F10 and the Menu
// key open the program's, from a button and from a field alike, and leave
// the field's text alone.
TEST_F(CalcDlgTest, MenuKeysOpenTheSystemMenuAndItsAbout) {
    struct MenuKey {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const MenuKey keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                            {"Menu", Qt::Key_Menu, Qt::NoModifier},
                            {"Alt+Space", Qt::Key_Space, Qt::AltModifier}};
    const std::pair<const char*, int> places[] = {{"Close", IDOK},
                                                  {"Rin", static_cast<int>(FieldId::Rin)}};
    for (const MenuKey& key : keys) {
        for (const auto& [placeName, id] : places) {
            SCOPED_TRACE(std::string(key.name) + " with the focus on " + placeName);
            RecordingCalcDlg fresh;
            bool aboutOpened = false;
            RunMain(fresh, [&] {
                if (id != IDOK) Type(Item(fresh, id), "50");
                Item(fresh, id)->setFocus();
                WhenNextModalOpens([&](CDialog& about) {
                    aboutOpened = about.IsWindow();
                    Key(Qt::Key_Escape);
                });
                Key(key.key, key.modifiers);
                ChooseFromSystemMenu("&About Ampliq...");
                WaitFor([&] { return aboutOpened && fresh.IsWindowEnabled(); });
                // Once the calculator is active again, the focus is where it was.
                EXPECT_TRUE(WaitFor([&] { return FocusId() == id; })) << FocusId();
                if (id != IDOK) {
                    EXPECT_EQ(static_cast<QLineEdit*>(Item(fresh, id))->text(), "50");
                }
                Key(Qt::Key_Escape);
            });
            EXPECT_TRUE(aboutOpened);
        }
    }
}

// Neither key is a menu key with another modifier held.
TEST_F(CalcDlgTest, MenuKeysWithOtherModifiersOpenNoMenu) {
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F10, Qt::NoModifier},
        {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Menu, Qt::ControlModifier},
    };
    Run([&] {
        for (const auto& [key, modifiers] : keys) {
            Key(key, modifiers);
            QApplication::processEvents();
            EXPECT_EQ(OpenSystemMenu(), nullptr) << key << " " << modifiers.toInt();
        }
        Key(Qt::Key_Escape);
    });
}

// A classic edit control shows the start of a text the program sets; a
// result wider than its field keeps its sign and leading digits in sight.
TEST_F(CalcDlgTest, AResultWiderThanItsFieldShowsItsStart) {
    Run([&] {
        TypeInto(FieldId::Rin, "50");
        TypeInto(FieldId::Pin, "-10");
        TypeInto(FieldId::Rout, "50");
        TypeInto(FieldId::Pout, "-876543210987654321");
        Click(Item(dlg, res::IDC_GO_POUT));
        auto* gain = static_cast<QLineEdit*>(Field(FieldId::PowerGain));
        ASSERT_EQ(gain->text().left(1), "-");
        ASSERT_GT(gain->fontMetrics().horizontalAdvance(gain->text()), gain->width())
            << "the case needs a text wider than the field";
        for (FieldId field : {FieldId::PowerGain, FieldId::Pout}) {
            auto* edit = static_cast<QLineEdit*>(Field(field));
            SCOPED_TRACE(edit->text().toStdString());
            EXPECT_EQ(edit->cursorPosition(), 0);
            // The first character stands at the field's left edge.
            const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_LT(caret.left(), edit->fontMetrics().averageCharWidth() + 4);
        }
        // Typing still goes where the caret is put.
        QLineEdit* pout = static_cast<QLineEdit*>(Field(FieldId::Pout));
        pout->setFocus();
        QTest::keyClick(pout, Qt::Key_End);
        EXPECT_EQ(pout->cursorPosition(), pout->text().size());
        Key(Qt::Key_Escape);
    });
}

// Every static text of the calculator shows whole on one line in whatever
// font the system gives for the template's (run with DejaVu Sans hidden too),
// and no label runs into a field or button.
TEST_F(CalcDlgTest, EveryLabelShowsWholeOnOneLine) {
    Run([&] {
        QWidget* window = Widget(dlg);
        const auto labels = window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        int texts = 0;
        for (QLabel* label : labels) {
            if (label->text().isEmpty()) continue;  // the picture
            ++texts;
            SCOPED_TRACE(label->text().toStdString() + " in " +
                         QFontInfo(label->font()).family().toStdString());
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_FALSE(label->wordWrap());
            EXPECT_LE(metrics.height(), label->height());
            EXPECT_TRUE(window->rect().contains(label->geometry()));
            for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<QLabel*>(other) == nullptr) {
                    EXPECT_FALSE(other->geometry().intersects(label->geometry()))
                        << "runs into " << other->accessibleName().toStdString();
                }
            }
        }
        EXPECT_GT(texts, 0);
        // Run with a font hidden, the case is only worth its name if the
        // system really substituted another.
        const QString hidden = qEnvironmentVariable("AMPLIQ_TEST_HIDDEN_FONT");
        if (!hidden.isEmpty()) {
            EXPECT_NE(QFontInfo(window->font()).family(), hidden);
        }
        Key(Qt::Key_Escape);
    });
}

TEST_F(CalcDlgTest, SystemMenuEndsWithSeparatorAndAbout) {
    Run([&] {
        // FALSE asks for the window's own menu with its added entries; in Win32, TRUE would put
        // the standard menu back.
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        const auto& items = menu->Items();
        // Keeps the index size() - 2 in range and asks for at least one entry in front of the two
        // checked here.
        ASSERT_GE(items.size(), 3u);
        const CMenu::Item& separator = items[items.size() - 2];
        const CMenu::Item& about = items.back();
        EXPECT_TRUE(separator.flags & MF_SEPARATOR);
        EXPECT_FALSE(about.flags & MF_SEPARATOR);
        EXPECT_EQ(about.id, static_cast<UINT>(res::ID_SYS_ABOUT));
        EXPECT_EQ(about.text, "&About Ampliq...");
        Key(Qt::Key_Escape);
    });
}

TEST_F(CalcDlgTest, WindowAndDragIconsAreTheProgramIcon) {
    Run([&] {
        const HICON icon = LoadIcon(res::IDI_APP);
        // Without this, the comparisons below would pass with no icon at all, as null equals null.
        ASSERT_NE(icon, nullptr);
        // TRUE asks for the large icon and FALSE for the small one; both must be the very handle
        // that LoadIcon returns for IDI_APP.
        EXPECT_EQ(dlg.GetIcon(TRUE), icon);
        EXPECT_EQ(dlg.GetIcon(FALSE), icon);
        // The answer to this message is the icon handle itself, carried in an LRESULT, hence the
        // cast.
        EXPECT_EQ(dlg.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(icon));
        Key(Qt::Key_Escape);
    });
}

// The About box from the system menu: centred over the calculator, which
// takes no input meanwhile and is active again, unchanged, afterwards.
TEST_F(CalcDlgTest, AboutBoxFromTheSystemMenu) {
    Run([&] {
        TypeInto(FieldId::Rin, "50");
        // No Go is pressed, so "2.2u" must still stand as typed after the box has closed; a
        // conversion would have rewritten it.
        TypeInto(FieldId::Vout, "2.2u");
        const Texts before = ShownTexts();
        bool opened = false;
        // Set up before the menu entry is chosen, so that the callback is already waiting when the
        // box opens.
        WhenNextModalOpens([&](CDialog& about) {
            opened = true;
            EXPECT_NE(dynamic_cast<CAboutBox*>(&about), nullptr);
            EXPECT_FALSE(dlg.IsWindowEnabled());
            const QRect calc = Widget(dlg)->geometry();
            const QRect box = Widget(about)->geometry();
            // Compares centres and not corners, as the windows differ in size. The distance is the
            // sum of both axes, so 2 leaves room for one pixel of rounding in each.
            EXPECT_LE((calc.center() - box.center()).manhattanLength(), 2)
                << "calculator centre " << calc.center().x() << "," << calc.center().y()
                << ", About centre " << box.center().x() << "," << box.center().y();
            EXPECT_EQ(FocusId(), IDOK);
            // An owned window, with the program's icon where a panel or
            // Alt+Tab shows one, and its icon named for a screen reader.
            ASSERT_NE(Widget(about)->windowHandle(), nullptr);
            EXPECT_EQ(Widget(about)->windowHandle()->transientParent(),
                      Widget(dlg)->windowHandle());
            // Equal cache keys mean that both windows share the same icon data. Two null icons
            // could match as well, so the next check rules that out.
            EXPECT_EQ(Widget(about)->windowIcon().cacheKey(), Widget(dlg)->windowIcon().cacheKey());
            EXPECT_FALSE(Widget(about)->windowIcon().isNull());
            EXPECT_EQ(Item(about, res::IDC_ABOUT_ICON)->accessibleName().toStdString(),
                      kAboutIconName);
            Key(Qt::Key_Return);
        });
        Key(Qt::Key_Space, Qt::AltModifier);
        ChooseFromSystemMenu("&About Ampliq...");
        // Waits until the box has both opened and gone: one running modal dialog means that only
        // the calculator is left. The count alone would also be 1 before the box opens.
        ASSERT_TRUE(WaitFor([&] { return opened && RunningModalDialogs().size() == 1; }));
        EXPECT_TRUE(dlg.IsWindowEnabled());
        // The window system reports activation in its own time, so this is waited for and not read
        // at once.
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == Widget(dlg); }));
        EXPECT_EQ(ShownTexts(), before);
        Key(Qt::Key_Escape);
    });
}

// The mask 0xFFF0 makes 16 to 31 the About command; the rest goes on to
// default processing, which knows none of these.
TEST_F(CalcDlgTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
    // Both edges of the range are covered: 15 & 0xFFF0 is 0 and 32 & 0xFFF0 is 32, while 16, 17
    // and 31 all come out as 16.
    const std::vector<std::pair<UINT, bool>> commands{
        {15, false}, {16, true}, {17, true}, {31, true}, {32, false}};
    Run([&] {
        for (const auto& [command, opens] : commands) {
            SCOPED_TRACE(command);
            bool opened = false;
            // The callback is set only where a box is expected. Left waiting after 15 or 32, it
            // would still be there when a later command opened one.
            if (opens) {
                WhenNextModalOpens([&](CDialog& about) {
                    // Stays false for a dialog of another type, so the command must open the About
                    // box and not just some window.
                    opened = dynamic_cast<CAboutBox*>(&about) != nullptr;
                    Key(Qt::Key_Escape);
                });
            }
            dlg.SendMessage(WM_SYSCOMMAND, command);
            if (opens) WaitFor([&] { return opened; });
            EXPECT_EQ(opened, opens);
            EXPECT_EQ(RunningModalDialogs().size(), 1u);
            EXPECT_TRUE(dlg.IsWindowEnabled());
            // The calculator must be active again before the next command is sent, or before the
            // final Escape goes to the focused window.
            EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == Widget(dlg); }));
        }
        Key(Qt::Key_Escape);
    });
}

TEST(IconOffsetTest, CentresAndTruncatesTowardZero) {
    // Every row agrees with (client - icon + 1) / 2 in int division. 36 and 32 give 5 / 2 = 2, and
    // 33 gives 2 / 2 = 1. For a client area smaller than the icon, 16 gives -15 / 2 = -7, where
    // rounding down would give -8.
    const std::vector<std::array<int, 3>> cases{
        // client, icon, offset
        {36, 32, 2}, {16, 32, -7}, {32, 32, 0},  {33, 32, 1},
        {31, 32, 0}, {0, 32, -15}, {29, 32, -1}, {1000, 32, 484},
    };
    for (const auto& [client, icon, offset] : cases)
        EXPECT_EQ(IconOffset(client, icon), offset) << client << " " << icon;
}

// Minimized, the window draws its large icon centred in its client area by
// IconOffset; the controls are not part of it.
TEST_F(CalcDlgTest, MinimizedWindowDrawsItsIconCentred) {
    // The icon's 32-pixel image, the size the metrics ask for.
    QImage icon;
    // An icon may come in several sizes under one id, so each image is decoded and the one of 32
    // by 32 is kept. It is converted to ARGB32, the format of the painted image, so that pixel
    // values can be compared directly.
    for (const res::ImageResource& image : res::ProgramResources().icons) {
        const QImage decoded =
            QImage::fromData(image.png.data(), static_cast<int>(image.png.size()));
        if (image.id == res::IDI_APP && decoded.size() == QSize(32, 32))
            icon = decoded.convertToFormat(QImage::Format_ARGB32);
    }
    ASSERT_FALSE(icon.isNull());
    Run([&] {
        QWidget* window = Widget(dlg);
        window->showMinimized();
        // Minimizing takes effect through the window system, so the state is waited for before
        // anything is drawn.
        ASSERT_TRUE(WaitFor([&] { return dlg.IsIconic() != FALSE; }));
        QImage painted(window->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; clearing it leaves only what the window paints.
        painted.fill(Qt::transparent);
        // DrawWindowBackground without DrawChildren renders the window's own painting and leaves
        // the controls out.
        window->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        const int x = IconOffset(window->width(), 32);
        const int y = IconOffset(window->height(), 32);
        int opaque = 0;
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i) {
                // Half-transparent pixels blend with the background and have no fixed colour, so
                // only fully opaque ones are compared.
                if (qAlpha(icon.pixel(i, j)) != 255) continue;
                ++opaque;
                ASSERT_EQ(painted.pixel(x + i, y + j), icon.pixel(i, j)) << i << "," << j;
            }
        // Of the 1024 pixels more than 800 must have been compared, or the loop could pass by
        // skipping nearly all of them.
        EXPECT_GT(opaque, 800);
        window->showNormal();
        ASSERT_TRUE(WaitFor([&] { return dlg.IsIconic() == FALSE; }));
        Key(Qt::Key_Escape);
    });
}

const platform::DialogTemplate& Template(int id) {
    for (const platform::DialogTemplate& dialog : res::ProgramResources().dialogs)
        if (dialog.id == id) return dialog;
    throw std::logic_error("no such template");
}

// The calculator in pixels where the template's font is replaced by DejaVu
// Sans 8 pt (Debian's fonts-dejavu-core), whose dialog units are 7 / 4 pixels
// across and 13 / 8 down; in template order.
constexpr QSize kCalcPixelSize{504, 296};
// Sizes are rounded to the nearest pixel: 50 by 14 dialog units are 87.5 by 22.75, which gives the
// 88 by 23 of the first row. Rows are matched to controls by position alone, so a control added to
// or moved in the template needs the same change here.
constexpr QRect kCalcPixels[] = {
    {404, 11, 88, 23},   {117, 26, 219, 63},  {61, 107, 98, 23},   {61, 138, 96, 23},
    {61, 169, 96, 23},   {299, 107, 107, 23}, {299, 138, 107, 23}, {299, 169, 107, 23},
    {175, 210, 117, 23}, {175, 241, 117, 23}, {12, 112, 32, 13},   {12, 143, 30, 13},
    {12, 176, 30, 13},   {252, 112, 39, 13},  {252, 143, 39, 13},  {252, 176, 39, 13},
    {95, 215, 77, 13},   {88, 245, 84, 13},   {404, 62, 88, 23},   {165, 112, 32, 13},
    {165, 143, 26, 13},  {165, 176, 19, 13},  {413, 112, 32, 13},  {413, 143, 26, 13},
    {413, 176, 19, 13},  {294, 215, 18, 13},  {294, 247, 18, 13},  {194, 138, 35, 23},
    {194, 171, 35, 23},  {446, 169, 35, 23},  {446, 137, 35, 23},
};

TEST_F(CalcDlgTest, EveryControlStandsWhereItsTemplateSays) {
    bool knownFont = false;
    Run([&] {
        const platform::DialogTemplate& calc = Template(res::IDD_CALC);
        QWidget* window = Widget(dlg);
        const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(children.size(), static_cast<qsizetype>(calc.controls.size()));
        ASSERT_EQ(calc.controls.size(), std::size(kCalcPixels));
        knownFont =
            QFontInfo(window->font()).family() == "DejaVu Sans" && window->font().pointSize() == 8;
        if (knownFont) {
            EXPECT_EQ(window->size(), kCalcPixelSize);
        }
        for (std::size_t i = 0; i < calc.controls.size(); ++i) {
            const platform::ControlTemplate& control = calc.controls[i];
            SCOPED_TRACE("control " + std::to_string(i + 1) + " \"" + std::string(control.text) +
                         "\"");
            if (control.id != platform::kNoId) {
                EXPECT_EQ(children[i], Item(dlg, control.id));
            }
            if (knownFont) {
                EXPECT_EQ(children[i]->geometry(), kCalcPixels[i]);
            }
        }
        Key(Qt::Key_Escape);
    });
    if (!knownFont) GTEST_SKIP() << "the pixels are known for DejaVu Sans only";
}

// The tip shown where the pointer rests on a control.
QString ShownToolTip(QWidget* control) {
    QToolTip::hideText();
    const QPoint at = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Screen readers announce a field by its label and describe it as its
// tooltip does: what it holds, its unit and its letters. The Go buttons are
// told apart by what each converts, in their names and tooltips alike.
TEST_F(CalcDlgTest, ControlsAreNamedAndDescribedForScreenReadersAndHaveTooltips) {
    struct Expected {
        FieldId field;
        const char* name;
        const char* unit;
        const char* toolTipPart;
    };
    const std::vector<Expected> expected{
        {FieldId::Rin, "Rin", "ohms", "K = kilo"},
        {FieldId::Pin, "Pin", "dBm", "power level in dBm"},
        {FieldId::Vin, "Vin", "volts",
         "peak-to-peak volts of a sine; M = milli, U = micro, N = nano"},
        {FieldId::Rout, "Rout", "ohms", "K = kilo"},
        {FieldId::Pout, "Pout", "dBm", "no suffix letters"},
        {FieldId::Vout, "Vout", "volts", "M = milli, U = micro, N = nano"},
        {FieldId::PowerGain, "Power Gain", "dB", "power gain"},
        {FieldId::VoltageGain, "Voltage Gain", "dB", "voltage gain"},
    };
    const std::pair<int, const char*> goButtons[] = {{res::IDC_GO_PIN, "Go, Pin to Vin"},
                                                     {res::IDC_GO_VIN, "Go, Vin to Pin"},
                                                     {res::IDC_GO_VOUT, "Go, Vout to Pout"},
                                                     {res::IDC_GO_POUT, "Go, Pout to Vout"}};
    Run([&] {
        for (const Expected& e : expected) {
            QWidget* edit = Field(e.field);
            EXPECT_EQ(edit->accessibleName().toStdString(), e.name);
            EXPECT_EQ(edit->accessibleDescription(), edit->toolTip()) << e.name;
            EXPECT_TRUE(edit->toolTip().contains(QLatin1String(e.toolTipPart)))
                << edit->toolTip().toStdString();
            EXPECT_TRUE(edit->toolTip().contains(QLatin1String(e.unit)))
                << edit->toolTip().toStdString();
            // Labelled by its label: the buddy is what the label relation reads.
            const QString label = QLatin1String(e.name) + " =";
            const auto labels = Widget(dlg)->findChildren<QLabel*>();
            const auto found = std::find_if(labels.begin(), labels.end(),
                                            [&](QLabel* l) { return l->text() == label; });
            ASSERT_NE(found, labels.end()) << e.name;
            EXPECT_EQ((*found)->buddy(), edit) << e.name;
        }
        for (const auto& [id, name] : goButtons) {
            QWidget* go = Item(dlg, id);
            EXPECT_EQ(go->accessibleName().toStdString(), name);
            EXPECT_EQ(ShownToolTip(go).toStdString(), name);
            // Announced once: the description does not repeat the name.
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(go);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), name);
            EXPECT_NE(reader->text(QAccessible::Description).toStdString(), name);
            EXPECT_EQ(static_cast<QPushButton*>(go)->text(), "Go") << "the visible text stays";
        }
        for (const Expected& e : expected) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Field(e.field));
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->text(QAccessible::Description), Field(e.field)->toolTip());
            EXPECT_EQ(ShownToolTip(Field(e.field)), Field(e.field)->toolTip());
        }
        EXPECT_TRUE(
            Item(dlg, res::IDC_STAGE_PICTURE)->accessibleName().contains("Amplifier stage"));
        Key(Qt::Key_Escape);
    });
}

// The keyboard and click scenarios that the Win32 window meets too, under
// Wine.
class KeyboardScenarioTest : public CalcDlgTest,
                             public ::testing::WithParamInterface<testing::KeyboardScenario> {
  protected:
    // Turns one input of the shared table into a real click or key press. An input is either a
    // click, given by its place in template order and not by control number, or a key.
    void Give(const testing::Input& input) {
        if (const auto* click = std::get_if<testing::ClickOn>(&input)) {
            return Click(DialogItemAt(dlg, click->place));
        }
        using testing::Key;
        // Inside this function Key means the table's enum, so the fixture's own Key function has
        // to be called with its class name in front.
        switch (std::get<Key>(input)) {
            case Key::Tab:
                return CalcDlgTest::Key(Qt::Key_Tab);
            case Key::ShiftTab:
                return CalcDlgTest::Key(Qt::Key_Tab, Qt::ShiftModifier);
            case Key::Up:
                return CalcDlgTest::Key(Qt::Key_Up);
            case Key::Down:
                return CalcDlgTest::Key(Qt::Key_Down);
            case Key::Left:
                return CalcDlgTest::Key(Qt::Key_Left);
            case Key::Right:
                return CalcDlgTest::Key(Qt::Key_Right);
            case Key::Enter:
                return CalcDlgTest::Key(Qt::Key_Return);
            case Key::Space:
                return CalcDlgTest::Key(Qt::Key_Space);
            case Key::Escape:
                return CalcDlgTest::Key(Qt::Key_Escape);
        }
    }

    // The places of the push buttons that wear the default look.
    std::vector<int> DefaultLooks() const {
        // Holds places, not control numbers, so that it can be compared with the scenario table.
        // More than one entry means that two buttons look like the default at once.
        std::vector<int> places;
        for (int place : testing::place::kPushButtons) {
            if (HasDefaultButtonLook(DialogItemAt(dlg, place))) places.push_back(place);
        }
        return places;
    }
};

TEST_P(KeyboardScenarioTest, FocusMovesAndTheDialogEndsAsTheTableSays) {
    constexpr int kStillOpen = 100;
    const testing::KeyboardScenario& scenario = GetParam();
    std::vector<int> focused;
    std::vector<std::vector<int>> looks;
    const int result = Run([&] {
        DialogItemAt(dlg, scenario.start)->setFocus();
        looks.push_back(DefaultLooks());
        for (const testing::Input& input : scenario.inputs) {
            Give(input);
            focused.push_back(DialogItemIndex(Focus()));
            looks.push_back(DefaultLooks());
        }
        if (scenario.endCode == 0) dlg.EndDialog(kStillOpen);
    });
    EXPECT_EQ(testing::SeenRun(scenario, result == kStillOpen ? 0 : result, focused, looks),
              testing::ExpectedRun(scenario));
}

// Makes one test for each scenario and names it after the scenario, so the names in the table must
// be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(Calculator, KeyboardScenarioTest,
                         ::testing::ValuesIn(testing::KeyboardScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ampliq
