#pragma once

#include <string>

namespace QuorvelExportTest {

// Builds a host scene of a camera with a target, a spot light, a plane, a billboard set of two
// billboards and an external box, exports it through the scene handler and writes the .scene file.
// Kept apart from the loader's tests, whose headers must not meet the exporter's in one unit.
void ExportSceneItems(const std::string& sceneFile);

}  // namespace QuorvelExportTest
