#include "settings/MaterialChooser.h"

#include <wx/msgdlg.h>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"
#include "settings/PluginMaterialInterface.h"

namespace Quorvel {

namespace {
// Materials only, and only existing instances: the chooser picks what the scene already has.
const DWORD browseMaterialInstances = BROWSE_MATSONLY | BROWSE_INSTANCEONLY;
const char* const refusedMaterialCaption = "Error Choosing Material";
const char* const refusedMaterialText = "The source material must be an Quorvel material.";
}  // namespace

MaterialChooser::MaterialChooser(wxWindow* ownerWindow, bool requirePlugin)
    : owner(ownerWindow), requirePluginMaterial(requirePlugin) {}

bool MaterialChooser::Choose() {
    BOOL isNew = FALSE, cancelled = FALSE;
    MtlBase* browsed = GetCOREInterface()->DoMaterialBrowseDlg(MaxSdk::HandleOf(owner), browseMaterialInstances,
                                                                isNew, cancelled);
    // The browser is asked for materials; a map it answers anyway is no choice.
    Mtl* material = !cancelled && browsed && browsed->SuperClassID() == MATERIAL_CLASS_ID ? static_cast<Mtl*>(browsed)
                                                                                         : nullptr;
    if (material && requirePluginMaterial && !IsPluginMaterial(material)) {
        MessagePrompt::Show(owner, refusedMaterialText, refusedMaterialCaption, wxOK | wxICON_INFORMATION);
        material = nullptr;
    }
    chosen.clear();
    if (material) chosen.emplace_back(nullptr, material);
    return !chosen.empty();
}

}  // namespace Quorvel
