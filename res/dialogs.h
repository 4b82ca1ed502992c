// The two dialog templates of the program, in the order the resource set
// lists them.
#pragma once

#include <span>

#include "res/resource_types.h"

namespace ampliq::res {

std::span<const DialogTemplate> ProgramDialogs();

}  // namespace ampliq::res
