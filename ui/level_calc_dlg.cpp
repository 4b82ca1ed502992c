/*
 * Runs the calculator's dialog: the message map routes system commands, painting and clicks to the
 * handlers, and OnInitDialog prepares the menu, icons and control hints before the user sees them.
 * The button handlers hand the dialog itself to free functions of the same name, while
 * GetFieldText and SetFieldText reach the edit controls by FieldId. A FieldId's number is used
 * directly as its control's ID, so the two must stay equal.
 */
#include "ui/level_calc_dlg.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/panel_actions.h"
#include "platform/control_hints.h"
#include "res/resource.h"
#include "ui/about_box.h"
#include "ui/field_hints.h"

namespace ampliq {

using namespace platform;

const MessageMap* CLevelCalcDlg::GetMessageMap() const {
    // Both tables are static because the caller receives a pointer that must outlive this call.
    static constexpr MessageEntry entries[] = {
        on::WmSysCommand<&CLevelCalcDlg::OnSysCommand>(),
        on::WmPaint<&CLevelCalcDlg::OnPaint>(),
        on::WmQueryDragIcon<&CLevelCalcDlg::OnQueryDragIcon>(),
        on::BnClicked<res::IDC_CLEAR, &CLevelCalcDlg::OnClear>(),
        on::BnClicked<res::IDC_GO_PIN, &CLevelCalcDlg::OnGoPin>(),
        on::BnClicked<res::IDC_GO_POUT, &CLevelCalcDlg::OnGoPout>(),
        on::BnClicked<res::IDC_GO_VIN, &CLevelCalcDlg::OnGoVin>(),
        on::BnClicked<res::IDC_GO_VOUT, &CLevelCalcDlg::OnGoVout>(),
    };
    // Messages without an entry above are looked up in CDialog's map.
    static constexpr MessageMap map{&CDialog::messageMap, entries};
    return &map;
}

CLevelCalcDlg::CLevelCalcDlg(CWnd* pParent)
    : CDialog(res::IDD_CALC, pParent), m_hIcon(LoadIcon(res::IDI_APP)) {}

CLevelCalcDlg::~CLevelCalcDlg() = default;

// The values live in the edit controls alone; no member is bound to them.
void CLevelCalcDlg::DoDataExchange(CDataExchange*) {}

BOOL CLevelCalcDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // FALSE asks for the window's own copy of the system menu, which may be changed; TRUE would
    // reset it. A window without such a menu gives null.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        const std::string aboutItem = LoadString(res::IDS_ABOUT_ITEM);
        // With no text for the item the separator is left out too, so the menu does not end in a
        // bare line.
        if (!aboutItem.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, res::ID_SYS_ABOUT, aboutItem.c_str());
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    for (const FieldInfo& field : kFields) {
        const FieldHint hint = HintFor(field.id);
        SetDlgItemHints(*this, static_cast<int>(field.id), hint.accessibleName, hint.description,
                        hint.description);
        SetDlgItemLabel(*this, static_cast<int>(field.id), field.label);
    }
    for (const ButtonHint& go : kGoButtonHints) {
        // The description stays empty because it would only repeat the name, which already serves
        // as the tooltip.
        SetDlgItemHints(*this, go.id, go.accessibleName, {}, go.accessibleName);
    }
    SetDlgItemHints(*this, res::IDC_STAGE_PICTURE, kStagePictureName, {}, {});

    return TRUE;  // the focus goes to the first tab stop, "Close"
}

// The mask keeps the system's four low bits out of the comparison, so 16 to
// 31 all open the About box.
void CLevelCalcDlg::OnSysCommand(UINT nID, LPARAM) {
    if ((nID & 0xFFF0) == res::ID_SYS_ABOUT) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        // Commands such as Move and Close come through here as well and would stop working without
        // the default handling.
        Default();
    }
}

void CLevelCalcDlg::OnPaint() {
    if (IsIconic()) {
        // Constructing CPaintDC begins the paint and validates the window; without it WM_PAINT
        // would keep coming. The other branch leaves this to Default.
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        dc.DrawIcon(IconOffset(rect.Width(), cxIcon), IconOffset(rect.Height(), cyIcon), m_hIcon);
    } else {
        Default();
    }
}

HCURSOR CLevelCalcDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CLevelCalcDlg::OnClear() {
    // The qualifier is needed: a plain OnClear would find this member, which takes no argument.
    ampliq::OnClear(*this);
}
void CLevelCalcDlg::OnGoPin() {
    ampliq::OnGoPin(*this);
}
void CLevelCalcDlg::OnGoPout() {
    ampliq::OnGoPout(*this);
}
void CLevelCalcDlg::OnGoVin() {
    ampliq::OnGoVin(*this);
}
void CLevelCalcDlg::OnGoVout() {
    ampliq::OnGoVout(*this);
}

void CLevelCalcDlg::GetFieldText(FieldId field, char* buffer, std::size_t capacity) {
    // The framework call takes an int, so a larger capacity is cut to the largest int instead of
    // possibly turning negative in the cast.
    const std::size_t count = std::min<std::size_t>(capacity, std::numeric_limits<int>::max());
    GetDlgItemText(static_cast<int>(field), buffer, static_cast<int>(count));
}

void CLevelCalcDlg::SetFieldText(FieldId field, const char* text) {
    SetDlgItemText(static_cast<int>(field), text);
}

}  // namespace ampliq
