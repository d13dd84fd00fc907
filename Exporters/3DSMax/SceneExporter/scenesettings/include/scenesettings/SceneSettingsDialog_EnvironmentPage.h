#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <cstdint>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;
class SpinnerControl;

// The "Environment" tab: colours, the environment range, fog and shadows. With a scene view open
// when the page is made, each edit goes into the scene at once and raises its update counter so
// the views re-read it; otherwise edits wait for OK.
class SceneSettingsDialog_EnvironmentPage : public SettingsPage {
public:
    SceneSettingsDialog_EnvironmentPage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    // Window ids; bit n of a save mask writes the settings of the control with id n.
    enum {
        ID_UPDATE_VIEWPORTS = 0,
        ID_AMBIENT_COLOUR = 1,
        ID_AMBIENT_SOURCE = 2,
        ID_BACKGROUND_COLOUR = 3,
        ID_BACKGROUND_SOURCE = 4,
        ID_NEAR = 5,
        ID_DISTANCE = 6,
        ID_FAR = 7,
        ID_BOX_OBJECT = 8,
        ID_CHOOSE_FAR_OBJECT = 9,
        ID_FOG_MODE = 10,
        ID_FOG_SOURCE = 11,
        ID_FOG_START = 12,
        ID_FOG_END = 13,
        ID_FOG_DENSITY = 14,
        ID_FOG_COLOUR = 15,
        ID_SHADOW_TECHNIQUE = 16,
        ID_SELF_SHADOW = 17,
        ID_DEPTH_TEXTURE = 18,
        ID_SHADOW_COLOUR = 19,
        ID_SHADOW_FAR = 20,
        ID_CAMERA_TYPE = 21,
        ID_CHOOSE_PLANE = 22,
        ID_AGGRESSIVE_FOCUS = 23,
        ID_THRESHOLD = 24,
        ID_SIMPLE_OPTIMAL = 25,
        ID_OPTIMAL_FACTOR = 26,
        ID_SPLIT_COUNT = 27,
        ID_SPLIT_NEAR = 28,
        ID_SPLIT_FAR = 29,
        ID_SPLIT_REDUCTION = 30,
        ID_SPLIT_PADDING = 31,
        ID_TEXTURE_SIZE = 32,
        ID_TEXTURE_COUNT = 33,
        ID_TEXTURE_OFFSET = 34,
        ID_FADE_START = 35,
        ID_FADE_END = 36,
        ID_CHOOSE_CASTER = 37,
        ID_REMOVE_CASTER = 38,
        ID_CHOOSE_RECEIVER = 39,
        ID_REMOVE_RECEIVER = 40
    };
    static constexpr std::uint64_t ALL_CHANGES = ~std::uint64_t(0);
    static constexpr std::uint64_t Bit(int id) { return std::uint64_t(1) << id; }

    bool LoadSettings() override;
    bool SaveSettings() override;
    // Writes the settings the mask selects; a partial mask writes only in live mode and then raises
    // the scene's update counter.
    bool SaveEnvironmentSettings(std::uint64_t mask);

    // Refresh one group's controls from its source (the choice's, or the stored one); they write
    // nothing, so opening the page leaves the scene and the host as they were.
    void UpdateAmbientColourControls(bool fromChoice);
    void UpdateBackgroundColourControls(bool fromChoice);
    void UpdateFogControls(bool fromChoice);
    void UpdateShadowControls();

    // The chosen box object while "Box Object" is selected, else an empty accessor.
    ObjectAccessor GetSelectedFarObject() const;

    bool IsLive() const { return live; }
    std::uint64_t GetPendingChanges() const { return pendingChanges; }
    ApplicationTextCtrl* GetFarObjectText() const { return farObjectText; }
    ApplicationTextCtrl* GetPlaneObjectText() const { return planeObjectText; }
    ApplicationTextCtrl* GetCasterMaterialText() const { return casterText; }
    ApplicationTextCtrl* GetReceiverMaterialText() const { return receiverText; }

private:
    void BuildColours(wxSizer* top);
    void BuildRange(wxSizer* top);
    void BuildFog(wxSizer* top);
    void BuildShadows(wxSizer* top);
    void BuildShadowTexture(wxSizer* top);
    void BindEvents();
    void LoadShadowSettings();
    void SaveShadowSettings(std::uint64_t mask);
    void ChooseMaterial(MaterialReference& material, ApplicationTextCtrl* text, int saveId);
    void RemoveMaterial(MaterialReference& material, ApplicationTextCtrl* text, int saveId);

    struct ShadowDistance {
        int id;
        SpinnerControl* SceneSettingsDialog_EnvironmentPage::*spinner;
        float (QuorvelSceneSettingsAccessorBase::*get)() const;
        void (QuorvelSceneSettingsAccessorBase::*set)(float);
    };
    static const ShadowDistance SHADOW_DISTANCES[8];

    QuorvelSceneSettingsAccessor settings;
    ObjectAccessor environmentFarObject;
    ObjectAccessor shadowPlaneObject;
    MaterialReference shadowCasterMaterial;
    MaterialReference shadowReceiverMaterial;
    std::uint64_t pendingChanges = 0;
    bool live = false;

    wxCheckBox* exportEnvironment;
    wxButton* updateViewports;
    wxColourPickerCtrl* ambientColour;
    ApplicationChoiceCtrl* ambientSource;
    wxColourPickerCtrl* backgroundColour;
    ApplicationChoiceCtrl* backgroundSource;
    SpinnerControl* nearDistance;
    wxRadioButton* distance;
    SpinnerControl* farDistance;
    wxRadioButton* boxObject;
    ApplicationTextCtrl* farObjectText;
    ApplicationChoiceCtrl* fogMode;
    wxStaticText* densityLabel;
    SpinnerControl* fogDensity;
    wxStaticText* startLabel;
    SpinnerControl* fogStart;
    wxStaticText* endLabel;
    SpinnerControl* fogEnd;
    wxStaticText* fogColourLabel;
    wxColourPickerCtrl* fogColour;
    ApplicationChoiceCtrl* fogSource;

    ApplicationChoiceCtrl* technique;
    wxCheckBox* selfShadow;
    wxCheckBox* depthTexture;
    wxStaticText* shadowColourLabel;
    wxColourPickerCtrl* shadowColour;
    wxStaticText* shadowFarLabel;
    SpinnerControl* shadowFar;
    wxStaticBoxSizer* shadowTextureGroup;
    ApplicationChoiceCtrl* cameraType;
    wxSizer* planeRow;
    ApplicationTextCtrl* planeObjectText;
    wxCheckBox* aggressiveFocus;
    wxStaticText* thresholdLabel;
    SpinnerControl* threshold;
    wxCheckBox* simpleOptimal;
    SpinnerControl* optimalFactor;
    wxSizer* splitRow;
    wxSizer* splitShapeRow;
    SpinnerControl* splitCount;
    SpinnerControl* splitNear;
    SpinnerControl* splitFar;
    SpinnerControl* splitReduction;
    SpinnerControl* splitPadding;
    SpinnerControl* textureSize;
    SpinnerControl* textureCount;
    SpinnerControl* textureOffset;
    SpinnerControl* fadeStart;
    SpinnerControl* fadeEnd;
    ApplicationTextCtrl* casterText;
    ApplicationTextCtrl* receiverText;
};

}  // namespace Quorvel
