/*
 * Offers two multi-line boxes of command lines, one list for before the export and one for after
 * it, above a read-only list of macros. The constructor builds the controls and stores their
 * pointers, which both other methods rely on. LoadSettings fills the boxes from the scene
 * settings, one command to a line, and SaveSettings splits the text again and replaces both stored
 * lists. Until then an edit lives in the text controls alone.
 */
#include "scenesettings/SceneSettingsDialog_EventsPage.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "dialogs/ApplicationControls.h"
#include "foundation/StringConstants.h"
#include "scenesettings/TextLines.h"

namespace Quorvel {

namespace {

wxString MacroHelpText()
{
    return "$(AppDir) - " + ProductTexts::FullHostName +
           " application directory (with trailing separator)\n"
           "$(ExportDir) - Export directory (with trailing separator)\n"
           "$(ExportFilePath) - Full path to the exported file\n"
           "$(ExportFileName) - Name of the exported file";
}

// The page is the parent of both the static box and the text control, so it destroys them and the
// returned pointer must not be deleted. Proportion 1 at both sizer levels makes the two command
// boxes share spare height equally.
wxTextCtrl* AddCommandBox(wxWindow* page, wxSizer* sizer, const wxString& title)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0,
                                                     "groupBox"),
                                     wxVERTICAL);
    // wxHSCROLL turns wrapping off, so a long command stays on one visible line and the line count
    // matches the command count.
    auto* text = new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(-1, 160), wxTE_MULTILINE | wxHSCROLL);
    box->Add(text, 1, wxEXPAND | wxALL, 5);
    sizer->Add(box, 1, wxEXPAND | wxTOP, 5);
    return text;
}

}  // namespace

SceneSettingsDialog_EventsPage::SceneSettingsDialog_EventsPage(wxWindow* parent,
                                                               QuorvelSceneSettingsAccessor sceneSettings,
                                                               const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), sceneSettings(sceneSettings)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new ApplicationStaticTextCtrl(this, wxID_ANY,
                                             "Events are command lines to execute at various points in the export "
                                             "process. Enter one command\nper line. Be sure to quote macro "
                                             "parameters if the expanded values contain spaces."),
               0, wxEXPAND | wxALL, 5);
    beforeExportText = AddCommandBox(this, sizer, "Before Export");
    afterExportText = AddCommandBox(this, sizer, "After Export");
    sizer->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Macros"), 0, wxALL, 5);
    macrosText = new ApplicationTextCtrl(this, wxID_ANY, MacroHelpText(), wxSize(-1, 70),
                                         wxTE_MULTILINE | wxTE_READONLY);
    sizer->Add(macrosText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // The page owns the sizer from here on and deletes it with itself.
    SetSizer(sizer, true);
    Layout();
}

bool SceneSettingsDialog_EventsPage::LoadSettings()
{
    beforeExportText->SetValue(JoinLines(sceneSettings.GetBeforeExportCommandsCount(),
                                         [this](int index) { return sceneSettings.GetBeforeExportCommands(index); }));
    afterExportText->SetValue(JoinLines(sceneSettings.GetAfterExportCommandsCount(),
                                        [this](int index) { return sceneSettings.GetAfterExportCommands(index); }));
    return true;
}

bool SceneSettingsDialog_EventsPage::SaveSettings()
{
    // The stored list is emptied first so that the text replaces it; without this, each save would
    // add the same commands to those already there.
    sceneSettings.ClearBeforeExportCommands();
    for (const wxString& command : SplitLines(beforeExportText->GetValue()))
        sceneSettings.AddBeforeExportCommands(command);
    sceneSettings.ClearAfterExportCommands();
    for (const wxString& command : SplitLines(afterExportText->GetValue()))
        sceneSettings.AddAfterExportCommands(command);
    return true;
}

}  // namespace Quorvel
