/*
 * Builds a settings page with one choice, the skeleton animation blend mode, and moves its value
 * between the control and the object's settings. The constructor only lays out the empty control.
 * LoadSettings gives it its entries and the stored word, and SaveSettings writes back the keyword
 * of the selected entry, so loading has to come before saving.
 */
#include "objectsettings/EntityPage.h"

#include "dialogs/ApplicationControls.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

ObjectSettingsDialog_EntityPage::ObjectSettingsDialog_EntityPage(wxWindow* parent,
                                                                 QuorvelObjectSettingsAccessor settings,
                                                                 const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(group);
    grid->Add(NewPageLabel(box, "Skeleton Animation Blending"), 0, wxALL, 5);
    blendModeChoice = NewPageChoice(box);
    grid->Add(blendModeChoice, 0, wxLEFT | wxRIGHT, 5);
    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_EntityPage::LoadSettings()
{
    // Averaging is stored as the empty word, the setting's default: the export averages for any
    // word but "cumulative".
    LoadPageChoice(blendModeChoice, {{"Average", ""}, {"Cumulative", "cumulative"}},
                   settings.GetSkeletonAnimationBlendMode());
    return true;
}

bool ObjectSettingsDialog_EntityPage::SaveSettings()
{
    // Average goes back as the empty word, Cumulative as "cumulative".
    settings.SetSkeletonAnimationBlendMode(GetSelectedKeyword(blendModeChoice));
    return true;
}

}  // namespace Quorvel
