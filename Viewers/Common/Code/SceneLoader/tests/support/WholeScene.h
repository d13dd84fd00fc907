#pragma once

#include "CreationRecordingCallback.h"

#include <string>

namespace Ogre {
class SceneManager;
}

namespace Quorvel {
class QuorvelScene;
}

namespace QuorvelTest {

class TemporaryFolder;

// One scene holding every kind of object and environment element, with what it needs: a particle
// template and materials as script files and a mesh file in a folder (written before the folder
// becomes a resource location), and a skinned mesh made in memory.
extern const char* const WHOLE_SCENE;
void WriteWholeSceneFiles(const TemporaryFolder& folder, Ogre::SceneManager* scratchSceneManager);
void CreateWholeSceneMeshes(Ogre::SceneManager* sceneManager);

// Checks that the whole scene was made, that every creation call reported what was made, in
// document order, and that the environment reached the scene manager.
void ExpectWholeScene(Ogre::SceneManager* sceneManager, const Quorvel::QuorvelScene& scene,
                      const CreationRecordingCallback& callback);

}  // namespace QuorvelTest
