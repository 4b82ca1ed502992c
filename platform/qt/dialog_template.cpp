#include "platform/qt/dialog_template.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include "platform/qt/dialog_button.h"
#include "platform/qt/dispatch.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/test_access.h"
#include "platform/qt/text.h"
#include "platform/qt/window_manager.h"
#include "platform/qt/window_state.h"
#include "platform/qt/window_widget.h"
#include "platform/resources.h"
#include "platform/rules/dialog_manager.h"
#include "platform/rules/dialog_units.h"
#include "platform/rules/shown_text.h"

namespace ampliq::platform {
namespace {

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return BaseUnitsOfFont(metrics.horizontalAdvance(QStringLiteral(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                           metrics.height());
}

QRect QRectOf(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

const char* const kTemplateRectProperty = "ampliqTemplateRect";

// A static text one line high shows that line whole in whatever font the
// system substituted for the template's: it never wraps, and where the
// measured text runs wider than the template's box it takes the room it
// needs, on the right, or on the left where a control stands to its right.
void FitStaticText(QLabel* label) {
    const QRect box = label->property(kTemplateRectProperty).toRect();
    const QFontMetrics metrics(label->font());
    if (!box.isValid() || box.height() >= 2 * metrics.height()) {
        label->setWordWrap(true);
        if (box.isValid()) label->setGeometry(box);
        return;
    }
    label->setWordWrap(false);
    const int needed = metrics.horizontalAdvance(label->text()) + 2 * label->margin();
    QRect fitted = box;
    if (needed > box.width()) {
        const QWidget* window = label->parentWidget();
        const auto blocked = [&](const QRect& rect) {
            if (rect.left() < 0 || rect.right() >= window->width()) return true;
            for (const QObject* child : window->children()) {
                const auto* other = qobject_cast<const QWidget*>(child);
                if (other && other != label && !other->isWindow() &&
                    other->geometry().intersects(rect))
                    return true;
            }
            return false;
        };
        fitted.setWidth(needed);
        if (blocked(fitted)) {
            QRect left = box;
            left.setLeft(std::max(0, box.right() + 1 - needed));
            if (!blocked(left)) fitted = left;
        }
    }
    label->setGeometry(fitted);
}

QWidget* CreateControl(WindowWidget* window, const ControlTemplate& item) {
    const QString text = FromResource(item.text);
    switch (item.kind) {
        case ControlKind::PushButton: {
            auto* button = new DialogButton(text, window);
            CWnd* wnd = window->Wnd();
            const int id = item.id;
            QObject::connect(button, &QPushButton::clicked, window, [wnd, id, button] {
                DispatchFromSystem(*wnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button));
            });
            return button;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, window);
            edit->setFrame((item.style & WS_BORDER) != 0);
            edit->setReadOnly((item.style & ES_READONLY) != 0);
            return edit;
        }
        case ControlKind::StaticText: {
            auto* label = new QLabel(window);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setText(FromResource(ShownText(item.kind, item.style, item.text)));
            return label;
        }
        case ControlKind::StaticIcon: {
            auto* label = new QLabel(window);
            if (HICON icon = LoadIcon(static_cast<UINT>(item.image))) {
                label->setPixmap(QPixmap::fromImage(icon->large)
                                     .scaled(GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
            }
            return label;
        }
        case ControlKind::StaticBitmap: {
            auto* label = new QLabel(window);
            // Drawn at its own size, never scaled to the control.
            label->setPixmap(
                LoadBitmapPixmap(static_cast<unsigned>(item.image), window->devicePixelRatio()));
            label->setAlignment((item.style & SS_CENTERIMAGE) ? Qt::AlignCenter
                                                              : Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
    }
    return nullptr;
}

bool IsStatic(ControlKind kind) {
    return kind == ControlKind::StaticText || kind == ControlKind::StaticIcon ||
           kind == ControlKind::StaticBitmap;
}

}  // namespace

std::string ControlText(const WindowState& state, std::size_t index) {
    const WindowCore::Control& control = state.controls[index];
    if (control.kind != ControlKind::Edit) return control.text;
    const auto* edit = static_cast<const QLineEdit*>(state.widgets[index].data());
    return edit ? ToLatin1(edit->text()) : std::string();
}

void SetControlText(WindowState& state, std::size_t index, std::string_view text) {
    WindowCore::Control& control = state.controls[index];
    QWidget* widget = state.widgets[index];
    if (control.kind != ControlKind::Edit) control.text = text;
    if (widget == nullptr) return;
    switch (control.kind) {
        case ControlKind::PushButton:
            static_cast<QPushButton*>(widget)->setText(FromLatin1(text));
            break;
        case ControlKind::Edit: {
            // A text the program sets shows its start, as a classic edit
            // control does; Qt would scroll to its end.
            auto* edit = static_cast<QLineEdit*>(widget);
            edit->setText(FromLatin1(text));
            edit->setCursorPosition(0);
            break;
        }
        case ControlKind::StaticText: {
            auto* label = static_cast<QLabel*>(widget);
            label->setText(FromLatin1(ShownText(control.kind, control.style, text)));
            FitStaticText(label);
            break;
        }
        default:
            break;
    }
}

bool BuildDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, CWnd* owner) {
    WindowState& state = WindowState::Of(dialog);
    auto* window = new WindowWidget(&dialog);
    state.widget = window;
    state.shownIcons.reset();
    state.owner = owner;
    state.TakeControls(tmpl);
    state.widgets.clear();
    state.bigIcon = state.smallIcon = nullptr;
    dialog.GetSystemMenu(TRUE);

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((tmpl.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if (tmpl.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(FromResource(tmpl.caption));

    QFont font = window->font();
    if ((tmpl.style & DS_SETFONT) && !tmpl.fontName.empty()) {
        // A family this system lacks is replaced by fontconfig's nearest sans.
        font = QFont(FromResource(tmpl.fontName));
        font.setPointSize(tmpl.fontPointSize);
    }
    window->setFont(font);
    const BaseUnits units = BaseUnitsOf(font);

    const QRect client = QRectOf(MapDialogRect(units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy));
    window->setFixedSize(client.size());
    // The platform window now, so that the frame is known (where the platform
    // knows it before showing) when the dialog is placed and centred.
    window->winId();
    const QWidget* ownerWidget = owner ? WidgetOf(*owner) : nullptr;
    if (ownerWidget && ownerWidget->windowHandle() && window->windowHandle()) {
        // Kept above its owner by the window manager, without being a Qt child
        // (which would share the owner's disabled state).
        window->windowHandle()->setTransientParent(ownerWidget->windowHandle());
        KeepOffTaskbar(window);
    }
    // Where the window manager shows an icon for an owned window (its frame,
    // a panel, Alt+Tab), it is the program's, until the dialog sets its own.
    if (ownerWidget) window->setWindowIcon(ownerWidget->windowIcon());
    window->move((ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0)) +
                 client.topLeft());

    for (const ControlTemplate& item : tmpl.controls) {
        QWidget* control = CreateControl(window, item);
        if (control == nullptr) {
            // A control of a kind the framework does not know: no window.
            state.controls.clear();
            state.widgets.clear();
            state.widget = nullptr;
            delete window;
            return false;
        }
        const QRect box = QRectOf(MapDialogRect(units, item));
        control->setGeometry(box);
        control->setProperty(kTemplateRectProperty, box);
        if (item.kind == ControlKind::StaticIcon) {
            // An icon control takes the icon's size.
            control->resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        }
        if (IsStatic(item.kind)) {
            control->setFocusPolicy(Qt::NoFocus);
            // Clicks go through to the dialog unless the control reports them.
            if (!(item.style & SS_NOTIFY)) {
                control->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
        } else {
            // Tab is ours; a control off the Tab cycle still takes a click.
            control->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        }
        control->setVisible((item.style & WS_VISIBLE) != 0);
        control->installEventFilter(window);
        state.widgets.push_back(control);
    }
    // Once every control stands, so that a label knows its neighbours.
    for (std::size_t i = 0; i < state.widgets.size(); ++i) {
        if (tmpl.controls[i].kind == ControlKind::StaticText)
            FitStaticText(static_cast<QLabel*>(state.widgets[i].data()));
    }

    return true;
}

}  // namespace ampliq::platform
