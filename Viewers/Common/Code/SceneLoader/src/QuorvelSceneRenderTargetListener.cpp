/*
 * Switches scene state around the drawing of each render texture and takes render textures apart
 * at the end. OGRE calls the pre-update function before it draws a target this scene listens to
 * and the post-update function afterwards; both look the target up in renderTexturesByTarget and
 * leave unknown targets alone. The scheme saved by the first is put back by the second, so the two
 * must run as a pair. One release function drops the pointers into the scene but keeps the
 * records, the other also removes the listener and the records.
 */
#include "SceneLoader/QuorvelScene.h"

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTarget.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>

namespace Quorvel {

namespace {

// Calls the action for each target OGRE still has: a target that went with its texture is no longer
// known to the render system.
template <typename Targets, typename Action>
void ForEachLiveTarget(const Targets& targets, Action action)
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    Ogre::RenderSystem* renderSystem = root ? root->getRenderSystem() : nullptr;
    if (!renderSystem)
        return;
    // The stored name is looked up and the old pointer only compared, so a target that is already
    // destroyed is never dereferenced.
    for (const auto& entry : targets) {
        if (renderSystem->getRenderTarget(entry.second.targetName) == entry.first)
            action(entry.first);
    }
}

// Without cascading: only objects attached directly to a node change, and its child nodes keep
// their own visibility.
void SetNodesVisible(const std::vector<Ogre::SceneNode*>& nodes, bool visible)
{
    for (Ogre::SceneNode* node : nodes)
        node->setVisible(visible, false);
}

}  // namespace

void QuorvelScene::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const auto found = renderTexturesByTarget.find(event.source);
    if (found == renderTexturesByTarget.end())
        return;
    const Types::RenderTextureParameters& renderTexture = *found->second.renderTexture;

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    savedMaterialScheme = materials.getActiveScheme();
    materials.setActiveScheme(renderTexture.scheme.empty() ? Ogre::MaterialManager::DEFAULT_SCHEME_NAME
                                                           : renderTexture.scheme);

    if (renderTexture.renderObjectNode && renderTexture.hideRenderObject)
        renderTexture.renderObjectNode->setVisible(false, false);
    // The order settles a node that is in both lists: hidden first and then shown, it is visible
    // during the update, and the same order afterwards leaves it hidden.
    SetNodesVisible(renderTexture.hiddenNodes, false);
    SetNodesVisible(renderTexture.exclusiveNodes, true);

    if (renderTexture.textureType == Ogre::TEX_TYPE_CUBE_MAP) {
        // The object the cube map surrounds may have moved since the last update.
        const Ogre::Vector3 centre = Types::GetCubeMapCentre(renderTexture);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        for (Ogre::Camera* faceCamera : renderTexture.cubeFaceCameras) {
            if (faceCamera)
                faceCamera->setPosition(centre);
        }
#pragma GCC diagnostic pop
    }
}

void QuorvelScene::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const auto found = renderTexturesByTarget.find(event.source);
    if (found == renderTexturesByTarget.end())
        return;
    const Types::RenderTextureParameters& renderTexture = *found->second.renderTexture;

    Ogre::MaterialManager::getSingleton().setActiveScheme(savedMaterialScheme);
    if (renderTexture.renderObjectNode && renderTexture.hideRenderObject)
        renderTexture.renderObjectNode->setVisible(true, false);
    SetNodesVisible(renderTexture.hiddenNodes, true);
    SetNodesVisible(renderTexture.exclusiveNodes, false);
}

void QuorvelScene::ReleaseRenderTextureSceneObjects()
{
    // Viewports hold camera pointers, so they go before the cameras are forgotten.
    ForEachLiveTarget(renderTexturesByTarget, [](Ogre::RenderTarget* target) { target->removeAllViewports(); });
    for (const auto& renderTexture : renderTextures) {
        renderTexture->renderObjectNode = nullptr;
        renderTexture->camera = nullptr;
        renderTexture->cubeFaceCameras.fill(nullptr);
        renderTexture->viewports.fill(nullptr);
        renderTexture->hiddenNodes.clear();
        renderTexture->exclusiveNodes.clear();
    }
}

void QuorvelScene::ReleaseRenderTextures()
{
    // The cameras keep pointers to the reflection planes the scene is about to free.
    if (watchedSceneManager) {
        for (const auto& renderTexture : renderTextures) {
            // Once the scene objects have been released the camera is null here, and a camera that
            // may be gone is not touched.
            if (renderTexture->camera && renderTexture->reflectionPlane) {
                renderTexture->camera->disableReflection();
                renderTexture->camera->disableCustomNearClipPlane();
            }
        }
    }

    ForEachLiveTarget(renderTexturesByTarget, [this](Ogre::RenderTarget* target) {
        target->removeListener(this);
        target->removeAllViewports();
    });
    // The map's entries point into the records that renderTextures owns, so the map is emptied
    // first.
    renderTexturesByTarget.clear();
    renderTextures.clear();
    // FinishLoad resumes at this index; left at 2 after the clear, it would skip the next load's
    // first two textures.
    finishedRenderTextureCount = 0;
}

}  // namespace Quorvel
