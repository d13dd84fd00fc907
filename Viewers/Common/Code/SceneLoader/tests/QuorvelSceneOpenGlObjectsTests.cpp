// Objects that need OGRE's OpenGL render system (particle systems from scripts, texture shadows),
// and one scene holding every kind of object and environment element. Needs an X display (Xvfb in CI).
#include "CreationRecordingCallback.h"
#include "LogCapture.h"
#include "TestMeshes.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <OgreParticleEmitter.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <OgreTagPoint.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using Quorvel::QuorvelScene;
using testing::ElementsAre;

namespace {

constexpr const char* OGRE_SHADOW_MEDIA = "/usr/share/OGRE/Media/ShadowVolume";

// A particle template of OGRE's particle plug-in and the material it draws with, as script files.
constexpr const char* PARTICLE_SCRIPT = R"(
particle_system Test/Sparks
{
    material Test/Flare
    particle_width 2
    particle_height 3
    quota 50
    emitter Point
    {
        emission_rate 100
        time_to_live 5
        direction 0 1 0
        velocity 10
    }
    affector LinearForce
    {
        force_vector 0 -10 0
    }
}
)";

constexpr const char* MATERIAL_SCRIPT = R"(
material Test/Flare
{
    technique
    {
        pass
        {
            lighting off
        }
    }
}
material Test/Sky
{
    technique
    {
        pass
        {
            lighting off
            depth_write off
        }
    }
}
)";

class OpenGlObjectsTest : public testing::Test {
protected:
    static std::unique_ptr<QuorvelTest::WindowedOgre> ogre;
    static std::unique_ptr<QuorvelTest::TemporaryFolder> scripts;

    static void SetUpTestSuite()
    {
        ogre = std::make_unique<QuorvelTest::WindowedOgre>();
        scripts = std::make_unique<QuorvelTest::TemporaryFolder>();
        scripts->Write("sparks.particle", PARTICLE_SCRIPT);
        scripts->Write("effects.material", MATERIAL_SCRIPT);
        WriteMeshFile("Crate.mesh");
        ogre->AddResourceFolder(scripts->Path());
        // OGRE draws shadows with the programs of its own media folder, as every program showing
        // shadows must provide.
        ogre->AddResourceFolder(OGRE_SHADOW_MEDIA, Ogre::RGN_INTERNAL);
    }
    // A mesh file in the folder, so the loader loads it and reports the new mesh.
    static void WriteMeshFile(const std::string& name)
    {
        Ogre::SceneManager* builder = ogre->CreateSceneManager();
        Ogre::MeshPtr mesh = QuorvelTest::CreateSectionMesh(builder, "Source/" + name, {"Wood"});
        Ogre::MeshSerializer().exportMesh(mesh.get(), scripts->File(name));
        Ogre::MeshManager::getSingleton().remove(mesh);
        ogre->Root().destroySceneManager(builder);
    }
    static void TearDownTestSuite()
    {
        ogre.reset();
        scripts.reset();
    }

    Ogre::SceneManager* sceneManager = ogre->CreateSceneManager();
    QuorvelTest::CreationRecordingCallback callback;
    std::unique_ptr<QuorvelScene> scene = std::make_unique<QuorvelScene>();

    ~OpenGlObjectsTest() override
    {
        scene.reset();
        ogre->Root().destroySceneManager(sceneManager);
    }

    void LoadScene(const std::string& text, std::uint32_t options = 0)
    {
        scene->Load(text, &ogre->Window(), QuorvelScene::LOAD_FROM_TEXT | options, sceneManager, nullptr, &callback,
                    "General");
    }
    void LoadObject(const std::string& objectElement)
    {
        LoadScene("<scene><nodes><node name=\"Holder\">" + objectElement + "</node></nodes></scene>");
    }
};

std::unique_ptr<QuorvelTest::WindowedOgre> OpenGlObjectsTest::ogre;
std::unique_ptr<QuorvelTest::TemporaryFolder> OpenGlObjectsTest::scripts;

// ---- Particle systems ----

