#include "platform/qt/dialog_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace ampliq::platform {

DialogButton::DialogButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Enter and the default command are the dialog manager's.
    setAutoDefault(false);
    setDefault(false);
}

void DialogButton::SetDefaultLook(bool on) {
    if (m_defaultLook == on) return;
    m_defaultLook = on;
    // Qt's default flag is what a screen reader reads as the default state,
    // with its change announced; out of a QDialog it does nothing else, and
    // Enter is the dialog manager's before the button sees it.
    setDefault(on);
    update();
}

void DialogButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    if (m_defaultLook) option->features |= QStyleOptionButton::DefaultButton;
}

void DialogButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    // Styles draw the default button and the focus alike, or not at all (the
    // focus only after a key has moved it): draw the dialog's own cues, the
    // dark frame of the default button and the dotted rectangle of the focus.
    if (!m_defaultLook && !hasFocus()) return;
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    const QColor ink = palette().color(QPalette::WindowText);
    if (m_defaultLook) {
        painter.setPen(QPen(ink, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

}  // namespace ampliq::platform
