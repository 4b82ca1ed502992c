// The module's resources: the program (or a test) installs one ResourceSet,
// and dialogs, strings, icons and bitmaps are looked up in it by number.
// Texts in resources are UTF-8; strings handed to the program are ISO 8859-1
// like every other text of this interface.
#pragma once

#include <string>

#include "platform/win_defs.h"
#include "res/resource_types.h"

namespace ampliq::platform {

// Installs the resources the framework looks things up in. The set is copied
// (its spans must refer to data that outlives its use: constant tables).
void AfxSetResourceSet(const res::ResourceSet& resources);
const res::ResourceSet& AfxGetResourceSet();

// Installs a resource set for a scope and restores the previous one after.
class ScopedResourceSet {
  public:
    explicit ScopedResourceSet(const res::ResourceSet& resources);
    ~ScopedResourceSet();
    ScopedResourceSet(const ScopedResourceSet&) = delete;
    ScopedResourceSet& operator=(const ScopedResourceSet&) = delete;

  private:
    res::ResourceSet m_previous;
};

// Null when the template is missing.
const DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate);

// The string, or "" when it is missing.
std::string LoadString(UINT nID);

// The icon, or null when it is missing. The handle is shared and never freed
// by the program.
HICON LoadIcon(UINT nIDResource);

}  // namespace ampliq::platform
