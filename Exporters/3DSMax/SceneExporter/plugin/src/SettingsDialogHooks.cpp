#include "plugin/SettingsDialogHooks.h"

#include "objectsettings/ObjectSettingsDialog.h"
#include "renderer/QuorvelResourceManager.h"
#include "scenesettings/SceneSettingsDialog.h"
#include "views/QuorvelSceneViewWindows.h"

namespace Quorvel {

void InstallSettingsDialogHooks()
{
    SceneViewWindowHooks& hooks = SceneViewWindowHooks::Get();
    hooks.showSceneSettings = [] { ShowSceneSettings(QuorvelSceneSettingsAccessor()); };
    hooks.showObjectSettings = [] { Dialogs::ShowObjectSettingsDialog(QuorvelSceneSettingsAccessor()); };
    // The user data class settings opener belongs with that dialog.
    QuorvelResourceManager::GetInstance().SetDialogOpeners(
        [](const wxString& pageName) {
            return Dialogs::ShowSceneSettingsDialog(pageName, QuorvelSceneSettingsAccessor());
        },
        nullptr);
}

void RemoveSettingsDialogHooks()
{
    SceneViewWindowHooks& hooks = SceneViewWindowHooks::Get();
    hooks.showSceneSettings = nullptr;
    hooks.showObjectSettings = nullptr;
    QuorvelResourceManager::GetInstance().SetDialogOpeners(nullptr, nullptr);
}

}  // namespace Quorvel
