/*
 * Looks up scene objects by name or index and answers with a null pointer, not an exception, when
 * the object or its owner is absent.
 */
#include "ViewerFoundation/SceneLookups.h"

#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/RenderTextureParameters.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>

namespace Quorvel {
namespace SceneLookups {

Ogre::AnimationState* GetAnimationState(const QuorvelScene* scene, const std::string& name)
{
    return scene ? scene->GetAnimationState(name) : nullptr;
}

Ogre::AnimationState* GetEntityAnimationState(Ogre::SceneManager* manager, const std::string& entityName,
                                              const std::string& animationName)
{
    // The check comes first because OGRE's getEntity throws for an unknown name.
    if (!manager || !manager->hasEntity(entityName))
        return nullptr;
    // An entity without skeletal or vertex animation has no state set, so this pointer can be
    // null.
    Ogre::AnimationStateSet* states = manager->getEntity(entityName)->getAllAnimationStates();
    return states && states->hasAnimationState(animationName) ? states->getAnimationState(animationName) : nullptr;
}

Ogre::SceneNode* GetSceneNode(Ogre::SceneManager* manager, const std::string& name)
{
    return manager && manager->hasSceneNode(name) ? manager->getSceneNode(name) : nullptr;
}

Ogre::Camera* GetCamera(const std::vector<Ogre::Camera*>& cameras, int index)
{
    // With two cameras, 0 and 1 are valid, while -1 and 2 give null.
    return index >= 0 && index < static_cast<int>(cameras.size()) ? cameras[index] : nullptr;
}

Ogre::Camera* GetCamera(Ogre::SceneManager* manager, const std::string& name)
{
    return manager && manager->hasCamera(name) ? manager->getCamera(name) : nullptr;
}

Ogre::Camera* GetRenderTextureCamera(const Types::RenderTextureParameters& parameters, Ogre::Camera* reflectionCamera)
{
    // Only a 2D texture that names no camera takes the reflection camera.
    if (parameters.textureType == Ogre::TEX_TYPE_2D && parameters.cameraName.empty())
        return reflectionCamera;
    return nullptr;
}

}  // namespace SceneLookups
}  // namespace Quorvel
