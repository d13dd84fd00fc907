// Render textures and the scene's render target listener, against OGRE's real OpenGL render system
// (needs an X display: Xvfb in CI).
#include "TestMeshes.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/RenderTextureParameters.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <OgreMovablePlane.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

using Quorvel::QuorvelScene;
using Quorvel::Types::RenderTextureParameters;

namespace {

// Writes down the render texture calls and lets a test change the record or answer a camera.
class RenderTextureCallback : public Quorvel::QuorvelSceneCallback {
public:
    // Each entry is the callback's name, a space and the texture's name, in order of arrival.
    // Tests compare the whole list, so an extra, missing or misplaced call fails them as well.
    std::vector<std::string> calls;
    // May stay empty: the record then passes through unchanged. The check before the call is
    // needed because calling an empty std::function throws.
    std::function<void(RenderTextureParameters&)> changeRecord;
    // Null means that the callback offers no camera, and the scene falls back to the one the
    // document names.
    Ogre::Camera* answeredCamera = nullptr;

    void CreatingRenderTexture(QuorvelScene*, RenderTextureParameters& parameters) override
    {
        // Logged before changeRecord runs, so the entry shows the name as the document gave it
        // even if the test goes on to alter the record.
        calls.push_back("CreatingRenderTexture " + parameters.name);
        if (changeRecord)
            changeRecord(parameters);
    }
    Ogre::Camera* GetRenderTextureCamera(QuorvelScene*, const RenderTextureParameters& parameters) override
    {
        calls.push_back("GetRenderTextureCamera " + parameters.name);
        return answeredCamera;
    }
    void CreatedRenderTexture(QuorvelScene*, const RenderTextureParameters& parameters) override
    {
        calls.push_back("CreatedRenderTexture " + parameters.name);
    }
};

// The nodes the render textures of the tests name: an eye camera, a water plane registered as a
// movable plane, a ball, an object that must not see itself and one that only the texture sees.
const std::string sceneNodes = R"(<nodes>
    <node name="Eye"><position x="0" y="5" z="10"/><camera name="Cam"><clipping near="2" far="500"/></camera></node>
    <node name="Pool"><plane name="Water" width="10" height="10"><normal x="0" y="1" z="0"/>
        <upVector x="0" y="0" z="1"/></plane></node>
    <node name="Ballast"><position x="1" y="2" z="3"/><entity name="Ball" meshFile="Box.mesh"/></node>
    <node name="Self"><entity name="SelfBody" meshFile="Box.mesh"/><entity name="SelfShadow" meshFile="Box.mesh"/></node>
    <node name="Ghost"><entity name="GhostBody" meshFile="Box.mesh"/></node>
    <node name="Lamp"><light name="Sun" type="directional"/></node>
</nodes>)";

// Member order matters. ogre is built first and destroyed last, so the scene and the callback go
// while OGRE still exists, and the scene goes before the callback it was loaded with. Loading is
// left to each test, which can then set up cameras, textures or the callback's answers beforehand.
class RenderTextureTest : public testing::Test {
public:
    QuorvelTest::WindowedOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    RenderTextureCallback callback;
    // Held by pointer so that a test can destroy the scene early with reset() and let OGRE render
    // on without it.
    std::unique_ptr<QuorvelScene> scene = std::make_unique<QuorvelScene>();

    RenderTextureTest()
    {
        // The mesh has to exist before any Load, because the entities in sceneNodes refer to it by
        // name.
        QuorvelTest::CreateSectionMesh(sceneManager, "Box.mesh", {"Plain"});
        Ogre::MaterialPtr glass = Ogre::MaterialManager::getSingleton().create("Glass", "General");
        // Two units are made, with indices 0 and 1, so that a case can bind a render texture to
        // one of them and check that the other is untouched.
        glass->getTechnique(0)->getPass(0)->createTextureUnitState();
        glass->getTechnique(0)->getPass(0)->createTextureUnitState();
    }

    // The scene text around the nodes and render textures of a test; the render textures come after
    // the nodes, as the exporter writes them.
    void Load(const std::string& renderTextures, const std::string& environment = "",
              Ogre::RenderWindow* window = nullptr)
    {
        const std::string text = "<scene>" + environment + sceneNodes + "<renderTextures>" + renderTextures +
                                 "</renderTextures></scene>";
        // Without a window of its own a test gets the fixture's real one. The 16-bit test passes a
        // stand-alone window here to change the colour depth the scene sees.
        scene->Load(text, window ? window : &ogre.Window(), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr,
                    &callback, "General");
    }

    // at() throws for an index beyond the loaded textures, which fails the test instead of reading
    // past the end. The record belongs to the scene, so tests that destroy the scene copy the
    // TexturePtr out first.
    const RenderTextureParameters& Texture(std::size_t index = 0) const
    {
        return *scene->GetRenderTextures().at(index);
    }
    // Each face of a cube map has a buffer and a render target of its own; flat textures have only
    // face 0. The second argument of getBuffer is the mipmap level, and rendering goes to level 0.
    Ogre::RenderTarget* Target(std::size_t index = 0, std::size_t face = 0) const
    {
        return Texture(index).texture->getBuffer(face, 0)->getRenderTarget();
    }
    Ogre::Camera* Camera(const std::string& name) const { return sceneManager->getCamera(name); }
    // Reads the entity's own visible flag, which is what setVisible on its node changes, not
    // whether some camera has the entity in view. An unknown name makes OGRE throw, so a misspelt
    // entity cannot pass as hidden.
    bool IsVisible(const std::string& entity) const { return sceneManager->getEntity(entity)->getVisible(); }
};

// ---- Records, textures, viewports, planes and texture units, by case ----

struct RenderTextureCase {
    // Becomes the end of the generated test's name, so it must be unique within the table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* element;
    // Receives the fixture, for looking up cameras, nodes and targets, and the first loaded
    // record. The cases are written for exactly one render texture each.
    std::function<void(const RenderTextureTest&, const RenderTextureParameters&)> check;
};

