#pragma once

namespace Quorvel {

// Installs (or, with false, removes) what the material rollups need of the plug-in: the renderer's
// resources-changed listeners, its lock and pause, and the material chooser.
void InstallMaterialRollupHost(bool install);

}  // namespace Quorvel
