/*
 * Builds the name a material is exported under from a prefix and either the material's own name,
 * optionally led by its parent's, or a fallback, with spaces and colons taken out.
 */
#include "export/ExportedMaterialName.h"

namespace Quorvel {

wxString MakeExportedName(const wxString& prefix, const MaterialReference& reference, const wxString& fallback,
                          bool includeParent) {
    wxString name = prefix;
    if (!reference.material) {
        name += fallback;
    } else {
        if (includeParent && reference.parent) name += MaterialReference(nullptr, reference.parent).GetName() + "/";
        name += reference.GetName();
    }
    name.Replace(" ", "");
    name.Replace(":", "");
    return name;
}

}  // namespace Quorvel
