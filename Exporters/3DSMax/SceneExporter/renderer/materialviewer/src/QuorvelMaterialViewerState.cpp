/*
 * Keeps the material viewer's preview scene: a camera, directional lights and a sphere, cube and
 * plane that share one node and one OGRE material. Positions and the object's orientation are
 * stored unscaled in host coordinates and converted for the scene's up axis and scale when they
 * are placed. CreateOgreResources builds the OGRE side from those members and DestroyOgreResources
 * takes it down, so a later creation can start from the same settings. Around a frame,
 * BeforeRenderFrame passes on colours and loads the material, while AfterRenderFrame writes a
 * requested screenshot and then rebuilds the scene if its settings changed. A plug-in material
 * reaches OGRE through the connector, which needs both the viewed material and the OGRE one before
 * it converts.
 */
#include "materialviewer/QuorvelMaterialViewerState.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <wx/window.h>

#include <cmath>
#include <mutex>

#include "OgreMeshCreator/OgreMeshCreator.h"
#include "foundation/LogScope.h"
#include "foundation/StringConstants.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"
#include "renderer/NativeWindowHandle.h"
#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

namespace {

constexpr int ZUpAxis = 1;
// The index in this array is also the index in previewEntities and the value of objectIndex, so 0
// is the sphere, 1 the cube and 2 the plane. A change of order has to be made in all of them.
const char* const PreviewNames[3] = {OgreMeshCreator::MaterialViewerSphereName, OgreMeshCreator::MaterialViewerCubeName,
                                     "__QuorvelMaterialViewerPlane"};
const int PlaneIndex = 2;

Ogre::String Utf8(const wxString& text) { return text.utf8_string(); }

Ogre::String GroupName() { return Utf8(OgreNames::MaterialViewerState); }

// A host point placed in the scene: the from-host conversion of the scaled point.
Ogre::Vector3 PlacePoint(const UpAxisConversion& conversion, float scale, const Ogre::Vector3& point) {
    // Scaling comes first and conversion second. For the camera's (0, -150, 0) at scale 2 this
    // gives (0, -300, 0) with Z up and (0, 0, 300) with Y up.
    return conversion.inverseConversion * (point * scale);
}

Ogre::ColourValue Opaque(const Ogre::ColourValue& colour) { return Ogre::ColourValue(colour.r, colour.g, colour.b, 1.0f); }

Ogre::ColourValue ToOgre(const AColor& colour) { return Ogre::ColourValue(colour.r, colour.g, colour.b, colour.a); }

// The settings the viewer's meshes and placement follow, as the scene settings give them.
struct ViewerSceneValues {
    int upAxis = 0;
    float scale = 1.0f;
    bool tangentsAsTextureCoordinates = false;
    bool openGLRenderSystem = false;
    bool generateTangents = true;
    bool generateBinormals = false;
    bool storeTangentParityInW = false;

    static ViewerSceneValues Read(const QuorvelSceneSettingsAccessor& settings) {
        ViewerSceneValues values;
        // The comparison ignores case, and a text other than "z", the empty one included, counts
        // as Y up.
        values.upAxis = settings.GetUpAxis().IsSameAs("z", false) ? ZUpAxis : 0;
        values.scale = settings.GetScaleFactor();
        values.tangentsAsTextureCoordinates = settings.GetTangentBinormalSemantics().IsSameAs("tex0tex1", false);
        values.openGLRenderSystem = settings.IsOpenGLRenderSystem();
        values.generateTangents = settings.GetGenerateTangents();
        // Binormals and parity count only together with tangents. With tangents off, a change of
        // either flag therefore compares equal and causes no rebuild.
        values.generateBinormals = values.generateTangents && settings.GetGenerateBinormals();
        values.storeTangentParityInW = values.generateTangents && settings.GetStoreTangentParityInW();
        return values;
    }
    static ViewerSceneValues Of(const QuorvelMaterialViewerState& state) {
        // The initialisers follow the declaration order of the fields. A field added or moved
        // above must be added or moved here too, or a value lands in the wrong member.
        return {state.conversion.upAxis == ZUpAxis ? ZUpAxis : 0, state.scale, state.tangentsAsTextureCoordinates,
                state.openGLRenderSystem, state.generateTangents, state.generateBinormals, state.storeTangentParityInW};
    }
    bool operator==(const ViewerSceneValues& other) const {
        // The scale is compared exactly, so even a tiny change of the factor leads to a rebuild.
        return upAxis == other.upAxis && scale == other.scale &&
               tangentsAsTextureCoordinates == other.tangentsAsTextureCoordinates &&
               openGLRenderSystem == other.openGLRenderSystem && generateTangents == other.generateTangents &&
               generateBinormals == other.generateBinormals && storeTangentParityInW == other.storeTangentParityInW;
    }
};

}  // namespace

