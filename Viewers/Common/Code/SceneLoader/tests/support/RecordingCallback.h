#pragma once

#include "SceneLoader/ObjectExtraData.h"
#include "SceneLoader/QuorvelSceneCallback.h"

#include <OgreString.h>

#include <functional>
#include <string>
#include <vector>

namespace QuorvelTest {

// A scene callback that writes down every call it gets, one line per call ("CreatedNode Hall"), so a
// test can compare the order of calls with the expected one.
class RecordingCallback : public Quorvel::QuorvelSceneCallback {
public:
    std::vector<std::string> calls;
    std::vector<float> progress;
    std::vector<Quorvel::Types::ObjectExtraDataPtr> extraData;
    // Run inside StartedLoad, so a test can look at OGRE's state in the middle of a load.
    std::function<void()> onStartedLoad;
    // Changes LoadingSceneFile may make to the file name and the group, when set.
    Ogre::String replacementFileName;
    Ogre::String replacementGroupName;

    // The calls whose line begins with the given word.
    std::vector<std::string> CallsNamed(const std::string& operation) const;
    int Count(const std::string& operation) const { return static_cast<int>(CallsNamed(operation).size()); }

    void StartedLoad(Quorvel::QuorvelScene* scene) override;
    void CreatedSceneManager(Quorvel::QuorvelScene* scene, Ogre::SceneManager* sceneManager) override;
    void LoadedUserData(Quorvel::QuorvelScene* scene, const Ogre::String& userDataReference,
                        const Ogre::String& userData) override;
    void LoadingResourceLocations(Quorvel::QuorvelScene* scene) override;
    void LoadedResourceLocations(Quorvel::QuorvelScene* scene,
                                 const Quorvel::ResourceLocations& resourceLocations) override;
    void LoadingSceneFile(Quorvel::QuorvelScene* scene, Ogre::String& fileName,
                          Ogre::String& resourceGroupName) override;
    void CreatedMovableObject(Quorvel::QuorvelScene* scene, Ogre::MovableObject* object) override;
    void CreatedNode(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node) override;
    void FinishedCreatingNode(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node) override;
    void HandleObjectExtraData(Quorvel::Types::ObjectExtraDataPtr data) override;
    void UpdatedLoadProgress(Quorvel::QuorvelScene* scene, float overallProgress) override;
    void FinishedLoad(Quorvel::QuorvelScene* scene, bool success) override;
};

}  // namespace QuorvelTest
