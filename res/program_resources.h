// The program's own resources, the ones the windows are made from: the
// calculator and About dialog templates, the string table, the version record,
// the icon and the amplifier-stage picture. Constant data; nothing to free.
#pragma once

#include "res/resource_types.h"

namespace ampliq::res {

const ResourceSet& ProgramResources();

}  // namespace ampliq::res
