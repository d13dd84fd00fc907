#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreMovablePlane.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>

namespace Quorvel {

namespace {

// Face cameras of cube maps that name no camera are numbered across the whole process, so two
// scenes shown one after the other never ask OGRE for the same camera name.
unsigned nextUnnamedCubeFaceCamera = 0;

const float unnamedCubeFaceCameraNear = 0.1f;
const float unnamedCubeFaceCameraFar = 10000;

Ogre::Plane LoadRenderPlane(const TiXmlElement* element)
{
    // The exporter writes the distance as "w"; "d" is the plane's own word and wins when present.
    Ogre::Plane plane = QuorvelUtilities::LoadPlane(element);
    if (element->Attribute("d") == nullptr)
        plane.d = QuorvelUtilities::GetRealAttribute(element, "w", 0);
    return plane;
}

void LoadRenderTextureMaterials(const TiXmlElement* materialsElement,
                                std::vector<Types::RenderTextureMaterial>& materials)
{
    for (const TiXmlElement* child = materialsElement->FirstChildElement("material"); child;
         child = child->NextSiblingElement("material")) {
        Types::RenderTextureMaterial material;
        material.name = QuorvelUtilities::GetStringAttribute(child, "name");
        material.techniqueIndex = static_cast<std::uint16_t>(QuorvelUtilities::GetUIntAttribute(child, "technique", 0));
        material.passIndex = static_cast<std::uint16_t>(QuorvelUtilities::GetUIntAttribute(child, "pass", 0));
        material.textureUnitIndex =
            static_cast<std::uint16_t>(QuorvelUtilities::GetUIntAttribute(child, "textureUnit", 0));
        materials.push_back(material);
    }
}

// The texture unit an entry names, or null when the material, technique, pass or unit is not there.
Ogre::TextureUnitState* FindTextureUnit(const Types::RenderTextureMaterial& entry)
{
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(
        entry.name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    if (!material || entry.techniqueIndex >= material->getNumTechniques())
        return nullptr;
    Ogre::Technique* technique = material->getTechnique(entry.techniqueIndex);
    if (entry.passIndex >= technique->getNumPasses())
        return nullptr;
    Ogre::Pass* pass = technique->getPass(entry.passIndex);
    if (entry.textureUnitIndex >= pass->getNumTextureUnitStates())
        return nullptr;
    return pass->getTextureUnitState(entry.textureUnitIndex);
}

Ogre::RenderTarget* GetFaceTarget(const Types::RenderTextureParameters& renderTexture, std::size_t face)
{
    return renderTexture.texture->getBuffer(face, 0)->getRenderTarget();
}

Ogre::Viewport* AddViewport(const Types::RenderTextureParameters& renderTexture, std::size_t face,
                            Ogre::Camera* camera)
{
    Ogre::Viewport* viewport = GetFaceTarget(renderTexture, face)->addViewport(camera);
    viewport->setClearEveryFrame(renderTexture.clearEveryFrame, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(renderTexture.backgroundColor);
    // A viewport without a scheme of its own keeps OGRE's default one, which is what an empty
    // scheme stands for.
    if (!renderTexture.scheme.empty())
        viewport->setMaterialScheme(renderTexture.scheme);
    return viewport;
}

// Exported materials use a render texture by its name, so loading such a material before the
// scene makes the texture leaves an empty texture of that name behind, which the material's texture
// units hold. Textures an application made itself and render targets are real duplicates.
bool IsMaterialPlaceholder(const Ogre::TexturePtr& texture)
{
    return !texture->isManuallyLoaded() && (texture->getUsage() & Ogre::TU_RENDERTARGET) == 0;
}

// The placeholder becomes the render texture in place, as createManual would have made it, so every
// texture unit that holds it shows what the render texture renders.
void ReshapeIntoRenderTexture(const Ogre::TexturePtr& texture, const Types::RenderTextureParameters& renderTexture)
{
    texture->unload();
    texture->setTextureType(renderTexture.textureType);
    texture->setWidth(static_cast<Ogre::uint32>(renderTexture.width));
    texture->setHeight(static_cast<Ogre::uint32>(renderTexture.height));
    texture->setDepth(1);
    texture->setFormat(renderTexture.pixelFormat);
    texture->setUsage(Ogre::TU_RENDERTARGET);
    texture->setNumMipmaps(0);
    texture->createInternalResources();
}

// A texture unit that failed to load the placeholder would never show it again.
void RetryTextureUnitsOf(const Ogre::TexturePtr& texture)
{
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements()) {
        const auto material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        for (const Ogre::Technique* technique : material->getTechniques()) {
            for (const Ogre::Pass* pass : technique->getPasses()) {
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates()) {
                    for (unsigned frame = 0; unit->isTextureLoadFailing() && frame < unit->getNumFrames(); ++frame) {
                        if (unit->getFrameTextureName(frame) == texture->getName())
                            unit->retryTextureLoad();
                    }
                }
            }
        }
    }
}

}  // namespace

void QuorvelScene::LoadObjectNames(const TiXmlElement* element, const char* childName, std::vector<Ogre::String>& names)
{
    for (const TiXmlElement* child = element->FirstChildElement(childName); child;
         child = child->NextSiblingElement(childName))
        names.push_back(QuorvelUtilities::GetStringAttribute(child, "name"));
}

Ogre::PixelFormat QuorvelScene::GetDefaultRenderTexturePixelFormat() const
{
    unsigned leastColourDepth = 32;
    if (renderWindows && renderWindows->Start()) {
        do {
            if (Ogre::RenderWindow* window = renderWindows->GetCurrent())
                leastColourDepth = std::min(leastColourDepth, window->getColourDepth());
        } while (renderWindows->MoveNext());
    }
    return leastColourDepth == 16 ? Ogre::PF_A4R4G4B4 : Ogre::PF_A8R8G8B8;
}

void QuorvelScene::LoadRenderTextures(const TiXmlElement* renderTexturesElement)
{
    const Ogre::PixelFormat defaultPixelFormat = GetDefaultRenderTexturePixelFormat();
    for (const TiXmlElement* child = renderTexturesElement->FirstChildElement(); child;
         child = child->NextSiblingElement())
        LoadRenderTexture(child, defaultPixelFormat);
}

void QuorvelScene::LoadRenderTexture(const TiXmlElement* element, Ogre::PixelFormat defaultPixelFormat)
{
    renderTextures.push_back(std::make_unique<Types::RenderTextureParameters>());
    Types::RenderTextureParameters& renderTexture = *renderTextures.back();
    renderTexture.name = QuorvelUtilities::GetStringAttribute(element, "name");
    renderTexture.width =
        QuorvelUtilities::GetCountAttribute(element, "width", renderTexture.width, QuorvelUtilities::TextureSides);
    renderTexture.height =
        QuorvelUtilities::GetCountAttribute(element, "height", renderTexture.height, QuorvelUtilities::TextureSides);
    renderTexture.pixelFormat = QuorvelUtilities::GetPixelFormatAttribute(element, "pixelFormat", defaultPixelFormat);
    renderTexture.textureType =
        QuorvelUtilities::GetTextureTypeAttribute(element, "textureType", renderTexture.textureType);
    renderTexture.cameraName = QuorvelUtilities::GetStringAttribute(element, "camera");
    renderTexture.scheme = QuorvelUtilities::GetStringAttribute(element, "scheme");
    renderTexture.backgroundColor = backgroundColor;
    renderTexture.clearEveryFrame = QuorvelUtilities::GetBoolAttribute(element, "clearEveryFrame", true);
    renderTexture.autoUpdate = QuorvelUtilities::GetBoolAttribute(element, "autoUpdate", true);
    renderTexture.hideRenderObject = QuorvelUtilities::GetBoolAttribute(element, "hideRenderObject", true);
    renderTexture.renderObjectName = QuorvelUtilities::GetStringAttribute(element, "renderObjectName");
    renderTexture.resourceGroupName = resourceGroupName;

    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        // The exporter writes the colour as "colourBackground", as the environment names it.
        if (name == "backgroundColor" || name == "colourBackground")
            renderTexture.backgroundColor = QuorvelUtilities::LoadColor(child);
        else if (name == "materials")
            LoadRenderTextureMaterials(child, renderTexture.materials);
        else if (name == "hiddenObjects")
            LoadObjectNames(child, "hiddenObject", renderTexture.hiddenObjectNames);
        else if (name == "exclusiveObjects")
            LoadObjectNames(child, "exclusiveObject", renderTexture.exclusiveObjectNames);
        else if (name == "renderPlane")
            renderTexture.renderPlane = LoadRenderPlane(child);
    }