// Adds only the parameter interface to the fixture. testing::TestWithParam would bring in
// testing::Test a second time next to the one RenderTextureTest already derives from.
class RenderTextureCaseTest : public RenderTextureTest, public testing::WithParamInterface<RenderTextureCase> {
public:
    void Check() const { GetParam().check(*this, Texture()); }
};

std::string CaseName(const testing::TestParamInfo<RenderTextureCase>& info) { return info.param.name; }

Ogre::TextureUnitState* GlassUnit(unsigned short index)
{
    return Ogre::MaterialManager::getSingleton().getByName("Glass")->getTechnique(0)->getPass(0)->getTextureUnitState(
        index);
}

// Projective texturing is stored as an effect on the unit, so finding one shows that the scene
// bound a flat render texture there. A unit can carry several effects, hence the walk through all
// of them.
bool IsProjective(Ogre::TextureUnitState* unit)
{
    for (const auto& effect : unit->getEffects()) {
        if (effect.second.type == Ogre::TextureUnitState::ET_PROJECTIVE_TEXTURE)
            return true;
    }
    return false;
}

// The subtype has to be compared too: planar and curved environment maps share the effect type,
// and only the reflection kind looks up a cube map by reflected direction.
bool IsReflectionMap(Ogre::TextureUnitState* unit)
{
    for (const auto& effect : unit->getEffects()) {
        if (effect.second.type == Ogre::TextureUnitState::ET_ENVIRONMENT_MAP &&
            effect.second.subtype == Ogre::TextureUnitState::ENV_REFLECTION)
            return true;
    }
    return false;
}

