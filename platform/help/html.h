// The help model as HTML for a rich-text engine, in the few elements the
// model has: every text and name escaped, every character beyond ASCII as a
// character reference, tables in the help's one style. Nothing of the help
// file's own markup gets through. Standard library only.
#pragma once

#include <cstddef>
#include <string>

#include "platform/help/model.h"

namespace ampliq::platform {

// The name that the HTML gives picture `index` of the model
// ("picture:index"); the engine is handed the decoded picture under it
// rather than let it load anything.
std::string HelpPictureName(std::size_t index);

//   title "A&B", heading 2 {anchor "7", "Keys"}, paragraph {"x", bold "y"}
//     ->  <html><head><title>A&amp;B</title></head><body>
//         <h2><a name="7"></a>Keys</h2>
//         <p>x<b>y</b></p>
//         </body></html>
std::string HelpHtml(const HelpModel& model);

}  // namespace ampliq::platform
