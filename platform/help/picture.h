// Pictures embedded in the help file: a data: URL read, and the PNG in it
// checked by its own header, whatever the URL or a container claims.
// Private to the help model's files and their tests.
#pragma once

#include <optional>
#include <string_view>

#include "platform/help/model.h"

namespace ampliq::platform {

// The picture of a data: URL (base64 or percent-encoded) when it holds a PNG
// of at most kMaxHelpPictureSide pixels each way; nullopt for anything else
// (another format, a file name, another scheme), which then shows as its
// alternative text.
//
//   data:image/png;base64,iVBORw0KGgo...  ->  the PNG, its header's size
//   data:image/x-icon;base64,AAABAA...    ->  nullopt (an icon, whatever it holds)
//   picture.png                           ->  nullopt
std::optional<HelpPicture> ReadDataPicture(std::u16string_view url);

}  // namespace ampliq::platform
