/*
 * Builds a Qt message box from Win32 style bits, runs it modally and turns the clicked button back
 * into a Win32 answer. While the box is open, its owner's framework window is disabled and records
 * the box as its modal popup; both are restored afterwards, before activation goes back. The owner
 * is looked up again after the modal loop, because handlers run inside it may have destroyed the
 * window.
 */
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "platform/common/backend.h"
#include "platform/qt/beside_owner.h"
#include "platform/qt/test_access.h"
#include "platform/qt/text.h"
#include "platform/qt/window_state.h"
#include "platform/win_app.h"

namespace ampliq::platform {

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, UINT type) {
    if (qApp == nullptr) return IDCANCEL;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon and the buttons sit in separate hex digits of the type: MB_YESNO | MB_ICONQUESTION
    // is 0x24, so this mask leaves 0x20 and the one below leaves 4.
    switch (type & 0xF0) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONASTERISK:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        default:
            break;
    }
    QMessageBox box(icon, caption, text, buttons);
    box.setTextFormat(Qt::PlainText);
    if (owner && owner->windowHandle()) {
        // Asking for the id creates the native window; without it windowHandle() would still be
        // null here.
        box.winId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
        // Clear of the owner's controls where the screen has room, as every
        // secondary window; Qt would centre it over them.
        box.adjustSize();
        PlaceBesideOwner(&box, box.size(), box.size(), owner->window());
    }
    // Activation goes back to the owner, as when any owned window closes.
    QPointer<QWidget> active = owner ? owner->window() : QApplication::activeWindow();
    // The owner is disabled meanwhile, as for a modal dialog; activating it
    // activates the box.
    const QPointer<QWidget> ownerWidget = owner;
    CWnd* ownerWnd = WindowOf(owner);
    // An owner that was disabled already stays so afterwards: only what this call disabled is
    // enabled again.
    const bool disableOwner = ownerWnd && ownerWnd->IsWindowEnabled();
    QPointer<QWidget> ownerPopup;
    if (ownerWnd) {
        if (disableOwner) ownerWnd->EnableWindow(FALSE);
        // Kept for a box opened while another popup is recorded for the same owner; the outer one
        // is put back when this one ends.
        ownerPopup = WindowState::Of(*ownerWnd).modalPopup;
        WindowState::Of(*ownerWnd).modalPopup = &box;
    }
    const int answer = box.exec();
    // Unless a handler that ran meanwhile destroyed the owner's window.
    if ((ownerWnd = WindowOf(ownerWidget)) != nullptr) {
        WindowState::Of(*ownerWnd).modalPopup = ownerPopup;
        if (disableOwner) ownerWnd->EnableWindow(TRUE);
    }
    const CWnd* activeWnd = WindowOf(active);
    // Must follow the enabling above: a framework window that is still disabled is not activated.
    if (active && active->isVisible() && (activeWnd == nullptr || activeWnd->IsWindowEnabled()))
        active->activateWindow();
    switch (answer) {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}

QString ApplicationName() {
    const char* name = AfxGetAppName();
    if (*name != '\0') return FromLatin1(name);
    return qApp ? QCoreApplication::applicationName() : QString();
}

int ShowOwnerlessMessageBox(const char* text, UINT type) {
    return ShowMessageBox(nullptr, FromLatin1(text), ApplicationName(), type);
}

}  // namespace ampliq::platform
