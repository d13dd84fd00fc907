#pragma once

#include <cstdint>
#include <string>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/QuorvelSceneDocument.h"

namespace Ogre {
class RenderWindow;
class SceneManager;
}  // namespace Ogre

namespace Quorvel {
class QuorvelSceneCallback;
}

namespace QuorvelTest {

// One scene carried from the exporter's scene document to the viewers' loader: the test fills
// `document`, Write saves it into a temporary folder the way an export saves its documents (the
// .scene file, one file per model node, the separate user data documents when the document names
// one) and Load reads the .scene file from there with the loader. OGRE must already be running.
class SceneRoundTrip {
public:
    static constexpr const char* SCENE_FILE = "RoundTrip.scene";
    static constexpr const char* USER_DATA_FILE = "RoundTrip.userdata.xml";

    SceneRoundTrip();

    // Saves every document; a model's user data document is named after the user data file and the
    // model file, a material's after the user data file and the material.
    void Write();
    // Write, then loads the written scene into the scene manager in the group "General".
    void WriteAndLoad(Ogre::SceneManager* sceneManager, std::uint32_t options = 0,
                      Quorvel::QuorvelSceneCallback* callback = nullptr, Ogre::RenderWindow* window = nullptr);

    // The text of a written file.
    std::string Written(const std::string& fileName) const { return folder.Read(fileName); }

    TemporaryFolder folder;
    Quorvel::QuorvelSceneDocument document;
    Quorvel::QuorvelScene scene;
};

}  // namespace QuorvelTest
