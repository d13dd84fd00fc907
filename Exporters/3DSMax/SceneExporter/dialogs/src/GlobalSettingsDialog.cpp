/*
 * Shows the shared global settings in a modal dialog and, on OK, writes the controls back to them,
 * saves them and passes on the changes that concern the renderer. The constructor builds the
 * groups, binds the handlers, copies the settings and only then loads the controls. Edits stay in
 * the controls until OK, except the two camera clip distances, which go into the shared settings
 * as soon as they change. Cancel and the window's close button therefore both put the copy back.
 */
#include "dialogs/GlobalSettingsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cmath>

#include "dialogs/ApplicationControls.h"
#include "dialogs/SamplingText.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/TextConversions.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/HostMessageBox.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// Pairs the text shown in the scale choice with the key kept in the settings.
struct ScaleUnit {
    const char* label;
    const char* key;
};
// The table's order is the order of the rows in the choice. ApplySettings uses the selected row as
// an index here, so row 3 stores "feet". The first entry is also the fallback when the stored key
// matches none.
const ScaleUnit ScaleUnits[] = {{"Active", ""}, {"Meters", "meters"}, {"Kilometers", "kilometers"},
                                {"Feet", "feet"}, {"Miles", "miles"}};
// A label's position is the sampling type kept in the settings, so a new order here would change
// what stored values mean.
const char* const SampleTypeLabels[] = {"Seconds Between Samples", "Samples Per Second"};

const int RenderingLabelWidth = 155;
const int SpinnerWidth = 70;

