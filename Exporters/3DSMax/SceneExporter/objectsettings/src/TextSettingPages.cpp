/*
 * Implements the pages that edit a single text setting. The base class builds one labelled text
 * field and moves its content to and from the settings through the getter and setter held in a
 * Setting, so each derived page is just a constructor that picks one of the constants below. Edits
 * stay in the field until SaveSettings is called.
 */
#include "objectsettings/TextSettingPages.h"

#include "dialogs/ApplicationControls.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

namespace {

using TextSetting = ObjectSettingsDialog_TextSettingPage::Setting;

const TextSetting modelNameSetting{"Model Name", &QuorvelObjectSettingsAccessor::GetModelName,
                                   &QuorvelObjectSettingsAccessor::SetModelName};
// This setting and the terrain one use the same accessor pair, GetFileName and SetFileName, and
// differ in the label. A name entered on one of the two pages therefore shows up on the other for
// the same object.
const TextSetting particleSystemNameSetting{"Name", &QuorvelObjectSettingsAccessor::GetFileName,
                                            &QuorvelObjectSettingsAccessor::SetFileName};
const TextSetting terrainFileNameSetting{"File", &QuorvelObjectSettingsAccessor::GetFileName,
                                         &QuorvelObjectSettingsAccessor::SetFileName};

}  // namespace

// The label is the one part of the layout that depends on the setting; the 180 pixel wide field is
// the same for each page.
ObjectSettingsDialog_TextSettingPage::ObjectSettingsDialog_TextSettingPage(wxWindow* parent,
                                                                           QuorvelObjectSettingsAccessor settings,
                                                                           const wxSize& size, const Setting& setting)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings), setting(setting)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(group);
    grid->Add(NewPageLabel(box, setting.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    text = NewPageText(box, 180);
    grid->Add(text, 0, wxLEFT | wxRIGHT, 5);
    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_TextSettingPage::LoadSettings()
{
    // ChangeValue fills the field without raising a text event, unlike SetValue, so loading does
    // not look like typing.
    text->ChangeValue((settings.*setting.get)());
    return true;
}

// Hands the text to the setter exactly as it stands in the field, with no trimming or check.
bool ObjectSettingsDialog_TextSettingPage::SaveSettings()
{
    (settings.*setting.set)(text->GetValue());
    return true;
}

ObjectSettingsDialog_ModelInstancePage::ObjectSettingsDialog_ModelInstancePage(wxWindow* parent,
                                                                               QuorvelObjectSettingsAccessor settings,
                                                                               const wxSize& size)
    : ObjectSettingsDialog_TextSettingPage(parent, settings, size, modelNameSetting)
{
}

ObjectSettingsDialog_ParticleSystemFilePage::ObjectSettingsDialog_ParticleSystemFilePage(
    wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size)
    : ObjectSettingsDialog_TextSettingPage(parent, settings, size, particleSystemNameSetting)
{
}

ObjectSettingsDialog_TerrainFilePage::ObjectSettingsDialog_TerrainFilePage(wxWindow* parent,
                                                                           QuorvelObjectSettingsAccessor settings,
                                                                           const wxSize& size)
    : ObjectSettingsDialog_TextSettingPage(parent, settings, size, terrainFileNameSetting)
{
}

}  // namespace Quorvel
