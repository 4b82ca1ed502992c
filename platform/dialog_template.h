// The framework's dialog template vocabulary: window and control styles,
// control kinds and the templates themselves. Plain data, standard library
// only, so that a program's dialogs can be written as constant tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ampliq::platform {

// Window and control styles, with the values a classic dialog template uses.
enum Style : std::uint32_t {
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_CAPTION = 0x00C00000u,
    WS_BORDER = 0x00800000u,
    WS_SYSMENU = 0x00080000u,
    WS_GROUP = 0x00020000u,
    WS_TABSTOP = 0x00010000u,

    DS_SETFONT = 0x0040u,
    DS_MODALFRAME = 0x0080u,

    BS_PUSHBUTTON = 0x0000u,
    BS_DEFPUSHBUTTON = 0x0001u,
    BS_TYPEMASK = 0x000Fu,

    ES_AUTOHSCROLL = 0x0080u,
    ES_READONLY = 0x0800u,

    SS_LEFT = 0x0000u,
    SS_ICON = 0x0003u,
    SS_BITMAP = 0x000Eu,
    SS_NOPREFIX = 0x0080u,
    SS_NOTIFY = 0x0100u,
    SS_CENTERIMAGE = 0x0200u,
    SS_RIGHTJUST = 0x0400u,
    SS_REALSIZEIMAGE = 0x0800u,
};

enum class ControlKind { PushButton, Edit, StaticText, StaticIcon, StaticBitmap };

// Static controls have no identity of their own.
inline constexpr int kNoId = -1;

struct ControlTemplate {
    ControlKind kind;
    int id;                 // control number, or kNoId
    std::string_view text;  // caption, or empty
    int x, y, cx, cy;       // dialog units
    std::uint32_t style;    // WS_*, BS_*, ES_*, SS_* bits
    int image = 0;          // icon or bitmap number for StaticIcon / StaticBitmap
};

// Whether the control is the push button that a template marks as the
// dialog's default (its type, the low four bits of the style, says so).
constexpr bool IsDefaultPushButton(const ControlTemplate& item) {
    return item.kind == ControlKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

struct DialogTemplate {
    int id;
    std::string_view caption;
    std::string_view fontName;
    int fontPointSize;
    int x, y, cx, cy;  // dialog units
    std::uint32_t style;
    std::span<const ControlTemplate> controls;  // template order = Tab order
};

}  // namespace ampliq::platform
