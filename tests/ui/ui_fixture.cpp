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
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    const QString typed = QString::fromUtf8(text);
    for (qsizetype i = 0; i < typed.size();) {
        const qsizetype units = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString character = typed.mid(i, units);
        // QTest names the keys of ASCII only: any other character comes, as
        // from an input method, as the text of a key without a name.
        if (character.size() == 1 && character[0].unicode() < 0x80) {
            QTest::keyClicks(edit, character);
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, character, Qt::NoModifier);
        }
        i += units;
    }
}

void UiTest::Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

}  // namespace ampliq::testing
