#include "ui/about_box.h"

#include "res/resource.h"

namespace ampliq {

using namespace platform;

const MessageMap* CAboutBox::GetMessageMap() const {
    static constexpr MessageMap map{&CDialog::messageMap, {}};
    return &map;
}

CAboutBox::CAboutBox() : CDialog(res::IDD_ABOUT) {}

CAboutBox::~CAboutBox() = default;

// Nothing to exchange: the box only shows texts.
void CAboutBox::DoDataExchange(CDataExchange*) {}

}  // namespace ampliq