// Returns a row that holds only the label; the caller adds the controls after it. Rows given the
// same label width have their controls lined up in a column.
wxSizer* LabelledRow(wxWindow* parent, const wxString& label, int labelWidth)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new ApplicationStaticTextCtrl(parent, wxID_ANY, label, wxSize(labelWidth, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

SpinnerControl* MakeSpinner(wxWindow* parent, wxWindowID id, double minimum, double maximum, int type, int precision,
                            int width = SpinnerWidth)
{
    return new SpinnerControl(parent, id, -1, wxDefaultPosition, wxSize(width, -1), minimum, minimum, maximum, type,
                              precision);
}

// Rounds to the nearest whole number instead of cutting off the fraction, so a spinner value of
// 29.9999 gives 30 and not 29.
int SpinnerInt(const SpinnerControl* spinner) { return static_cast<int>(std::lround(spinner->GetValue())); }
float SpinnerFloat(const SpinnerControl* spinner) { return static_cast<float>(spinner->GetValue()); }

// Fills one pair of sampling controls. The text is formatted for the stored type, and the choice
// is cleared before it is filled, so a second load does not double its rows.
void LoadSampling(const GlobalSettingsDialog::SamplingControls& controls,
                  const QuorvelGlobalSettings::AnimationSampling& sampling)
{
    controls.value->SetValue(FormatSampleValue(sampling.type, sampling.interval));
    controls.type->Freeze();
    controls.type->Clear();
    for (const char* label : SampleTypeLabels)
        controls.type->Append(label);
    // A type outside the list selects nothing here and falls through to the first row below.
    if (sampling.type >= 0 && sampling.type < static_cast<int>(controls.type->GetCount()))
        controls.type->SetSelection(sampling.type);
    controls.type->Thaw();
    // An interval of zero shows the first type whatever type was stored, and a type that matched
    // no row ends there too.
    if (sampling.interval == 0 || controls.type->GetSelection() == wxNOT_FOUND)
        controls.type->SetSelection(0);
}

// The reverse of LoadSampling. The type is read first because the text is converted according to
// it: the same number is a time between samples under one type and a rate under the other.
void ApplySampling(const GlobalSettingsDialog::SamplingControls& controls,
                   QuorvelGlobalSettings::AnimationSampling& sampling)
{
    sampling.type = controls.type->GetSelection();
    sampling.interval = SampleIntervalFromText(sampling.type, controls.value->GetValue());
}

// The comparison is exact, including case.
bool Offered(const std::vector<wxString>& names, const wxString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

GlobalSettingsDialog::GlobalSettingsDialog(wxWindow* parent)
{
    if (!CreateDialog(parent, wxID_ANY, "Quorvel Global Settings", wxDefaultPosition, wxSize(463, 496),
                      wxDEFAULT_DIALOG_STYLE, "GlobalSettingsDialog"))
        return;
    // The groups scroll where the screen is too low for them; the buttons stay in sight.
    body = new SettingsPage(this);
    auto* groups = new wxBoxSizer(wxVERTICAL);
    // The Make methods parent their controls to the scrolling page, so the page must exist before
    // they run. MakeSceneDefaults also sets upAxisRow, which gets its radio buttons further down.
    groups->Add(MakeSceneDefaults(), 0, wxEXPAND | wxALL, 5);
    groups->Add(MakeAnimationDefaults(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    groups->Add(MakeRendering(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    groups->Add(MakeExternalViewer(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    body->SetSizer(groups);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    // Made last so they come last in the keyboard's tab order. GTK cannot uncheck a radio button that
    // stands alone, so each pair is one group; the handlers keep the pairs exclusive all the same.
    upAxisY = new wxRadioButton(body, ID_UP_AXIS_Y, "Y", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    upAxisZ = new wxRadioButton(body, ID_UP_AXIS_Z, "Z");
    upAxisRow->Add(upAxisY, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    upAxisRow->Add(upAxisZ, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // These handlers are matched by control id, which is why the controls they serve are made with
    // fixed ids while the others use wxID_ANY.
    Bind(wxEVT_RADIOBUTTON, &GlobalSettingsDialog::OnUpAxisY, this, ID_UP_AXIS_Y);
    Bind(wxEVT_RADIOBUTTON, &GlobalSettingsDialog::OnUpAxisZ, this, ID_UP_AXIS_Z);
    Bind(wxEVT_SPINNER_CONTROL, &GlobalSettingsDialog::OnCameraNearChanged, this, ID_CAMERA_NEAR);
    Bind(wxEVT_SPINNER_CONTROL, &GlobalSettingsDialog::OnCameraFarChanged, this, ID_CAMERA_FAR);
    Bind(wxEVT_RADIOBUTTON, &GlobalSettingsDialog::OnViewerSelected, this, ID_VIEWER);
    Bind(wxEVT_RADIOBUTTON, &GlobalSettingsDialog::OnWinViewerSelected, this, ID_WIN_VIEWER);
    Bind(wxEVT_BUTTON, &GlobalSettingsDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &GlobalSettingsDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &GlobalSettingsDialog::OnClose, this);

    // The copy must be taken before the user can touch the camera spinners, because their handlers
    // write to the shared settings. Cancel restores exactly this state.
    initialSettings = QuorvelGlobalSettings::GetInstance();
    LoadSettings();
    SetSizer(top);
    RestorePlacementOrCentre(this, true);
}

wxSizer* GlobalSettingsDialog::MakeSceneDefaults()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, body, "Scene Defaults");
    // Kept in a member because the constructor adds the two radio buttons to this row later, after
    // the other controls exist.
    upAxisRow = LabelledRow(body, "Up Axis", 40);
    group->Add(upAxisRow, 0, wxEXPAND);
    wxSizer* scaleRow = LabelledRow(body, "Scale", 40);
    scaleUnit = new ApplicationChoiceCtrl(body, wxID_ANY);
    scaleRow->Add(scaleUnit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scaleRow->Add(new ApplicationStaticTextCtrl(body, wxID_ANY, "Divided By"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scaleDivide = MakeSpinner(body, wxID_ANY, 0, 100000, SpinnerControl::FLOAT_VALUE, 1);
    scaleRow->Add(scaleDivide, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    group->Add(scaleRow, 0, wxEXPAND);
    return group;
}

// Creates the text box and the type choice, stores them in the caller's struct and returns the
// sizer that lays them out. Both controls start empty; LoadSampling fills them.
wxSizer* GlobalSettingsDialog::MakeSamplingColumn(const wxString& label, SamplingControls& controls)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new ApplicationStaticTextCtrl(body, wxID_ANY, label), 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    controls.value = new ApplicationTextCtrl(body, wxID_ANY, wxEmptyString, wxSize(40, -1));
    controls.type = new ApplicationChoiceCtrl(body, wxID_ANY);
    row->Add(controls.value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    row->Add(controls.type, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, 5);
    column->Add(row, 0, wxEXPAND);
    return column;
}

wxSizer* GlobalSettingsDialog::MakeAnimationDefaults()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, body, "Animation Defaults");
    // Skeleton and vertex sampling share one row, and both columns may grow, so they divide spare
    // width between them. Node sampling goes below, across the full width.
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    grid->Add(MakeSamplingColumn("Skeleton Animation Sampling", skeletonSampling), 1, wxEXPAND);
    grid->Add(MakeSamplingColumn("Vertex Animation Sampling", vertexSampling), 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND);
    group->Add(MakeSamplingColumn("Node Animation Sampling", nodeSampling), 0, wxEXPAND);
    return group;
}

wxSizer* GlobalSettingsDialog::MakeRendering()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, body, "Quorvel Rendering/Views");
    // Puts controls that already exist behind a label of the common width. The row sizer only
    // places them; their parent window is the page, set when each was created.
    const auto add = [this, group](const wxString& label, std::initializer_list<wxWindow*> controls) {
        wxSizer* row = LabelledRow(body, label, RenderingLabelWidth);
        for (wxWindow* control : controls)
            row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        group->Add(row, 0, wxEXPAND);
    };
    renderSystem = new ApplicationChoiceCtrl(body, wxID_ANY);
    add("Ogre Render System", {renderSystem});
    frameRate = MakeSpinner(body, wxID_ANY, 10, 30, SpinnerControl::INT_VALUE, 1);
    add("Target Frame Rate", {frameRate});
    windowWidth = MakeSpinner(body, wxID_ANY, 100, 1600, SpinnerControl::INT_VALUE, 1);
    auto* by = new ApplicationStaticTextCtrl(body, wxID_ANY, "x");
    windowHeight = MakeSpinner(body, wxID_ANY, 100, 1600, SpinnerControl::INT_VALUE, 1);
    add("Scene Window Size", {windowWidth, by, windowHeight});
    cameraMoveSpeed = MakeSpinner(body, wxID_ANY, 0.001, 100, SpinnerControl::FLOAT_VALUE, 3);
    add("Camera Move Speed", {cameraMoveSpeed});
    // These two spinners have their own ids so that a change to either reaches
    // CoupleClipDistances.
    cameraNear = MakeSpinner(body, ID_CAMERA_NEAR, 0, 10000000, SpinnerControl::FLOAT_VALUE, 1);
    cameraFar = MakeSpinner(body, ID_CAMERA_FAR, 0, 10000000, SpinnerControl::FLOAT_VALUE, 1);
    add("Camera Near/Far (scene units)", {cameraNear, cameraFar});
    autoShowMaterialViewer = new wxCheckBox(body, wxID_ANY, "Automatically Open Material Viewer");
    group->Add(autoShowMaterialViewer, 0, wxALL, 5);
    return group;
}

wxSizer* GlobalSettingsDialog::MakeExternalViewer()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, body, "External Viewer");
    winViewer = new wxRadioButton(body, ID_WIN_VIEWER, "Quorvel WinViewer", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    viewer = new wxRadioButton(body, ID_VIEWER, "Quorvel Viewer");
    runAfterExport = new wxCheckBox(body, wxID_ANY, "Run After Export");
    // The casts give the braced list a single element type; a radio button pointer and a check box
    // pointer would not let the compiler deduce one.
    for (wxWindow* control : {static_cast<wxWindow*>(winViewer), static_cast<wxWindow*>(viewer),
                              static_cast<wxWindow*>(runAfterExport)})
        group->Add(control, 0, wxALL, 5);
    return group;
}

// Copies the shared settings into the controls and changes nothing in the settings. It needs every
// group and both up axis buttons to exist already.
void GlobalSettingsDialog::LoadSettings()
{
    const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    upAxisY->SetValue(settings.upAxis == QuorvelGlobalSettings::UpAxisY);
    upAxisZ->SetValue(settings.upAxis == QuorvelGlobalSettings::UpAxisZ);

    scaleUnit->Freeze();
    scaleUnit->Clear();
    for (const ScaleUnit& unit : ScaleUnits) {
        scaleUnit->Append(unit.label);
        // The row just appended is the last one, so its index is the count minus one.
        if (settings.sceneScaleUnit == unit.key)
            scaleUnit->SetSelection(scaleUnit->GetCount() - 1);
    }
    scaleUnit->Thaw();
    if (scaleUnit->GetSelection() == wxNOT_FOUND)
        scaleUnit->SetSelection(0);
    scaleDivide->SetValue(settings.sceneScaleDivide);

    LoadSampling(skeletonSampling, settings.skeletonAnimationSampling);
    LoadSampling(vertexSampling, settings.vertexAnimationSampling);
    LoadSampling(nodeSampling, settings.nodeAnimationSampling);

    // Row 0 is "Default" and the renderer's names follow, so names[0] is row 1. ApplySettings
    // reverses this shift, which relies on the renderer listing the names in the same order both
    // times.
    const std::vector<wxString>& names = QuorvelRenderer::GetInstance().GetRenderSystemNames();
    renderSystem->Freeze();
    renderSystem->Clear();
    renderSystem->Append("Default");
    for (const wxString& name : names) {
        renderSystem->Append(name);
        if (name == settings.renderSystem && !name.empty())
            renderSystem->SetSelection(renderSystem->GetCount() - 1);
    }
    renderSystem->Thaw();
    // A stored render system that is not in the list also shows as "Default"; ApplySettings tells
    // this case apart from a real choice of "Default".
    if (renderSystem->GetSelection() == wxNOT_FOUND)
        renderSystem->SetSelection(0);

    frameRate->SetValue(settings.framesPerSecond);
    windowWidth->SetValue(settings.sceneViewWindowWidth);
    windowHeight->SetValue(settings.sceneViewWindowHeight);
    cameraMoveSpeed->SetValue(settings.cameraMoveSpeed);
    cameraNear->SetValue(settings.cameraNear);
    cameraFar->SetValue(settings.cameraFar);

    autoShowMaterialViewer->SetValue(settings.materialViewAutoShow);
    winViewer->SetValue(settings.externalViewer == QuorvelGlobalSettings::WindowedViewer);
    viewer->SetValue(settings.externalViewer == QuorvelGlobalSettings::PlainViewer);
    runAfterExport->SetValue(settings.runAfterExport);
}

// Writes every control to the shared settings, saves them, then updates the renderer. The old
// render system and frame rate are noted before they are overwritten, since ApplyRenderer acts
// only on differences.
void GlobalSettingsDialog::ApplySettings()
{
    QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    // If neither button is set, the axis becomes Y.
    settings.upAxis = upAxisZ->GetValue() ? QuorvelGlobalSettings::UpAxisZ : QuorvelGlobalSettings::UpAxisY;
    // With no selection the choice returns -1, which is raised to 0 so that the index stays inside
    // the table.
    settings.sceneScaleUnit = ScaleUnits[std::max(0, scaleUnit->GetSelection())].key;
    settings.sceneScaleDivide = SpinnerFloat(scaleDivide);

    ApplySampling(skeletonSampling, settings.skeletonAnimationSampling);
    ApplySampling(vertexSampling, settings.vertexAnimationSampling);
    ApplySampling(nodeSampling, settings.nodeAnimationSampling);

    const std::vector<wxString>& names = QuorvelRenderer::GetInstance().GetRenderSystemNames();
    const wxString oldRenderSystem = settings.renderSystem;
    const int chosen = renderSystem->GetSelection();
    // Subtracts the "Default" row again: with three names, row 2 means names[1], and row 3, the
    // last valid one, means names[2].
    if (chosen > 0 && chosen <= static_cast<int>(names.size())) {
        settings.renderSystem = names[chosen - 1];
    } else if (Offered(names, oldRenderSystem)) {
        // The stored system was in the list, so LoadSettings had selected it, and finding
        // "Default" now means the user picked it. The stored name is dropped.
        settings.renderSystem.clear();
    }
    // Left at "Default", a stored render system this platform does not offer (a Windows one, say)
    // stays stored, so the settings file keeps what the user's other installations chose.
    const bool renderSystemChanged = settings.renderSystem != oldRenderSystem;

    const int oldFrameRate = settings.framesPerSecond;
    settings.framesPerSecond = SpinnerInt(frameRate);
    // Compared after rounding, so a fraction in the spinner that rounds to the old rate does not
    // count as a change.
    const bool frameRateChanged = settings.framesPerSecond != oldFrameRate;

    settings.sceneViewWindowWidth = SpinnerInt(windowWidth);
    settings.sceneViewWindowHeight = SpinnerInt(windowHeight);
    settings.cameraMoveSpeed = SpinnerFloat(cameraMoveSpeed);
    settings.cameraNear = SpinnerFloat(cameraNear);
    settings.cameraFar = SpinnerFloat(cameraFar);
    settings.materialViewAutoShow = autoShowMaterialViewer->GetValue();
    settings.externalViewer =
        viewer->GetValue() ? QuorvelGlobalSettings::PlainViewer : QuorvelGlobalSettings::WindowedViewer;
    settings.runAfterExport = runAfterExport->GetValue();

    // A failed save is reported but undoes nothing: the new values stay in memory, the renderer is
    // still updated and the dialog still closes with OK.
    if (!settings.Save()) {
        const wxString file = settings.filePath.empty() ? wxString("QuorvelSceneExporterGlobalSettings.xml")
                                                        : settings.filePath;
        ShowHostMessageBox("The global settings could not be written to the file \"" + file + "\".",
                           "Quorvel Error", wxOK | wxICON_EXCLAMATION);
    }
    ApplyRenderer(renderSystemChanged, frameRateChanged);
}

void GlobalSettingsDialog::ApplyRenderer(bool renderSystemChanged, bool frameRateChanged)
{
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Without a new render system a refresh of the frame rate is enough, and if that did not
    // change either, the renderer is left alone.
    if (!renderSystemChanged) {
        if (frameRateChanged)
            renderer.RefreshRendererFrameRate();
        return;
    }
    // A scene with its own settings names its own render system; the new default waits for the
    // next start that reads the global settings.
    if (QuorvelSceneSettingsAccessor(false).HoldsObject())
        return;
    // The setting is resolved to a render system name before the comparison. A change of setting
    // that leads to the system already running, such as from that system's name to a "Default"
    // that resolves to it, causes no restart.
    const wxString resolved = renderer.FindRenderSystemName(QuorvelGlobalSettings::GetInstance().renderSystem);
    if (resolved == renderer.GetRenderSystemName())
        return;
    QuorvelResourceManager::GetInstance().RestartRenderer(wxString());
}

void GlobalSettingsDialog::OnUpAxisY(wxCommandEvent&) { upAxisZ->SetValue(false); }

void GlobalSettingsDialog::OnUpAxisZ(wxCommandEvent&) { upAxisY->SetValue(false); }

void GlobalSettingsDialog::OnViewerSelected(wxCommandEvent&) { winViewer->SetValue(false); }

void GlobalSettingsDialog::OnWinViewerSelected(wxCommandEvent&) { viewer->SetValue(false); }

// The spinner the user just changed yields when near would pass far; the views read both at once.
void GlobalSettingsDialog::CoupleClipDistances(SpinnerControl* changed, SpinnerControl* other)
{
    // With near at 1 and far at 100, setting near to 500 brings it back to 100, and setting far to
    // 0.5 brings it back to 1. Equal values are allowed, and the spinner the user did not touch
    // keeps its value.
    if (cameraNear->GetValue() > cameraFar->GetValue())
        changed->SetValue(other->GetValue());
    // Both distances are stored at once, before OK, but only in memory; the file is written in
    // ApplySettings alone.
    QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    settings.cameraNear = SpinnerFloat(cameraNear);
    settings.cameraFar = SpinnerFloat(cameraFar);
}

void GlobalSettingsDialog::OnCameraNearChanged(SpinnerControlEvent&)
{
    CoupleClipDistances(cameraNear, cameraFar);
}

void GlobalSettingsDialog::OnCameraFarChanged(SpinnerControlEvent&)
{
    CoupleClipDistances(cameraFar, cameraNear);
}

void GlobalSettingsDialog::OnOK(wxCommandEvent&)
{
    // The window's placement is kept on OK and on Cancel alike; only the settings differ between
    // the two.
    SaveWindowPlacement(this);
    ApplySettings();
    EndModal(wxID_OK);
}

void GlobalSettingsDialog::OnCancel(wxCommandEvent&) { Cancel(); }

// Closing the window counts as Cancel, so it also restores the settings.
void GlobalSettingsDialog::OnClose(wxCloseEvent&) { Cancel(); }

void GlobalSettingsDialog::Cancel()
{
    SaveWindowPlacement(this);
    // Assigns into the shared object, which takes back any clip distances written while the dialog
    // was open. Nothing is saved, because the file was not touched.
    QuorvelGlobalSettings::GetInstance() = initialSettings;
    EndModal(wxID_CANCEL);
}

}  // namespace Quorvel
