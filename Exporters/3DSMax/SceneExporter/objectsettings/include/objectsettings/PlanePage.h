#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxCheckBox;

namespace Quorvel {

class ApplicationChoiceCtrl;
class SpinnerControl;

// How a plane's geometry is generated: normals, the movable plane, its buffers, texture tiling and
// the number of texture coordinate sets.
class ObjectSettingsDialog_PlanePage : public SettingsPage {
public:
    ObjectSettingsDialog_PlanePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;

private:
    QuorvelObjectSettingsAccessor settings;
    wxCheckBox* generateNormalsCheck;
    wxCheckBox* movablePlaneCheck;
    ApplicationChoiceCtrl* vertexBufferUsageChoice;
    wxCheckBox* vertexBufferShadowedCheck;
    ApplicationChoiceCtrl* indexBufferUsageChoice;
    wxCheckBox* indexBufferShadowedCheck;
    SpinnerControl* uTiling;
    SpinnerControl* vTiling;
    SpinnerControl* textureCoordinateSets;
};

}  // namespace Quorvel
