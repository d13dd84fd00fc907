/*
 * Copies the process-wide settings into a scene's settings, through an initializer function that
 * the settings code is given at installation.
 */
#include "plugin/QuorvelGlobalSettings.h"

#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {
// A free function, because the initializer is installed as a plain function address and carries no
// object; it fetches the single instance itself.
void InitializeFromProcessSettings(QuorvelSceneSettingsAccessor& accessor) {
    QuorvelGlobalSettings::GetInstance().InitializeSceneSettings(accessor);
}
}  // namespace

QuorvelGlobalSettings& QuorvelGlobalSettings::GetInstance() {
    static QuorvelGlobalSettings instance;
    return instance;
}

void QuorvelGlobalSettings::InitializeSceneSettings(QuorvelSceneSettingsAccessor& accessor) const {
    accessor.SetUpAxis(upAxis == UpAxisZ ? "z" : "");
    accessor.SetSceneScaleUnit(sceneScaleUnit);
    accessor.SetSceneScaleDivide(sceneScaleDivide);
    accessor.SetRenderSystem(renderSystem);
}

void QuorvelGlobalSettings::InstallSceneSettingsInitializer() {
    SetSceneSettingsInitializer(&InitializeFromProcessSettings);
}

}  // namespace Quorvel
