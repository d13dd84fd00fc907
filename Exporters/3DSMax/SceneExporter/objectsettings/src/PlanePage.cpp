/*
 * Lets the user edit the plane settings of an object: normals, movable plane, buffer usage, tiling
 * and texture coordinate sets. The constructor lays the controls out in one two-column grid,
 * LoadSettings copies the stored values into them, and SaveSettings copies them all back. There
 * are no event handlers, so edits stay in the controls until SaveSettings is called.
 */
#include "objectsettings/PlanePage.h"

#include <wx/checkbox.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/BufferUsageChoice.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

ObjectSettingsDialog_PlanePage::ObjectSettingsDialog_PlanePage(wxWindow* parent,
                                                               QuorvelObjectSettingsAccessor settings,
                                                               const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    // The controls are created as children of the static box, not of the page, to match the sizer
    // that lays them out.
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(group);

    const auto addCheckRow = [&](const char* text) {
        wxCheckBox* check = NewPageCheck(box, text);
        grid->Add(check, 0, wxALL, 5);
        // An empty cell fills the second column. Without it the next label would land beside the
        // check box and shift the later rows by one cell.
        grid->Add(0, 0);
        return check;
    };
    generateNormalsCheck = addCheckRow("Generate Normals");
    movablePlaneCheck = addCheckRow("Create Movable Plane");

    // The two controls come back through references to the member pointers, since one return value
    // could not carry both. Load and save use those members later.
    const auto addBufferRow = [&](const char* label, ApplicationChoiceCtrl*& usage, wxCheckBox*& shadowed) {
        grid->Add(NewPageLabel(box, label), 0, wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        usage = NewPageChoice(box, -1);
        row->Add(usage, 0, wxLEFT | wxRIGHT, 5);
        shadowed = NewPageCheck(box, "Use Shadow");
        row->Add(shadowed, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
        grid->Add(row, 1, wxEXPAND);
    };
    addBufferRow("Vertex Buffer Usage", vertexBufferUsageChoice, vertexBufferShadowedCheck);
    addBufferRow("Index Buffer Usage", indexBufferUsageChoice, indexBufferShadowedCheck);

    grid->Add(NewPageLabel(box, "UV Tiling"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* tilingRow = new wxBoxSizer(wxHORIZONTAL);
    // Tiling runs from 0 to 100 with two decimals, for U and V alike.
    uTiling = NewPageSpinner(box, 60, 0, 100, SpinnerControl::FLOAT_VALUE, 2);
    vTiling = NewPageSpinner(box, 60, 0, 100, SpinnerControl::FLOAT_VALUE, 2);
    tilingRow->Add(uTiling, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    tilingRow->Add(vTiling, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    grid->Add(tilingRow, 1, wxEXPAND);

    grid->Add(NewPageLabel(box, "Texture Coordinate Sets"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* setsRow = new wxBoxSizer(wxHORIZONTAL);
    textureCoordinateSets = NewPageSpinner(box, 40, 1, 6, SpinnerControl::INT_VALUE, 1);
    // NewPageSpinner starts at 0.0, which lies outside this spinner's range of 1 to 6, so a value
    // within the range is set before anything is loaded.
    textureCoordinateSets->SetValue(1);
    setsRow->Add(textureCoordinateSets, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    grid->Add(setsRow, 1, wxEXPAND);

    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_PlanePage::LoadSettings()
{
    generateNormalsCheck->SetValue(settings.GetGeneratePlaneNormals());
    movablePlaneCheck->SetValue(settings.GetCreateMovablePlane());
    LoadBufferUsageChoice(vertexBufferUsageChoice, settings.GetVertexBufferUsage());
    vertexBufferShadowedCheck->SetValue(settings.GetVertexBufferShadowed());
    LoadBufferUsageChoice(indexBufferUsageChoice, settings.GetIndexBufferUsage());
    indexBufferShadowedCheck->SetValue(settings.GetIndexBufferShadowed());
    float u = 0, v = 0;
    // One call delivers both tiling components through its reference arguments.
    settings.GetTiling(u, v);
    uTiling->SetValue(u);
    vTiling->SetValue(v);
    textureCoordinateSets->SetValue(settings.GetTextureCoordinateSetCount());
    return true;
}

// Writes each control without checking whether it was changed, so LoadSettings must have run
// before; otherwise the controls' initial values would replace the stored ones.
bool ObjectSettingsDialog_PlanePage::SaveSettings()
{
    settings.SetGeneratePlaneNormals(generateNormalsCheck->GetValue());
    settings.SetCreateMovablePlane(movablePlaneCheck->GetValue());
    settings.SetVertexBufferUsage(GetSelectedKeyword(vertexBufferUsageChoice));
    settings.SetVertexBufferShadowed(vertexBufferShadowedCheck->GetValue());
    settings.SetIndexBufferUsage(GetSelectedKeyword(indexBufferUsageChoice));
    settings.SetIndexBufferShadowed(indexBufferShadowedCheck->GetValue());
    // The conversions narrow the spinner values to the types the settings take. The count's
    // conversion to int drops any fraction, so 3.0 is stored as 3.
    settings.SetTiling(float(uTiling->GetValue()), float(vTiling->GetValue()));
    settings.SetTextureCoordinateSetCount(int(textureCoordinateSets->GetValue()));
    return true;
}

}  // namespace Quorvel
