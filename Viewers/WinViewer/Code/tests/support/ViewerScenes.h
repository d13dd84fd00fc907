#pragma once

// Scenes that the scene window tests open in the running viewer: written into a temporary folder
// beside a copy of the sample crate mesh.

#include "RunningViewer.h"

#include "TestSupport/TemporaryFolder.h"

#include <string>

namespace QuorvelTest {

// Along the view of the camera "Front" (at z = 5, looking down -z): the light "Lamp", the camera
// "Blocker" facing away, the crate "Near" (2 units wide) at z = -10 and the crate "Far" at z = -30. The
// camera "Inside" stands at the centre of "Near". Off the line, "PairNode" carries an entity and a light.
// "Spinner" turns through the node animation "Spin".
extern const char* const LineOfCratesScene;

class ViewerScenes {
public:
    ViewerScenes();

    // Writes the scene (and a script beside it when given) and opens it as the start-up file opens.
    std::string Open(const std::string& name, const std::string& sceneText, const std::string& script = "");
    // Opens a copy of the crate mesh alone.
    std::string OpenCrateMesh(const std::string& name);
    static void Open(const std::string& path);

    TemporaryFolder media;
};

}  // namespace QuorvelTest
