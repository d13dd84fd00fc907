#pragma once

#include <OgreImage.h>

#include <cstddef>
#include <string>

namespace Quorvel {
class QuorvelSceneSettingsAccessor;
}

namespace QuorvelTest {

class TemporaryFolder;

// The view's peer: the host scene as a viewer shows it once exported. The scene exporter writes it
// into the folder; our scene loader loads it into a scene manager of its own, and it is drawn over
// the scene's background through the exported camera of that name, at the size given. Material names
// the export left known in this process are forgotten first, as a viewer process never knew them.
Ogre::Image RenderExportedScene(Quorvel::QuorvelSceneSettingsAccessor& settings, const TemporaryFolder& folder,
                                const std::string& camera, std::size_t width, std::size_t height);

}  // namespace QuorvelTest