// Every element is loaded together with sceneNodes, so the positions and clip distances expected
// below come from there: (0, 5, 10) is the node "Eye", (1, 2, 3) is "Ballast", and 2 and 500 are
// the clipping of "Cam".
const RenderTextureCase renderTextureCases[] = {
    {"Defaults", R"(<renderTexture name="T"/>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         EXPECT_EQ(texture.width, 512);
         EXPECT_EQ(texture.height, 512);
         EXPECT_EQ(texture.pixelFormat, Ogre::PF_A8R8G8B8);
         EXPECT_EQ(texture.textureType, Ogre::TEX_TYPE_2D);
         EXPECT_TRUE(texture.clearEveryFrame);
         EXPECT_TRUE(texture.autoUpdate);
         EXPECT_TRUE(texture.hideRenderObject);
         EXPECT_EQ(texture.backgroundColor, Ogre::ColourValue::Black);
         // Without a renderPlane element the normal stays zero, a value no real plane can have, so
         // it can be told apart from a plane that was given.
         EXPECT_EQ(texture.renderPlane.normal, Ogre::Vector3::ZERO);
         EXPECT_EQ(texture.resourceGroupName, "General");
         EXPECT_EQ(texture.texture->getWidth(), 512u);
         // Usage is a set of bit flags, so the value is masked before comparing; other flags may
         // be set beside the render target one.
         EXPECT_EQ(texture.texture->getUsage() & Ogre::TU_RENDERTARGET, Ogre::TU_RENDERTARGET);
         // No camera: a texture without viewports, still reported as created.
         EXPECT_EQ(texture.camera, nullptr);
         EXPECT_EQ(texture.viewports[0], nullptr);
         EXPECT_EQ(texture.texture->getBuffer()->getRenderTarget()->getNumViewports(), 0);
         EXPECT_TRUE(texture.texture->getBuffer()->getRenderTarget()->isAutoUpdated());
     }},
    {"FlatWithCamera",
     R"(<renderTexture name="T" width="64" height="32" pixelFormat="X8R8G8B8" camera="Cam" scheme="Mirror"
        clearEveryFrame="false" autoUpdate="false"><backgroundColor r="1" g="0" b="0"/></renderTexture>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         EXPECT_EQ(texture.texture->getWidth(), 64u);
         EXPECT_EQ(texture.texture->getHeight(), 32u);
         EXPECT_EQ(texture.pixelFormat, Ogre::PF_X8R8G8B8);
         // An assertion that stops the case, because the camera is dereferenced further down. The
         // viewport count is asserted for the same reason before getViewport(0).
         ASSERT_EQ(texture.camera, test.Camera("Cam"));
         Ogre::RenderTarget* target = test.Target();
         ASSERT_EQ(target->getNumViewports(), 1);
         Ogre::Viewport* viewport = target->getViewport(0);
         EXPECT_EQ(viewport, texture.viewports[0]);
         EXPECT_EQ(viewport->getCamera(), texture.camera);
         EXPECT_FALSE(viewport->getClearEveryFrame());
         EXPECT_EQ(viewport->getBackgroundColour(), Ogre::ColourValue::Red);
         EXPECT_EQ(viewport->getMaterialScheme(), "Mirror");
         EXPECT_FALSE(target->isAutoUpdated());
         // Without a render object the camera is left as it was.
         EXPECT_EQ(texture.reflectionPlane, nullptr);
         EXPECT_FALSE(texture.camera->isReflected());
     }},
    {"FreeReflectionPlane",
     R"(<renderTexture name="T" camera="Cam" renderObjectName="Lake"><renderPlane x="0" y="1" z="0" d="-2" w="9"/>
        <materials><material name="Glass" textureUnit="1"/><material name="Glass" technique="5"/>
        <material name="Missing"/></materials></renderTexture>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         ASSERT_NE(texture.reflectionPlane, nullptr);
         // No object in sceneNodes is called "Lake". The plane is therefore built from the
         // renderPlane element and kept by the scene under the render object's name with
         // "_movable" added.
         EXPECT_EQ(texture.reflectionPlane, test.scene->FindRenderTexturePlane("Lake_movable"));
         EXPECT_EQ(texture.reflectionPlane->normal, Ogre::Vector3::UNIT_Y);
         // The plane's own "d" wins over the exporter's "w".
         EXPECT_FLOAT_EQ(texture.reflectionPlane->d, -2);
         // A plane without an object hangs on no node, so its normal and distance already count as
         // world coordinates.
         EXPECT_EQ(texture.reflectionPlane->getParentSceneNode(), nullptr);
         EXPECT_EQ(texture.renderObjectNode, nullptr);
         // Reflection mirrors the camera at the plane. The custom near clip plane then cuts off
         // what lies behind the plane, which would otherwise appear in the mirror image.
         EXPECT_TRUE(texture.camera->isReflected());
         EXPECT_TRUE(texture.camera->isCustomNearClipPlaneEnabled());
         // Only the entry that names an existing texture unit is changed.
         EXPECT_TRUE(IsProjective(GlassUnit(1)));
         EXPECT_FALSE(IsProjective(GlassUnit(0)));
         // The record keeps all three entries although two of them bind nothing: "Glass" has no
         // technique 5, and there is no material called "Missing". Neither entry ends the load.
         ASSERT_EQ(texture.materials.size(), 3u);
         EXPECT_EQ(texture.materials[1].techniqueIndex, 5);
     }},
    {"PlaneObjectAsRenderObject", R"(<renderTexture name="T" camera="Cam" renderObjectName="Water"/>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         // Here the name is that of a plane object in the document, so no renderPlane element is
         // needed: its registered plane is reused, and it stays attached to the node "Pool" and
         // moves with it.
         EXPECT_EQ(texture.reflectionPlane, test.scene->FindRenderTexturePlane("Water_movable"));
         EXPECT_EQ(texture.renderObjectNode, test.sceneManager->getSceneNode("Pool"));
         EXPECT_EQ(texture.reflectionPlane->getParentSceneNode(), texture.renderObjectNode);
         EXPECT_TRUE(texture.camera->isReflected());
     }},
    {"CubeMapAroundCamera",
     R"(<renderTexture name="T" width="16" height="16" textureType="cubic" camera="Cam">
        <materials><material name="Glass"/></materials></renderTexture>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         EXPECT_EQ(texture.texture->getNumFaces(), 6u);
         for (std::size_t face = 0; face < 6; ++face) {
             SCOPED_TRACE(face);
             // Face cameras are named after the texture's camera, then "_CubeFaceCamera" and the
             // face index, so face 3 is drawn by "Cam_CubeFaceCamera3".
             Ogre::Camera* faceCamera = test.Camera("Cam_CubeFaceCamera" + std::to_string(face));
             EXPECT_EQ(texture.cubeFaceCameras[face], faceCamera);
             // A square view of 90 degrees covers exactly one side of a cube, so the six cameras
             // together see every direction without gaps or overlaps.
             EXPECT_FLOAT_EQ(faceCamera->getAspectRatio(), 1);
             EXPECT_FLOAT_EQ(faceCamera->getFOVy().valueDegrees(), 90);
             // The clip distances are copied from "Cam", whose clipping element says 2 and 500.
             EXPECT_FLOAT_EQ(faceCamera->getNearClipDistance(), 2);
             EXPECT_FLOAT_EQ(faceCamera->getFarClipDistance(), 500);
             EXPECT_EQ(faceCamera->getDerivedPosition(), Ogre::Vector3(0, 5, 10));
             // Compared with a tolerance of a hundredth of a degree, because the derived
             // orientation is the result of floating point quaternion products.
             EXPECT_TRUE(faceCamera->getDerivedOrientation().equals(Quorvel::Types::GetCubeFaceOrientations()[face],
                                                                    Ogre::Degree(0.01f)));
             ASSERT_EQ(test.Target(0, face)->getNumViewports(), 1);
             EXPECT_EQ(test.Target(0, face)->getViewport(0)->getCamera(), faceCamera);
             EXPECT_EQ(texture.viewports[face], test.Target(0, face)->getViewport(0));
         }
         // A cube map is looked up by reflection direction and not projected from a camera. The
         // material entry names no unit, so unit 0 is the one bound.
         EXPECT_TRUE(IsReflectionMap(GlassUnit(0)));
         EXPECT_FALSE(IsProjective(GlassUnit(0)));
     }},
    {"CubeMapAroundRenderObject", R"(<renderTexture name="T" width="16" height="16" textureType="cubic"
        renderObjectName="Ball"/>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         // The document names the entity "Ball", but the record holds the node that carries it,
         // since the node is what moves.
         EXPECT_EQ(texture.renderObjectNode, test.sceneManager->getSceneNode("Ballast"));
         for (Ogre::Camera* faceCamera : texture.cubeFaceCameras) {
             EXPECT_EQ(faceCamera->getDerivedPosition(), Ogre::Vector3(1, 2, 3));
             // With no camera to copy from, the face cameras get 0.1 and 10000 as their clip
             // distances.
             EXPECT_FLOAT_EQ(faceCamera->getNearClipDistance(), 0.1f);
             EXPECT_FLOAT_EQ(faceCamera->getFarClipDistance(), 10000);
         }
     }},
    {"MissingCamera", R"(<renderTexture name="T" width="8" height="8" camera="Nobody"/>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         // An unknown camera name does not end the load. The texture is still made and reported as
         // created, only without a viewport.
         EXPECT_EQ(texture.camera, nullptr);
         EXPECT_EQ(test.Target()->getNumViewports(), 0);
     }},
    // Sides are brought into what a texture can have, with a log line, instead of reaching OpenGL.
    {"SidesBeyondWhatATextureCanHaveAreBounded", R"(<renderTexture name="T" width="100000" height="0"/>)",
     [](const RenderTextureTest&, const RenderTextureParameters& texture) {
         // The record is corrected along with the texture, 100000 becoming 16384 and 0 becoming 1,
         // so the two agree on the size.
         EXPECT_EQ(texture.width, 16384);
         EXPECT_EQ(texture.height, 1);
         EXPECT_EQ(texture.texture->getWidth(), 16384u);
         EXPECT_EQ(texture.texture->getHeight(), 1u);
     }},
    {"OtherTypesGetNoViewport", R"(<renderTexture name="T" width="16" height="1" textureType="1d" camera="Cam"/>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         EXPECT_EQ(texture.textureType, Ogre::TEX_TYPE_1D);
         // The camera is still looked up and recorded for a 1D texture; only the viewport is left
         // out.
         EXPECT_EQ(texture.camera, test.Camera("Cam"));
         EXPECT_EQ(test.Target()->getNumViewports(), 0);
     }},
    {"HiddenAndExclusiveObjects", R"(<renderTexture name="T" camera="Cam">
        <hiddenObjects><hiddenObject name="SelfBody"/><hiddenObject name="Sun"/><hiddenObject name="Nobody"/></hiddenObjects>
        <exclusiveObjects><exclusiveObject name="GhostBody"/></exclusiveObjects></renderTexture>)",
     [](const RenderTextureTest& test, const RenderTextureParameters& texture) {
         // Only entities are looked up; their nodes' objects are hidden, both lists alike.
         EXPECT_EQ(texture.hiddenObjectNames, (std::vector<Ogre::String>{"SelfBody", "Sun", "Nobody"}));
         // Three names give one node: "Sun" is a light and "Nobody" does not exist, so both are
         // passed over without an error.
         EXPECT_EQ(texture.hiddenNodes, std::vector<Ogre::SceneNode*>{test.sceneManager->getSceneNode("Self")});
         EXPECT_EQ(texture.exclusiveNodes, std::vector<Ogre::SceneNode*>{test.sceneManager->getSceneNode("Ghost")});
         EXPECT_FALSE(test.IsVisible("SelfBody"));
         // "SelfShadow" is not in the list. It is hidden because it hangs on the same node as
         // "SelfBody".
         EXPECT_FALSE(test.IsVisible("SelfShadow"));
         // An exclusive object is hidden outside the updates of its texture, so after loading it
         // looks just like a hidden one.
         EXPECT_FALSE(test.IsVisible("GhostBody"));
         EXPECT_TRUE(test.IsVisible("Ball"));
         EXPECT_TRUE(test.sceneManager->getLight("Sun")->getVisible());
     }},
};

