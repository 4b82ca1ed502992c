// Modal runs: the owner disabled and given back its activation and focus,
// nesting, the start of a run (template missing, OnInitDialog before the
// window shows), and automatic centring inside the work area.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "probe_dialog.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using Modal = PlatformTest;

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST_F(Modal, OwnerIsDisabledWhileANestedDialogRunsThenEnabledActiveAndFocusedAgain) {
    TestApp app;
    ProbeDlg outer;
    app.m_pMainWnd = &outer;
    RunModal(outer, [&](QWidget& outerWindow) {
        auto* edit = static_cast<QLineEdit*>(Item(outer, kSecondEdit));
        edit->setFocus();
        QTest::keyClicks(edit, "50");

        ProbeDlg inner(kDefaultDialog);  // no parent: the main window owns it
        const int result = RunModal(inner, [&](QWidget& innerWindow) {
            EXPECT_FALSE(outerWindow.isEnabled());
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
        EXPECT_TRUE(outerWindow.isEnabled());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&outerWindow));
        EXPECT_EQ(FocusId(), kSecondEdit) << "the focus is back where it was";
        EXPECT_EQ(edit->text(), "50");
        PostKey(Qt::Key_Escape);
    });
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "cleared when the main window was destroyed";
}

TEST_F(Modal, ThreeLevelsEachOwnedByTheDialogRunningBeforeIt) {
    TestApp app;
    ProbeDlg first;
    app.m_pMainWnd = &first;
    RunModal(first, [&](QWidget& firstWindow) {
        ProbeDlg second(kDefaultDialog);
        RunModal(second, [&](QWidget& secondWindow) {
            ProbeDlg third(kDisabledDialog);
            RunModal(third, [&](QWidget&) {
                EXPECT_FALSE(firstWindow.isEnabled());
                EXPECT_FALSE(secondWindow.isEnabled());
                EXPECT_EQ(RunningModalDialogs().size(), 3u);
                PostKey(Qt::Key_Escape);
            });
            EXPECT_TRUE(secondWindow.isEnabled());
            EXPECT_FALSE(firstWindow.isEnabled());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&secondWindow));
            PostKey(Qt::Key_Escape);
        });
        EXPECT_TRUE(firstWindow.isEnabled());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&firstWindow));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Modal, ExplicitParentIsTheOwner) {
    ProbeDlg outer;
    RunModal(outer, [&](QWidget& outerWindow) {
        ProbeDlg inner(kDefaultDialog, &outer);
        RunModal(inner, [&](QWidget&) {
            EXPECT_FALSE(outerWindow.isEnabled());
            PostKey(Qt::Key_Escape);
        });
        EXPECT_TRUE(outerWindow.isEnabled());
        PostKey(Qt::Key_Escape);
    });
}

// A template that is missing, or that names a control of a kind the
// framework cannot make.
TEST_F(Modal, UnusableTemplateReturnsMinusOneAtOnceWithoutTouchingTheOwner) {
    TestApp app;
    ProbeDlg outer;
    app.m_pMainWnd = &outer;
    RunModal(outer, [&](QWidget& outerWindow) {
        for (int templateId : {kMissingDialog, kBrokenDialog}) {
            SCOPED_TRACE(templateId);
            ProbeDlg unusable(templateId);
            const qsizetype windows = QApplication::topLevelWidgets().size();
            EXPECT_EQ(unusable.DoModal(), -1);
            EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "no window left behind";
            EXPECT_FALSE(unusable.IsWindow());
            EXPECT_TRUE(unusable.log.empty()) << "OnInitDialog never ran";
            EXPECT_TRUE(outerWindow.isEnabled());
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Modal, OnInitDialogRunsBeforeTheWindowIsShown) {
    ProbeDlg dlg;
    RunModal(dlg, [](QWidget&) { PostKey(Qt::Key_Escape); });
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log.front(), "OnInitDialog");
    EXPECT_FALSE(dlg.visibleDuringInit);
}

TEST_F(Modal, EndDialogDuringInitialisationEndsWithoutShowing) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) { d.EndDialog(42); };
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_FALSE(dlg.IsWindow());
}

TEST_F(Modal, DestroyingTheWindowInsideTheRunEndsIt) {
    ProbeDlg dlg;
    EXPECT_EQ(RunModal(dlg, [&](QWidget&) { dlg.DestroyWindow(); }), -1);
}

// Where a window stands, as the user sees it: its frame.
QRect Frame(const CWnd& wnd) {
    RECT r;
    wnd.GetWindowRect(&r);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

TEST_F(Modal, WithoutOwnerCentredInTheWorkArea) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        const QRect frame = Frame(dlg);
        EXPECT_LE(std::abs(frame.center().x() - WorkArea().center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - WorkArea().center().y()), 1);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(Modal, WithOwnerCentredOverItAndKeptInsideTheWorkArea) {
    struct Case {
        const char* where;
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
             return QPoint(a.right() - o.width() / 3, a.top() + 100);
         },
         false, true, false},
        {"past the bottom right corner",
         [](const QRect& a, const QSize& o) {
             return QPoint(a.right() - o.width() / 3, a.bottom() - o.height() / 4);
         },
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProbeDlg outer;
        RunModal(outer, [&](QWidget& outerWindow) {
            const QRect area = WorkArea();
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
                    EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), 1);
                }
                PostKey(Qt::Key_Escape);
            });
            PostKey(Qt::Key_Escape);
        });
    }
}

TEST_F(Modal, NotCentredWhenMovedDuringInitialisation) {
    ProbeDlg dlg;
    dlg.onInit = [](ProbeDlg& d) { WidgetOf(d)->move(WorkArea().topLeft() + QPoint(10, 20)); };
    RunModal(dlg, [&](QWidget&) {
        EXPECT_EQ(Frame(dlg).topLeft(), WorkArea().topLeft() + QPoint(10, 20));
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