// The anchor is the camera's default position mirrored through the origin: (0, -150, 0) gives (0,
// 150, 0). A light there shines away from the origin, along the camera's view, and lights the side
// the viewer sees.
const Ogre::Vector3 QuorvelMaterialViewerState::LightAnchor = -MaterialViewerCamera().position;

void MaterialViewerCamera::Place(const UpAxisConversion& conversion, float scale) const {
    if (!camera) return;
    // The camera hangs on a node of its own: OGRE places cameras through their nodes.
    if (Ogre::SceneNode* node = camera->getParentSceneNode()) {
        node->setPosition(PlacePoint(conversion, scale, position));
        // The quaternion is a quarter turn about X. It turns the camera's own view direction -Z
        // into +Y and its up direction +Y into +Z, which suits a camera standing on -Y in a Z-up
        // scene. With Y up the camera stands on +Z and needs no turn.
        node->setOrientation(conversion.upAxis == ZUpAxis ? Ogre::Quaternion(0.707107f, 0.707107f, 0.0f, 0.0f)
                                                          : Ogre::Quaternion::IDENTITY);
    }
    camera->setAspectRatio(aspectRatio);
}

void MaterialViewerLight::Place(const UpAxisConversion& conversion, float scale) const {
    if (!node) return;
    node->setPosition(PlacePoint(conversion, scale, position));
    // With the fixed yaw axis off, lookAt takes the shortest turn from the current orientation. A
    // light straight above or below the origin then has no clash with an up axis, and the roll
    // this leaves does not matter to a directional light.
    node->setFixedYawAxis(false, conversion.upAxis == ZUpAxis ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y);
    // This points the node's -Z at the origin. CreateLights sets the light's direction to the
    // node's +Z, so the light shines away from the origin.
    node->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
}

void MaterialViewerLight::ApplyColours() const {
    if (!light) return;
    light->setDiffuseColour(Opaque(diffuse));
    light->setSpecularColour(Opaque(specular));
}

QuorvelMaterialViewerState::QuorvelMaterialViewerState() {
    // Render textures belong to an exported scene; the viewer shows such units without a texture.
    connector.allowRenderTextures = false;
}

QuorvelMaterialViewerState::~QuorvelMaterialViewerState() = default;

