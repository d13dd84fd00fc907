#pragma once

namespace Quorvel {

class QuorvelGlobalSettings;
class QuorvelSceneSettingsAccessor;

// Gives a newly created scene settings object, through its accessor, the up axis ("z" for Z, else
// empty), the scene scale unit and divisor and the render system of the global settings, in that
// order; nothing else.
void InitializeSceneSettings(const QuorvelGlobalSettings& global, QuorvelSceneSettingsAccessor& accessor);
// Makes the process-wide global settings fill every scene settings object an accessor creates from
// now on; the plug-in's library entry calls it once it is attached.
void InstallSceneSettingsInitializer();

}  // namespace Quorvel
