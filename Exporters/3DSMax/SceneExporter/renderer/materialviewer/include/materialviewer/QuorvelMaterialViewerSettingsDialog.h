#pragma once

#include "dialogs/QuorvelDialog.h"

class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxCommandEvent;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;
class QuorvelMaterialViewerState;
class QuorvelMaterialViewerWindow;

// Edits the look of the material viewer live: the preview object, the material scheme, background and
// ambient colours (the viewer's own or linked to the scene settings) and the light's colours. Every
// change reaches the viewer's state at once; "Close" only ends the dialog. The controls are filled once,
// at creation, so a later showing presents them as they were left.
class QuorvelMaterialViewerSettingsDialog : public QuorvelDialog {
public:
    // Each editing control's identifier is one bit of the set ApplySettings takes.
    enum Setting {
        ObjectSetting = 1, SchemeSetting = 2, BackgroundColourSetting = 4, BackgroundModeSetting = 8,
        AmbientColourSetting = 16, AmbientModeSetting = 32, DiffuseSetting = 64, SpecularSetting = 128
    };

    explicit QuorvelMaterialViewerSettingsDialog(QuorvelMaterialViewerWindow* parent);

    void LoadSettings();
    void ApplySettings(int changed);

    ApplicationChoiceCtrl* GetObjectChoice() const { return object_; }
    ApplicationTextCtrl* GetSchemeText() const { return scheme_; }
    wxColourPickerCtrl* GetBackgroundPicker() const { return background_; }
    ApplicationChoiceCtrl* GetBackgroundModeChoice() const { return backgroundMode_; }
    wxColourPickerCtrl* GetAmbientPicker() const { return ambient_; }
    ApplicationChoiceCtrl* GetAmbientModeChoice() const { return ambientMode_; }
    wxColourPickerCtrl* GetDiffusePicker() const { return diffuse_; }
    wxColourPickerCtrl* GetSpecularPicker() const { return specular_; }

private:
    QuorvelMaterialViewerState& State() const;
    void PlaceAboveParent();
    void OnClose(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnSizeOrMove(wxEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnSchemeText(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void Finish();

    QuorvelMaterialViewerWindow* window_;
    ApplicationChoiceCtrl* object_ = nullptr;
    ApplicationTextCtrl* scheme_ = nullptr;
    wxColourPickerCtrl* background_ = nullptr;
    ApplicationChoiceCtrl* backgroundMode_ = nullptr;
    wxColourPickerCtrl* ambient_ = nullptr;
    ApplicationChoiceCtrl* ambientMode_ = nullptr;
    wxColourPickerCtrl* diffuse_ = nullptr;
    wxColourPickerCtrl* specular_ = nullptr;
};

}  // namespace Quorvel
