/*
 * Edits the environment colours, range, fog and shadows of the scene, writing single changes at
 * once while scene views are open. Control ids double as bits of a 64-bit mask: an event handler
 * passes the bit of its control to SaveEnvironmentSettings, which writes just the settings that
 * belong to it, while SaveSettings passes ALL_CHANGES. The Update methods show, hide or lock
 * controls to match the chosen source, fog mode, shadow technique and camera type, and run before
 * the save because they may put host values into the controls that the save then reads. Chosen
 * objects and materials live in members, with the text boxes showing just their names. Texture
 * size and count are collected in pendingChanges until the update button is pressed.
 */
#include "scenesettings/SceneSettingsDialog_EnvironmentPage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "scenesettings/ExclusiveRadioButtons.h"
#include "scenesettings/PageLayout.h"
#include "settings/ApplicationAccessor.h"
#include "settings/MaterialChooser.h"
#include "views/QuorvelSceneViewManager.h"

#include "MaxSdk/Interface.h"

#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

using Page = SceneSettingsDialog_EnvironmentPage;

const char* const HOST_NAME = "3DS Max";

// Single-precision factors, as the stored threshold has always been converted.
const float DEGREES_TO_RADIANS = float(3.14159265358979323846 / 180.0);
// The settings hold the light direction threshold in radians and the spinner shows degrees, so
// this factor is used on loading and the one above on saving.
const float RADIANS_TO_DEGREES = float(180.0 / 3.14159265358979323846);

// Joins the bits of several controls, so that a test such as mask & Bits({a, b}) is non-zero as
// soon as one of them has changed. Used for settings that must be written together.
constexpr std::uint64_t Bits(std::initializer_list<int> ids)
{
    std::uint64_t mask = 0;
    for (int id : ids)
        mask |= Page::Bit(id);
    return mask;
}

// The colour sources: stored as their number, shown with the host's name.
void FillSourceChoice(wxChoice* choice, int stored)
{
    const char* const templates[] = {"Separate from %s", "Copy from %s", "Copy to %s"};
    choice->Freeze();
    for (int value = 0; value < 3; ++value)
        AppendKeywordEntry(choice, wxString::Format(templates[value], HOST_NAME), wxString::Format("%d", value));
    // The selection goes by the number's decimal text and not by its position. A stored 1, for
    // example, becomes the keyword "1" and selects "Copy from 3DS Max".
    SelectKeyword(choice, wxString::Format("%d", stored));
    choice->Thaw();
}

// Turns the keyword written by FillSourceChoice back into its number. A keyword that is not a
// number, such as an empty one, gives 0, the "Separate from" source.
int SelectedSource(const wxChoice* choice)
{
    long value = 0;
    return GetSelectedKeyword(choice).ToLong(&value) ? int(value) : 0;
}

// Scales each channel from 0..255 to 0..1, so a red of 51 becomes 0.2. Alpha is fixed at 1,
// whatever the picker holds.
AColor PickedColour(const wxColourPickerCtrl* picker)
{
    const wxColour colour = picker->GetColour();
    return AColor(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f);
}

void ShowColour(wxColourPickerCtrl* picker, const AColor& colour)
{
    picker->SetColour(ApplicationAccessor::ToWxColour(colour));
}

AColor HostColour(const Point3& colour)
{
    return AColor(colour.x, colour.y, colour.z, 1.0f);
}

// Source 1 shows the host's colour and cannot be edited.
void ShowSourcedColour(wxColourPickerCtrl* picker, int source, const Point3& host)
{
    // For the other sources the picker keeps what it shows. After a switch from source 1 to 0 the
    // host's colour thus stays as the starting value, and the save that follows stores it.
    if (source == 1)
        ShowColour(picker, HostColour(host));
    picker->Enable(source != 1);
}

float SpinnerFloat(const SpinnerControl* spinner)
{
    return float(spinner->GetValue());
}

// The cast drops a fraction instead of rounding, so 4.9 would give 4.
int SpinnerInt(const SpinnerControl* spinner)
{
    return int(spinner->GetValue());
}

// The spinners of this page are all created here with an initial value of 0.0, even those whose
// range starts at 1 or 0.01. LoadSettings supplies the real values, so they should not be read
// before it has run.
SpinnerControl* Spinner(wxWindow* page, int id, int width, double minimum, double maximum, int type, int precision)
{
    return new SpinnerControl(page, id, -1, wxDefaultPosition, wxSize(width, -1), 0.0, minimum, maximum, type,
                              precision);
}

SpinnerControl* FloatSpinner(wxWindow* page, int id, int width, double minimum, double maximum, int precision)
{
    return Spinner(page, id, width, minimum, maximum, SpinnerControl::FLOAT_VALUE, precision);
}

SpinnerControl* DistanceSpinner(wxWindow* page, int id, int precision)
{
    return Spinner(page, id, 90, 0.0, 10000000.0, SpinnerControl::UNIVERSE_VALUE, precision);
}

// The limits are passed as doubles although the values are whole numbers; SpinnerInt converts back
// when the value is saved.
SpinnerControl* IntSpinner(wxWindow* page, int id, double minimum, double maximum)
{
    return Spinner(page, id, 60, minimum, maximum, SpinnerControl::INT_VALUE, 1);
}

wxColourPickerCtrl* ColourPicker(wxWindow* page, int id)
{
    return new wxColourPickerCtrl(page, id, *wxBLACK);
}

// Read-only, because the text is just the name of an object or material held in a member. Typing a
// name could not change that member; the buttons beside the box do.
ApplicationTextCtrl* NameBox(wxWindow* page)
{
    return new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(150, -1), wxTE_READONLY);
}