void QuorvelMaterialViewerState::CreateOgreResources(wxWindow* window) {
    LogScope scope("QuorvelMaterialViewerState::CreateOgreResources()");
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Without a render system there is nothing to draw into: the viewer keeps only its settings.
    if (!window || !renderer.IsInitialized() || !renderer.HasRenderSystem()) return;
    const wxSize size = window->GetClientSize();
    renderWindow = renderer.CreateRenderWindow(GetNativeWindowHandle(window, size.x, size.y), renderWindowWidth,
                                               renderWindowHeight, OgreNames::MaterialViewerRenderWindow);
    // The group has to exist before the material and the preview meshes are created in it.
    renderer.CreateResourceGroup(OgreNames::MaterialViewerState);
    sceneManager = Ogre::Root::getSingleton().createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME,
                                                                 Utf8(OgreNames::MaterialViewerSceneManager));
    camera.camera = sceneManager->createCamera(Utf8(OgreNames::MaterialViewerCamera));
    camera.camera->setNearClipDistance(0.1f);
    // The camera must be attached before Place runs, because Place moves the parent node and sets
    // no position without one.
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(camera.camera);
    camera.Place(conversion, scale);
    CreateLights();
    viewport = renderWindow->addViewport(camera.camera, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    camera.camera->setAspectRatio(camera.aspectRatio);
    material = Ogre::MaterialManager::getSingleton().create(Utf8(OgreNames::MaterialViewerMaterial), GroupName());
    // The connector gets the OGRE material first, since SetConnectorMaterial converts only when
    // that is already set.
    SetConnectorOgreMaterial(material.get());
    // A material viewed before the OGRE one existed is converted now.
    SetConnectorMaterial(GetViewedMaterial());
    // The entities look up the material by name, so it is created before them. New entities start
    // visible and the node unturned, which is why the two calls after this one follow.
    RebuildPreviewObjects();
    ApplyObjectOrientation();
    ShowPreviewObject();
    ApplyScheme();
}

// Creates one light record on the first run. On a later run the records are kept and just get new
// OGRE lights and nodes, so positions and colours survive a renderer restart.
void QuorvelMaterialViewerState::CreateLights() {
    const bool first = lights.empty();
    if (first) lights.emplace_back();
    for (size_t i = 0; i < lights.size(); ++i) {
        MaterialViewerLight& record = lights[i];
        record.light = sceneManager->createLight(Utf8(OgreNames::MaterialViewerLight) + std::to_string(i));
        record.light->setType(Ogre::Light::LT_DIRECTIONAL);
        // A light's own direction is -Z in this OGRE; the node's +Z (away from the origin) is the one
        // the light must shine along, so the side facing the opposite point is lit.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        record.light->setDirection(Ogre::Vector3::UNIT_Z);
#pragma GCC diagnostic pop
        record.node = sceneManager->getRootSceneNode()->createChildSceneNode();
        record.node->attachObject(record.light);
        record.ApplyColours();
        record.Place(conversion, scale);
    }
    // The default position is set on the first run alone, so a light the user has moved stays put
    // after a restart. The anchor (0, 150, 0) plus the offset gives (200, 150, -200), which lights
    // the upper left of the object.
    if (first) {
        lights.front().position = LightAnchor + Ogre::Vector3(200.0f, 0.0f, -200.0f);
        lights.front().Place(conversion, scale);
    }
}

void QuorvelMaterialViewerState::DestroyOgreResources() {
    LogScope scope("QuorvelMaterialViewerState::DestroyOgreResources()");
    // The render window marks whether resources exist, so a second call, or one before any
    // creation, does nothing.
    if (!renderWindow) return;
    // The connector lets go of the material and its techniques before the material is removed
    // below.
    SetConnectorOgreMaterial(nullptr);
    if (sceneManager) {
        // Viewports refer to the camera, which goes with the scene manager, so they are removed
        // first.
        renderWindow->removeAllViewports();
        viewport = nullptr;
        sceneManager->setShadowTechnique(Ogre::SHADOWTYPE_NONE);
        sceneManager->clearScene();
        Ogre::Root::getSingleton().destroySceneManager(sceneManager);
        sceneManager = nullptr;
        for (Ogre::Entity*& entity : previewEntities) entity = nullptr;
        objectNode = nullptr;
        camera.camera = nullptr;
        // The user's rotation is dropped here, so the object starts unturned after a restart.
        orientation = Ogre::Quaternion::IDENTITY;
    }
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    for (const char* name : PreviewNames) meshes.remove(name, GroupName());
    // The state's own reference is released before the manager drops the material, so that it does
    // not keep the material alive.
    material.reset();
    Ogre::MaterialManager::getSingleton().remove(Utf8(OgreNames::MaterialViewerMaterial), GroupName());
    QuorvelRenderer::GetInstance().DestroyResourceGroup(OgreNames::MaterialViewerState);
    if (Ogre::RenderSystem* system = Ogre::Root::getSingleton().getRenderSystem()) {
        system->destroyRenderTarget(Utf8(OgreNames::MaterialViewerRenderWindow));
    }
    renderWindow = nullptr;
}