TEST_F(OpenGlObjectsTest, ParticleSystemFromAScriptTemplateLoadsAttachedAndReported)
{
    LoadObject("<particleSystem name=\"Sparks\" file=\"Test/Sparks\" id=\"p1\" queryFlags=\"6\" "
               "visibilityFlags=\"3\" renderingDistance=\"250\"><userData>hot</userData></particleSystem>");
    ASSERT_TRUE(sceneManager->hasParticleSystem("Sparks"));
    Ogre::ParticleSystem* sparks = sceneManager->getParticleSystem("Sparks");
    EXPECT_EQ(sparks->getParentSceneNode(), sceneManager->getSceneNode("Holder"));
    EXPECT_EQ(sparks->getMaterialName(), "Test/Flare");
    EXPECT_EQ(sparks->getParticleQuota(), 50u);
    EXPECT_FLOAT_EQ(sparks->getDefaultWidth(), 2);
    EXPECT_FLOAT_EQ(sparks->getDefaultHeight(), 3);
    ASSERT_EQ(sparks->getNumEmitters(), 1);
    EXPECT_EQ(sparks->getEmitter(0)->getType(), "Point");
    ASSERT_EQ(sparks->getNumAffectors(), 1);
    EXPECT_EQ(sparks->getQueryFlags(), 6u);
    EXPECT_EQ(sparks->getVisibilityFlags(), 3u);
    EXPECT_FLOAT_EQ(sparks->getRenderingDistance(), 250);
    EXPECT_EQ(sparks->getRenderQueueGroup(), Ogre::RENDER_QUEUE_MAIN) << "no render queue is the main queue";

    // The template's emitter works: the system makes particles.
    sparks->fastForward(0.5f);
    EXPECT_GT(sparks->getNumParticles(), 0u);

    EXPECT_THAT(callback.CallsNamed("CreatedParticleSystem"), ElementsAre("CreatedParticleSystem Sparks"));
    EXPECT_EQ(callback.created.at("Sparks"), sparks);
    EXPECT_EQ(callback.Count("CreatedMovableObject"), 1) << "the default also reaches the catch-all";
    ASSERT_EQ(callback.extraData.size(), 1u);
    EXPECT_EQ(callback.extraData[0]->object, sparks);
    EXPECT_EQ(callback.extraData[0]->id, "p1");
    EXPECT_EQ(callback.extraData[0]->userData, "hot");
    EXPECT_EQ(scene->GetObjectExtraData(sparks), callback.extraData[0]);
}

TEST_F(OpenGlObjectsTest, ParticleSystemWithoutNameTakesItsNodesNameAndItsQueue)
{
    LoadObject("<particleSystem file=\"Test/Sparks\" renderQueue=\"overlay\" visible=\"false\"/>");
    Ogre::ParticleSystem* sparks = sceneManager->getParticleSystem("Holder");
    EXPECT_EQ(sparks->getRenderQueueGroup(), Ogre::RENDER_QUEUE_OVERLAY);
    EXPECT_FALSE(sparks->getVisible());
}

TEST_F(OpenGlObjectsTest, ParticleSystemOfAMissingTemplateFailsTheLoadWithOgresError)
{
    try {
        LoadObject("<particleSystem name=\"Ghost\" file=\"No/Such\"/>");
        FAIL() << "no exception";
    } catch (const Ogre::Exception& exception) {
        EXPECT_NE(exception.getDescription().find("Cannot find required template 'No/Such'"), std::string::npos)
            << exception.getFullDescription();
    }
    EXPECT_FALSE(sceneManager->hasParticleSystem("Ghost"));
    EXPECT_EQ(callback.Count("CreatedParticleSystem"), 0);
    EXPECT_THAT(callback.CallsNamed("FinishedLoad"), ElementsAre("FinishedLoad false"));
}

TEST_F(OpenGlObjectsTest, ParticleSystemOfABadRenderQueueFailsBeforeItIsMade)
{
    EXPECT_THROW(LoadObject("<particleSystem name=\"Sparks\" file=\"Test/Sparks\" renderQueue=\"loud\"/>"),
                 Ogre::InvalidParametersException);
    EXPECT_FALSE(sceneManager->hasParticleSystem("Sparks"));
}

TEST_F(OpenGlObjectsTest, ParticleSystemNamedLikeAnotherObjectIsADuplicate)
{
    EXPECT_THROW(LoadObject("<billboardSet name=\"Glow\"/><particleSystem name=\"Glow\" file=\"Test/Sparks\"/>"),
                 Ogre::ItemIdentityException);
    EXPECT_FALSE(sceneManager->hasParticleSystem("Glow"));
}

// ---- One scene with every element kind ----

// The skinned test mesh with every vertex bound to its one bone, so OGRE can draw it.
void CreateDrawableSkinnedMesh(Ogre::SceneManager* sceneManager, const Ogre::String& name, const Ogre::String& bone)
{
    Ogre::MeshPtr mesh = QuorvelTest::CreateSectionMesh(sceneManager, name, {"Skin"}, bone);
    for (Ogre::SubMesh* subMesh : mesh->getSubMeshes()) {
        for (size_t vertex = 0; vertex < subMesh->vertexData->vertexCount; ++vertex)
            subMesh->addBoneAssignment(Ogre::VertexBoneAssignment{static_cast<unsigned>(vertex), 0, 1});
    }
    mesh->_compileBoneAssignments();
}

