// The round trip of what needs the graphics card: render textures, particle systems and texture
// shadows, under the OpenGL render system (Xvfb in CI).
#include <string>
#include <vector>

#include <Ogre.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <OgreShadowCameraSetupPSSM.h>
#include <OgreParticleSystemManager.h>
#include <gtest/gtest.h>

#include "RoundTripCases.h"
#include "TestMeshes.h"
#include "TestSupport/WindowedOgre.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/QuorvelSceneDocumentEnvironment.h"
#include "foundation/QuorvelSceneDocumentPlane.h"
#include "foundation/QuorvelSceneDocumentRenderTexture.h"
#include "foundation/QuorvelSceneDocumentShadows.h"

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// A texture technique with its texture settings and a camera set-up of the given kind.
QuorvelSceneDocument_Shadows* AddTextureShadows(QuorvelSceneDocument& document, QuorvelSceneDocument_Item* cameraSetup)
{
    // The camera set-up passes into the smart pointer of the shadows item, so the caller must not
    // delete it. Callers go on reading the set-up and the returned shadows through raw pointers
    // when they check, which works only while the document is alive.
    auto environment = new QuorvelSceneDocument_Environment(&document);
    auto shadows = new QuorvelSceneDocument_Shadows(&document);
    shadows->technique = "textureModulative";
    shadows->selfShadow = false;
    shadows->farDistance = 300;
    shadows->textureSettings.reset(new ShadowTextureSettings);
    shadows->textureSettings->size = 256;
    shadows->textureSettings->count = 3;
    // Halves and eighths are exact in binary floating point, so writing them as text and reading
    // them back adds no rounding of its own.
    shadows->textureSettings->offset = 0.5f;
    shadows->textureSettings->fadeStart = 0.625f;
    shadows->textureSettings->fadeEnd = 0.875f;
    shadows->cameraSetup.reset(cameraSetup);
    environment->AddItem(shadows);
    document.AddItem(environment);
    return shadows;
}

// Uses Rock.mesh, which the fixture has to create before the load.
void AddEntity(QuorvelSceneDocument& document, const char* node, const char* entity,
               const Ogre::Vector3& position = Ogre::Vector3::ZERO)
{
    AddTo<QuorvelSceneDocument_Entity>(AddNode(document, node, position), entity)->meshFile = "Rock.mesh";
}

