#include "test_resources.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <array>
#include <vector>

namespace ampliq::testing {
namespace {

using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;

constexpr std::uint32_t kChild = res::WS_CHILD | res::WS_VISIBLE;
constexpr std::uint32_t kButton = kChild | res::BS_PUSHBUTTON | res::WS_TABSTOP;
constexpr std::uint32_t kEdit = kChild | res::WS_BORDER | res::WS_TABSTOP | res::ES_AUTOHSCROLL;
constexpr std::uint32_t kText = kChild | res::SS_LEFT | res::WS_GROUP;
constexpr std::uint32_t kDialogStyle =
    res::WS_POPUP | res::WS_CAPTION | res::WS_SYSMENU | res::DS_MODALFRAME | res::DS_SETFONT;

constexpr std::array kProbeControls{
    ControlTemplate{ControlKind::PushButton, kClose, "Close", 131, 7, 50, 14, kButton},
    ControlTemplate{ControlKind::StaticBitmap, kPicture, "", 7, 7, 100, 30,
                    kChild | res::SS_BITMAP | res::SS_NOTIFY | res::SS_CENTERIMAGE, kBitmap},
    ControlTemplate{ControlKind::Edit, kFirstEdit, "", 35, 46, 56, 14, kEdit},
    ControlTemplate{ControlKind::Edit, kSecondEdit, "", 35, 65, 56, 14, kEdit},
    ControlTemplate{ControlKind::Edit, kOffTabEdit, "", 35, 84, 56, 14,
                    kChild | res::WS_BORDER | res::ES_AUTOHSCROLL},
    ControlTemplate{ControlKind::StaticText, res::kNoId, "Rin =", 7, 49, 18, 8, kText},
    ControlTemplate{ControlKind::PushButton, kClear, "Clear", 131, 38, 50, 14, kButton},
    ControlTemplate{ControlKind::Edit, kHiddenEdit, "", 100, 84, 20, 14,
                    res::WS_CHILD | res::WS_BORDER | res::WS_TABSTOP},
    ControlTemplate{ControlKind::PushButton, kGo, "Go", 100, 65, 20, 14, kButton},
};

constexpr std::array kDefaultControls{
    ControlTemplate{ControlKind::StaticIcon, res::kNoId, "", 8, 8, 21, 20, kChild | res::SS_ICON,
                    kIcon},
    ControlTemplate{ControlKind::StaticText, res::kNoId, "Fish & Chips", 40, 8, 80, 8,
                    kText | res::SS_NOPREFIX},
    ControlTemplate{ControlKind::StaticText, res::kNoId, "&Name && number", 40, 20, 80, 8, kText},
    ControlTemplate{ControlKind::Edit, kDefaultEdit, "preset", 40, 32, 60, 14, kEdit},
    ControlTemplate{ControlKind::PushButton, kOtherButton, "Other", 130, 26, 40, 14, kButton},
    ControlTemplate{ControlKind::PushButton, kDefaultButton, "OK", 130, 8, 40, 14,
                    kButton | res::BS_DEFPUSHBUTTON | res::WS_GROUP},
};

constexpr std::array kDisabledControls{
    ControlTemplate{ControlKind::Edit, kDisabledEdit, "", 8, 8, 60, 14, kEdit},
    ControlTemplate{ControlKind::PushButton, kClose, "OK", 80, 8, 40, 14,
                    kButton | res::BS_DEFPUSHBUTTON},
    ControlTemplate{ControlKind::PushButton, kCancelButton, "Cancel", 80, 26, 40, 14, kButton},
};

constexpr std::array kBrokenControls{
    ControlTemplate{ControlKind::PushButton, kClose, "OK", 8, 8, 40, 14, kButton},
    ControlTemplate{static_cast<ControlKind>(99), 1060, "?", 8, 26, 40, 14, kChild},
};

constexpr std::array kDialogs{
    DialogTemplate{kProbeDialog, "Probe", "MS Sans Serif", 8, 0, 0, 188, 110,
                   kDialogStyle | res::WS_VISIBLE, kProbeControls},
    DialogTemplate{kDefaultDialog, "Defaults", "MS Sans Serif", 8, 0, 0, 180, 60, kDialogStyle,
                   kDefaultControls},
    DialogTemplate{kDisabledDialog, "Disabled", "MS Sans Serif", 8, 0, 0, 130, 50, kDialogStyle,
                   kDisabledControls},
    DialogTemplate{kEmptyDialog, "Empty", "MS Sans Serif", 8, 0, 0, 60, 40, kDialogStyle, {}},
    DialogTemplate{kBrokenDialog, "Broken", "MS Sans Serif", 8, 0, 0, 60, 40, kDialogStyle,
                   kBrokenControls},
};

constexpr std::array kStrings{
    res::StringResource{kMenuText, "&About Probe..."},
    res::StringResource{kAccentedText, "Caf\u00e9 \u2192 \u20ac"},
};

std::vector<unsigned char> Png(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

}  // namespace

const res::ResourceSet& TestResources() {
    static const std::vector<unsigned char> icon32 = Png(32, 32, Qt::red);
    static const std::vector<unsigned char> icon16 = Png(16, 16, Qt::green);
    static const std::vector<unsigned char> bitmap = Png(kBitmapWidth, kBitmapHeight, Qt::blue);
    static const std::vector<unsigned char> bitmap2x =
        Png(2 * kBitmapWidth, 2 * kBitmapHeight, Qt::cyan);
    static const std::array icons{res::ImageResource{kIcon, icon16},
                                  res::ImageResource{kIcon, icon32}};
    static const std::array bitmaps{res::ImageResource{kBitmap, bitmap},
                                    res::ImageResource{kBitmap, bitmap2x}};
    static const res::ResourceSet resources{kDialogs, kStrings, icons, bitmaps, nullptr};
    return resources;
}

}  // namespace ampliq::testing
