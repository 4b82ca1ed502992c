// Tiny resources for the framework's own tests: a few dialog templates, a
// string table, an icon and a bitmap of known colours and sizes.
#pragma once

#include "res/resource_types.h"

namespace ampliq::testing {

// Dialog templates.
inline constexpr int kProbeDialog = 200;     // Tab order, keys, fields
inline constexpr int kDefaultDialog = 201;   // a BS_DEFPUSHBUTTON, statics, icon
inline constexpr int kDisabledDialog = 202;  // disabled-able Cancel and default button
inline constexpr int kEmptyDialog = 203;     // no controls: a canvas
inline constexpr int kBrokenDialog = 204;    // a control of no known kind
inline constexpr int kMissingDialog = 299;

// Controls of kProbeDialog, in template order.
inline constexpr int kClose = 1;  // IDOK
inline constexpr int kPicture = 1015;
inline constexpr int kFirstEdit = 1005;
inline constexpr int kSecondEdit = 1006;
inline constexpr int kOffTabEdit = 1011;  // no WS_TABSTOP
inline constexpr int kClear = 1013;
inline constexpr int kGo = 1021;
inline constexpr int kHiddenEdit = 1030;  // no WS_VISIBLE

// Controls of kDefaultDialog.
inline constexpr int kDefaultButton = 1040;  // BS_DEFPUSHBUTTON
inline constexpr int kOtherButton = 1041;
inline constexpr int kDefaultEdit = 1042;

// Controls of kDisabledDialog.
inline constexpr int kCancelButton = 2;  // IDCANCEL
inline constexpr int kDisabledEdit = 1050;

// Strings, icon and bitmap. The icon's 32-pixel image is red, its 16-pixel
// one green; the bitmap is blue, its rendition at twice the size cyan.
inline constexpr int kMenuText = 101;
inline constexpr int kAccentedText = 102;
inline constexpr int kIcon = 128;
inline constexpr int kBitmap = 129;
inline constexpr int kBitmapWidth = 40;
inline constexpr int kBitmapHeight = 20;

const res::ResourceSet& TestResources();

}  // namespace ampliq::testing
