// The loop over the page's events that every modal run waits in.
// Private to platform/web/.
#pragma once

#include <functional>

#include "platform/web/dom.h"

namespace ampliq::platform {

// Carries out the page's events until `done`; `take` may claim one first.
void PumpUntil(const std::function<bool()>& done, std::function<bool(const dom::Event&)> take);

}  // namespace ampliq::platform