// Replaces the three meshes and their entities with ones that match the current up axis, scale and
// vertex options. The caller must then apply the orientation and the visibility again, as
// ReadSceneSettings and CreateOgreResources do.
void QuorvelMaterialViewerState::RebuildPreviewObjects() {
    if (!sceneManager) return;
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    if (!objectNode) {
        objectNode = sceneManager->getRootSceneNode()->createChildSceneNode();
    } else {
        objectNode->detachAllObjects();
        // The entities go before the meshes they use, and the meshes are removed so that their
        // names are free for the new ones.
        for (Ogre::Entity*& entity : previewEntities) {
            if (entity) sceneManager->destroyEntity(entity);
            entity = nullptr;
        }
        for (const char* name : PreviewNames) meshes.remove(name, GroupName());
    }
    const bool zUp = conversion.upAxis == ZUpAxis;
    // The normal points at the camera, which stands on -Y with Z up and on +Z with Y up.
    const Ogre::Vector3 normal = zUp ? Ogre::Vector3::NEGATIVE_UNIT_Y : Ogre::Vector3::UNIT_Z;
    // The plane's texture runs up along the scene's up axis unless that is the normal itself.
    Ogre::Vector3 up = zUp ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
    if (std::fabs(normal.dotProduct(up)) > 0.99f) up = zUp ? Ogre::Vector3::UNIT_Y : Ogre::Vector3::NEGATIVE_UNIT_Z;
    PrimitiveVertexOptions options;
    options.tangentSemantics = tangentsAsTextureCoordinates ? 1 : 0;
    options.isOpenGLRenderSystem = openGLRenderSystem;
    options.whiteColours = false;
    options.generateTangents = generateTangents;
    options.generateBinormals = generateBinormals;
    options.tangentParityInW = storeTangentParityInW;
    // The plane gets its normal and up direction directly, while the cube and the sphere take the
    // conversion. Sizes grow with the scale just as the camera's distance does, so the picture
    // keeps its proportions: at scale 2 the plane is 200 wide and the camera 300 away.
    OgreMeshCreator::CreatePlane(options, PreviewNames[PlaneIndex], GroupName(), Ogre::Plane(normal, 0.0f), 100.0f * scale,
                                 100.0f * scale, 10, 10, true, 6, 1.0f, 1.0f, up, Ogre::HardwareBuffer::HBU_STATIC, 
                                 Ogre::HardwareBuffer::HBU_STATIC, true, true);
    OgreMeshCreator::CreateCube(options, conversion, 70.0f * scale);
    OgreMeshCreator::CreateSphere(options, conversion, 50.0f * scale);
    // The cube and sphere calls name no resource group, so the entities find their meshes by name
    // in whichever group holds them.
    const Ogre::String autodetect = Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME;
    for (int index : {PlaneIndex, 1, 0}) {
        Ogre::Entity* entity = sceneManager->createEntity(PreviewNames[index], PreviewNames[index], autodetect);
        entity->setMaterialName(Utf8(OgreNames::MaterialViewerMaterial), autodetect);
        entity->setCastShadows(false);
        objectNode->attachObject(entity);
        previewEntities[index] = entity;
    }
}

void QuorvelMaterialViewerState::ShowPreviewObject() {
    for (int i = 0; i < 3; ++i) {
        // An objectIndex outside 0 to 2 matches no entity and hides all three.
        if (previewEntities[i]) previewEntities[i]->setVisible(i == objectIndex);
    }
}

void QuorvelMaterialViewerState::ApplyObjectOrientation() {
    if (!objectNode) return;
    // A copy is converted, so the member stays in host coordinates and repeated calls do not add
    // up.
    Ogre::Quaternion converted = orientation;
    conversion.ConvertTransform(converted);
    objectNode->setOrientation(converted);
}