constexpr const char* WHOLE_SCENE = R"(<scene formatVersion="1.0" upAxis="y">
  <environment>
    <colourAmbient r="0.2" g="0.2" b="0.2"/>
    <colourBackground r="0" g="0" b="0.5"/>
    <clipping near="0.5" far="5000"/>
    <fog mode="linear" linearStart="0.1" linearEnd="0.9"><colourDiffuse r="0.5" g="0.5" b="0.5"/></fog>
    <skyBox material="Test/Sky" distance="3000"/>
    <skyDome material="Test/Sky"/>
    <skyPlane material="Test/Sky"/>
    <shadows technique="textureModulative" farDistance="400">
      <shadowTextures size="256" count="1"/><colourShadow r="0.3" g="0.3" b="0.3"/>
      <shadowCameraSetup type="lispsm"/>
    </shadows>
  </environment>
  <terrain/>
  <nodes>
    <node name="Hall" id="n1"><position x="1" y="2" z="3"/>
      <entity name="Hero" meshFile="Skinned.mesh" receiveShadows="false">
        <boneAttachments><boneAttachment bone="Hand"><light name="Torch" type="point"/></boneAttachment>
        </boneAttachments>
      </entity>
      <entity name="Crate" meshFile="Crate.mesh"/>
      <node name="Lamp"><light name="Sun" type="directional" castShadows="true"/></node>
      <node name="Eye"><camera name="Watcher"/></node>
      <node name="Fire"><particleSystem name="Sparks" file="Test/Sparks"/></node>
      <node name="Glow"><billboardSet name="Flares" material="Test/Flare"><billboard/><billboard/></billboardSet></node>
      <node name="Floor"><plane name="Ground" material="Test/Flare" distance="1"><normal x="0" y="1" z="0"/></plane></node>
      <node name="SwingA"><animations><animation name="Swing" length="2">
        <keyframe time="0"><translation x="0" y="0" z="0"/></keyframe>
        <keyframe time="2"><translation x="1" y="0" z="0"/></keyframe></animation></animations></node>
      <node name="SwingB"><animations><animation name="Swing" length="2">
        <keyframe time="1"><scale x="2" y="2" z="2"/></keyframe></animation></animations></node>
    </node>
  </nodes>
  <light name="Moon" type="directional"/>
  <camera name="Overview"/>
</scene>)";

