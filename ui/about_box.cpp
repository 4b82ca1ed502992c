/*
 * Builds the dialog from its resource and, once it opens, names the icon for assistive technology.
 */
#include "ui/about_box.h"

#include "platform/control_hints.h"
#include "res/resource.h"
#include "ui/field_hints.h"

namespace ampliq {

using namespace platform;

const MessageMap* CAboutBox::GetMessageMap() const {
    // With no entries of its own, the map leaves every message to CDialog's map.
    static constexpr MessageMap map{&CDialog::messageMap, {}};
    return &map;
}

CAboutBox::CAboutBox() : CDialog(res::IDD_ABOUT) {}

CAboutBox::~CAboutBox() = default;

BOOL CAboutBox::OnInitDialog() {
    const BOOL focusFirst = CDialog::OnInitDialog();
    SetDlgItemHints(*this, res::IDC_ABOUT_ICON, kAboutIconName, {}, {});
    return focusFirst;
}

// Nothing to exchange: the box only shows texts.
void CAboutBox::DoDataExchange(CDataExchange*) {}

}  // namespace ampliq
