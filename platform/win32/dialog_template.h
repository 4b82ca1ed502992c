// A dialog template of the resources as the in-memory extended template
// (DLGTEMPLATEEX) that the system's dialog manager creates windows from.
// Private to platform/win32/.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog_template.h"

namespace ampliq::platform {

// The template's bytes, aligned as the system wants them (the vector's own
// storage is). The dialog is made invisible: the framework shows it once it
// is initialised and placed. Icon and bitmap controls are made empty; their
// images are set once they exist. Empty for a template with a control of a
// kind that has no system class.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace ampliq::platform