    if (callback)
        callback->CreatingRenderTexture(this, renderTexture);
    CreateRenderTexture(renderTexture);
}

void QuorvelScene::CreateRenderTexture(Types::RenderTextureParameters& renderTexture)
{
    // A render texture needs a render system; a root without one may still hold a texture manager that
    // only loads images, and OGRE's manual creation would crash there.
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || !root->getRenderSystem() || !Ogre::TextureManager::getSingletonPtr())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "Render textures need a render system: cannot create " + renderTexture.name,
                    "QuorvelScene::LoadRenderTextures");
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    // OGRE would hand back the texture that holds the name while a load's resource listener is
    // installed, and the render texture would then reshape someone else's texture; only a
    // material's placeholder is taken over.
    if (const Ogre::TexturePtr existing = textures.getByName(renderTexture.name, renderTexture.resourceGroupName)) {
        const bool ownRenderTexture =
            std::any_of(renderTextures.begin(), renderTextures.end(),
                        [&existing](const auto& record) { return record->texture == existing; });
        if (ownRenderTexture || !IsMaterialPlaceholder(existing))
            OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Duplicate texture name: " + renderTexture.name,
                        "QuorvelScene::LoadRenderTextures");
        ReshapeIntoRenderTexture(existing, renderTexture);
        RetryTextureUnitsOf(existing);
        renderTexture.texture = existing;
    } else {
        renderTexture.texture = textures.createManual(
            renderTexture.name, renderTexture.resourceGroupName, renderTexture.textureType,
            static_cast<Ogre::uint>(renderTexture.width), static_cast<Ogre::uint>(renderTexture.height), 0,
            renderTexture.pixelFormat, Ogre::TU_RENDERTARGET);
    }
    for (std::size_t face = 0; face < renderTexture.texture->getNumFaces(); ++face) {
        Ogre::RenderTarget* target = GetFaceTarget(renderTexture, face);
        target->setAutoUpdated(renderTexture.autoUpdate);
        target->addListener(this);
        renderTexturesByTarget[target] = RenderTextureTarget{&renderTexture, target->getName()};
    }
}

