// The shared fixture of tests that drive real windows of the framework
// (platform/, ui/, app/). Link `ampliq_gui_test`, whose main runs every test
// inside one QApplication on the offscreen platform.
//
// A modal dialog is run with RunModal, which hands the open, active dialog to
// a script; the script ends it the way a user would (a key, a click). Modal
// loops nest, so nothing here waits for a window that an action opens: arm a
// handler (WhenModal, WhenMessageBox) first, then act. A test that leaves a
// modal dialog or a message box open does not hang: a watchdog records a
// failure and ends it.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/framework.h"

class QMenu;
class QMessageBox;

namespace ampliq::testing {

// Lets queued events run until done() holds; false when it does not within
// the timeout.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// The framework's system menu once it is open (a failure and null when it
// does not open), and a click on its item with this text.
QMenu* WaitForSystemMenu();
void ChooseFromSystemMenu(const QString& text);

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally and returns DoModal's value. `whileOpen` runs
    // inside the modal loop once the dialog's window is shown and active.
    int RunModal(platform::CDialog& dialog, std::function<void(QWidget& window)> whileOpen);

    // Arms a handler for the next modal dialog deeper than `depth` running
    // dialogs (for example one that a click opens): it runs inside that
    // dialog's loop once its window is shown and active. Arm first, then act;
    // the handler must end the dialog.
    static void WhenModal(std::size_t depth, std::function<void(platform::CDialog&)> handler);

    // Arms a handler for the next message box; it must close the box (for
    // example by posting Return to it). Arm first, then act.
    static void WhenMessageBox(std::function<void(QMessageBox& box)> handler);

    // Waits until the window is active; false (and a failure) when it does not
    // become active. Only for windows that are not modal to the caller.
    static bool WaitActive(QWidget* window);

    // Delivers a key press and release as a user's typing would: to the
    // widget with the focus (or `target`), through the event queue.
    static void PostKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        QWidget* target = nullptr);

    // Sends a key press and release to the focus widget at once.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The focus widget, or null.
    static QWidget* Focus();
    // The number of the control with the focus; -1 when none has it.
    static int FocusId();

    // How long a modal dialog may stay open before the watchdog ends it; a
    // fixture may shorten it in its constructor.
    std::chrono::milliseconds watchdog{10000};

  private:
    std::unique_ptr<QTimer> m_watchdog;
};

}  // namespace ampliq::testing