// A label and its control in a row.
void AddLabelled(wxSizer* row, wxWindow* label, wxWindow* control)
{
    // Two cells are added per call. That fills a row of a two-column grid, and in the three-column
    // colour grid it leaves the third cell for the source choice.
    row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

// Returns the new label so that a caller can keep it and later hide it together with its control
// through ShowBoth. Callers whose row is hidden as a whole, or is always visible, ignore the
// result.
wxStaticText* AddLabelled(wxWindow* page, wxSizer* row, const wxString& text, wxWindow* control)
{
    wxStaticText* label = PageLabel(page, text);
    AddLabelled(row, label, control);
    return label;
}

void ShowBoth(wxWindow* label, wxWindow* control, bool show)
{
    label->Show(show);
    control->Show(show);
}

}  // namespace

SceneSettingsDialog_EnvironmentPage::SceneSettingsDialog_EnvironmentPage(wxWindow* parent,
                                                                         QuorvelSceneSettingsAccessor sceneSettings,
                                                                         const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(sceneSettings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* topRow = new wxFlexGridSizer(2, 0, 0);
    topRow->AddGrowableCol(1);
    exportEnvironment = new wxCheckBox(this, wxID_ANY, "Export Environment Settings");
    updateViewports = new wxButton(this, wxID_ANY, "Update Viewports");
    topRow->Add(exportEnvironment, 0, wxTOP | wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    topRow->Add(updateViewports, 0, wxALL | wxALIGN_RIGHT, 5);
    top->Add(topRow, 0, wxTOP | wxEXPAND, 5);

    // Each Build method appends its group to the sizer, so the order of these calls is the order
    // of the groups on the page.
    BuildColours(top);
    BuildRange(top);
    BuildFog(top);
    BuildShadows(top);
    BuildShadowTexture(top);

    updateViewports->SetId(ID_UPDATE_VIEWPORTS);
    // Looked up once, when the page is created. Views opened or closed later do not change it:
    // without views at this moment the update button stays hidden and partial saves do nothing for
    // the life of the page.
    live = !QuorvelSceneViewManager::GetInstance().GetViews().empty();
    updateViewports->Show(live);
    // There is nothing to apply yet; a change of texture size or count enables the button.
    updateViewports->Disable();
    // Has to follow the Build methods, because the table of object choosers in it copies the
    // pointers of the name boxes they create.
    BindEvents();

    SetSizer(top);
    Layout();
}

void SceneSettingsDialog_EnvironmentPage::BuildColours(wxSizer* top)
{
    wxStaticBoxSizer* group = PageGroup(this, "Colors");
    // Three columns: the label, the picker and the source choice. Each colour must fill exactly
    // three cells, or the rows after it shift.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    backgroundColour = ColourPicker(this, ID_BACKGROUND_COLOUR);
    backgroundSource = new ApplicationChoiceCtrl(this, ID_BACKGROUND_SOURCE);
    AddLabelled(this, grid, "Background", backgroundColour);
    grid->Add(backgroundSource, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    ambientColour = ColourPicker(this, ID_AMBIENT_COLOUR);
    ambientSource = new ApplicationChoiceCtrl(this, ID_AMBIENT_SOURCE);
    AddLabelled(this, grid, "Ambient Light", ambientColour);
    grid->Add(ambientSource, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    group->Add(grid, 1, wxEXPAND);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
}

void SceneSettingsDialog_EnvironmentPage::BuildRange(wxSizer* top)
{
    wxStaticBoxSizer* group = PageGroup(this, "Environment Range");
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    nearDistance = DistanceSpinner(this, ID_NEAR, 2);
    AddLabelled(this, grid, "Near Distance", nearDistance);
    grid->Add(PageLabel(this, "Far"), 0, wxALL, 5);
    // An empty cell completes the row, so "Far" stands alone as a heading over its two choices.
    grid->Add(0, 0);

    // The two far choices are one radio group of their own; see ExclusiveRadioButtons.h.
    distance = new wxRadioButton(this, ID_DISTANCE, "Distance", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // Has no wxRB_GROUP and directly follows the "Distance" button, which is how it joins that
    // button's group. Another radio button created in between would become part of the group too.
    boxObject = new wxRadioButton(this, ID_BOX_OBJECT, "Box Object");
    farDistance = DistanceSpinner(this, ID_FAR, 2);
    auto* distanceCell = new wxBoxSizer(wxHORIZONTAL);
    // A spacer at least 20 wide that also takes the spare width of the cell, indenting the choice
    // below "Far".
    distanceCell->Add(20, 0, 1);
    distanceCell->Add(distance, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(distanceCell, 0, wxEXPAND);
    grid->Add(farDistance, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    auto* boxCell = new wxBoxSizer(wxHORIZONTAL);
    boxCell->Add(20, 0, 1);
    boxCell->Add(boxObject, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(boxCell, 0, wxEXPAND);
    auto* objectCell = new wxBoxSizer(wxHORIZONTAL);
    farObjectText = NameBox(this);
    objectCell->Add(farObjectText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    objectCell->Add(new wxButton(this, ID_CHOOSE_FAR_OBJECT, "Choose..."), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(objectCell);
    group->Add(grid, 1, wxEXPAND);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
}

void SceneSettingsDialog_EnvironmentPage::BuildFog(wxSizer* top)
{
    wxStaticBoxSizer* group = PageGroup(this, "Fog");
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(PageLabel(this, "Mode"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Density, start and end share one row because they are alternatives: UpdateFogControls shows
    // the density for the exponential modes and start and end for the linear one. Their labels are
    // kept in members so they can be hidden as well.
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    fogMode = new ApplicationChoiceCtrl(this, ID_FOG_MODE);
    modeRow->Add(fogMode, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    modeRow->Add(10, 0, 1);
    fogDensity = FloatSpinner(this, ID_FOG_DENSITY, 70, 0.0, 1.0, 5);
    densityLabel = AddLabelled(this, modeRow, "Density", fogDensity);
    fogStart = FloatSpinner(this, ID_FOG_START, 70, 0.0, 1.0, 2);
    startLabel = AddLabelled(this, modeRow, "Start", fogStart);
    fogEnd = FloatSpinner(this, ID_FOG_END, 70, 0.0, 1.0, 2);
    endLabel = AddLabelled(this, modeRow, "End", fogEnd);
    grid->Add(modeRow);
    fogColour = ColourPicker(this, ID_FOG_COLOUR);
    fogColourLabel = AddLabelled(this, grid, "Color", fogColour);
    group->Add(grid, 0, wxEXPAND);
    fogSource = new ApplicationChoiceCtrl(this, ID_FOG_SOURCE);
    group->Add(fogSource, 0, wxALL, 5);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
}

void SceneSettingsDialog_EnvironmentPage::BuildShadows(wxSizer* top)
{
    wxStaticBoxSizer* group = PageGroup(this, "Shadows");
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(PageLabel(this, "Technique"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* techniqueRow = new wxBoxSizer(wxHORIZONTAL);
    technique = new ApplicationChoiceCtrl(this, ID_SHADOW_TECHNIQUE);
    selfShadow = new wxCheckBox(this, ID_SELF_SHADOW, "Self Shadow");
    depthTexture = new wxCheckBox(this, ID_DEPTH_TEXTURE, "Depth Texture");
    // The casts give the list one element type. Without them the differing control pointer types
    // would leave nothing for the compiler to deduce.
    for (wxWindow* control : {static_cast<wxWindow*>(technique), static_cast<wxWindow*>(selfShadow),
                              static_cast<wxWindow*>(depthTexture)})
        techniqueRow->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(techniqueRow);
    shadowColour = ColourPicker(this, ID_SHADOW_COLOUR);
    shadowColourLabel = AddLabelled(this, grid, "Color", shadowColour);
    shadowFar = DistanceSpinner(this, ID_SHADOW_FAR, 2);
    shadowFarLabel = AddLabelled(this, grid, "Far Distance", shadowFar);
    group->Add(grid, 1, wxEXPAND);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
}

void SceneSettingsDialog_EnvironmentPage::BuildShadowTexture(wxSizer* top)
{
    // Kept in a member because UpdateShadowControls hides the whole group when the technique uses
    // no texture. The plane and split rows below are kept as sizers for the same reason, so that
    // ShowItems can switch a row with its labels and buttons.
    shadowTextureGroup = PageGroup(this, "Shadow Texture");
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    cameraType = new ApplicationChoiceCtrl(this, ID_CAMERA_TYPE);
    AddLabelled(this, grid, "Camera Type", cameraType);

    // Fills the label column, so that the rows which depend on the camera type line up under the
    // choice.
    grid->Add(0, 0, 1);
    auto* cameraRows = new wxBoxSizer(wxVERTICAL);
    planeRow = new wxBoxSizer(wxHORIZONTAL);
    planeObjectText = NameBox(this);
    AddLabelled(this, planeRow, "Plane Object", planeObjectText);
    planeRow->Add(new wxButton(this, ID_CHOOSE_PLANE, "Choose..."), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    cameraRows->Add(planeRow);
    aggressiveFocus = new wxCheckBox(this, ID_AGGRESSIVE_FOCUS, "Aggressive Focus Region");
    cameraRows->Add(aggressiveFocus, 0, wxALL, 5);
    auto* lispsmRow = new wxBoxSizer(wxHORIZONTAL);
    threshold = FloatSpinner(this, ID_THRESHOLD, 50, 0.0, 180.0, 1);
    thresholdLabel = AddLabelled(this, lispsmRow, "Light Direction Threshold", threshold);
    simpleOptimal = new wxCheckBox(this, ID_SIMPLE_OPTIMAL, "Simple Optimal Adjust");
    optimalFactor = FloatSpinner(this, ID_OPTIMAL_FACTOR, 50, 0.0, 1.0, 2);
    // The check box stands where a label would, so the overload that takes an existing window is
    // used. The two are shown separately later: checking the box hides the spinner but not the
    // box.
    AddLabelled(lispsmRow, simpleOptimal, optimalFactor);
    cameraRows->Add(lispsmRow);
    splitRow = new wxBoxSizer(wxHORIZONTAL);
    splitCount = Spinner(this, ID_SPLIT_COUNT, 60, 1.0, 99.0, SpinnerControl::INT_VALUE, 1);
    AddLabelled(this, splitRow, "Split Count", splitCount);
    splitNear = DistanceSpinner(this, ID_SPLIT_NEAR, 1);
    AddLabelled(this, splitRow, "Near", splitNear);
    splitFar = DistanceSpinner(this, ID_SPLIT_FAR, 1);
    AddLabelled(this, splitRow, "Far", splitFar);
    cameraRows->Add(splitRow);
    splitShapeRow = new wxBoxSizer(wxHORIZONTAL);
    // The range leaves out both 0 and 1.
    splitReduction = FloatSpinner(this, ID_SPLIT_REDUCTION, 60, 0.01, 0.99, 2);
    AddLabelled(this, splitShapeRow, "Reduction", splitReduction);
    splitPadding = DistanceSpinner(this, ID_SPLIT_PADDING, 1);
    AddLabelled(this, splitShapeRow, "Padding", splitPadding);
    cameraRows->Add(splitShapeRow);
    grid->Add(cameraRows);

    grid->Add(PageLabel(this, "Textures"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* textureRow = new wxBoxSizer(wxHORIZONTAL);
    textureSize = IntSpinner(this, ID_TEXTURE_SIZE, 1.0, 4096.0);
    AddLabelled(this, textureRow, "Size", textureSize);
    textureCount = IntSpinner(this, ID_TEXTURE_COUNT, 1.0, 64.0);
    AddLabelled(this, textureRow, "Count", textureCount);
    textureOffset = FloatSpinner(this, ID_TEXTURE_OFFSET, 70, 0.0, 1.0, 2);
    AddLabelled(this, textureRow, "Offset", textureOffset);
    grid->Add(textureRow);

    grid->Add(PageLabel(this, "Fade"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* fadeRow = new wxBoxSizer(wxHORIZONTAL);
    fadeStart = FloatSpinner(this, ID_FADE_START, 70, 0.0, 0.99, 2);
    AddLabelled(this, fadeRow, "Start", fadeStart);
    fadeEnd = FloatSpinner(this, ID_FADE_END, 70, 0.0, 0.99, 2);
    AddLabelled(this, fadeRow, "End", fadeEnd);
    grid->Add(fadeRow);

    // Holds the addresses of the member pointers, so the loop can store each new text box in
    // casterText or receiverText while one piece of code builds both rows.
    const struct {
        const char* label;
        ApplicationTextCtrl** text;
        int chooseId;
        int removeId;
    } materialRows[] = {{"Caster Material", &casterText, ID_CHOOSE_CASTER, ID_REMOVE_CASTER},
                        {"Receiver Material", &receiverText, ID_CHOOSE_RECEIVER, ID_REMOVE_RECEIVER}};
    for (const auto& row : materialRows) {
        grid->Add(PageLabel(this, row.label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        auto* materialRow = new wxBoxSizer(wxHORIZONTAL);
        *row.text = NameBox(this);
        materialRow->Add(*row.text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        materialRow->Add(new wxButton(this, row.chooseId, "Choose..."), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        materialRow->Add(new wxButton(this, row.removeId, "Remove"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(materialRow);
    }
    shadowTextureGroup->Add(grid, 1, wxEXPAND);
    top->Add(shadowTextureGroup, 0, wxEXPAND | wxALL, 5);
}

void SceneSettingsDialog_EnvironmentPage::BindEvents()
{
    // Makes a handler that saves the settings of one control. The id and the page pointer are
    // copied into it, because the handler is called long after this method and its locals are
    // gone.
    auto save = [this](int id) { return [this, id](wxEvent&) { SaveEnvironmentSettings(Bit(id)); }; };
    for (int id : {ID_AMBIENT_COLOUR, ID_BACKGROUND_COLOUR, ID_FOG_COLOUR, ID_SHADOW_COLOUR})
        Bind(wxEVT_COLOURPICKER_CHANGED, save(id), id);
    // Fog start and end and the texture size and count are left out here, as they are bound
    // separately below. A new spinner does nothing on its own until its id is listed in one of
    // these places.
    for (int id : {ID_NEAR, ID_FAR, ID_FOG_DENSITY, ID_SHADOW_FAR, ID_THRESHOLD, ID_OPTIMAL_FACTOR, ID_SPLIT_COUNT,
                   ID_SPLIT_NEAR, ID_SPLIT_FAR, ID_SPLIT_REDUCTION, ID_SPLIT_PADDING, ID_TEXTURE_OFFSET, ID_FADE_START,
                   ID_FADE_END})
        Bind(wxEVT_SPINNER_CONTROL, save(id), id);
    // Start and end are one range: either writes both.
    Bind(wxEVT_SPINNER_CONTROL, save(ID_FOG_START), ID_FOG_START, ID_FOG_END);
    // Texture size and count rebuild the shadow textures, so they wait for "Update Viewports".
    for (int id : {ID_TEXTURE_SIZE, ID_TEXTURE_COUNT})
        Bind(wxEVT_SPINNER_CONTROL, [this, id](wxEvent&) {
            // Bits add up until the button is pressed, so changing the size and then the count
            // leaves both set and costs one update.
            pendingChanges |= Bit(id);
            updateViewports->Enable();
        }, id);
    // "Depth Texture" applies at once like "Self Shadow".
    for (int id : {ID_SELF_SHADOW, ID_DEPTH_TEXTURE, ID_AGGRESSIVE_FOCUS})
        Bind(wxEVT_CHECKBOX, save(id), id);
    // Controls that change what else the page shows: the page follows, then the setting is saved.
    auto updateThenSave = [this](const wxEventTypeTag<wxCommandEvent>& type, int id, std::function<void()> update) {
        // The update runs first because it can change what the save reads: choosing source 1 puts
        // the host's colour into the picker, and the save then stores that colour. The update
        // function is captured by value, since the parameter ends with this call.
        Bind(type, [this, id, update](wxCommandEvent&) {
            update();
            SaveEnvironmentSettings(Bit(id));
        }, id);
    };
    updateThenSave(wxEVT_CHECKBOX, ID_SIMPLE_OPTIMAL, [this] { UpdateShadowControls(); });
    updateThenSave(wxEVT_CHOICE, ID_AMBIENT_SOURCE, [this] { UpdateAmbientColourControls(true); });
    updateThenSave(wxEVT_CHOICE, ID_BACKGROUND_SOURCE, [this] { UpdateBackgroundColourControls(true); });
    updateThenSave(wxEVT_CHOICE, ID_FOG_MODE, [this] { UpdateFogControls(false); });
    updateThenSave(wxEVT_CHOICE, ID_FOG_SOURCE, [this] { UpdateFogControls(true); });
    for (int id : {ID_SHADOW_TECHNIQUE, ID_CAMERA_TYPE})
        updateThenSave(wxEVT_CHOICE, id, [this] { UpdateShadowControls(); });
    // The last argument picks the button to select: false for the distance, true for the box
    // object. LoadSettings passes it the same way.
    updateThenSave(wxEVT_RADIOBUTTON, ID_DISTANCE, [this] { SelectExclusive(distance, boxObject, false); });
    updateThenSave(wxEVT_RADIOBUTTON, ID_BOX_OBJECT, [this] { SelectExclusive(distance, boxObject, true); });

    const struct {
        int id;
        unsigned kinds;
        ObjectAccessor* object;
        ApplicationTextCtrl* text;
    } objectChoosers[] = {{ID_CHOOSE_FAR_OBJECT, FilteredSceneObjects::MESHES, &environmentFarObject, farObjectText},
                          {ID_CHOOSE_PLANE, FilteredSceneObjects::PLANES, &shadowPlaneObject, planeObjectText}};
    // Each handler captures its table row by value, because the table is a local. The pointers
    // inside it refer to members and child controls of the page, which stay valid as long as the
    // page can receive the click.
    for (const auto& chooser : objectChoosers)
        Bind(wxEVT_BUTTON, [this, chooser](wxCommandEvent&) {
            ObjectChooser objects;
            objects.parent = this;
            objects.selectionMode = 1;
            objects.allowedKinds = chooser.kinds;
            // When ChooseInto returns false, nothing is saved.
            if (objects.ChooseInto(*chooser.object, chooser.text))
                SaveEnvironmentSettings(Bit(chooser.id));
        }, chooser.id);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseMaterial(shadowCasterMaterial, casterText, ID_CHOOSE_CASTER); },
         ID_CHOOSE_CASTER);
    // The remove buttons save under the id of the matching choose button, since that is the bit
    // SaveShadowSettings tests for the material.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveMaterial(shadowCasterMaterial, casterText, ID_CHOOSE_CASTER); },
         ID_REMOVE_CASTER);
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent&) { ChooseMaterial(shadowReceiverMaterial, receiverText, ID_CHOOSE_RECEIVER); },
         ID_CHOOSE_RECEIVER);
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent&) { RemoveMaterial(shadowReceiverMaterial, receiverText, ID_CHOOSE_RECEIVER); },
         ID_REMOVE_RECEIVER);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The collected mask has to be used before it is cleared. Pressing the button after
        // changing just the count still writes the size too, because the two are saved as a pair.
        SaveEnvironmentSettings(pendingChanges);
        pendingChanges = 0;
        updateViewports->Disable();
    }, ID_UPDATE_VIEWPORTS);
}

// The shadow spinners that each stand for one float setting, in the order they are saved.
const SceneSettingsDialog_EnvironmentPage::ShadowDistance SceneSettingsDialog_EnvironmentPage::SHADOW_DISTANCES[] = {
    {ID_SPLIT_NEAR, &Page::splitNear, &QuorvelSceneSettingsAccessorBase::GetShadowSplitNearDistance,
     &QuorvelSceneSettingsAccessorBase::SetShadowSplitNearDistance},
    {ID_SPLIT_FAR, &Page::splitFar, &QuorvelSceneSettingsAccessorBase::GetShadowSplitFarDistance,
     &QuorvelSceneSettingsAccessorBase::SetShadowSplitFarDistance},
    {ID_SPLIT_REDUCTION, &Page::splitReduction, &QuorvelSceneSettingsAccessorBase::GetShadowSplitReduction,
     &QuorvelSceneSettingsAccessorBase::SetShadowSplitReduction},
    {ID_SPLIT_PADDING, &Page::splitPadding, &QuorvelSceneSettingsAccessorBase::GetShadowSplitPadding,
     &QuorvelSceneSettingsAccessorBase::SetShadowSplitPadding},
    {ID_SHADOW_FAR, &Page::shadowFar, &QuorvelSceneSettingsAccessorBase::GetShadowFarDistance,
     &QuorvelSceneSettingsAccessorBase::SetShadowFarDistance},
    {ID_TEXTURE_OFFSET, &Page::textureOffset, &QuorvelSceneSettingsAccessorBase::GetShadowTextureOffset,
     &QuorvelSceneSettingsAccessorBase::SetShadowTextureOffset},
    {ID_FADE_START, &Page::fadeStart, &QuorvelSceneSettingsAccessorBase::GetShadowTextureFadeStart,
     &QuorvelSceneSettingsAccessorBase::SetShadowTextureFadeStart},
    {ID_FADE_END, &Page::fadeEnd, &QuorvelSceneSettingsAccessorBase::GetShadowTextureFadeEnd,
     &QuorvelSceneSettingsAccessorBase::SetShadowTextureFadeEnd},
};

// Fills the controls from the settings first and adjusts what is visible afterwards. Choice lists
// are filled before a keyword is selected in them.
bool SceneSettingsDialog_EnvironmentPage::LoadSettings()
{
    exportEnvironment->SetValue(settings.GetExportEnvironment());
    ShowColour(ambientColour, settings.GetAmbientLightColor());
    FillSourceChoice(ambientSource, settings.GetAmbientLightColorSync());
    ShowColour(backgroundColour, settings.GetBackgroundColor());
    FillSourceChoice(backgroundSource, settings.GetBackgroundColorSync());
    nearDistance->SetValue(settings.GetEnvironmentNear());

    // A far object with a node selects "Box Object" and one without selects "Distance"; the
    // distance is loaded in either case.
    environmentFarObject = ObjectAccessor(settings.GetEnvironmentFarObject().node);
    SelectExclusive(distance, boxObject, environmentFarObject.node != nullptr);
    farDistance->SetValue(settings.GetEnvironmentFar());
    farObjectText->SetValue(environmentFarObject.GetFullName());

    // Each pair is the text shown and the keyword stored. "None" has an empty keyword, which
    // UpdateFogControls takes as no fog mode.
    FillKeywordChoice(fogMode, {{"None", ""}, {"Linear", "linear"}, {"Exp", "exp"}, {"Exp2", "exp2"}});
    SelectKeyword(fogMode, settings.GetFogMode());
    fogDensity->SetValue(settings.GetFogDensity());
    fogStart->SetValue(settings.GetFogStart());
    fogEnd->SetValue(settings.GetFogEnd());
    ShowColour(fogColour, settings.GetFogColor());
    FillSourceChoice(fogSource, settings.GetFogSync());

    LoadShadowSettings();

    // These calls come last because they read the selections made above. With source 1 they also
    // replace the stored colour or fog range in the controls with the host's values.
    UpdateAmbientColourControls(false);
    UpdateBackgroundColourControls(false);
    UpdateFogControls(false);
    UpdateShadowControls();
    return true;
}

void SceneSettingsDialog_EnvironmentPage::LoadShadowSettings()
{
    // The wording of the keywords matters: UpdateShadowControls treats a technique whose keyword
    // contains "texture", in any case, as one that needs the shadow texture group. The empty
    // keyword means no shadows.
    FillKeywordChoice(technique, {{"None", ""},
                                  {"Stencil Modulative", "stencilModulative"},
                                  {"Stencil Additive", "stencilAdditive"},
                                  {"Texture Modulative", "textureModulative"},
                                  {"Texture Additive", "textureAdditive"},
                                  {"Texture Modulated Integrated", "textureModulativeIntegrated"},
                                  {"Texture Additive Integrated", "textureAdditiveIntegrated"}});
    SelectKeyword(technique, settings.GetShadowTechnique());
    selfShadow->SetValue(settings.GetSelfShadow());
    depthTexture->SetValue(settings.GetShadowUseDepthTexture());
    ShowColour(shadowColour, settings.GetShadowColor());
    textureSize->SetValue(settings.GetShadowTextureSize());
    textureCount->SetValue(settings.GetShadowTextureCount());

    // UpdateShadowControls compares these keywords exactly, including case, so a renamed one must
    // be changed there as well.
    FillKeywordChoice(cameraType, {{"Uniform", "uniform"},
                                   {"Uniform Focused", "uniformFocused"},
                                   {"LISPSM", "lispsm"},
                                   {"PSSM", "pssm"},
                                   {"Plane Optimal", "planeOptimal"}});
    SelectKeyword(cameraType, settings.GetShadowCameraType());
    shadowPlaneObject = ObjectAccessor(settings.GetShadowPlaneObject().node);
    planeObjectText->SetValue(shadowPlaneObject.GetFullName());

    aggressiveFocus->SetValue(settings.GetShadowUseAggressiveFocusRegion());
    // Radians to degrees: a stored 0.785398 is shown as 45.
    threshold->SetValue(settings.GetShadowLightDirectionThreshold() * RADIANS_TO_DEGREES);
    optimalFactor->SetValue(settings.GetShadowOptimalAdjustFactor());
    simpleOptimal->SetValue(settings.GetShadowUseSimpleOptimalAdjust());

    splitCount->SetValue(settings.GetShadowSplitCount());
    // Goes through the table above, where each row joins a spinner to its getter and setter. A new
    // row is loaded and saved without further code, but its id must also be bound in BindEvents to
    // take effect at once.
    for (const ShadowDistance& setting : SHADOW_DISTANCES)
        (this->*setting.spinner)->SetValue((settings.*setting.get)());

    // The material is kept in the member, which is what a save writes; the text box receives its
    // name for display.
    shadowCasterMaterial = MaterialReference(nullptr, settings.GetShadowTextureCasterMaterial().material);
    casterText->SetValue(shadowCasterMaterial.GetName());
    shadowReceiverMaterial = MaterialReference(nullptr, settings.GetShadowTextureReceiverMaterial().material);
    receiverText->SetValue(shadowReceiverMaterial.GetName());
}

// Writes even when no views were open, unlike the partial saves. Texture size and count are
// written with the rest, without waiting for the update button.
bool SceneSettingsDialog_EnvironmentPage::SaveSettings()
{
    return SaveEnvironmentSettings(ALL_CHANGES);
}

// Writes the settings whose bits are in the mask. With views open, a change of the near spinner
// arrives as Bit(ID_NEAR): the export flag and the near distance are written, the other groups are
// skipped and the update counter goes up by one.
bool SceneSettingsDialog_EnvironmentPage::SaveEnvironmentSettings(std::uint64_t mask)
{
    // A mask other than ALL_CHANGES is a partial save. On a page without views it ends here with
    // true, and the new value waits in its control for SaveSettings.
    const bool partial = mask != ALL_CHANGES;
    if (partial && !live)
        return true;
    // The check box has no handler and no bit of its own, so its state goes along with each save
    // that gets this far.
    settings.SetExportEnvironment(exportEnvironment->GetValue());
    // Source and colour are passed in one call, so a change of either writes both.
    if (mask & Bits({ID_AMBIENT_COLOUR, ID_AMBIENT_SOURCE}))
        settings.SetAmbientColourSource(SelectedSource(ambientSource), PickedColour(ambientColour));
    if (mask & Bits({ID_BACKGROUND_COLOUR, ID_BACKGROUND_SOURCE}))
        settings.SetBackgroundColourSource(SelectedSource(backgroundSource), PickedColour(backgroundColour));
    if (mask & Bit(ID_NEAR))
        settings.SetEnvironmentNear(SpinnerFloat(nearDistance));
    // The distance and the object together describe the far end, so a change to one of these four
    // controls writes both. The distance is stored even while a box object is selected.
    if (mask & Bits({ID_DISTANCE, ID_FAR, ID_BOX_OBJECT, ID_CHOOSE_FAR_OBJECT})) {
        settings.SetEnvironmentFar(SpinnerFloat(farDistance));
        settings.SetEnvironmentFarObject(GetSelectedFarObject());
    }
    // Fog is written as a unit: changing the density, for example, also passes the source, mode,
    // colour, start and end now in the controls. The host's current time goes with it.
    if (mask & Bits({ID_FOG_MODE, ID_FOG_SOURCE, ID_FOG_START, ID_FOG_END, ID_FOG_DENSITY, ID_FOG_COLOUR}))
        settings.SetFogSource(SelectedSource(fogSource), GetSelectedKeyword(fogMode), PickedColour(fogColour),
                              SpinnerFloat(fogDensity), SpinnerFloat(fogStart), SpinnerFloat(fogEnd),
                              GetCOREInterface()->GetTime());
    SaveShadowSettings(mask);
    // Raised once per partial save and after the values are written, so the new count never
    // precedes the change it stands for. A full save leaves the counter as it is.
    if (partial)
        settings.SetUpdateCounter(settings.GetUpdateCounter() + 1);
    return true;
}

// The shadow half of a save, with the same mask rules. Most settings have a bit of their own; the
// texture size and count, and the two optimal adjust settings, are written in pairs.
void SceneSettingsDialog_EnvironmentPage::SaveShadowSettings(std::uint64_t mask)
{
    if (mask & Bit(ID_SHADOW_TECHNIQUE))
        settings.SetShadowTechnique(GetSelectedKeyword(technique));
    if (mask & Bit(ID_SELF_SHADOW))
        settings.SetSelfShadow(selfShadow->GetValue());
    if (mask & Bit(ID_DEPTH_TEXTURE))
        settings.SetShadowUseDepthTexture(depthTexture->GetValue());
    if (mask & Bit(ID_SHADOW_COLOUR))
        settings.SetShadowColor(PickedColour(shadowColour));
    if (mask & Bits({ID_TEXTURE_SIZE, ID_TEXTURE_COUNT})) {
        settings.SetShadowTextureSize(SpinnerInt(textureSize));
        settings.SetShadowTextureCount(SpinnerInt(textureCount));
    }
    if (mask & Bit(ID_CAMERA_TYPE))
        settings.SetShadowCameraType(GetSelectedKeyword(cameraType));
    if (mask & Bit(ID_CHOOSE_PLANE))
        settings.SetShadowPlaneObject(shadowPlaneObject);
    if (mask & Bit(ID_AGGRESSIVE_FOCUS))
        settings.SetShadowUseAggressiveFocusRegion(aggressiveFocus->GetValue());
    // Degrees back to radians: 90 in the spinner is stored as about 1.5708.
    if (mask & Bit(ID_THRESHOLD))
        settings.SetShadowLightDirectionThreshold(SpinnerFloat(threshold) * DEGREES_TO_RADIANS);
    // The factor is stored even while the simple adjustment is checked and its spinner is hidden,
    // so the value is still there when the box is unchecked.
    if (mask & Bits({ID_SIMPLE_OPTIMAL, ID_OPTIMAL_FACTOR})) {
        settings.SetShadowOptimalAdjustFactor(SpinnerFloat(optimalFactor));
        settings.SetShadowUseSimpleOptimalAdjust(simpleOptimal->GetValue());
    }
    if (mask & Bit(ID_SPLIT_COUNT))
        settings.SetShadowSplitCount(SpinnerInt(splitCount));
    // Rows are tested one by one, so a change of the fade end writes that value alone, while a
    // full save writes them in table order.
    for (const ShadowDistance& setting : SHADOW_DISTANCES) {
        if (mask & Bit(setting.id))
            (settings.*setting.set)(SpinnerFloat(this->*setting.spinner));
    }
    // This bit stands for removing as well as choosing; after a removal the member holds an empty
    // reference, and that is what gets stored.
    if (mask & Bit(ID_CHOOSE_CASTER))
        settings.SetShadowTextureCasterMaterial(shadowCasterMaterial);
    if (mask & Bit(ID_CHOOSE_RECEIVER))
        settings.SetShadowTextureReceiverMaterial(shadowReceiverMaterial);
}

// With fromChoice true the source comes from the choice control, because the handler runs before
// the save and the setting still holds the old number. LoadSettings passes false and relies on the
// setting.
void SceneSettingsDialog_EnvironmentPage::UpdateAmbientColourControls(bool fromChoice)
{
    // The host call needs an interval to narrow to the colour's validity; the result is not used
    // here. The colour is read at time 0, so an animated one shows its value there.
    Interval valid = FOREVER;
    ShowSourcedColour(ambientColour, fromChoice ? SelectedSource(ambientSource) : settings.GetAmbientLightColorSync(),
                      GetCOREInterface()->GetAmbient(0, valid));
}

void SceneSettingsDialog_EnvironmentPage::UpdateBackgroundColourControls(bool fromChoice)
{
    // Read at time 0 as well, unlike the fog, which is taken at the host's current time.
    Interval valid = FOREVER;
    ShowSourcedColour(backgroundColour,
                      fromChoice ? SelectedSource(backgroundSource) : settings.GetBackgroundColorSync(),
                      GetCOREInterface()->GetBackGround(0, valid));
}

void SceneSettingsDialog_EnvironmentPage::UpdateFogControls(bool fromChoice)
{
    // The controls already hold what a write would store, so nothing is written here: the fog goes
    // into the scene (and, for source 2, the host) only with a save.
    const int source = fromChoice ? SelectedSource(fogSource) : settings.GetFogSync();
    // Stays false unless the source is 1 and the host really supplies fog. It decides below
    // whether start and end are locked.
    bool fromHost = false;
    if (source == 1) {
        float start = 0.0f;
        float end = 0.0f;
        AColor colour;
        // When this returns false the controls keep their present values, and start and end remain
        // editable.
        fromHost = ApplicationAccessor::GetFog(start, end, colour, GetCOREInterface()->GetTime());
        if (fromHost) {
            fogStart->SetValue(start);
            fogEnd->SetValue(end);
            ShowColour(fogColour, AColor(colour.r, colour.g, colour.b, 1.0f));
        }
    }

    // Searches within the lower-case keyword, so "exp" and "exp2" both show the density, "linear"
    // shows start and end, and the empty keyword hides those along with the colour and its source.
    const wxString mode = GetSelectedKeyword(fogMode).Lower();
    const bool linear = mode.Contains("linear");
    const bool exponential = mode.Contains("exp");
    const bool hasMode = !mode.empty();
    ShowBoth(startLabel, fogStart, linear);
    ShowBoth(endLabel, fogEnd, linear);
    fogStart->Enable(!(source == 1 && fromHost));
    fogEnd->Enable(!(source == 1 && fromHost));
    ShowBoth(densityLabel, fogDensity, exponential);
    ShowBoth(fogColourLabel, fogColour, hasMode);
    fogSource->Show(hasMode);
    // The colour is locked for source 1 even when the host has no fog, unlike start and end. The
    // density is never locked, as nothing is read from the host for it.
    fogColour->Enable(source != 1);
    RowsChanged();
}

// Works out visibility from the technique, the camera type and the simple adjustment box, reading
// the controls and not the settings. With "textureAdditive" and "pssm", for example, the texture
// group, the aggressive focus box and both split rows appear, while the plane row and the
// threshold stay hidden.
void SceneSettingsDialog_EnvironmentPage::UpdateShadowControls()
{
    const wxString word = GetSelectedKeyword(technique).Lower();
    const bool none = word.empty();
    const bool texture = !none && word.Contains("texture");
    ShowBoth(shadowColourLabel, shadowColour, !none);
    ShowBoth(shadowFarLabel, shadowFar, !none);
    selfShadow->Show(texture);
    depthTexture->Show(texture);

    const wxString camera = GetSelectedKeyword(cameraType);
    const bool lispsm = camera == "lispsm";
    const bool pssm = camera == "pssm";
    // Showing the group also shows everything inside it, so the calls for single rows must come
    // after this one to hide those that do not suit the camera type. It needs the page's sizer,
    // which the constructor has set by then.
    GetSizer()->Show(shadowTextureGroup, texture, true);
    planeRow->ShowItems(texture && camera == "planeOptimal");
    aggressiveFocus->Show(texture && (camera == "uniformFocused" || lispsm || pssm));
    ShowBoth(thresholdLabel, threshold, texture && lispsm);
    simpleOptimal->Show(texture && lispsm);
    // The factor needs three things at once: a texture technique, the "lispsm" camera and an
    // unchecked simple adjustment.
    optimalFactor->Show(texture && lispsm && !simpleOptimal->GetValue());
    splitRow->ShowItems(texture && pssm);
    splitShapeRow->ShowItems(texture && pssm);
    RowsChanged();
}

// While "Distance" is selected, a chosen object stays in the member and in the name box but is
// saved as none. Selecting "Box Object" again brings it back without a new choice.
ObjectAccessor SceneSettingsDialog_EnvironmentPage::GetSelectedFarObject() const
{
    // A default accessor stands for the root node; "no object" is one without a node.
    return boxObject->GetValue() ? environmentFarObject : ObjectAccessor(nullptr);
}

void SceneSettingsDialog_EnvironmentPage::ChooseMaterial(MaterialReference& material, ApplicationTextCtrl* text,
                                                         int saveId)
{
    MaterialChooser chooser(this, false);
    // Leaving the chooser without a choice keeps the material and its name and saves nothing.
    if (!chooser.Choose())
        return;
    // Takes the first of the chosen materials; front() needs a list with at least one entry. The
    // member must be set before the save below, which reads it from there.
    material = chooser.GetChosenMaterials().front();
    text->SetValue(material.GetName());
    SaveEnvironmentSettings(Bit(saveId));
}

// Shares its parameters with ChooseMaterial: the reference says which member to empty, and saveId
// which setting to write. The member is emptied before the save, so the save stores the empty
// reference.
void SceneSettingsDialog_EnvironmentPage::RemoveMaterial(MaterialReference& material, ApplicationTextCtrl* text,
                                                         int saveId)
{
    material = MaterialReference();
    text->Clear();
    SaveEnvironmentSettings(Bit(saveId));
}

}  // namespace Quorvel
