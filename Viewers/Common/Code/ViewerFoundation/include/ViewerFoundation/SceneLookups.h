#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Quorvel {

class QuorvelScene;
namespace Types {
struct RenderTextureParameters;
}

// The lookups both viewers offer their scripts in the shown scene. Each answers null when the scene,
// its scene manager or the named thing is missing, so a script can test what it asked for.
namespace SceneLookups {

// A node animation of the loaded scene by name.
Ogre::AnimationState* GetAnimationState(const QuorvelScene* scene, const std::string& name);
// One animation of the named entity.
Ogre::AnimationState* GetEntityAnimationState(Ogre::SceneManager* manager, const std::string& entityName,
                                              const std::string& animationName);
Ogre::SceneNode* GetSceneNode(Ogre::SceneManager* manager, const std::string& name);
// A scene camera by its place in the viewer's list.
Ogre::Camera* GetCamera(const std::vector<Ogre::Camera*>& cameras, int index);
// Any camera of the scene manager by name, the viewer's own cameras too.
Ogre::Camera* GetCamera(Ogre::SceneManager* manager, const std::string& name);
// The camera a render texture the loader creates looks through: a flat texture that names no camera
// reflects what the viewer sees, so it gets the viewer's reflection camera; any other is the loader's.
Ogre::Camera* GetRenderTextureCamera(const Types::RenderTextureParameters& parameters,
                                     Ogre::Camera* reflectionCamera);

}  // namespace SceneLookups

}  // namespace Quorvel
