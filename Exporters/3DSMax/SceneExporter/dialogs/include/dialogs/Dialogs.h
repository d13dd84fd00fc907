#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

#include "dialogs/QuorvelDialog.h"
#include "settings/ApplicationWindow.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxWindow;

namespace Quorvel {

class QuorvelLogFileDialog;
class UserDataSettingsAccessor;

// How the rest of the plug-in opens its message boxes and general dialogs: modal ones over the host's
// main window, which stays disabled while they are open; the log windows are modeless, one per file,
// and live until DestroyModelessDialogs.
namespace Dialogs {

// Runs a dialog made with these arguments after its parent modally over the host's main window, which
// stays disabled until the dialog has gone and is then enabled and active again, however the run
// ended. The dialog's result.
template <class Dialog, class... Arguments>
int RunModalOverHost(Arguments&&... arguments)
{
    wxApplicationWindow parent(true);
    Dialog dialog(parent.GetWindow(), std::forward<Arguments>(arguments)...);
    return RunModal(dialog);
}

// The accessor itself when it holds the scene's settings object; else one over the object, which is
// created (with the process-wide defaults) when the scene has none yet.
QuorvelSceneSettingsAccessor MakeSureOfSceneSettings(const QuorvelSceneSettingsAccessor& sceneSettings);

// The host's one message box, centred; the identifier of the pressed button (wxID_OK, wxID_YES,
// wxID_NO, else wxID_CANCEL).
int ShowMessageBox(const wxString& message, const wxString& caption, long style);
// The global settings dialog, which applies and saves the settings itself. Whether OK was pressed.
bool ShowGlobalSettingsDialog();
void ShowAboutDialog();
// Lists the names that several scene nodes share and, when the user agrees, selects every node that
// repeats an earlier node's name.
void CheckDuplicateObjectNames();
// The user data of a material (or of any settings) on a dialog of its own, titled with the name,
// over the host's main window; the usage is always the material's. Whether OK was pressed.
bool ShowUserDataSettingsDialog(UserDataSettingsAccessor* settings, int usage, const wxString& name,
                                QuorvelSceneSettingsAccessor sceneSettings);
// The scene's user data class locations, over the parent, or over the host's main window without
// one. Whether OK was pressed (the classes are then reloaded).
bool ShowUserDataClassSettingsDialog(QuorvelSceneSettingsAccessor sceneSettings, wxWindow* parent = nullptr);
// Shows and raises the log window of the file, made on the first request for that name.
void ShowLogFileDialog(const wxString& logFileName);
// The log window of the file, or null when none was made.
QuorvelLogFileDialog* FindLogFileDialog(const wxString& logFileName);
// Destroys every log window; the host's window is given back, never destroyed.
void DestroyModelessDialogs();
// The number of modeless windows alive.
size_t ModelessDialogCount();

// The nodes, in order, whose name an earlier node of the list already has (case-sensitive): the
// first node of each name is never among them.
std::vector<ObjectAccessor> FindDuplicateNames(const std::vector<ObjectAccessor>& nodes);
// The shared names of the duplicates, sorted byte-wise, each once and followed by "\n".
wxString ListDuplicateNames(const std::vector<ObjectAccessor>& duplicates);

}  // namespace Dialogs

}  // namespace Quorvel