// Each case has a name and a function that fills the document and returns the check to run after
// loading. The checks capture by value, which copies the pointers to document items but not the
// items, so the document must outlive the check; the fixture's trip sees to that.
const std::vector<RoundTripCase> GL_CASES = {
    {"FlatRenderTexturesKeepTheirSettingsCameraReflectionPlaneAndObjectLists",
     [](QuorvelSceneDocument& document) -> Check {
         auto floor = AddTo<QuorvelSceneDocument_Plane>(AddNode(document, "Yard"), "Floor");
         // The floor faces up, while the render texture below is given a plane facing z. The two
         // differ so that the check can tell which one was used for the reflection.
         floor->plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 0);
         floor->upVector = Ogre::Vector3::UNIT_Z;
         AddTo<QuorvelSceneDocument_Camera>(AddNode(document, "Eye", Ogre::Vector3(0, 5, 10)), "MirrorCamera")
             ->fieldOfView = 1;
         AddEntity(document, "Box", "Crate");
         AddEntity(document, "Pedestal", "Ball");
         auto textures = new QuorvelSceneDocument_RenderTextures(&document);
         document.AddItem(textures);
         auto mirror = AddTo<QuorvelSceneDocument_RenderTexture>(textures, "Mirror");
         // Width and height differ, so a loader that swaps them is noticed.
         mirror->width = 128;
         mirror->height = 64;
         mirror->pixelFormat = 28;  // R8G8B8A8 in the stored numbering
         mirror->cameraName = "MirrorCamera";
         mirror->scheme = "Reflection";
         mirror->clearEveryFrame = false;
         mirror->autoUpdate = false;
         mirror->backgroundColour = Ogre::ColourValue(0.25f, 0.5f, 0.75f);
         mirror->renderObjectName = "Floor";
         mirror->renderPlane = Ogre::Vector4(0, 0, 1, 3);
         mirror->materials = {{"RoundTrip/Mirror", 0, 0, 0}};
         // One entity goes into each list, so the check can tell the hidden objects from the
         // exclusive ones.
         mirror->hiddenObjects = {"Crate"};
         mirror->exclusiveObjects = {"Ball"};
         return [=](const Loaded& loaded) {
             // The fatal assertion keeps the index on the next line within range; on failure it
             // leaves only this check function.
             ASSERT_EQ(loaded.scene.GetRenderTextures().size(), 1u);
             const Types::RenderTextureParameters& texture = *loaded.scene.GetRenderTextures()[0];
             EXPECT_EQ(texture.name, "Mirror");
             EXPECT_EQ(texture.width, 128);
             EXPECT_EQ(texture.height, 64);
             EXPECT_EQ(texture.pixelFormat, Ogre::PF_R8G8B8A8);
             // The case sets no texture type, so this checks that a flat texture is the default.
             EXPECT_EQ(texture.textureType, Ogre::TEX_TYPE_2D);
             EXPECT_EQ(texture.cameraName, "MirrorCamera");
             EXPECT_EQ(texture.scheme, "Reflection");
             EXPECT_FALSE(texture.clearEveryFrame);
             EXPECT_FALSE(texture.autoUpdate);
             // Not set by the case either, so the value comes from the defaults.
             EXPECT_TRUE(texture.hideRenderObject);
             ExpectColour(texture.backgroundColor, mirror->backgroundColour);
             EXPECT_EQ(texture.renderObjectName, "Floor");
             // The written plane still arrives in the parameters, even though the reflection
             // itself follows the floor.
             EXPECT_EQ(texture.renderPlane, Ogre::Plane(0, 0, 1, 3));
             ASSERT_EQ(texture.materials.size(), 1u);
             EXPECT_EQ(texture.materials[0].name, "RoundTrip/Mirror");
             EXPECT_EQ(texture.hiddenObjectNames, std::vector<Ogre::String>{"Crate"});
             EXPECT_EQ(texture.exclusiveObjectNames, std::vector<Ogre::String>{"Ball"});
             ASSERT_TRUE(texture.texture);
             EXPECT_EQ(texture.texture->getWidth(), 128u);
             EXPECT_EQ(texture.camera, loaded.sceneManager.getCamera("MirrorCamera"));
             // A flat texture uses only the first viewport slot; the cube map case below finds one
             // viewport for each face.
             ASSERT_TRUE(texture.viewports[0]);
             ExpectColour(texture.viewports[0]->getBackgroundColour(), mirror->backgroundColour);
             EXPECT_FALSE(texture.viewports[0]->getClearEveryFrame());
             EXPECT_EQ(texture.viewports[0]->getMaterialScheme(), "Reflection");
             // The render object's own movable plane wins over the written plane.
             EXPECT_EQ(texture.reflectionPlane, loaded.scene.FindRenderTexturePlane("Floor_movable"));
             EXPECT_TRUE(texture.camera->isReflected());
             // Crate is listed by object name, but what is kept is the scene node that carries it,
             // which is Box.
             EXPECT_EQ(texture.hiddenNodes, std::vector<Ogre::SceneNode*>{loaded.sceneManager.getSceneNode("Box")});
             // Right after the load neither entity is visible, the hidden one and the exclusive
             // one alike.
             EXPECT_FALSE(loaded.sceneManager.getEntity("Crate")->isVisible());
             EXPECT_FALSE(loaded.sceneManager.getEntity("Ball")->isVisible());
         };
     }},
    {"CubeMapsStandTheirFaceCamerasAtTheRenderObject",
     [](QuorvelSceneDocument& document) -> Check {
         // Three different coordinates away from the origin show that the cameras really moved to
         // the object and that no axes were mixed up.
         AddEntity(document, "Pedestal", "Ball", Ogre::Vector3(1, 2, 3));
         auto textures = new QuorvelSceneDocument_RenderTextures(&document);
         document.AddItem(textures);
         auto probe = AddTo<QuorvelSceneDocument_RenderTexture>(textures, "Probe");
         probe->width = 64;
         probe->height = 64;
         probe->textureType = QuorvelSceneDocument_RenderTexture::TEXTURE_CUBE;
         probe->renderObjectName = "Ball";
         probe->materials = {{"RoundTrip/Mirror", 0, 0, 0}};
         return [=](const Loaded& loaded) {
             ASSERT_EQ(loaded.scene.GetRenderTextures().size(), 1u);
             const Types::RenderTextureParameters& texture = *loaded.scene.GetRenderTextures()[0];
             EXPECT_EQ(texture.textureType, Ogre::TEX_TYPE_CUBE_MAP);
             EXPECT_EQ(texture.renderObjectNode, loaded.sceneManager.getSceneNode("Pedestal"));
             for (size_t face = 0; face < Types::RenderTextureParameters::CUBE_FACE_COUNT; ++face) {
                 ASSERT_TRUE(texture.cubeFaceCameras[face]);
                 // The derived position is the one in world space, so the check holds however the
                 // face cameras are attached.
                 EXPECT_TRUE(texture.cubeFaceCameras[face]->getDerivedPosition().positionEquals(Ogre::Vector3(1, 2, 3)));
                 EXPECT_TRUE(texture.viewports[face]);
             }
             // The fixture gave this material a single texture unit, found at technique 0, pass 0,
             // unit 0, without any effect on it.
             Ogre::TextureUnitState* unit = Ogre::MaterialManager::getSingleton()
                                                .getByName("RoundTrip/Mirror")
                                                ->getTechnique(0)
                                                ->getPass(0)
                                                ->getTextureUnitState(0);
             // A texture unit can hold several effects of one type, so a count of exactly 1 shows
             // that the loader added the environment map and did not add it twice.
             EXPECT_EQ(unit->getEffects().count(Ogre::TextureUnitState::ET_ENVIRONMENT_MAP), 1u);
         };
     }},
    {"ParticleSystemsKeepTemplateFlagsQueueAndUserData",
     [](QuorvelSceneDocument& document) -> Check {
         auto node = AddNode(document, "Fire");
         auto sparks = AddTo<QuorvelSceneDocument_ParticleSystem>(node, "Sparks");
         // This names the template that the fixture registers with a quota of 77; without it the
         // loader would have nothing to make the system from.
         sparks->file = "RoundTrip/Sparks";
         // The query and visibility flags use different single bits, so exchanging the two is
         // noticed.
         sparks->queryFlags = 0x20;
         sparks->visibilityFlags = 0x2;
         sparks->visibility = QuorvelSceneDocument_RenderableMovableObject::VISIBILITY_HIDDEN;
         sparks->renderQueue = 80;
         sparks->renderingDistance = 120;
         SetUserData(*sparks, "particles-1", "sparks-data", "<hot/>");
         return [=](const Loaded& loaded) {
             Ogre::ParticleSystem* system = loaded.sceneManager.getParticleSystem("Sparks");
             EXPECT_EQ(system->getParentSceneNode(), loaded.sceneManager.getSceneNode("Fire"));
             // Made from the template, whose quota only it carries.
             EXPECT_EQ(system->getParticleQuota(), 77u);
             EXPECT_EQ(system->getQueryFlags(), sparks->queryFlags);
             EXPECT_EQ(system->getVisibilityFlags(), sparks->visibilityFlags);
             EXPECT_FALSE(system->isVisible());
             EXPECT_EQ(system->getRenderQueueGroup(), 80);
             EXPECT_FLOAT_EQ(system->getRenderingDistance(), sparks->renderingDistance);
             ExpectExtraData(loaded.scene.GetObjectExtraData(system), *sparks);
         };
     }},
    {"StencilShadowsKeepTechniqueColourAndFarDistance",
     [](QuorvelSceneDocument& document) -> Check {
         // Built by hand because AddTextureShadows would add texture settings and a camera set-up,
         // which stencil shadows have no use for.
         auto environment = new QuorvelSceneDocument_Environment(&document);
         auto shadows = new QuorvelSceneDocument_Shadows(&document);
         shadows->technique = "stencilAdditive";
         shadows->farDistance = 400;
         shadows->shadowColour = Ogre::ColourValue(0.25f, 0.25f, 0.5f);
         environment->AddItem(shadows);
         document.AddItem(environment);
         return [=](const Loaded& loaded) {
             EXPECT_EQ(loaded.sceneManager.getShadowTechnique(), Ogre::SHADOWTYPE_STENCIL_ADDITIVE);
             ExpectColour(loaded.sceneManager.getShadowColour(), shadows->shadowColour);
             EXPECT_FLOAT_EQ(loaded.sceneManager.getShadowFarDistance(), shadows->farDistance);
         };
     }},
    {"TextureShadowsKeepTheirTexturesAndLiSPSMCameraSetup",
     [](QuorvelSceneDocument& document) -> Check {
         auto setup = new QuorvelSceneDocument_ShadowCameraSetup_LISPSM(&document);
         // OGRE's own set-up starts with both switches on, so finding them off shows that the
         // values came from the document.
         setup->useAggressiveFocusRegion = false;
         setup->useSimpleOptimalAdjust = false;
         setup->optimalAdjustFactor = 0.25f;
         setup->lightDirectionThreshold = 0.5f;
         QuorvelSceneDocument_Shadows* shadows = AddTextureShadows(document, setup);
         return [=](const Loaded& loaded) {
             Ogre::SceneManager& manager = loaded.sceneManager;
             EXPECT_EQ(manager.getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_MODULATIVE);
             EXPECT_FALSE(manager.getShadowTextureSelfShadow());
             EXPECT_FLOAT_EQ(manager.getShadowFarDistance(), shadows->farDistance);
             // The callback's record holds the parameters as the loader read them; the scene
             // manager checks around it show that they were also applied.
             ASSERT_EQ(loaded.records.shadows.size(), 1u);
             const Types::ShadowParameters& read = loaded.records.shadows[0];
             EXPECT_EQ(read.textureSize, shadows->textureSettings->size);
             EXPECT_EQ(read.textureCount, shadows->textureSettings->count);
             EXPECT_FLOAT_EQ(read.textureOffset, shadows->textureSettings->offset);
             EXPECT_FLOAT_EQ(read.textureFadeStart, shadows->textureSettings->fadeStart);
             EXPECT_FLOAT_EQ(read.textureFadeEnd, shadows->textureSettings->fadeEnd);
             EXPECT_FALSE(read.useDepthTexture);
             // The count of 3 and the size of 256 come from AddTextureShadows.
             EXPECT_EQ(manager.getShadowTextureCount(), 3u);
             EXPECT_EQ(manager.getShadowTextureConfigList().front().width, 256u);
             // The cast gives null when another kind of set-up was installed, so it is asserted
             // before use.
             auto lispsm = dynamic_cast<Ogre::LiSPSMShadowCameraSetup*>(manager.getShadowCameraSetup().get());
             ASSERT_TRUE(lispsm);
             EXPECT_FALSE(lispsm->getUseAggressiveFocusRegion());
             EXPECT_FALSE(lispsm->getUseSimpleOptimalAdjust());
             EXPECT_FLOAT_EQ(lispsm->getOptimalAdjustFactor(), setup->optimalAdjustFactor);
             // OGRE keeps this threshold as a cosine, and the way there and back loses some
             // precision, so a tolerance replaces the float comparison.
             EXPECT_NEAR(lispsm->getCameraLightDirectionThreshold().valueRadians(), setup->lightDirectionThreshold,
                         TOLERANCE);
         };
     }},
    {"TextureShadowsKeepTheirPSSMSplits",
     [](QuorvelSceneDocument& document) -> Check {
         auto setup = new QuorvelSceneDocument_ShadowCameraSetup_PSSM(&document);
         // Two splits are bounded by three split points. The first is the near distance and the
         // last the far distance, here 10 and 1000, wherever the middle one falls.
         setup->splitCount = 2;
         setup->splitNearDistance = 10;
         setup->splitFarDistance = 1000;
         setup->splitReduction = 0.5f;
         setup->splitPadding = 2;
         AddTextureShadows(document, setup);
         return [=](const Loaded& loaded) {
             auto pssm = dynamic_cast<Ogre::PSSMShadowCameraSetup*>(loaded.sceneManager.getShadowCameraSetup().get());
             ASSERT_TRUE(pssm);
             EXPECT_EQ(pssm->getSplitCount(), 2u);
             EXPECT_FLOAT_EQ(pssm->getSplitPoints().front(), setup->splitNearDistance);
             EXPECT_FLOAT_EQ(pssm->getSplitPoints().back(), setup->splitFarDistance);
             EXPECT_FLOAT_EQ(pssm->getSplitPadding(), setup->splitPadding);
         };
     }},
};

