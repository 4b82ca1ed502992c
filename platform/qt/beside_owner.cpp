#include "platform/qt/beside_owner.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/qt/window_manager.h"
#include "platform/rules/window_place.h"

namespace ampliq::platform {
namespace {

QWidget* OwnerOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QWindow* parent = handle ? handle->transientParent() : nullptr;
    if (parent == nullptr) return nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->windowHandle() == parent) return candidate;
    return nullptr;
}

// The framework's kind of a child widget. A message box's widgets are no
// framework controls: a label is a static text, or a picture when it shows
// one; the rest are worked, whatever their class.
ControlKind KindOf(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr) return ControlKind::Edit;
    return label->pixmap().isNull() ? ControlKind::StaticText : ControlKind::StaticBitmap;
}

bool KeptInSight(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    return MustStayInSight(KindOf(control), control->isVisible(),
                           label == nullptr || !label->text().isEmpty());
}

}  // namespace

void PlaceHelpWindow(QWidget* help, QSize wanted, QWidget* owner) {
    PlaceBesideOwner(help, wanted, QSize(kHelpWindowMinWidth, kHelpWindowMinHeight), owner);
}

void PlaceBesideOwner(QWidget* placed, QSize wanted, QSize minimum, QWidget* owner) {
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const RECT area = RectOf(screen->availableGeometry());
    // The frame that the window manager will give this window, which for a
    // resizable one may be thicker than a dialog's.
    placed->winId();
    const QMargins frame = WindowFrame(placed);

    // The owner, the windows over it that it owns (the About box, a message
    // box) and the windows that own it.
    std::vector<QWidget*> windows;
    for (QWidget* window = owner; window != nullptr; window = OwnerOf(window))
        windows.push_back(window);
    if (owner != nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == placed || !window->isVisible()) continue;
            for (QWidget* up = OwnerOf(window); up != nullptr; up = OwnerOf(up)) {
                if (up == owner) {
                    windows.push_back(window);
                    break;
                }
            }
        }
    }
    std::optional<RECT> beside;
    std::vector<RECT> keep, worked;
    for (QWidget* window : windows) {
        const QRect outer = window->frameGeometry();
        beside = beside ? Bounding(*beside, RectOf(outer)) : RectOf(outer);
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!KeptInSight(control)) continue;
            const RECT at = RectOf(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
            keep.push_back(at);
            if (IsWorked(KindOf(control))) worked.push_back(at);
        }
    }

    const QSize outerWanted = wanted.grownBy(frame);
    const RECT outer =
        PlacedBeside(beside, outerWanted.width(), outerWanted.height(),
                     minimum.width() + frame.left() + frame.right(),
                     minimum.height() + frame.top() + frame.bottom(), area, keep, worked);
    placed->resize(QSize(outer.right - outer.left, outer.bottom - outer.top).shrunkBy(frame));
    // move() places the frame by the margins that Qt knows at this time.
    const QPoint knownFrame = placed->geometry().topLeft() - placed->frameGeometry().topLeft();
    placed->move(QPoint(outer.left + frame.left(), outer.top + frame.top()) - knownFrame);
}

}  // namespace ampliq::platform
