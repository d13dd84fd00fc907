#pragma once

namespace Quorvel {

// Lets the parts below the dialogs open them: the scene view windows' context menu opens the scene
// and object settings dialogs, the resource check opens the scene settings on a named page (only
// while a person sits at the host).
void InstallSettingsDialogHooks();
// Takes them away again, so nothing opens a dialog once the system has stopped.
void RemoveSettingsDialogHooks();

}  // namespace Quorvel
