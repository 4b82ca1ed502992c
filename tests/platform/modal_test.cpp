// Modal runs: the owner disabled and given back its activation and focus,
// nesting, the start of a run (template missing, OnInitDialog before the
// window shows), and automatic centring inside the work area.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using ModalTest = PlatformTest;

// The screen area left over by panels and docks, in the same logical coordinates as the window
// frames the tests compare it with.
QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The dialogs are nested by running the inner one inside the outer one's step, so the checks after
// the inner RunModal see the owner just as its modal child has ended. Each step has to end its own
// dialog, here with Escape, or DoModal would not return.
TEST_F(ModalTest, OwnerIsDisabledWhileANestedDialogRunsThenEnabledActiveAndFocusedAgain) {
    TestApp app;
    ProbeDlg outer;
    app.m_pMainWnd = &outer;
    RunModal(outer, [&](QWidget& outerWindow) {
        auto* edit = static_cast<QLineEdit*>(Item(outer, kSecondEdit));
        edit->setFocus();
        // Gives the edit a known text: had the "7" typed below reached it while its window was
        // disabled, it would hold "507".
        QTest::keyClicks(edit, "50");

        ProbeDlg inner(kDefaultDialog);  // no parent: the main window owns it
        const int result = RunModal(inner, [&](QWidget& innerWindow) {
            EXPECT_FALSE(outer.IsWindowEnabled());
            EXPECT_TRUE(innerWindow.isActiveWindow());
            EXPECT_EQ(FocusId(), kDefaultEdit) << "first tab stop of the inner dialog";
            // Input to the owner goes nowhere.
            QTest::keyClicks(edit, "7");
            EXPECT_EQ(edit->text(), "50");
            PostKey(Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(WidgetOf(inner), nullptr) << "the inner window is destroyed";
        EXPECT_TRUE(outer.IsWindowEnabled());
        // Activation comes from the window system as an event, so it is waited for before the
        // focus is looked at.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&outerWindow));
        EXPECT_EQ(FocusId(), kSecondEdit) << "the focus is back where it was";
        EXPECT_EQ(edit->text(), "50");
        PostKey(Qt::Key_Escape);
    });
    // The dialog object is still alive here, so the null pointer comes from the end of its window,
    // not from its destructor.
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "cleared when the main window was destroyed";
}

// Only the first dialog is the main window and none is given a parent, so the third has to find
// the second as its owner through the runs in progress. The levels unwind from the innermost: when
// the third ends the second is enabled again, while the first stays disabled until the second ends
// too.
TEST_F(ModalTest, ThreeLevelsEachOwnedByTheDialogRunningBeforeIt) {
    TestApp app;
    ProbeDlg first;
    app.m_pMainWnd = &first;
    RunModal(first, [&](QWidget& firstWindow) {
        ProbeDlg second(kDefaultDialog);
        RunModal(second, [&](QWidget& secondWindow) {
            ProbeDlg third(kDisabledDialog);
            RunModal(third, [&](QWidget&) {
                EXPECT_FALSE(first.IsWindowEnabled());
                EXPECT_FALSE(second.IsWindowEnabled());
                EXPECT_EQ(RunningModalDialogs().size(), 3u);
                PostKey(Qt::Key_Escape);
            });
            EXPECT_TRUE(second.IsWindowEnabled());
            EXPECT_FALSE(first.IsWindowEnabled());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&secondWindow));
            PostKey(Qt::Key_Escape);
        });
        EXPECT_TRUE(first.IsWindowEnabled());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&firstWindow));
        PostKey(Qt::Key_Escape);
    });
}

// No main window is set in this test, so the owner can come only from the constructor's parent
// argument.
TEST_F(ModalTest, ExplicitParentIsTheOwner) {
    ProbeDlg outer;
    RunModal(outer, [&](QWidget&) {
        ProbeDlg inner(kDefaultDialog, &outer);
        RunModal(inner, [&](QWidget&) {
            EXPECT_FALSE(outer.IsWindowEnabled());
            PostKey(Qt::Key_Escape);
        });
        EXPECT_TRUE(outer.IsWindowEnabled());
        PostKey(Qt::Key_Escape);
    });
}