TEST_P(RenderTextureCaseTest, LoadsAndCompletes)
{
    Load(GetParam().element);
    // Check reads the record at index 0, so a wrong count has to stop the test here.
    ASSERT_EQ(scene->GetRenderTextures().size(), 1u);
    Check();
    // The same three calls are expected in every case, with or without a camera, which also shows
    // that the load got as far as completing the texture.
    EXPECT_EQ(callback.calls, (std::vector<std::string>{"CreatingRenderTexture T", "GetRenderTextureCamera T",
                                                        "CreatedRenderTexture T"}));
}

INSTANTIATE_TEST_SUITE_P(RenderTextures, RenderTextureCaseTest, testing::ValuesIn(renderTextureCases), CaseName);

// ---- Reading as the exporter writes ----

TEST_F(RenderTextureTest, ReadsTheColourAndPlaneAsTheExporterWritesThem)
{
    // The exporter's shape: width and height as floats, the colour as "colourBackground" without
    // alpha, the plane's distance as "w".
    Load(R"(<renderTexture name="Mirror" width="256" height="128" pixelFormat="X8R8G8B8" textureType="2d"
         camera="Cam" clearEveryFrame="true" autoUpdate="true" hideRenderObject="true">
         <colourBackground r="0.1" g="0.2" b="0.3" />
         <renderPlane x="0" y="0" z="1" w="3" /></renderTexture>
         <renderTexture name="Plain" width="8" height="8" clearEveryFrame="true" autoUpdate="true"
         hideRenderObject="true"/>)",
         R"(<environment><colourBackground r="0.5" g="0.5" b="0.5" /></environment>)");
    const RenderTextureParameters& mirror = Texture(0);
    // The element has no alpha, and the missing value is read as 1, fully opaque.
    EXPECT_EQ(mirror.backgroundColor, Ogre::ColourValue(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(mirror.renderPlane.normal, Ogre::Vector3::UNIT_Z);
    // With no "d" attribute the plane's distance comes from "w". When both are present "d" is
    // used, as the FreeReflectionPlane case checks.
    EXPECT_FLOAT_EQ(mirror.renderPlane.d, 3);
    EXPECT_EQ(mirror.width, 256);
    EXPECT_EQ(mirror.viewports[0]->getBackgroundColour(), Ogre::ColourValue(0.1f, 0.2f, 0.3f, 1));
    // A texture without a colour of its own takes the environment's, though the environment's element
    // comes first and the render textures last.
    EXPECT_EQ(Texture(1).backgroundColor, Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1));
}

// ---- Cameras ----

TEST_F(RenderTextureTest, TwoCubeMapsAroundOneCameraGetDistinctFaceCameras)
{
    // Camera names must be unique within a scene manager. "EnvA" takes the short names such as
    // "Cam_CubeFaceCamera0"; "EnvB" finds those taken and puts its own name in between, giving
    // "Cam_EnvB_CubeFaceCamera0".
    Load(R"(<renderTexture name="EnvA" width="8" height="8" textureType="cubic" camera="Cam"/>
            <renderTexture name="EnvB" width="8" height="8" textureType="cubic" camera="Cam"/>)");
    for (std::size_t face = 0; face < 6; ++face) {
        const std::string faceText = std::to_string(face);
        EXPECT_EQ(Texture(0).cubeFaceCameras[face], Camera("Cam_CubeFaceCamera" + faceText));
        EXPECT_EQ(Texture(1).cubeFaceCameras[face], Camera("Cam_EnvB_CubeFaceCamera" + faceText));
    }
}

