#include "plugin/SettingsDialogHooks.h"

#include "dialogs/Dialogs.h"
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
    QuorvelResourceManager::GetInstance().SetDialogOpeners(
        [](const wxString& pageName) {
            return Dialogs::ShowSceneSettingsDialog(pageName, QuorvelSceneSettingsAccessor());
        },
        [] { return Dialogs::ShowUserDataClassSettingsDialog(QuorvelSceneSettingsAccessor()); });
}

void RemoveSettingsDialogHooks()
{
    SceneViewWindowHooks& hooks = SceneViewWindowHooks::Get();
    hooks.showSceneSettings = nullptr;
    hooks.showObjectSettings = nullptr;
    QuorvelResourceManager::GetInstance().SetDialogOpeners(nullptr, nullptr);
}

}  // namespace Quorvel
