#pragma once

#include <string>

namespace QuorvelExportTest {

// What the export handed the cube map renderer.
struct RenderedCubeMapCall {
    std::string path;
    int faceSize = 0;
    bool separateFiles = false;
    int calls = 0;
};

// Builds a host scene of a cube map helper, a custom dummy over a box, a static geometry group of
// 10 x 20 x 30 that casts no shadows over a box, and an instanced group of three batches over a box,
// runs the scene export with meshes into the file and answers what reached the cube map renderer.
// Kept apart from the loader's tests, whose headers must not meet the exporter's in one unit.
RenderedCubeMapCall ExportHelperScene(const std::string& sceneFile);

}  // namespace QuorvelExportTest