TEST_F(RenderTextureTest, CubeMapsWithoutACameraNumberTheirFaceCamerasAcrossTheProcess)
{
    Load(R"(<renderTexture name="EnvA" width="8" height="8" textureType="cubic"/>
            <renderTexture name="EnvB" width="8" height="8" textureType="cubic"/>)");
    // The counter is process-wide: the first number is whatever earlier loads left.
    const Ogre::String& first = Texture(0).cubeFaceCameras[0]->getName();
    // rfind with position 0 can match only at the very start, so this tests for the prefix.
    ASSERT_EQ(first.rfind("CubeFaceCamera", 0), 0u);
    // The prefix "CubeFaceCamera" is 14 characters long, and stoi stops at the underscore:
    // "CubeFaceCamera12_0" gives 12. With that base, "EnvA" has the cameras 12_0 to 17_5 and
    // "EnvB" 18_0 to 23_5.
    const int base = std::stoi(first.substr(14));
    for (std::size_t face = 0; face < 6; ++face) {
        EXPECT_EQ(Texture(0).cubeFaceCameras[face]->getName(),
                  "CubeFaceCamera" + std::to_string(base + face) + "_" + std::to_string(face));
        EXPECT_EQ(Texture(1).cubeFaceCameras[face]->getName(),
                  "CubeFaceCamera" + std::to_string(base + 6 + face) + "_" + std::to_string(face));
        // Placed at the origin: neither a render object nor a camera.
        EXPECT_EQ(Texture(1).cubeFaceCameras[face]->getDerivedPosition(), Ogre::Vector3::ZERO);
    }
}

// Also hears of the nodes and the end, to place the render texture calls among them.
class OrderCallback : public RenderTextureCallback {
public:
    // Writes into the inherited list, so node and render texture calls end up in one sequence that
    // can be compared as a whole.
    void FinishedCreatingNode(QuorvelScene*, Ogre::SceneNode* node) override
    {
        calls.push_back("FinishedCreatingNode " + node->getName());
    }
    void FinishedLoad(QuorvelScene*, bool success) override { calls.push_back("FinishedLoad"); }
};

TEST_F(RenderTextureTest, TexturesAreReadBeforeTheNodesAndCompletedAfterThem)
{
    OrderCallback order;
    // The render textures stand before the nodes here; their cameras come later in the document.
    scene->Load(R"(<scene><renderTextures><renderTexture name="A" camera="Late"/><renderTexture name="B"/>
                </renderTextures><nodes><node name="N"><camera name="Late"/></node></nodes></scene>)",
                &ogre.Window(), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, &order, "General");
    // The textures are completed one after the other: "A" is asked for its camera and reported as
    // created before "B" is asked for one.
    EXPECT_EQ(order.calls,
              (std::vector<std::string>{"CreatingRenderTexture A", "CreatingRenderTexture B", "FinishedCreatingNode N",
                                        "GetRenderTextureCamera A", "CreatedRenderTexture A",
                                        "GetRenderTextureCamera B", "CreatedRenderTexture B", "FinishedLoad"}));
    EXPECT_EQ(Texture(0).camera, Camera("Late"));
}

TEST_F(RenderTextureTest, TheCallbacksCameraWinsOverTheNamedOne)
{
    // Created before the load so that the callback can hand it out. "Cam" exists as well, so the
    // result shows which of the two takes precedence and not merely which one was found.
    Ogre::Camera* own = sceneManager->createCamera("Own");
    callback.answeredCamera = own;
    Load(R"(<renderTexture name="T" camera="Cam"/>)");
    EXPECT_EQ(Texture().camera, own);
    EXPECT_EQ(Target()->getViewport(0)->getCamera(), own);
}

TEST_F(RenderTextureTest, TheCallbackMayChangeTheRecordBeforeTheTextureIsMade)
{
    // The callback runs before the size is used and before the camera is looked up by name, so
    // both changes take effect: 32 replaces the default width of 512, and "Cam" is found although
    // the document names no camera.
    callback.changeRecord = [](RenderTextureParameters& record) {
        record.width = 32;
        record.camera = nullptr;
        record.cameraName = "Cam";
    };
    Load(R"(<renderTexture name="T"/>)");
    EXPECT_EQ(Texture().texture->getWidth(), 32u);
    EXPECT_EQ(Texture().camera, Camera("Cam"));
}

// ---- Failures ----

TEST_F(RenderTextureTest, ATextureNameInUseEndsTheLoadAndLeavesTheOtherTextureAlone)
{
    // Has a size of its own and no render target usage. Both are checked after the failed load to
    // show that the texture was not rebuilt.
    Ogre::TexturePtr taken = Ogre::TextureManager::getSingleton().createManual(
        "Taken", "General", Ogre::TEX_TYPE_2D, 4, 4, 0, Ogre::PF_A8R8G8B8);
    EXPECT_THROW(Load(R"(<renderTexture name="Taken" width="64" height="64"/>)"), Ogre::ItemIdentityException);
    EXPECT_EQ(taken->getWidth(), 4u);
    EXPECT_EQ(taken->getUsage() & Ogre::TU_RENDERTARGET, 0);
}

// ---- Render textures named by materials ----

// An exported material uses its render texture by name; parsing it leaves an empty texture of that
// name before any scene is loaded.
class MirrorMaterialTest : public RenderTextureTest {
public:
    QuorvelTest::TemporaryFolder folder;

    MirrorMaterialTest()
    {
        // The order matters: the script must be on disk before its folder is added, and the
        // material must be known before the mesh that uses it is shown.
        folder.Write("Mirror.material", "material MirrorFrame\n{\n    technique\n    {\n        pass\n        {\n"
                                        "            texture_unit\n            {\n                texture Mirror\n"
                                        "            }\n        }\n    }\n}\n");
        ogre.AddResourceFolder(folder.Path(), "General");
        QuorvelTest::CreateSectionMesh(sceneManager, "Frame.mesh", {"MirrorFrame"});
    }

    // Loads a document of its own in place of sceneNodes, with one camera facing one framed mirror
    // whose material uses the texture "Mirror".
    void LoadMirrors(const std::string& renderTextures)
    {
        const std::string text = R"(<scene><nodes>
            <node name="Eye"><position x="0" y="0" z="10"/><camera name="Cam"/></node>
            <node name="Glass"><entity name="Frame" meshFile="Frame.mesh"/></node>
            </nodes><renderTextures>)" + renderTextures + "</renderTextures></scene>";
        scene->Load(text, &ogre.Window(), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, &callback, "General");
    }

    static Ogre::TextureUnitState* FrameUnit()
    {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("MirrorFrame");
        return material->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    }
};

