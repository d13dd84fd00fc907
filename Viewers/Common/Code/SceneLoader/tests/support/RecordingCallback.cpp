/*
 * Turns the callbacks of a scene load into text lines in calls, in the order they arrive. Values
 * that tests need in full, the progress numbers and the extra data, also go into lists of their
 * own. Two callbacks do more than record: StartedLoad runs a hook and LoadingSceneFile can
 * redirect the load.
 */
#include "RecordingCallback.h"

#include "SceneLoader/ObjectExtraData.h"

#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace QuorvelTest {

std::vector<std::string> RecordingCallback::CallsNamed(const std::string& operation) const
{
    std::vector<std::string> named;
    // The word must be followed by a space or the end of the line, so "CreatedNode" matches
    // "CreatedNode Hall" but not "CreatedNodeAnimation Hall Swing".
    for (const std::string& call : calls)
        if (call.compare(0, operation.size(), operation) == 0 &&
            (call.size() == operation.size() || call[operation.size()] == ' '))
            named.push_back(call);
    return named;
}

void RecordingCallback::StartedLoad(Quorvel::QuorvelScene*)
{
    calls.push_back("StartedLoad");
    // An empty std::function throws when called, hence the test. The line is already written when
    // the hook runs.
    if (onStartedLoad)
        onStartedLoad();
}

void RecordingCallback::CreatedSceneManager(Quorvel::QuorvelScene*, Ogre::SceneManager* sceneManager)
{
    calls.push_back("CreatedSceneManager " + sceneManager->getName());
}

void RecordingCallback::LoadedUserData(Quorvel::QuorvelScene*, const Ogre::String& userDataReference,
                                       const Ogre::String& userData)
{
    calls.push_back("LoadedUserData " + userDataReference + "|" + userData);
}

void RecordingCallback::LoadingResourceLocations(Quorvel::QuorvelScene*)
{
    calls.push_back("LoadingResourceLocations");
}

void RecordingCallback::LoadedResourceLocations(Quorvel::QuorvelScene*, const Quorvel::ResourceLocations& locations)
{
    calls.push_back("LoadedResourceLocations " + std::to_string(locations.size()));
}

void RecordingCallback::LoadingSceneFile(Quorvel::QuorvelScene*, Ogre::String& fileName,
                                         Ogre::String& resourceGroupName)
{
    // The line is recorded before any replacement, so it shows the names the loader passed in. The
    // new names go back through the references.
    calls.push_back("LoadingSceneFile " + fileName + "|" + resourceGroupName);
    if (!replacementFileName.empty())
        fileName = replacementFileName;
    if (!replacementGroupName.empty())
        resourceGroupName = replacementGroupName;
}

void RecordingCallback::CreatedMovableObject(Quorvel::QuorvelScene*, Ogre::MovableObject* object)
{
    calls.push_back("CreatedMovableObject " + object->getName());
}

void RecordingCallback::CreatedNode(Quorvel::QuorvelScene*, Ogre::SceneNode* node)
{
    calls.push_back("CreatedNode " + node->getName());
}

void RecordingCallback::FinishedCreatingNode(Quorvel::QuorvelScene*, Ogre::SceneNode* node)
{
    calls.push_back("FinishedCreatingNode " + node->getName());
}

void RecordingCallback::HandleObjectExtraData(Quorvel::Types::ObjectExtraDataPtr data)
{
    // The object's name wins when there is one; otherwise node is dereferenced, so at least one of
    // the two must be set.
    const Ogre::String owner = data->object ? data->object->getName() : data->node->getName();
    calls.push_back("HandleObjectExtraData " + owner);
    extraData.push_back(data);
}

void RecordingCallback::UpdatedLoadProgress(Quorvel::QuorvelScene*, float overallProgress)
{
    // The number stays out of the line, so tests can compare calls without depending on exact
    // progress values.
    calls.push_back("UpdatedLoadProgress");
    progress.push_back(overallProgress);
}

void RecordingCallback::FinishedLoad(Quorvel::QuorvelScene*, bool success)
{
    calls.push_back(success ? "FinishedLoad true" : "FinishedLoad false");
}

}  // namespace QuorvelTest
