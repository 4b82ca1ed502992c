/*
 * Runs dialogs modally for GUI tests and plays a user's mouse and keyboard into their widgets
 * through QTest.
 */
#include "ui_fixture.h"

#include <QTest>

#include "res/program_resources.h"

namespace ampliq::testing {
namespace {

// The About box takes the application's main window as its owner.
platform::CWinApp theApp;

}  // namespace

UiTest::UiTest() : m_resources(res::ProgramResources()) {}

int UiTest::RunMain(platform::CDialog& dialog, const std::function<void()>& whileOpen) {
    // Set before the run starts, as an About box opened from whileOpen looks here for its owner.
    theApp.m_pMainWnd = &dialog;
    return Run(dialog, whileOpen);
}

int UiTest::Run(platform::CDialog& dialog, const std::function<void()>& whileOpen) {
    return RunModal(dialog, [&whileOpen](QWidget&) { whileOpen(); });
}

void UiTest::WhenNextModalOpens(std::function<void(platform::CDialog&)> whenOpen) {
    // The number of dialogs running now stands for the next one's place: with one open it is 1,
    // counting from zero.
    WhenModal(platform::RunningModalDialogs().size(), std::move(whenOpen));
}

void UiTest::Type(QWidget* edit, const char* text) {
    ASSERT_NE(edit, nullptr);
    Click(edit);
    // Emptying the field first means that an empty text leaves it blank.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

void UiTest::Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

}  // namespace ampliq::testing