TEST_F(OpenGlObjectsTest, SceneWithEveryElementKindReportsEachObjectItMade)
{
    CreateDrawableSkinnedMesh(sceneManager, "Skinned.mesh", "Hand");
    LoadScene(WHOLE_SCENE);

    std::vector<std::string> creations;
    for (const std::string& call : callback.calls)
        if (call.compare(0, 5, "Creat") == 0 && call.compare(0, 20, "CreatedMovableObject") != 0)
            creations.push_back(call);
    EXPECT_THAT(creations,
                ElementsAre("CreatingSkyBox Test/Sky", "CreatingSkyDome Test/Sky", "CreatingSkyPlane Test/Sky",
                            "CreatingShadows", "CreatedTerrain ", "CreatedNode Hall", "CreatingEntity Hero",
                            "CreatedLight Torch", "CreatedEntity Hero", "CreatingEntity Crate",
                            "CreatedMesh Crate.mesh", "CreatedEntity Crate",
                            "CreatedNode Lamp", "CreatedLight Sun", "CreatedNode Eye", "CreatedCamera Watcher",
                            "CreatedNode Fire", "CreatedParticleSystem Sparks", "CreatedNode Glow",
                            "CreatedBillboardSet Flares", "CreatedNode Floor", "CreatingPlane Ground",
                            "CreatedPlane Ground", "CreatedNode SwingA", "CreatingNodeAnimation Swing",
                            "CreatedNodeAnimation SwingA Swing", "CreatedNodeAnimationTrack SwingA Swing enabled looped",
                            "CreatedNodeAnimationState SwingA Swing", "CreatedNode SwingB",
                            "CreatedNodeAnimationTrack SwingB Swing enabled looped", "CreatedLight Moon",
                            "CreatedCamera Overview"));
    EXPECT_EQ(callback.calls.back(), "FinishedLoad true");

    // Each report names the object OGRE holds, where the document put it.
    Ogre::Entity* hero = sceneManager->getEntity("Hero");
    EXPECT_EQ(callback.created.at("Hero"), hero);
    EXPECT_EQ(hero->getParentSceneNode(), sceneManager->getSceneNode("Hall"));
    EXPECT_EQ(callback.created.at("Crate"), sceneManager->getEntity("Crate"));
    EXPECT_EQ(callback.created.at("Torch"), sceneManager->getLight("Torch"));
    EXPECT_TRUE(sceneManager->getLight("Torch")->isParentTagPoint()) << "on the bone";
    EXPECT_EQ(callback.created.at("Sun"), sceneManager->getLight("Sun"));
    EXPECT_EQ(sceneManager->getLight("Sun")->getParentSceneNode(), sceneManager->getSceneNode("Lamp"));
    EXPECT_EQ(callback.created.at("Watcher"), sceneManager->getCamera("Watcher"));
    EXPECT_EQ(sceneManager->getCamera("Watcher")->getParentSceneNode(), sceneManager->getSceneNode("Eye"));
    EXPECT_EQ(callback.created.at("Sparks"), sceneManager->getParticleSystem("Sparks"));
    EXPECT_EQ(sceneManager->getParticleSystem("Sparks")->getParentSceneNode(), sceneManager->getSceneNode("Fire"));
    EXPECT_EQ(callback.created.at("Flares"), sceneManager->getBillboardSet("Flares"));
    EXPECT_EQ(sceneManager->getBillboardSet("Flares")->getNumBillboards(), 2);
    EXPECT_EQ(callback.created.at("Ground"), sceneManager->getEntity("Ground"));
    EXPECT_EQ(sceneManager->getEntity("Ground")->getParentSceneNode(), sceneManager->getSceneNode("Floor"));
    EXPECT_EQ(callback.createdPlanes.at("Ground"), Ogre::Plane(Ogre::Vector3::UNIT_Y, 1));
    ASSERT_NE(scene->FindRenderTexturePlane("Ground_movable"), nullptr);
    EXPECT_EQ(scene->FindRenderTexturePlane("Ground_movable")->getParentSceneNode(),
              sceneManager->getSceneNode("Floor"));
    EXPECT_EQ(callback.created.at("Moon"), sceneManager->getLight("Moon"));
    EXPECT_EQ(callback.created.at("Overview"), sceneManager->getCamera("Overview"));
    EXPECT_EQ(callback.Count("CreatedMovableObject"), 10) << "every object also reaches the catch-all";

    // The one animation drives both nodes.
    Ogre::Animation* swing = sceneManager->getAnimation("Swing");
    ASSERT_EQ(swing->getNumNodeTracks(), 2u);
    EXPECT_NE(scene->GetAnimationState("Swing"), nullptr);

    // Extra data: every object and the node with an id, each reported and kept.
    EXPECT_EQ(callback.Count("HandleObjectExtraData"), 11);
    ASSERT_NE(scene->GetObjectExtraData(hero), nullptr);
    EXPECT_FALSE(scene->GetObjectExtraData(hero)->receiveShadows);
    ASSERT_NE(scene->GetNodeExtraData(sceneManager->getSceneNode("Hall")), nullptr);
    EXPECT_EQ(scene->GetNodeExtraData(sceneManager->getSceneNode("Hall"))->id, "n1");

    // The environment.
    EXPECT_EQ(sceneManager->getAmbientLight(), Ogre::ColourValue(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(ogre->Window().getNumViewports(), 0u) << "the test window has no viewport to colour";
    EXPECT_EQ(scene->GetBackgroundColor(), Ogre::ColourValue(0, 0, 0.5f));
    EXPECT_FLOAT_EQ(scene->GetNearClipDistance(), 0.5f);
    EXPECT_EQ(sceneManager->getFogMode(), Ogre::FOG_LINEAR);
    EXPECT_FLOAT_EQ(sceneManager->getFogStart(), 500);
    EXPECT_FLOAT_EQ(sceneManager->getFogEnd(), 4500);
    EXPECT_TRUE(sceneManager->isSkyBoxEnabled());
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    EXPECT_TRUE(sceneManager->isSkyPlaneEnabled());
    EXPECT_EQ(sceneManager->getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_MODULATIVE);
    EXPECT_FLOAT_EQ(sceneManager->getShadowFarDistance(), 400);
    ASSERT_EQ(sceneManager->getShadowTextureConfigList().size(), 1u);
    EXPECT_EQ(sceneManager->getShadowTextureConfigList()[0].width, 256u);
    EXPECT_NE(dynamic_cast<const Ogre::LiSPSMShadowCameraSetup*>(sceneManager->getShadowCameraSetup().get()),
              nullptr);

    // And the scene renders with its texture shadows, particles and skies.
    Ogre::Viewport* viewport = ogre->Window().addViewport(sceneManager->getCamera("Overview"));
    ogre->Window().update();
    EXPECT_EQ(sceneManager->getShadowTexture(0)->getWidth(), 256u);
    ogre->Window().removeViewport(viewport->getZOrder());
}

}  // namespace