TEST_F(MirrorMaterialTest, ARenderTextureTakesOverTheTextureItsMaterialNamesAndTheMaterialShowsIt)
{
    // An object shown before the scene loaded the material, whose unit then failed to find the texture.
    sceneManager->getRootSceneNode()->attachObject(sceneManager->createEntity("Earlier", "Frame.mesh"));
    // Kept to compare later: the scene has to turn this very object into the render target,
    // because materials may already point to it.
    const Ogre::TexturePtr placeholder = Ogre::TextureManager::getSingleton().getByName("Mirror", "General");
    ASSERT_TRUE(placeholder);
    // The failure is remembered by the texture unit, which would stay blank even once the texture
    // exists. The test therefore makes sure the flag is set before loading the scene that has to
    // clear it.
    ASSERT_TRUE(FrameUnit()->isTextureLoadFailing());

    // The frame is hidden from its own texture, as drawing it there would read the texture while
    // it is being rendered to.
    LoadMirrors(R"(<renderTexture name="Mirror" width="64" height="32" camera="Cam">
        <hiddenObjects><hiddenObject name="Frame"/></hiddenObjects></renderTexture>)");
    // The window needs a viewport so that the frame is really drawn and its material asks for the
    // texture; the same frame also updates the render texture.
    ogre.Window().addViewport(Camera("Cam"));
    ogre.Root().renderOneFrame();

    const Ogre::TexturePtr& texture = Texture().texture;
    EXPECT_EQ(texture, placeholder);
    EXPECT_EQ(texture->getUsage() & Ogre::TU_RENDERTARGET, Ogre::TU_RENDERTARGET);
    EXPECT_EQ(texture->getWidth(), 64u);
    EXPECT_EQ(texture->getHeight(), 32u);
    // Rendering fills only the first level, so further mipmap levels would show stale contents
    // when the mirror is seen from afar.
    EXPECT_EQ(texture->getNumMipmaps(), 0u);
    EXPECT_EQ(texture->getBuffer()->getRenderTarget()->getViewport(0), Texture().viewports[0]);
    EXPECT_FALSE(FrameUnit()->isTextureLoadFailing());
    EXPECT_EQ(FrameUnit()->_getTexturePtr(), texture);
    EXPECT_TRUE(texture->isLoaded());
}

struct DuplicateRenderTextureCase {
    const char* name;
    // True makes the clash come from a render target that exists before the load, false from two
    // elements within the same document.
    bool renderTargetMadeFirst;
    const char* renderTextures;
};

class DuplicateRenderTextureTest : public MirrorMaterialTest,
                                   public testing::WithParamInterface<DuplicateRenderTextureCase> {};

const DuplicateRenderTextureCase duplicateRenderTextureCases[] = {
    {"TwoRenderTexturesOfOneName", false,
     R"(<renderTexture name="Mirror" width="16" height="16"/><renderTexture name="Mirror" width="8" height="8"/>)"},
    {"ARenderTargetMadeBefore", true, R"(<renderTexture name="Mirror" width="8" height="8"/>)"},
};

TEST_P(DuplicateRenderTextureTest, EndsTheLoad)
{
    // The material's placeholder would be taken over; an application's render target takes its name instead.
    if (GetParam().renderTargetMadeFirst) {
        // The placeholder left by the material has to go first, since createManual refuses a name
        // that is already in use.
        Ogre::TextureManager::getSingleton().remove("Mirror", "General");
        Ogre::TextureManager::getSingleton().createManual("Mirror", "General", Ogre::TEX_TYPE_2D, 16, 16, 0,
                                                          Ogre::PF_A8R8G8B8, Ogre::TU_RENDERTARGET);
    }
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too.
    // getDescription gives the bare text without the source position.
    try {
        LoadMirrors(GetParam().renderTextures);
        FAIL() << "the load went through";
    } catch (const Ogre::ItemIdentityException& exception) {
        EXPECT_EQ(exception.getDescription(), "Duplicate texture name: Mirror");
    }
    // In both cases the texture that came first is 16 wide and the rejected one 8, so a width of
    // 16 shows that the first one survived.
    EXPECT_EQ(Ogre::TextureManager::getSingleton().getByName("Mirror", "General")->getWidth(), 16u);
}

INSTANTIATE_TEST_SUITE_P(RenderTextures, DuplicateRenderTextureTest, testing::ValuesIn(duplicateRenderTextureCases),
                         [](const testing::TestParamInfo<DuplicateRenderTextureCase>& info) {
                             return info.param.name;
                         });

// Both fail before any texture is made, so a root without a render system serves.
TEST(RenderTextureFailures, AnUnknownTextureTypeRaisesFromItsParserAndNoRenderSystemEndsTheLoad)
{
    QuorvelTest::HeadlessOgre headless;
    // Every call loads into a fresh scene and scene manager, so the first failure cannot influence
    // the second.
    const auto load = [&headless](const std::string& renderTexture) {
        QuorvelScene scene;
        scene.Load("<scene><renderTextures>" + renderTexture + "</renderTextures></scene>",
                   static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT,
                   headless.CreateSceneManager(), nullptr, nullptr, "General");
    };
    // The exception types tell the two failures apart: the unknown type is rejected while the
    // element is being read, before the lack of a render system is noticed.
    EXPECT_THROW(load(R"(<renderTexture name="T" textureType="flat"/>)"), Ogre::InvalidParametersException);
    EXPECT_THROW(load(R"(<renderTexture name="T"/>)"), Ogre::InvalidStateException);
}

// A window that only answers its colour depth, for the 16-bit default.
class SixteenBitWindow : public Ogre::RenderWindow {
public:
    SixteenBitWindow()
    {
        // Set directly in the members inherited from RenderTarget, because create() does nothing
        // here. The remaining overrides exist only so that the abstract window class can be
        // instantiated.
        mName = "sixteen";
        mColourDepth = 16;
    }
    void create(const Ogre::String&, unsigned, unsigned, bool, const Ogre::NameValuePairList*) override {}
    void destroy() override {}
    void resize(unsigned, unsigned) override {}
    void reposition(int, int) override {}
    bool isClosed() const override { return false; }
    void copyContentsToMemory(const Ogre::Box&, const Ogre::PixelBox&, FrameBuffer) override {}
    bool requiresTextureFlipping() const override { return false; }
};

