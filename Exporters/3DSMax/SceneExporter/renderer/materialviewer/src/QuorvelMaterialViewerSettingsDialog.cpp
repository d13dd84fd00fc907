/*
 * Builds the viewer's settings dialog and carries values both ways between its controls and the
 * viewer's state. The constructor lays out the controls, gives each editing control its Setting
 * bit as identifier, binds the events and then fills the controls through LoadSettings. After
 * that, an event's identifier goes straight to ApplySettings as the set of changed settings, which
 * updates the state, the linked scene settings or the light. The close box and the button both end
 * in Finish, which leaves the dialog object alive for its next showing.
 */
#include "materialviewer/QuorvelMaterialViewerSettingsDialog.h"

#include <OgreEntity.h>
#include <OgreLight.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/StringConstants.h"
#include "materialviewer/QuorvelMaterialViewerState.h"
#include "materialviewer/QuorvelMaterialViewerWindow.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

namespace {

// Indexed by ViewerColourMode, so the order must follow the enum. FillModeChoice replaces the
// placeholder, and mode 1 reads "Copy from Scene Settings".
const char* const ModeTemplates[3] = {"Separate from MASTER_NAME", "Copy from MASTER_NAME", "Copy to MASTER_NAME"};

// wxColour channels run from 0 to 255 and OGRE's from 0 to 1, so a channel of 51 becomes 0.2.
Ogre::ColourValue FromPicker(const wxColourPickerCtrl* picker) {
    const wxColour colour = picker->GetColour();
    return Ogre::ColourValue(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                             colour.Alpha() / 255.0f);
}

wxColour ToPicker(const Ogre::ColourValue& colour) {
    return ApplicationAccessor::ToWxColour(AColor(colour.r, colour.g, colour.b, colour.a));
}

AColor ToHost(const Ogre::ColourValue& colour) { return AColor(colour.r, colour.g, colour.b, colour.a); }

// The three mode entries, each with its mode as client data; the entry of `mode` selected, else the first.
void FillModeChoice(wxChoice* choice, ViewerColourMode mode) {
    choice->Freeze();
    choice->Clear();
    for (int i = 0; i < 3; ++i) {
        wxString text(ModeTemplates[i]);
        text.Replace("MASTER_NAME", "Scene Settings");
        // The mode number itself is stored in the pointer, so there is no memory to own or free;
        // SelectedMode casts it back.
        choice->Append(text, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        if (reinterpret_cast<intptr_t>(choice->GetClientData(i)) == mode) choice->SetSelection(static_cast<int>(i));
    }
    choice->Thaw();
    if (choice->GetSelection() == wxNOT_FOUND) choice->SetSelection(0);
}

// Takes the mode from the entry's client data, not from its position. With nothing selected the
// answer is Separate, which leaves the scene settings untouched.
ViewerColourMode SelectedMode(const wxChoice* choice) {
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND) return Separate;
    return static_cast<ViewerColourMode>(reinterpret_cast<intptr_t>(choice->GetClientData(selection)));
}

}  // namespace

