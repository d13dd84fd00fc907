#include "plugin/SettingsDialogHooks.h"

#include "MaxSdk/Win32.h"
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
    // A host with nobody at it gets no correction dialogs: the resource check has reported what is
    // missing, and opening the scene goes on without waiting for an answer no one can give.
    if (MaxSdk::IsUnattended()) {
        QuorvelResourceManager::GetInstance().SetDialogOpeners(nullptr, nullptr);
        return;
    }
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
