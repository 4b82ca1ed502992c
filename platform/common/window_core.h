// The part of a window's state that is not the system's, kept once for
// every backend: its owner, icon slots, system menu, the controls as the
// template gave them, the default command and whether it takes input. Each
// backend's WindowState adds only its handle and widgets. Private to
// platform/.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/wnd.h"

namespace ampliq::platform {

struct WindowCore {
    struct Control {
        ControlKind kind;
        int id;
        std::uint32_t style;
        // The caption as given (template or SetDlgItemText), ISO 8859-1 with
        // its mnemonic marks; an edit's text is the system's, not this.
        std::string text;
    };

    CWnd* owner = nullptr;
    std::vector<Control> controls;  // template order
    UINT defaultId = IDOK;
    CMenu systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // EnableWindow(FALSE) where the system keeps no such state (Qt, the
    // page): the window takes no input but looks the same.
    bool disabled = false;

    static WindowCore& Of(CWnd& wnd) { return *wnd.m_core; }
    static const WindowCore& Of(const CWnd& wnd) { return *wnd.m_core; }

    // The control's place in template order; -1 when none has that number
    // (kNoId never matches).
    int IndexOf(int id) const;
    const Control* Find(int id) const;
    // The controls as the template gives them.
    void TakeControls(const DialogTemplate& tmpl);
};

}  // namespace ampliq::platform