TEST_F(RenderTextureTest, SixteenBitWindowsGetSixteenBitTexturesUnlessTheDocumentSaysOtherwise)
{
    SixteenBitWindow window;
    Load(R"(<renderTexture name="A" width="8" height="8"/>
            <renderTexture name="B" width="8" height="8" pixelFormat="A8R8G8B8"/>)",
         "", &window);
    // "A" names no format and follows the window's depth: four channels of 4 bits make 16 bits.
    // "B" names a 32-bit format and keeps it.
    EXPECT_EQ(Texture(0).pixelFormat, Ogre::PF_A4R4G4B4);
    EXPECT_EQ(Texture(1).pixelFormat, Ogre::PF_A8R8G8B8);
}

// ---- The listener around updates ----

// Sees the scene while the texture's camera draws it.
class DrawProbe : public Ogre::Camera::Listener {
public:
    // Called without a check for emptiness, so it has to be set before the probe is added to a
    // camera that gets drawn.
    std::function<void()> onDraw;
    // Shows that the checks inside onDraw really ran. Without it, a texture that was never drawn
    // would pass unnoticed.
    int draws = 0;
    // OGRE calls this when the camera starts to render, which is after the target's listeners have
    // been told of the update, so the scene's hiding and scheme change are already in place.
    void cameraPreRenderScene(Ogre::Camera*) override
    {
        ++draws;
        onDraw();
    }
};

TEST_F(RenderTextureTest, ObjectsAreHiddenAndShownAroundEachUpdateAndTheSchemeIsRestored)
{
    Load(R"(<renderTexture name="T" width="16" height="16" camera="Cam" scheme="Reflection" renderObjectName="Water">
        <hiddenObjects><hiddenObject name="SelfBody"/></hiddenObjects>
        <exclusiveObjects><exclusiveObject name="GhostBody"/></exclusiveObjects></renderTexture>)");
    // A program may show a hidden object again; the next update still hides it for the texture only.
    sceneManager->getSceneNode("Self")->setVisible(true, false);
    // A scheme that neither the texture nor OGRE uses by default, so that finding it again after
    // the frame proves it was put back.
    Ogre::MaterialManager::getSingleton().setActiveScheme("Before");

    DrawProbe probe;
    probe.onDraw = [&] {
        EXPECT_FALSE(IsVisible("SelfBody"));
        EXPECT_FALSE(IsVisible("SelfShadow"));
        EXPECT_TRUE(IsVisible("GhostBody"));
        // The water is in neither list. It is hidden as the render object, because
        // hideRenderObject is true unless the document says otherwise.
        EXPECT_FALSE(IsVisible("Water"));
        EXPECT_TRUE(IsVisible("Ball"));
    };
    Camera("Cam")->addListener(&probe);
    ogre.Root().renderOneFrame();
    // The probe is local while the camera lives on, so it must be taken off before it goes out of
    // scope.
    Camera("Cam")->removeListener(&probe);

    // The window has no viewport in this test, so the only draw through "Cam" is the one for the
    // texture.
    EXPECT_EQ(probe.draws, 1);
    EXPECT_TRUE(IsVisible("SelfBody"));
    EXPECT_TRUE(IsVisible("SelfShadow"));
    // The exclusive object goes back to hidden, while the listed object and the render object go
    // back to visible.
    EXPECT_FALSE(IsVisible("GhostBody"));
    EXPECT_TRUE(IsVisible("Water"));
    EXPECT_EQ(Ogre::MaterialManager::getSingleton().getActiveScheme(), "Before");
}

TEST_F(RenderTextureTest, AnEmptySchemeRendersWithTheDefaultSchemeAndAKeptRenderObjectStaysVisible)
{
    Load(R"(<renderTexture name="T" width="16" height="16" camera="Cam" renderObjectName="Water"
        hideRenderObject="false"/>)");
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    materials.setActiveScheme("Before");
    Ogre::String during;
    DrawProbe probe;
    probe.onDraw = [&] {
        during = materials.getActiveScheme();
        EXPECT_TRUE(IsVisible("Water"));
    };
    Camera("Cam")->addListener(&probe);
    // Updates just this target, without a whole frame; the scene's listener is called around it
    // all the same.
    Target()->update();
    Camera("Cam")->removeListener(&probe);
    EXPECT_EQ(probe.draws, 1);
    // An empty scheme is replaced by the default one and does not let the scheme active at the
    // time leak into the texture.
    EXPECT_EQ(during, Ogre::MaterialManager::DEFAULT_SCHEME_NAME);
    EXPECT_EQ(materials.getActiveScheme(), "Before");
}

TEST_F(RenderTextureTest, CubeFaceCamerasFollowTheRenderObjectAtEachUpdateAndFlatCamerasStay)
{
    Load(R"(<renderTexture name="Cube" width="8" height="8" textureType="cubic" renderObjectName="Ball"/>
            <renderTexture name="Flat" width="8" height="8" camera="Cam"/>)");
    sceneManager->getSceneNode("Ballast")->setPosition(7, 8, 9);
    // Updating a single face moves all six cameras, so the faces stay consistent whichever of them
    // is drawn first. At load they stood at (1, 2, 3).
    Target(0, 3)->update();
    for (Ogre::Camera* faceCamera : Texture(0).cubeFaceCameras)
        EXPECT_EQ(faceCamera->getDerivedPosition(), Ogre::Vector3(7, 8, 9));

    // The flat texture's camera is not placed by the scene. It follows its own node, so moving
    // "Eye" is all that changes its position.
    sceneManager->getSceneNode("Eye")->setPosition(1, 1, 1);
    Target(1)->update();
    EXPECT_EQ(Camera("Cam")->getDerivedPosition(), Ogre::Vector3(1, 1, 1));
}

