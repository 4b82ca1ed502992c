// The framework's probe templates for tests of the rules on plain data.
#pragma once

#include <algorithm>

#include "platform/dialog_template.h"
#include "test_resources.h"

namespace ampliq::testing {

inline const platform::DialogTemplate& ProbeTemplate(int id) {
    const auto dialogs = TestResources().dialogs;
    return *std::ranges::find(dialogs, id, &platform::DialogTemplate::id);
}

}  // namespace ampliq::testing