void QuorvelMaterialViewerState::BeforeRenderFrame() {
    // The accessor is renewed before the frame, and both the colours below and the check in
    // AfterRenderFrame read from it.
    sceneSettings = QuorvelSceneSettingsAccessor(true);
    if (viewport) viewport->setBackgroundColour(Opaque(GetSceneBackgroundColour()));
    if (sceneManager) sceneManager->setAmbientLight(Opaque(GetAmbientColour()));
    // A conversion may leave the material unloaded, and OGRE draws nothing with an unloaded material.
    if (material && !material->isLoaded()) material->load();
}

void QuorvelMaterialViewerState::AfterRenderFrame() {
    {
        // The window's command sets the path under the same lock. Without a render window the
        // request stays pending.
        wxCriticalSectionLocker lock(screenshotLock);
        if (!pendingScreenshot.empty() && renderWindow) {
            const wxString path = pendingScreenshot;
            // The path is cleared before the attempt, so a failed write is reported once and not
            // again after each frame.
            pendingScreenshot.clear();
            // A path OGRE cannot write (no encoder for the extension, no permission) must not leave the frame.
            try {
                renderWindow->writeContentsToFile(Utf8(path));
            } catch (const std::exception& exception) {
                LogMessage(LOG_PROBLEM, "The material viewer screenshot '%s' could not be written: %s",
                           static_cast<const char*>(path.utf8_str()), exception.what());
            }
        }
    }
    // Settings are read after the frame, so the rebuilt objects first appear in the next one.
    ReadSceneSettings();
}

// Two checks keep the rebuild rare: the update counter must have moved, and the values the viewer
// uses must differ. A counter that moved for an unrelated setting ends at the second check.
void QuorvelMaterialViewerState::ReadSceneSettings() {
    const int counter = sceneSettings.GetUpdateCounter();
    if (counter == lastUpdateCounter) return;
    lastUpdateCounter = counter;
    const ViewerSceneValues values = ViewerSceneValues::Read(sceneSettings);
    if (values == ViewerSceneValues::Of(*this)) return;
    // This must run before scale is overwritten below, or the difference would be lost and the
    // material would keep its old scale.
    if (values.scale != scale) {
        connector.scale = values.scale;
        if (connector.ogreMaterial) connector.Update(true);
    }
    conversion.SetUpAxis(values.upAxis);
    scale = values.scale;
    tangentsAsTextureCoordinates = values.tangentsAsTextureCoordinates;
    openGLRenderSystem = values.openGLRenderSystem;
    generateTangents = values.generateTangents;
    generateBinormals = values.generateBinormals;
    storeTangentParityInW = values.storeTangentParityInW;
    RebuildPreviewObjects();
    ApplyObjectOrientation();
    ShowPreviewObject();
    camera.Place(conversion, scale);
    for (const MaterialViewerLight& light : lights) {
        light.ApplyColours();
        light.Place(conversion, scale);
    }
}

void QuorvelMaterialViewerState::OnMaterialMessage(const QuorvelMaterialMessage& message) {
    // The connector decides which material the message selects, and the viewed material then
    // follows it.
    connector.OnMaterialMessage(message, 0);
    QuorvelMaterial* connected = connector.GetMaxMaterial();
    if (GetViewedMaterial() != connected) viewedMaterial = MaterialReference(nullptr, connected);
}

void QuorvelMaterialViewerState::SetConnectorOgreMaterial(Ogre::Material* ogre) {
    // Techniques recorded for one OGRE material mean nothing for another, so they are cleared on a
    // change. Without a plug-in material to convert, the new material gets one technique with one
    // pass so that it can still be drawn.
    if (connector.ogreMaterial == ogre) return;
    connector.ogreMaterial = ogre;
    connector.techniques.clear();
    if (ogre && !connector.GetMaxMaterial()) {
        ogre->removeAllTechniques();
        ogre->createTechnique()->createPass();
    }
}

