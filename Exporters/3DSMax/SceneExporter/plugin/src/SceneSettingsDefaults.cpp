/*
 * Gives a scene's settings their starting axis, scale and render system from the global settings,
 * through an initializer installed once.
 */
#include "plugin/SceneSettingsDefaults.h"

#include "plugin/QuorvelGlobalSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {
// Reads the global settings when called, not when installed, so later changes to them count.
void InitializeFromProcessSettings(QuorvelSceneSettingsAccessor& accessor) {
    InitializeSceneSettings(QuorvelGlobalSettings::GetInstance(), accessor);
}
}  // namespace

void InitializeSceneSettings(const QuorvelGlobalSettings& global, QuorvelSceneSettingsAccessor& accessor) {
    accessor.SetUpAxis(global.upAxis == QuorvelGlobalSettings::UpAxisZ ? "z" : "");
    accessor.SetSceneScaleUnit(global.sceneScaleUnit);
    accessor.SetSceneScaleDivide(global.sceneScaleDivide);
    accessor.SetRenderSystem(global.renderSystem);
}

void InstallSceneSettingsInitializer() { SetSceneSettingsInitializer(&InitializeFromProcessSettings); }

}  // namespace Quorvel