QuorvelMaterialViewerSettingsDialog::QuorvelMaterialViewerSettingsDialog(QuorvelMaterialViewerWindow* parent)
    : window_(parent) {
    CreateDialog(parent, wxID_ANY, InterfaceTexts::MaterialViewerSettingsCaption, wxDefaultPosition, wxSize(318, 239),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "QuorvelMaterialViewerSettings");
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    // Two columns, label and control: each addLabel must be followed by exactly one item, or all
    // later cells shift.
    wxFlexGridSizer* grid = new wxFlexGridSizer(2);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    const auto addLabel = [this, grid](const char* text) {
        grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, text), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    };
    // Fills the two members through the references, so the same code builds the background and the
    // ambient row. The returned sizer belongs to the grid once it is added.
    const auto newModeRow = [this](wxColourPickerCtrl*& picker, ApplicationChoiceCtrl*& mode) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        picker = new wxColourPickerCtrl(this, wxID_ANY);
        mode = new ApplicationChoiceCtrl(this, wxID_ANY);
        row->Add(picker, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        row->Add(mode, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
        return row;
    };
    addLabel("Object");
    object_ = new ApplicationChoiceCtrl(this, wxID_ANY);
    grid->Add(object_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    addLabel("Scheme");
    scheme_ = new ApplicationTextCtrl(this, wxID_ANY);
    grid->Add(scheme_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    addLabel("Background Color");
    grid->Add(newModeRow(background_, backgroundMode_), 1, wxEXPAND);
    addLabel("Ambient Light");
    grid->Add(newModeRow(ambient_, ambientMode_), 1, wxEXPAND);
    addLabel("Diffuse Light");
    diffuse_ = new wxColourPickerCtrl(this, wxID_ANY);
    grid->Add(diffuse_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    addLabel("Specular Light");
    specular_ = new wxColourPickerCtrl(this, wxID_ANY);
    grid->Add(specular_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "Close"), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    SetSizer(top);
    Layout();
    GrowToContents(this);
    // Each editing control's identifier is its bit of the changed set.
    object_->SetId(ObjectSetting);
    scheme_->SetId(SchemeSetting);
    background_->SetId(BackgroundColourSetting);
    backgroundMode_->SetId(BackgroundModeSetting);
    ambient_->SetId(AmbientColourSetting);
    ambientMode_->SetId(AmbientModeSetting);
    diffuse_->SetId(DiffuseSetting);
    specular_->SetId(SpecularSetting);
    Bind(wxEVT_CLOSE_WINDOW, &QuorvelMaterialViewerSettingsDialog::OnClose, this);
    Bind(wxEVT_BUTTON, &QuorvelMaterialViewerSettingsDialog::OnCloseButton, this, wxID_OK);
    // Size and move are bound after the layout above, so the resizing done there does not save a
    // placement before RestoreWindowPlacement runs.
    Bind(wxEVT_SIZE, &QuorvelMaterialViewerSettingsDialog::OnSizeOrMove, this);
    Bind(wxEVT_MOVE, &QuorvelMaterialViewerSettingsDialog::OnSizeOrMove, this);
    Bind(wxEVT_CHOICE, &QuorvelMaterialViewerSettingsDialog::OnChoice, this);
    Bind(wxEVT_TEXT, &QuorvelMaterialViewerSettingsDialog::OnSchemeText, this, SchemeSetting);
    Bind(wxEVT_COLOURPICKER_CHANGED, &QuorvelMaterialViewerSettingsDialog::OnColour, this);
    if (!RestoreWindowPlacement(this)) PlaceAboveParent();
    LoadSettings();
}

QuorvelMaterialViewerState& QuorvelMaterialViewerSettingsDialog::State() const { return *window_->GetState(); }

// Left-aligned with the viewer and 5 pixels above it. With a dialog 239 high, a viewer top at 400
// gives y = 156, while a top at 200 gives -44 and the dialog is centred on the screen instead.
void QuorvelMaterialViewerSettingsDialog::PlaceAboveParent() {
    if (!window_) {
        Centre(wxBOTH);
        return;
    }
    const wxRect parent = window_->GetRect();
    const int y = parent.y - GetSize().y - 5;
    if (y < 0) {
        CentreOnScreen(wxBOTH);
    } else {
        Move(parent.x, y);
    }
}

void QuorvelMaterialViewerSettingsDialog::LoadSettings() {
    QuorvelMaterialViewerState& state = State();
    object_->Clear();
    // The position of an entry becomes objectIndex, so the names must keep the order of the
    // preview meshes: 0 sphere, 1 cube, 2 plane.
    for (const char* name : {"Sphere", "Cube", "Plane"}) object_->Append(name);
    object_->SetSelection(state.objectIndex);
    // ChangeValue sends no text event; SetValue would lead through OnSchemeText into ApplySettings
    // while the other controls are still being filled.
    scheme_->ChangeValue(state.GetScheme());
    background_->SetColour(ToPicker(state.GetSceneBackgroundColour()));
    FillModeChoice(backgroundMode_, state.backgroundMode);
    // In copy-from mode the scene settings decide the colour, so the picker only displays it and
    // cannot be edited.
    background_->Enable(state.backgroundMode != CopyFromSceneSettings);
    ambient_->SetColour(ToPicker(state.GetAmbientColour()));
    FillModeChoice(ambientMode_, state.ambientMode);
    ambient_->Enable(state.ambientMode != CopyFromSceneSettings);
    // With no light at currentLight the two pickers keep what they show.
    if (state.currentLight < state.lights.size()) {
        diffuse_->SetColour(ToPicker(state.lights[state.currentLight].diffuse));
        specular_->SetColour(ToPicker(state.lights[state.currentLight].specular));
    }
}

// `changed` is a set of Setting bits, so one call can apply several: 4 | 8 = 12 covers background
// colour and mode. Colour and mode share a block because the mode decides whether the picker's
// colour is used at all and whether it also goes to the scene settings.
void QuorvelMaterialViewerSettingsDialog::ApplySettings(int changed) {
    QuorvelMaterialViewerState& state = State();
    // The scene settings the links read and write; the state rebinds them each frame.
    if (changed & (BackgroundColourSetting | BackgroundModeSetting | AmbientColourSetting | AmbientModeSetting) &&
        !state.sceneSettings.HoldsObject()) {
        state.sceneSettings = QuorvelSceneSettingsAccessor(true);
    }
    if (changed & ObjectSetting) {
        const int selection = object_->GetSelection();
        // Without a selection the index stays as it was, and the current object is simply shown
        // again.
        if (selection != wxNOT_FOUND) state.objectIndex = selection;
        state.ShowPreviewObject();
    }
    if (changed & SchemeSetting) state.SetScheme(scheme_->GetValue());
    if (changed & (BackgroundColourSetting | BackgroundModeSetting)) {
        const ViewerColourMode mode = SelectedMode(backgroundMode_);
        const Ogre::ColourValue colour = FromPicker(background_);
        // Stored first, so the state's getters called below already see the new mode.
        state.backgroundMode = mode;
        if (mode == CopyFromSceneSettings) {
            state.backgroundColour = state.GetSceneBackgroundColour();
        } else {
            // Copy-to writes the same colour to the scene settings and to the viewer, so the two
            // agree at once.
            if (mode == CopyToSceneSettings) state.sceneSettings.SetBackgroundColor(ToHost(colour));
            state.backgroundColour = colour;
        }
        background_->Enable(mode != CopyFromSceneSettings);
        // Only a mode change refreshes the picker, since it may switch the source of the colour;
        // after a colour edit the picker already holds the value just applied.
        if (changed & BackgroundModeSetting) background_->SetColour(ToPicker(state.GetSceneBackgroundColour()));
    }
    if (changed & (AmbientColourSetting | AmbientModeSetting)) {
        const ViewerColourMode mode = SelectedMode(ambientMode_);
        const Ogre::ColourValue colour = FromPicker(ambient_);
        state.SetAmbientColourMode(mode);
        // Unlike the background block, this one does not write the viewer's own colour in
        // copy-from mode; the picker is then refreshed from GetAmbientColour.
        if (mode != CopyFromSceneSettings) {
            if (mode == CopyToSceneSettings) state.sceneSettings.SetAmbientLightColor(ToHost(colour));
            state.ambientColour = colour;
        }
        ambient_->Enable(mode != CopyFromSceneSettings);
        if (changed & AmbientModeSetting) ambient_->SetColour(ToPicker(state.GetAmbientColour()));
    }
    if (changed & (DiffuseSetting | SpecularSetting) && state.currentLight < state.lights.size()) {
        MaterialViewerLight& light = state.lights[state.currentLight];
        if (changed & DiffuseSetting) light.diffuse = FromPicker(diffuse_);
        if (changed & SpecularSetting) light.specular = FromPicker(specular_);
        // The record takes the colours in either case. The OGRE light is touched only while the
        // resources exist, because its pointer is stale once they are destroyed.
        if (state.HasOgreResources()) light.ApplyColours();
    }
}

// The host is enabled before the dialog goes away, because Windows does not activate a disabled
// window and could bring another application forward.
void QuorvelMaterialViewerSettingsDialog::Finish() {
    SaveWindowPlacement(this);
    // The viewer window disabled the host before it showed this dialog.
    if (wxWindow* host = window_->GetHostWindow()) host->Enable(true);
    // EndModal is valid only for a dialog run by ShowModal; one shown without it is hidden
    // instead. Neither path destroys the dialog.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        Hide();
    }
}

// The event is not skipped, so the default close handling of wx does not run as well.
void QuorvelMaterialViewerSettingsDialog::OnClose(wxCloseEvent&) { Finish(); }

void QuorvelMaterialViewerSettingsDialog::OnCloseButton(wxCommandEvent&) { Finish(); }

void QuorvelMaterialViewerSettingsDialog::OnSizeOrMove(wxEvent& event) {
    SaveWindowPlacement(this);
    // Skipping lets the dialog's own size handling run too, which lays out the sizer.
    event.Skip();
}

// Bound without an identifier, so it hears every choice event that reaches the dialog and has to
// filter. An accepted identifier is a single Setting bit and serves directly as the changed set.
void QuorvelMaterialViewerSettingsDialog::OnChoice(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == ObjectSetting || id == BackgroundModeSetting || id == AmbientModeSetting) ApplySettings(id);
}

void QuorvelMaterialViewerSettingsDialog::OnSchemeText(wxCommandEvent&) { ApplySettings(SchemeSetting); }

void QuorvelMaterialViewerSettingsDialog::OnColour(wxColourPickerEvent& event) {
    const int id = event.GetId();
    if (id == BackgroundColourSetting || id == AmbientColourSetting || id == DiffuseSetting || id == SpecularSetting) {
        ApplySettings(id);
    }
}

}  // namespace Quorvel
