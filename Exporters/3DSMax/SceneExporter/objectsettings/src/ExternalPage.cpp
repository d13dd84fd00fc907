/*
 * Builds a settings page with two text fields, item type and file, and copies them between the
 * controls and the object's settings. The constructor leaves both fields empty, so LoadSettings
 * has to run before SaveSettings, or empty texts would replace the stored ones.
 */
#include "objectsettings/ExternalPage.h"

#include "dialogs/ApplicationControls.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

ObjectSettingsDialog_ExternalPage::ObjectSettingsDialog_ExternalPage(wxWindow* parent,
                                                                     QuorvelObjectSettingsAccessor settings,
                                                                     const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(group);
    grid->Add(NewPageLabel(box, "Item Type"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    itemTypeText = NewPageText(box);
    grid->Add(itemTypeText, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    grid->Add(NewPageLabel(box, "File"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileText = NewPageText(box);
    grid->Add(fileText, 0, wxALL, 5);
    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_ExternalPage::LoadSettings()
{
    // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing by
    // the user.
    itemTypeText->ChangeValue(settings.GetExternalItemType());
    fileText->ChangeValue(settings.GetFileName());
    return true;
}

bool ObjectSettingsDialog_ExternalPage::SaveSettings()
{
    // Both texts are stored as typed, without trimming or checks.
    settings.SetExternalItemType(itemTypeText->GetValue());
    settings.SetFileName(fileText->GetValue());
    return true;
}

}  // namespace Quorvel
