#pragma once

#include "dialogs/QuorvelDialog.h"
#include "plugin/QuorvelGlobalSettings.h"

class wxCheckBox;
class wxCloseEvent;
class wxCommandEvent;
class wxRadioButton;
class wxSizer;

namespace Quorvel {

class SettingsPage;

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;
class SpinnerControl;
class SpinnerControlEvent;

// The modal editor of the process-wide global settings. OK writes the controls into the settings,
// saves the settings file at once and applies a changed render system or frame rate to the running
// renderer; Cancel and the close box put every setting back as it was when the dialog opened, also
// the camera clip distances, which the dialog writes while it is open so that views follow them.
class GlobalSettingsDialog : public QuorvelDialog {
public:
    enum {
        ID_UP_AXIS_Y = 0,
        ID_UP_AXIS_Z = 1,
        ID_CAMERA_NEAR = 2,
        ID_CAMERA_FAR = 3,
        ID_VIEWER = 4,
        ID_WIN_VIEWER = 5,
    };

    // The text box and type choice of one animation sampling setting.
    struct SamplingControls {
        ApplicationTextCtrl* value = nullptr;
        ApplicationChoiceCtrl* type = nullptr;
    };

    explicit GlobalSettingsDialog(wxWindow* parent);

    // Fills every control from the global settings.
    void LoadSettings();
    // Writes every control into the global settings, saves the file and applies renderer changes.
    void ApplySettings();

    wxRadioButton* GetUpAxisY() const { return upAxisY; }
    wxRadioButton* GetUpAxisZ() const { return upAxisZ; }
    ApplicationChoiceCtrl* GetScaleUnit() const { return scaleUnit; }
    SpinnerControl* GetScaleDivide() const { return scaleDivide; }
    const SamplingControls& GetSkeletonSampling() const { return skeletonSampling; }
    const SamplingControls& GetVertexSampling() const { return vertexSampling; }
    const SamplingControls& GetNodeSampling() const { return nodeSampling; }
    ApplicationChoiceCtrl* GetRenderSystem() const { return renderSystem; }
    SpinnerControl* GetFrameRate() const { return frameRate; }
    SpinnerControl* GetWindowWidth() const { return windowWidth; }
    SpinnerControl* GetWindowHeight() const { return windowHeight; }
    SpinnerControl* GetCameraMoveSpeed() const { return cameraMoveSpeed; }
    SpinnerControl* GetCameraNear() const { return cameraNear; }
    SpinnerControl* GetCameraFar() const { return cameraFar; }
    wxCheckBox* GetAutoShowMaterialViewer() const { return autoShowMaterialViewer; }
    wxRadioButton* GetWinViewer() const { return winViewer; }
    wxRadioButton* GetViewer() const { return viewer; }
    wxCheckBox* GetRunAfterExport() const { return runAfterExport; }

private:
    wxSizer* MakeSceneDefaults();
    wxSizer* MakeAnimationDefaults();
    wxSizer* MakeSamplingColumn(const wxString& label, SamplingControls& controls);
    wxSizer* MakeRendering();
    wxSizer* MakeExternalViewer();
    void ApplyRenderer(bool renderSystemChanged, bool frameRateChanged);

    void OnUpAxisY(wxCommandEvent& event);
    void OnUpAxisZ(wxCommandEvent& event);
    void CoupleClipDistances(SpinnerControl* changed, SpinnerControl* other);
    void OnCameraNearChanged(SpinnerControlEvent& event);
    void OnCameraFarChanged(SpinnerControlEvent& event);
    void OnViewerSelected(wxCommandEvent& event);
    void OnWinViewerSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Cancel();

    wxRadioButton* upAxisY = nullptr;
    wxRadioButton* upAxisZ = nullptr;
    // Holds the groups.
    SettingsPage* body = nullptr;
    wxSizer* upAxisRow = nullptr;
    ApplicationChoiceCtrl* scaleUnit = nullptr;
    SpinnerControl* scaleDivide = nullptr;
    SamplingControls skeletonSampling;
    SamplingControls vertexSampling;
    SamplingControls nodeSampling;
    ApplicationChoiceCtrl* renderSystem = nullptr;
    SpinnerControl* frameRate = nullptr;
    SpinnerControl* windowWidth = nullptr;
    SpinnerControl* windowHeight = nullptr;
    SpinnerControl* cameraMoveSpeed = nullptr;
    SpinnerControl* cameraNear = nullptr;
    SpinnerControl* cameraFar = nullptr;
    wxCheckBox* autoShowMaterialViewer = nullptr;
    wxRadioButton* winViewer = nullptr;
    wxRadioButton* viewer = nullptr;
    wxCheckBox* runAfterExport = nullptr;

    // Every field as the dialog found it, for Cancel.
    QuorvelGlobalSettings initialSettings;
};

}  // namespace Quorvel