void QuorvelScene::FinishLoad()
{
    for (; finishedRenderTextureCount < renderTextures.size(); ++finishedRenderTextureCount)
        CompleteRenderTexture(*renderTextures[finishedRenderTextureCount]);
}

void QuorvelScene::CompleteRenderTexture(Types::RenderTextureParameters& renderTexture)
{
    if (!renderTexture.scheme.empty())
        Ogre::MaterialManager::getSingleton()._getSchemeIndex(renderTexture.scheme);
    if (callback)
        renderTexture.camera = callback->GetRenderTextureCamera(this, renderTexture);
    if (!renderTexture.camera && !renderTexture.cameraName.empty())
        renderTexture.camera = GetCamera(renderTexture.cameraName);

    if (renderTexture.textureType == Ogre::TEX_TYPE_2D) {
        if (renderTexture.camera)
            CompleteFlatRenderTexture(renderTexture);
    } else if (renderTexture.textureType == Ogre::TEX_TYPE_CUBE_MAP) {
        CompleteCubeRenderTexture(renderTexture);
    }

    HideRenderTextureObjects(renderTexture);
    if (callback)
        callback->CreatedRenderTexture(this, renderTexture);
}

void QuorvelScene::CompleteFlatRenderTexture(Types::RenderTextureParameters& renderTexture)
{
    Ogre::Camera* camera = renderTexture.camera;
    renderTexture.viewports[0] = AddViewport(renderTexture, 0, camera);
    if (renderTexture.renderObjectName.empty())
        return;

    // A plane object of that name brought its movable plane, on the plane's node; otherwise the
    // texture reflects about a free plane of its own.
    bool created = false;
    Ogre::MovablePlane* plane =
        GetRenderTexturePlane(QuorvelUtilities::GetMovablePlaneName(renderTexture.renderObjectName), &created);
    if (created) {
        plane->normal = renderTexture.renderPlane.normal;
        plane->d = renderTexture.renderPlane.d;
    } else {
        renderTexture.renderObjectNode = plane->getParentSceneNode();
    }
    renderTexture.reflectionPlane = plane;

    for (const Types::RenderTextureMaterial& entry : renderTexture.materials) {
        if (Ogre::TextureUnitState* textureUnit = FindTextureUnit(entry))
            textureUnit->setProjectiveTexturing(true, camera);
    }
    camera->enableReflection(plane);
    camera->enableCustomNearClipPlane(plane);
}

