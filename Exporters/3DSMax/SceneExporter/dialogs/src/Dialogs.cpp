/*
 * Opens the exporter's dialogs over the host application and runs the check for duplicate object
 * names. Modal dialogs live for one call and report whether they were closed with OK. Log windows
 * are modeless: ShowLogFileDialog keeps one for each file name in two function-local lists, and
 * they stay there until DestroyModelessDialogs empties both. The name check collects the nodes,
 * lists the repeated names and offers to select their nodes.
 */
#include "dialogs/Dialogs.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/WindowHandle.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/GlobalSettingsDialog.h"
#include "dialogs/LogFileDialog.h"
#include "dialogs/UserDataClassSettingsDialog.h"
#include "dialogs/UserDataSettingsPage.h"
#include "settings/ApplicationWindow.h"
#include "settings/HostMessageBox.h"

namespace Quorvel {

namespace {

const char* const DuplicateCheckCaption = "Duplicate Object Name Check";

// A log window with the stand-in for the host's window it was made over.
struct ModelessDialog {
    QuorvelLogFileDialog* dialog;
    std::unique_ptr<wxApplicationWindow> parent;
};

std::vector<ModelessDialog>& ModelessDialogs()
{
    static std::vector<ModelessDialog> dialogs;
    return dialogs;
}

// Finds the same windows by log file name. It owns nothing, and it has to be filled and cleared
// together with ModelessDialogs or it would hand out pointers to destroyed windows.
std::map<wxString, QuorvelLogFileDialog*>& LogDialogs()
{
    static std::map<wxString, QuorvelLogFileDialog*> dialogs;
    return dialogs;
}

// Turns the answer flag of a message box, such as wxYES, into the matching button id, wxID_YES.
// Any answer other than OK, Yes or No counts as Cancel.
int ButtonIdentifier(int answer)
{
    switch (answer) {
    case wxOK:
        return wxID_OK;
    case wxYES:
        return wxID_YES;
    case wxNO:
        return wxID_NO;
    default:
        return wxID_CANCEL;
    }
}

}  // namespace

// Passes on the given settings if they refer to an object, and otherwise a newly made accessor, so
// the settings dialogs are not opened on an empty one.
QuorvelSceneSettingsAccessor Dialogs::MakeSureOfSceneSettings(const QuorvelSceneSettingsAccessor& sceneSettings)
{
    return sceneSettings.HoldsObject() ? sceneSettings : QuorvelSceneSettingsAccessor(true);
}

int Dialogs::ShowMessageBox(const wxString& message, const wxString& caption, long style)
{
    return ButtonIdentifier(ShowHostMessageBox(message, caption, style | wxCENTRE));
}

bool Dialogs::ShowGlobalSettingsDialog() { return RunModalOverHost<GlobalSettingsDialog>() == wxID_OK; }

void Dialogs::ShowAboutDialog() { RunModalOverHost<AboutDialog>(); }

bool Dialogs::ShowUserDataSettingsDialog(UserDataSettingsAccessor* settings, int /*usage*/, const wxString& name,
                                         QuorvelSceneSettingsAccessor sceneSettings)
{
    return RunModalOverHost<UserDataSettingsDialog>(name, settings, MakeSureOfSceneSettings(sceneSettings)) == wxID_OK;
}

bool Dialogs::ShowUserDataClassSettingsDialog(QuorvelSceneSettingsAccessor sceneSettings, wxWindow* parent)
{
    sceneSettings = MakeSureOfSceneSettings(sceneSettings);
    // Declared before the dialog so that it is destroyed after it: the dialog's parent must
    // outlive the dialog. It stays empty when the caller gives a parent.
    std::unique_ptr<wxApplicationWindow> host;
    if (!parent) {
        host = std::make_unique<wxApplicationWindow>(true);
        parent = host->GetWindow();
    }
    UserDataClassSettingsDialog dialog(parent, sceneSettings);
    return RunModal(dialog) == wxID_OK;
}

// Returns each node whose name was already met earlier in the list, in list order. The first
// holder of a name is not included: three nodes called Box give two entries.
std::vector<ObjectAccessor> Dialogs::FindDuplicateNames(const std::vector<ObjectAccessor>& nodes)
{
    std::set<wxString> seen;
    std::vector<ObjectAccessor> duplicates;
    duplicates.reserve(nodes.size());
    for (const ObjectAccessor& node : nodes)
        if (!seen.insert(node.GetName(true)).second)
            duplicates.push_back(node);
    return duplicates;
}

wxString Dialogs::ListDuplicateNames(const std::vector<ObjectAccessor>& duplicates)
{
    std::vector<wxString> names;
    names.reserve(duplicates.size());
    for (const ObjectAccessor& node : duplicates)
        names.push_back(node.GetName(true));
    // Sorting brings equal names together, so comparing with the previous entry is enough to list
    // each once. Box, Arm, Box gives "Arm" and "Box", each on its own line.
    std::sort(names.begin(), names.end());
    wxString text;
    for (size_t index = 0; index < names.size(); ++index)
        if (index == 0 || names[index] != names[index - 1])
            text += names[index] + "\n";
    return text;
}

void Dialogs::CheckDuplicateObjectNames()
{
    std::vector<ObjectAccessor> nodes;
    ObjectAccessor().CollectDescendants(nodes);
    const std::vector<ObjectAccessor> duplicates = FindDuplicateNames(nodes);
    if (duplicates.empty()) {
        ShowMessageBox("No objects have duplicate names.", DuplicateCheckCaption, wxOK | wxICON_INFORMATION);
        return;
    }
    const wxString message = "The following duplicate object names were found:\n\n" +
                             ListDuplicateNames(duplicates) +
                             "\nWould you like to select the object(s) with duplicate names?";
    if (ShowMessageBox(message, DuplicateCheckCaption, wxYES_NO | wxICON_INFORMATION) == wxID_YES)
        ObjectAccessor::SelectObjects(duplicates);
}

// Shows the window already made for this file name, or makes one. Names are compared exactly, so
// two spellings of one path get two windows.
void Dialogs::ShowLogFileDialog(const wxString& logFileName)
{
    QuorvelLogFileDialog* dialog = FindLogFileDialog(logFileName);
    if (!dialog) {
        // The host stays usable while its log is shown.
        auto parent = std::make_unique<wxApplicationWindow>(false);
        dialog = new QuorvelLogFileDialog(parent->GetWindow(), logFileName, QuorvelLogFileDialog::FollowOgreLog);
        // 3ds Max has to know a modeless dialog's window for its keyboard input to work.
        // DestroyModelessDialogs takes the registration back.
        RegisterDlgWnd(MaxSdk::HandleOf(dialog));
        ModelessDialogs().push_back({dialog, std::move(parent)});
        LogDialogs()[logFileName] = dialog;
    }
    dialog->Show(true);
    dialog->Raise();
}

QuorvelLogFileDialog* Dialogs::FindLogFileDialog(const wxString& logFileName)
{
    const auto found = LogDialogs().find(logFileName);
    return found == LogDialogs().end() ? nullptr : found->second;
}

void Dialogs::DestroyModelessDialogs()
{
    for (ModelessDialog& entry : ModelessDialogs()) {
        UnRegisterDlgWnd(MaxSdk::HandleOf(entry.dialog));
        if (entry.dialog->GetParent())
            entry.dialog->Reparent(nullptr);
        entry.parent.reset();
        entry.dialog->Destroy();
    }
    ModelessDialogs().clear();
    LogDialogs().clear();
}

size_t Dialogs::ModelessDialogCount() { return ModelessDialogs().size(); }

}  // namespace Quorvel