TEST_F(RenderTextureTest, TargetsTheSceneDidNotMakeAreLeftAlone)
{
    Load(R"(<renderTexture name="T" width="8" height="8" camera="Cam">
        <hiddenObjects><hiddenObject name="SelfBody"/></hiddenObjects></renderTexture>)");
    // Loading left the object hidden. It is shown again so that the probe would notice if the
    // scene hid it for the wrong target.
    sceneManager->getSceneNode("Self")->setVisible(true, false);
    Ogre::TexturePtr other = Ogre::TextureManager::getSingleton().createManual(
        "Other", "General", Ogre::TEX_TYPE_2D, 8, 8, 0, Ogre::PF_A8R8G8B8, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* otherTarget = other->getBuffer()->getRenderTarget();
    // Registering the scene by hand makes it hear of updates to a target that is in none of its
    // records, which it has to ignore.
    otherTarget->addListener(scene.get());
    Ogre::MaterialManager::getSingleton().setActiveScheme("Before");
    DrawProbe probe;
    probe.onDraw = [&] {
        EXPECT_TRUE(IsVisible("SelfBody"));
        EXPECT_EQ(Ogre::MaterialManager::getSingleton().getActiveScheme(), "Before");
    };
    Ogre::Camera* otherCamera = sceneManager->createCamera("OtherCamera");
    sceneManager->getRootSceneNode()->attachObject(otherCamera);
    otherCamera->addListener(&probe);
    otherTarget->addViewport(otherCamera);
    otherTarget->update();
    // The target outlives the scene, so the listener is removed before the fixture destroys the
    // scene.
    otherTarget->removeListener(scene.get());
    otherCamera->removeListener(&probe);
    EXPECT_EQ(probe.draws, 1);
}

// ---- Destruction ----

TEST_F(RenderTextureTest, ADestroyedSceneLeavesNoListenerViewportOrPlaneBehind)
{
    // The scene lives in storage that is wiped after its destructor, so any call OGRE still made
    // into it would fault instead of passing by chance.
    alignas(QuorvelScene) unsigned char storage[sizeof(QuorvelScene)];
    // An object made by placement new is not destroyed automatically, so the destructor is called
    // by hand below.
    QuorvelScene* placed = new (storage) QuorvelScene;
    placed->Load(std::string("<scene>") + sceneNodes +
                     R"(<renderTextures><renderTexture name="Flat" width="8" height="8" camera="Cam" renderObjectName="Lake">
                     <renderPlane x="0" y="1" z="0" d="0"/></renderTexture>
                     <renderTexture name="Cube" width="8" height="8" textureType="cubic" camera="Cam"/>
                     </renderTextures></scene>)",
                 &ogre.Window(), QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, nullptr, "General");
    // These copies keep the textures alive after the scene's records are gone, so that their
    // targets can still be looked at and updated.
    Ogre::TexturePtr flat = placed->GetRenderTextures().at(0)->texture;
    Ogre::TexturePtr cube = placed->GetRenderTextures().at(1)->texture;
    // Makes sure there is something to undo: without it, the later check that the reflection is
    // off could pass on a camera that was never reflected.
    ASSERT_TRUE(Camera("Cam")->isReflected());
    placed->~QuorvelScene();
    std::fill(std::begin(storage), std::end(storage), 0);

    // A camera reflected at a movable plane keeps a pointer to it and reads it when it updates its
    // view, so the link has to be cut before the scene's plane goes away.
    EXPECT_FALSE(Camera("Cam")->isReflected());
    EXPECT_FALSE(Camera("Cam")->isCustomNearClipPlaneEnabled());
    EXPECT_EQ(flat->getBuffer()->getRenderTarget()->getNumViewports(), 0);
    for (std::size_t face = 0; face < 6; ++face)
        EXPECT_EQ(cube->getBuffer(face, 0)->getRenderTarget()->getNumViewports(), 0);
    // OGRE's objects stay: the face cameras belong to the scene manager.
    EXPECT_TRUE(sceneManager->hasCamera("Cam_CubeFaceCamera0"));
    // A whole frame and a direct update are both run, so that a listener left on either path would
    // be called into the wiped storage.
    ogre.Root().renderOneFrame();
    flat->getBuffer()->getRenderTarget()->update();
}

TEST_F(RenderTextureTest, ASceneManagerDestroyedFirstTakesTheViewportsOfItsCamerasAlong)
{
    Load(R"(<renderTexture name="Flat" width="8" height="8" camera="Cam">
            <hiddenObjects><hiddenObject name="SelfBody"/></hiddenObjects></renderTexture>
            <renderTexture name="Cube" width="8" height="8" textureType="cubic" renderObjectName="Ball"/>)");
    Ogre::TexturePtr flat = Texture(0).texture;
    Ogre::TexturePtr cube = Texture(1).texture;
    // From here on the fixture's sceneManager pointer is dangling, so the rest of the test must
    // not call Camera() or IsVisible().
    ogre.Root().destroySceneManager(sceneManager);

    // The textures live on and are updated without touching the freed cameras and nodes.
    EXPECT_EQ(flat->getBuffer()->getRenderTarget()->getNumViewports(), 0);
    // The record drops its pointer to the freed node; otherwise the next update of the cube map
    // would read the position from it.
    EXPECT_EQ(Texture(1).renderObjectNode, nullptr);
    flat->getBuffer()->getRenderTarget()->update();
    cube->getBuffer(2, 0)->getRenderTarget()->update();
    ogre.Root().renderOneFrame();
    // Destroys the scene after its scene manager, the reverse of the usual order, so its
    // destructor has to cope with cameras, nodes and viewports that are already gone.
    scene.reset();
}

TEST_F(RenderTextureTest, ATextureRemovedFromOgreBeforeTheSceneIsNotTouchedAgain)
{
    Load(R"(<renderTexture name="T" width="8" height="8" camera="Cam"/>)");
    // Unloading frees the buffers together with the render target and its viewport, while the
    // record still holds the texture object. The scene's destructor must not use the viewport
    // pointer it stored.
    Ogre::TextureManager::getSingleton().unload("T", "General");
    scene.reset();
    // Renders once more, so that anything still registered for the destroyed scene would be
    // called.
    ogre.Root().renderOneFrame();
}

}  // namespace
