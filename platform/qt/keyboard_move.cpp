// The framework's own move of a window from the keyboard (Move on the system
// menu), for where no window manager moves it.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/qt/window_widget.h"

namespace ampliq::platform {
namespace {

// Arrow keys move the window by this much: steps the eye can follow, few
// enough to cross a screen.
constexpr int kKeyboardMoveStep = 8;

// The keyboard move: it takes every key and click of the application until
// Enter or a click keeps the window where it is, or Escape puts it back.
class KeyboardMove : public QObject {
  public:
    explicit KeyboardMove(QWidget* window)
        : QObject(window), m_window(window), m_origin(window->pos()) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                OnKey(static_cast<QKeyEvent*>(event)->key());
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                return true;
            case QEvent::MouseButtonPress:
                End();
                return true;
            default:
                return false;
        }
    }

  private:
    void OnKey(int key) {
        const QPoint steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int i = 0; i < 4; ++i) {
            if (key == arrows[i] && m_window)
                m_window->move(m_window->pos() + steps[i] * kKeyboardMoveStep);
        }
        if (key == Qt::Key_Escape && m_window) m_window->move(m_origin);
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) End();
    }
    void End() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_origin;
};

QPointer<KeyboardMove>& RunningKeyboardMove() {
    static QPointer<KeyboardMove> move;
    return move;
}

}  // namespace

void WindowWidget::StartKeyboardMove() {
    if (!RunningKeyboardMove()) RunningKeyboardMove() = new KeyboardMove(this);
}

}  // namespace ampliq::platform