void QuorvelMaterialViewerState::SetConnectorMaterial(QuorvelMaterial* viewed) {
    connector.SetMaxMaterial(viewed);
    // Without an OGRE material the conversion waits, and CreateOgreResources makes this call
    // again.
    if (viewed && connector.ogreMaterial) connector.Update(true);
}

void QuorvelMaterialViewerState::SetViewedMaterial(QuorvelMaterial* viewed) {
    // The reference is stored even when no OGRE resources exist, so that CreateOgreResources can
    // convert the material later.
    viewedMaterial = MaterialReference(nullptr, viewed);
    SetConnectorMaterial(viewed);
}

void QuorvelMaterialViewerState::ClearViewedMaterial() {
    viewedMaterial = MaterialReference();
    connector.SetMaxMaterial(nullptr);
}

QuorvelMaterial* QuorvelMaterialViewerState::GetViewedMaterial() const { return AsQuorvelMaterial(viewedMaterial.material); }

void QuorvelMaterialViewerState::SetScheme(const wxString& text) {
    if (text == scheme) return;
    scheme = text;
    ApplyScheme();
}

void QuorvelMaterialViewerState::ApplyScheme() {
    // An empty text stands for OGRE's default scheme.
    const Ogre::String name = scheme.empty() ? Ogre::MaterialManager::DEFAULT_SCHEME_NAME : Utf8(scheme);
    // The lock is held across the running check and the calls that depend on it. It is recursive,
    // so a caller that already holds it can enter.
    std::lock_guard<std::recursive_mutex> lock(QuorvelRenderer::GetInstance().GetRenderLock());
    if (!QuorvelRenderer::IsOgreRunning()) return;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Asking for the index registers a name OGRE has not seen yet.
    materials._getSchemeIndex(name);
    materials.setActiveScheme(name);
    if (viewport) viewport->setMaterialScheme(name);
}

Ogre::ColourValue QuorvelMaterialViewerState::GetSceneBackgroundColour() const {
    // The scene's colour is read at each call in this mode; in the other modes the viewer's own
    // colour counts.
    return backgroundMode == CopyFromSceneSettings ? ToOgre(sceneSettings.GetBackgroundColour()) : backgroundColour;
}

Ogre::ColourValue QuorvelMaterialViewerState::GetAmbientColour() const {
    return ambientMode == CopyFromSceneSettings ? ToOgre(sceneSettings.GetAmbientColour()) : ambientColour;
}

void QuorvelMaterialViewerState::SetAmbientColourMode(ViewerColourMode mode) {
    ambientMode = mode;
    // The scene's colour is copied as well, so a later switch to Separate starts from the colour
    // last taken here.
    if (mode == CopyFromSceneSettings) ambientColour = ToOgre(sceneSettings.GetAmbientColour());
}

void QuorvelMaterialViewerState::RotateObject(const wxPoint& current, const wxPoint& previous, bool controlDown,
                                              bool shiftDown) {
    float dx = static_cast<float>(current.x - previous.x);
    float dy = static_cast<float>(current.y - previous.y);
    if (controlDown) {
        dx = 0.0f;
    } else if (shiftDown) {
        dy = 0.0f;
    }
    // One pixel turns the object by 0.01 radian, so 30 pixels to the right give 0.3 radian about
    // Z. The new turn is multiplied from the left, which keeps the axes fixed in host space
    // whatever the object's orientation. Control leaves the turn about X, Shift the one about Z,
    // and Control wins if both are held.
    orientation = Ogre::Quaternion(Ogre::Radian(dx * 0.01f), Ogre::Vector3::UNIT_Z) *
                  Ogre::Quaternion(Ogre::Radian(dy * 0.01f), Ogre::Vector3::UNIT_X) * orientation;
    ApplyObjectOrientation();
}

void QuorvelMaterialViewerState::ResetObjectRotation() {
    orientation = Ogre::Quaternion::IDENTITY;
    ApplyObjectOrientation();
}

}  // namespace Quorvel
