// The Qt widgets behind the framework's windows, for tests that drive real
// widgets and for the Qt backend itself. Program code (ui/) never includes
// this.
#pragma once

class QWidget;

namespace ampliq::platform {

class CWnd;

// The top-level widget of a window; null when it has no window.
QWidget* WidgetOf(const CWnd& wnd);
// The control with number nID of a window made from a template; null when
// there is none. Controls without a number (-1) are not found this way.
QWidget* DialogItemOf(const CWnd& wnd, int nID);
// The number of the control that a widget is (or is inside of); -1 when it is
// no numbered control of a framework window.
int DialogItemId(const QWidget* widget);
// The place in template order of the control that a widget is (or is inside
// of), labels included; -1 for others. And the control at that place.
int DialogItemIndex(const QWidget* widget);
QWidget* DialogItemAt(const CWnd& wnd, int index);
// Whether a push button of a dialog wears the default-button look.
bool HasDefaultButtonLook(const QWidget* button);
// The window a widget (or one of its controls) belongs to; null for others.
CWnd* WindowOf(const QWidget* widget);

}  // namespace ampliq::platform