// The owner takes no input while a dialog runs over it: the caption's close
// button, Alt+F4 and Escape given to it are dropped, not kept until the
// dialog ends.
TEST_F(ModalTest, DisabledOwnerDropsCloseRequestsAndKeys) {
    TestApp app;
    ProbeDlg outer;
    app.m_pMainWnd = &outer;
    const int result = RunModal(outer, [&](QWidget& outerWindow) {
        ProbeDlg inner(kDefaultDialog);
        RunModal(inner, [&](QWidget&) {
            // Three ways to end the outer dialog, all given to it while the inner one runs: a
            // close request, Alt+F4, and Escape sent straight to one of its controls.
            outerWindow.close();
            QTest::keyClick(&outerWindow, Qt::Key_F4, Qt::AltModifier);
            QTest::keyClick(Item(outer, kSecondEdit), Qt::Key_Escape);
            PostKey(Qt::Key_Escape);
        });
        // Time for events still in the queue to arrive. A request that was merely held back would
        // reach the dialog now, when it is enabled again, and add "OnCancel" to its log.
        QTest::qWait(50);
        EXPECT_TRUE(outer.IsWindow());
        EXPECT_EQ(outer.log, std::vector<std::string>{"OnInitDialog"}) << "nothing reached it";
        PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Exactly one "OnCancel", from the Escape posted after the inner run; a second would mean a
    // dropped request had got through.
    EXPECT_EQ(outer.log, (std::vector<std::string>{"OnInitDialog", "OnCancel"}));
}

// Activating a disabled owner (a click on it, or SetActiveWindow) activates
// the window running modally over it instead, which keeps the keyboard:
// Escape ends it.
TEST_F(ModalTest, ActivatingADisabledOwnerActivatesItsModalPopup) {
    enum class Popup { Dialog, MessageBox, MessageBoxOverDialog };
    const struct {
        const char* name;
        Popup popup;
        bool byFramework;  // SetActiveWindow, else the platform's activation
    } cases[] = {
        {"a modal dialog", Popup::Dialog, false},
        {"a modal dialog, SetActiveWindow", Popup::Dialog, true},
        {"a message box", Popup::MessageBox, false},
        {"a message box over a nested dialog", Popup::MessageBoxOverDialog, false},
        {"a message box over a nested dialog, SetActiveWindow", Popup::MessageBoxOverDialog, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDlg outer;
        RunModal(outer, [&](QWidget& outerWindow) {
            // Runs while the popup is up. The key is posted without naming a window, so it ends
            // the popup only if the popup has kept the keyboard; otherwise the run would go on.
            auto activateOwnerThenEscape = [&](QWidget& popup) {
                if (c.byFramework) {
                    outer.SetActiveWindow();
                } else {
                    outerWindow.activateWindow();
                }
                // Lets the activation go to the owner and be passed on to the popup before the
                // active window is read.
                QTest::qWait(100);
                EXPECT_EQ(QApplication::activeWindow(), &popup);
                PostKey(Qt::Key_Escape);
            };
            ProbeDlg inner(kDefaultDialog);
            switch (c.popup) {
                case Popup::Dialog:
                    RunModal(inner, activateOwnerThenEscape);
                    break;
                case Popup::MessageBox:
                    // Set up before the call to MessageBox, which does not return until the box is
                    // closed.
                    WhenMessageBox([&](QMessageBox& box) { activateOwnerThenEscape(box); });
                    outer.MessageBox("Over the owner");
                    break;
                case Popup::MessageBoxOverDialog:
                    RunModal(inner, [&](QWidget&) {
                        WhenMessageBox([&](QMessageBox& box) { activateOwnerThenEscape(box); });
                        inner.MessageBox("Over the nested dialog");
                        // The first Escape ended only the message box; the nested dialog still
                        // runs and needs one of its own.
                        PostKey(Qt::Key_Escape);
                    });
                    break;
            }
            PostKey(Qt::Key_Escape);
        });
    }
}

// A disabled owner looks just as it did: its controls are not greyed.
TEST_F(ModalTest, DisabledOwnerIsNotRepaintedGrey) {
    ProbeDlg outer;
    RunModal(outer, [&](QWidget& outerWindow) {
        // Inactive, as it will be behind the dialog, but not yet disabled.
        QWidget other;
        other.show();
        ASSERT_TRUE(WaitActive(&other));
        // Taken once another window is active, because a style may draw active and inactive
        // windows differently. The comparison below then shows only what disabling changed.
        const QImage before = outerWindow.grab().toImage();
        ProbeDlg inner(kDefaultDialog);
        RunModal(inner, [&](QWidget&) {
            EXPECT_FALSE(outer.IsWindowEnabled());
            // Compares the images pixel by pixel, so a single greyed label is enough to fail.
            EXPECT_TRUE(outerWindow.grab().toImage() == before) << "the owner's look changed";
            PostKey(Qt::Key_Escape);
        });
        other.close();
        PostKey(Qt::Key_Escape);
    });
}

// A template that is missing, or that names a control of a kind the
// framework cannot make.
TEST_F(ModalTest, UnusableTemplateReturnsMinusOneAtOnceWithoutTouchingTheOwner) {
    TestApp app;
    ProbeDlg outer;
    app.m_pMainWnd = &outer;
    RunModal(outer, [&](QWidget&) {
        for (int templateId : {kMissingDialog, kBrokenDialog}) {
            SCOPED_TRACE(templateId);
            ProbeDlg unusable(templateId);
            // Counted just before the run. The list includes hidden windows, so one that was
            // created but never shown would be noticed too.
            const qsizetype windows = QApplication::topLevelWidgets().size();
            // Called directly rather than through RunModal, since no window ever appears for a
            // step to work on.
            EXPECT_EQ(unusable.DoModal(), -1);
            EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "no window left behind";
            EXPECT_FALSE(unusable.IsWindow());
            EXPECT_TRUE(unusable.log.empty()) << "OnInitDialog never ran";
            EXPECT_TRUE(outer.IsWindowEnabled());
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(ModalTest, OnInitDialogRunsBeforeTheWindowIsShown) {
    ProbeDlg dlg;
    RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_Escape); });
    // Stops the test here if nothing was logged, as front() on an empty vector is undefined.
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log.front(), "OnInitDialog");
    // The flag starts out true and only OnInitDialog changes it, so this also fails if the handler
    // did not run.
    EXPECT_FALSE(dlg.visibleDuringInit);
}

// The hook runs inside OnInitDialog, so the result is set before there is a modal loop to leave.
// DoModal must still return that value, 42, and destroy the window.
TEST_F(ModalTest, EndDialogDuringInitialisationEndsWithoutShowing) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) { d.EndDialog(42); };
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_FALSE(dlg.IsWindow());
}

// No EndDialog supplies a result here, so the run answers -1, the same value as for a template
// that cannot be used. The step must not touch its window after the call.
TEST_F(ModalTest, DestroyingTheWindowInsideTheRunEndsIt) {
    ProbeDlg dlg;
    EXPECT_EQ(RunModal(dlg, [&](QWidget&) { dlg.DestroyWindow(); }), -1);
}

// Where a window stands, as the user sees it: its frame.
QRect Frame(const CWnd& wnd) {
    RECT r;
    wnd.GetWindowRect(&r);
    // A RECT's right and bottom lie just outside it, while this QRect constructor takes the last
    // pixel inside. Left 100 and right 300 become 100 to 299, a width of 200 either way.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

TEST_F(ModalTest, WithoutOwnerCentredInTheWorkArea) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        const QRect frame = Frame(dlg);
        // One pixel of difference is allowed for rounding. In an area 800 wide starting at 0, a
        // frame 301 wide may start at 249 or 250, which puts its centre at 399 or 400; the area's
        // own centre is 399.
        EXPECT_LE(std::abs(frame.center().x() - WorkArea().center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - WorkArea().center().y()), 1);
        PostKey(Qt::Key_Escape);
    });
}

