// The two dialog templates of the program, in the order the resource set
// lists them.
#pragma once

#include <span>

#include "platform/dialog_template.h"

namespace ampliq::res {

std::span<const platform::DialogTemplate> ProgramDialogs();

}  // namespace ampliq::res