Ogre::String QuorvelScene::GetCubeFaceCameraName(const Types::RenderTextureParameters& renderTexture,
                                                 std::size_t face, bool distinct) const
{
    const Ogre::String faceText = Ogre::StringConverter::toString(face);
    if (!renderTexture.camera)
        return "CubeFaceCamera" + Ogre::StringConverter::toString(nextUnnamedCubeFaceCamera) + "_" + faceText;
    const Ogre::String& cameraName = renderTexture.camera->getName();
    return distinct ? cameraName + "_" + renderTexture.name + "_CubeFaceCamera" + faceText
                    : cameraName + "_CubeFaceCamera" + faceText;
}

// Position and orientation of a free camera are its own in this OGRE; the face cameras stand on
// no node.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void QuorvelScene::CompleteCubeRenderTexture(Types::RenderTextureParameters& renderTexture)
{
    if (!renderTexture.renderObjectName.empty()) {
        if (Ogre::Entity* entity = GetEntity(renderTexture.renderObjectName))
            renderTexture.renderObjectNode = entity->getParentSceneNode();
    }
    const Ogre::Vector3 centre = Types::GetCubeMapCentre(renderTexture);
    const Ogre::Camera* recordCamera = renderTexture.camera;

    // A second cube map around the same camera would ask for the first one's face cameras; it gets
    // names of its own, with its texture's name in them.
    bool distinct = false;
    if (recordCamera) {
        for (std::size_t face = 0; face < Types::RenderTextureParameters::CUBE_FACE_COUNT && !distinct; ++face)
            distinct = sceneManager->hasCamera(GetCubeFaceCameraName(renderTexture, face, false));
    }

    const std::size_t faceCount =
        std::min<std::size_t>(renderTexture.texture->getNumFaces(), Types::RenderTextureParameters::CUBE_FACE_COUNT);
    for (std::size_t face = 0; face < faceCount; ++face) {
        Ogre::Camera* faceCamera = sceneManager->createCamera(GetCubeFaceCameraName(renderTexture, face, distinct));
        if (!recordCamera)
            ++nextUnnamedCubeFaceCamera;
        faceCamera->setAspectRatio(1);
        faceCamera->setFOVy(Ogre::Degree(90));
        faceCamera->setPosition(centre);
        faceCamera->setOrientation(Types::GetCubeFaceOrientations()[face]);
        faceCamera->setNearClipDistance(recordCamera ? recordCamera->getNearClipDistance() : unnamedCubeFaceCameraNear);
        faceCamera->setFarClipDistance(recordCamera ? recordCamera->getFarClipDistance() : unnamedCubeFaceCameraFar);
        renderTexture.cubeFaceCameras[face] = faceCamera;
        renderTexture.viewports[face] = AddViewport(renderTexture, face, faceCamera);
    }

    for (const Types::RenderTextureMaterial& entry : renderTexture.materials) {
        if (Ogre::TextureUnitState* textureUnit = FindTextureUnit(entry))
            textureUnit->setEnvironmentMap(true, Ogre::TextureUnitState::ENV_REFLECTION);
    }
}

#pragma GCC diagnostic pop

void QuorvelScene::HideRenderTextureObjects(Types::RenderTextureParameters& renderTexture)
{
    const auto collect = [this](const std::vector<Ogre::String>& names, std::vector<Ogre::SceneNode*>& nodes) {
        for (const Ogre::String& name : names) {
            // Only entities are looked up; an entity on a bone answers the node of the bone's entity.
            if (Ogre::Entity* entity = GetEntity(name)) {
                if (Ogre::SceneNode* node = entity->getParentSceneNode())
                    nodes.push_back(node);
            }
        }
        for (Ogre::SceneNode* node : nodes)
            node->setVisible(false, false);
    };
    collect(renderTexture.hiddenObjectNames, renderTexture.hiddenNodes);
    collect(renderTexture.exclusiveObjectNames, renderTexture.exclusiveNodes);
}

}  // namespace Quorvel
