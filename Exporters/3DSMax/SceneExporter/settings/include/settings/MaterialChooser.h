#pragma once

#include <vector>

#include "settings/MaterialReference.h"

class wxWindow;

namespace Quorvel {

// Lets a dialog pick a host material for a material setting, through the host's material browser.
class MaterialChooser {
public:
    // The owner's window parents the browser and any message; with requirePluginMaterial, only a
    // plug-in material is accepted.
    MaterialChooser(wxWindow* owner, bool requirePluginMaterial);

    // Opens the browser; true when a material was chosen, which is then the one entry of the chosen
    // list (without parent). A cancel, a map or a refused material leaves the list empty.
    bool Choose();
    const std::vector<MaterialReference>& GetChosenMaterials() const { return chosen; }

private:
    wxWindow* owner;
    bool requirePluginMaterial;
    std::vector<MaterialReference> chosen;
};

}  // namespace Quorvel