// Each case places the owner, then runs a dialog over it and reads both frames while it is up.
// Near an edge the dialog gives up being centred only as far as it must to stay inside the work
// area.
TEST_F(ModalTest, WithOwnerCentredOverItAndKeptInsideTheWorkArea) {
    struct Case {
        const char* where;
        // Gives the owner's top left corner from the work area and the size of the owner's frame.
        QPoint (*ownerAt)(const QRect& area, const QSize& owner);
        bool centred;      // over the owner
        bool flushRight;   // moved left to the work area's right edge
        bool flushBottom;  // moved up to its bottom edge
    };
    const Case cases[] = {
        {"in the middle",
         [](const QRect& a, const QSize&) { return a.topLeft() + QPoint(150, 120); }, true, false,
         false},
        {"past the right edge",
         [](const QRect& a, const QSize& o) {
             // Leaves about a third of the owner on the screen. With the area's right at 799 and
             // an owner 300 wide, it starts at 699 and its centre is near 848, beyond the edge, so
             // a dialog centred there has to move left.
             return QPoint(a.right() - o.width() / 3, a.top() + 100);
         },
         false, true, false},
        {"past the bottom right corner",
         [](const QRect& a, const QSize& o) {
             // The same to the right, and only about a quarter of the height is left above the
             // bottom edge, so the dialog has to move on both axes.
             return QPoint(a.right() - o.width() / 3, a.bottom() - o.height() / 4);
         },
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProbeDlg outer;
        RunModal(outer, [&](QWidget& outerWindow) {
            const QRect area = WorkArea();
            // Done before the inner dialog starts, because its place is worked out from where the
            // owner is at that time.
            outerWindow.move(c.ownerAt(area, outerWindow.frameGeometry().size()));
            ProbeDlg inner(kDefaultDialog);
            RunModal(inner, [&](QWidget&) {
                const QRect frame = Frame(inner);
                const QRect owner = Frame(outer);
                EXPECT_TRUE(area.contains(frame)) << "inside the work area";
                if (c.centred) {
                    EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 1);
                    EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), 1);
                }
                if (c.flushRight) {
                    EXPECT_EQ(frame.right(), area.right());
                }
                if (c.flushBottom) {
                    EXPECT_EQ(frame.bottom(), area.bottom());
                } else {
                    // Moving left must not disturb the other axis: a dialog pushed in from the
                    // right edge is still level with its owner's centre.
                    EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), 1);
                }
                PostKey(Qt::Key_Escape);
            });
            PostKey(Qt::Key_Escape);
        });
    }
}

// The dialog has no owner, so without the move it would be centred in the work area. A position
// chosen in OnInitDialog has to survive the showing of the window.
TEST_F(ModalTest, NotCentredWhenMovedDuringInitialisation) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) { WidgetOf(d)->move(WorkArea().topLeft() + QPoint(10, 20)); };
    RunModal(dlg, [&](QWidget&) {
        // QWidget::move places the frame, not the client area, so the frame's corner is the right
        // thing to compare.
        EXPECT_EQ(Frame(dlg).topLeft(), WorkArea().topLeft() + QPoint(10, 20));
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
