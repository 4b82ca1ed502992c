// A framework window as a screen reader meets it. Private to platform/.
#pragma once

namespace ampliq::platform {

// Makes every framework window a dialog to assistive technology; once per
// process is enough, more calls do nothing.
void InstallAccessibleWindows();

}  // namespace ampliq::platform
