#pragma once

#include <wx/string.h>

#include "settings/MaterialReference.h"

namespace Quorvel {

// The name a host material is exported under: the prefix, then (when includeParent is set and the
// reference sits in a parent) the parent's name and "/", then the material's name; a reference
// without material gives the prefix and the fallback. Blanks and colons are removed from the whole,
// as OGRE's scripts cannot carry them.
wxString MakeExportedName(const wxString& prefix, const MaterialReference& reference, const wxString& fallback,
                          bool includeParent);

}  // namespace Quorvel
