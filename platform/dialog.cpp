#include "platform/dialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include "platform/dialog_button.h"
#include "platform/qt_bridge.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "platform/window_state.h"

namespace ampliq::platform {
namespace {

using res::ControlKind;

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

// Pixels per dialog unit: a quarter of the font's average character width
// (over the Latin letters) and an eighth of its height.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

QRect MapDialogRect(const BaseUnits& units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
            MulDiv(cy, units.y, 8)};
}

// "&" marks a mnemonic, "&&" is an "&". Our dialogs show no underlines.
QString WithoutPrefix(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size()) break;
        }
        out.append(text[i]);
    }
    return out;
}

const char* const kDialogTextProperty = "ampliqDialogText";

QWidget* CreateControl(WindowWidget* window, const res::ControlTemplate& item, UINT& defaultId) {
    const QString text = FromResource(item.text);
    switch (item.kind) {
        case ControlKind::PushButton: {
            auto* button = new DialogButton(text, window);
            if (res::IsDefaultPushButton(item)) defaultId = item.id;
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
            edit->setFrame((item.style & res::WS_BORDER) != 0);
            edit->setReadOnly((item.style & res::ES_READONLY) != 0);
            return edit;
        }
        case ControlKind::StaticText: {
            auto* label = new QLabel(window);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setProperty(kDialogTextProperty, text);
            label->setText((item.style & res::SS_NOPREFIX) ? text : WithoutPrefix(text));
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
            label->setAlignment((item.style & res::SS_CENTERIMAGE) ? Qt::AlignCenter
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

QString ControlText(const WindowState::Control& control) {
    const QWidget* widget = control.widget;
    if (widget == nullptr) return {};
    switch (control.kind) {
        case ControlKind::PushButton:
            return static_cast<const QPushButton*>(widget)->text();
        case ControlKind::Edit:
            return static_cast<const QLineEdit*>(widget)->text();
        case ControlKind::StaticText:
            return widget->property(kDialogTextProperty).toString();
        default:
            return {};
    }
}

void SetControlText(const WindowState::Control& control, const QString& text) {
    QWidget* widget = control.widget;
    if (widget == nullptr) return;
    switch (control.kind) {
        case ControlKind::PushButton:
            static_cast<QPushButton*>(widget)->setText(text);
            break;
        case ControlKind::Edit:
            static_cast<QLineEdit*>(widget)->setText(text);
            break;
        case ControlKind::StaticText: {
            auto* label = static_cast<QLabel*>(widget);
            label->setProperty(kDialogTextProperty, text);
            label->setText((control.style & res::SS_NOPREFIX) ? text : WithoutPrefix(text));
            break;
        }
        default:
            break;
    }
}

bool CreateDialogWindow(CDialog& dialog, const res::DialogTemplate& tmpl, CWnd* owner) {
    WindowState& state = WindowState::Of(dialog);
    auto* window = new WindowWidget(&dialog);
    state.widget = window;
    state.owner = owner;
    state.controls.clear();
    state.defaultId = IDOK;
    state.bigIcon = state.smallIcon = nullptr;
    dialog.GetSystemMenu(TRUE);

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((tmpl.style & res::WS_CAPTION) == res::WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if (tmpl.style & res::WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(FromResource(tmpl.caption));

    QFont font = window->font();
    if ((tmpl.style & res::DS_SETFONT) && !tmpl.fontName.empty()) {
        // A family this system lacks is replaced by fontconfig's nearest sans.
        font = QFont(FromResource(tmpl.fontName));
        font.setPointSize(tmpl.fontPointSize);
    }
    window->setFont(font);
    const BaseUnits units = BaseUnitsOf(font);

    const QRect client = MapDialogRect(units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    window->setFixedSize(client.size());
    // The platform window now, so that the frame is known (where the platform
    // knows it before showing) when the dialog is placed and centred.
    window->winId();
    const QWidget* ownerWidget = owner ? WidgetOf(*owner) : nullptr;
    if (ownerWidget && ownerWidget->windowHandle() && window->windowHandle()) {
        // Kept above its owner by the window manager, without being a Qt child
        // (which would share the owner's disabled state).
        window->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    window->move((ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0)) +
                 client.topLeft());

    for (const res::ControlTemplate& item : tmpl.controls) {
        QWidget* control = CreateControl(window, item, state.defaultId);
        if (control == nullptr) {
            // A control of a kind the framework does not know: no window.
            state.controls.clear();
            state.widget = nullptr;
            delete window;
            return false;
        }
        control->setGeometry(MapDialogRect(units, item.x, item.y, item.cx, item.cy));
        if (item.kind == ControlKind::StaticIcon) {
            // An icon control takes the icon's size.
            control->resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        }
        if (IsStatic(item.kind)) {
            control->setFocusPolicy(Qt::NoFocus);
            // Clicks go through to the dialog unless the control reports them.
            if (!(item.style & res::SS_NOTIFY)) {
                control->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
        } else {
            // Tab is ours; a control off the Tab cycle still takes a click.
            control->setFocusPolicy((item.style & res::WS_TABSTOP) ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
        }
        control->setVisible((item.style & res::WS_VISIBLE) != 0);
        control->installEventFilter(window);
        state.controls.push_back({item.kind, item.id, item.style, control});
    }

    return true;
}

// ---- CDialog

constinit const MessageEntry CDialog::messageEntries[] = {
    on::Message<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
    on::Message<WM_COMMANDHELP, &CDialog::OnCommandHelp>(),
    on::Command<IDOK, &CDialog::OnOK>(),
    on::Command<IDCANCEL, &CDialog::OnCancel>(),
};

constinit const MessageMap CDialog::messageMap{&CWnd::messageMap, messageEntries};

const MessageMap* CDialog::GetMessageMap() const {
    return &messageMap;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(HID_BASE_RESOURCE + nIDTemplate),
      m_nIDTemplate(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    DestroyWindow();
}

int CDialog::DoModal() {
    const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || IsWindow()) return -1;

    // The owner: the given parent, else the innermost running modal dialog,
    // else the main window.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) {
        owner = ModalStack().empty() ? AfxGetMainWnd() : ModalStack().back();
    }
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;

    // The owner takes no input while the dialog runs; its focus goes back to
    // where it was, whatever the window manager did with it meanwhile.
    QPointer<QWidget> ownerFocus;
    QPointer<QWidget> ownerPopup;
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner) {
        ownerFocus = WidgetOf(*owner)->focusWidget();
        owner->EnableWindow(FALSE);
    }
    auto restoreOwner = [&] {
        if (owner == nullptr || !owner->IsWindow()) return;
        WindowState::Of(*owner).modalPopup = ownerPopup;
        if (!disableOwner) return;
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
        if (ownerFocus) ownerFocus->setFocus(Qt::ActiveWindowFocusReason);
    };

    WindowState& state = WindowState::Of(*this);
    state.endRequested = false;
    state.modalResult = -1;
    if (!CreateDialogWindow(*this, *tmpl, owner)) {
        restoreOwner();
        return -1;
    }
    ModalStack().push_back(this);
    if (owner) {
        // Activating the owner activates this dialog instead.
        ownerPopup = WindowState::Of(*owner).modalPopup;
        WindowState::Of(*owner).modalPopup = state.widget.data();
    }

    const QPoint placed = state.widget->pos();
    const LRESULT focusFirst = DispatchFromSystem(*this, WM_INITDIALOG);
    if (IsWindow() && !state.endRequested) {
        if (focusFirst) state.widget->FocusFirstTabStop();
        if (tmpl->x == 0 && tmpl->y == 0 && state.widget->pos() == placed) CenterWindow();
        state.widget->show();
        state.widget->raise();
        state.widget->activateWindow();
        QEventLoop loop;
        state.modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        state.modalLoop = nullptr;
    }

    ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
    if (IsWindow()) state.widget->hide();
    restoreOwner();
    DestroyWindow();
    return state.modalResult;
}

void CDialog::EndDialog(int nResult) {
    WindowState& state = WindowState::Of(*this);
    state.modalResult = nResult;
    state.endRequested = true;
    if (state.modalLoop) state.modalLoop->exit();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

UINT CDialog::GetDefID() const {
    if (IsWindow()) return WindowState::Of(*this).defaultId;
    if (const res::DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate)) {
        for (const res::ControlTemplate& item : tmpl->controls) {
            if (res::IsDefaultPushButton(item)) return static_cast<UINT>(item.id);
        }
    }
    return IDOK;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    // Commands (not control notifications, not system commands) go on to the
    // application object.
    if (nCode != static_cast<int>(CN_COMMAND) || nID < 0x8000 || nID >= 0xF000) return FALSE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The dialog manager's answer to WM_CLOSE is IDCANCEL, unless a Cancel
        // button is there and disabled.
        const QWidget* cancel = DialogItemOf(*this, IDCANCEL);
        if (cancel == nullptr || cancel->isEnabled()) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam) {
    return lParam != 0 ? lParam : static_cast<LRESULT>(m_nIDHelp);
}

std::vector<CDialog*> RunningModalDialogs() {
    return ModalStack();
}

}  // namespace ampliq::platform