// Prepares what the cases refer to by name but do not create: the particle template, Rock.mesh and
// the mirror material. It is built anew for each case, so nothing carries over from one to the
// next.
class SceneRoundTripGlTest : public testing::TestWithParam<RoundTripCase> {
protected:
    SceneRoundTripGlTest() : sceneManager(ogre.CreateSceneManager())
    {
        // The quota of 77 marks the template: no case writes it, so a particle system with that
        // quota must have been made from this template.
        Ogre::ParticleSystemManager::getSingleton().createTemplate("RoundTrip/Sparks", "General")->setParticleQuota(77);
        QuorvelTest::CreateSectionMesh(sceneManager, "Rock.mesh", {"RoundTrip/A"});
        Ogre::MaterialPtr mirror = Ogre::MaterialManager::getSingleton().create("RoundTrip/Mirror", "General");
        // A new material starts with one technique and one pass but no texture unit, so the unit
        // that the render texture cases need is added here.
        mirror->getTechnique(0)->getPass(0)->createTextureUnitState();
    }

    // Must stay the first member: the constructor takes the scene manager from it, and because
    // members are destroyed in reverse order, OGRE outlives the loaded scene in trip.
    QuorvelTest::WindowedOgre ogre;
    Ogre::SceneManager* sceneManager;
    QuorvelTest::SceneRoundTrip trip;
    QuorvelTest::RoundTripRecords records;
};

TEST_P(SceneRoundTripGlTest, WhatWasWrittenComesBack)
{
    // Fills the document now and keeps the check for after the load. The pointers the check holds
    // lead into trip.document, which therefore must not be replaced in between.
    const Check check = GetParam().write(trip.document);
    // A failed load ends the test here, because the check would look up objects that were never
    // made. The written scene is printed to show what the loader was given.
    ASSERT_NO_THROW(trip.WriteAndLoad(sceneManager, 0, &records, &ogre.Window()))
        << trip.Written(SceneRoundTrip::SCENE_FILE);
    // Adds the written scene to every failure reported inside the check, whose own messages do not
    // say which document they belong to.
    SCOPED_TRACE(trip.Written(SceneRoundTrip::SCENE_FILE));
    check({*sceneManager, trip.scene, records, trip});
}

// CaseName supplies the readable part of each test's name; googletest needs these to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WithTheGraphicsCard, SceneRoundTripGlTest, testing::ValuesIn(GL_CASES), CaseName);

}  // namespace
