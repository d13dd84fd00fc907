// Objects that need OGRE's OpenGL render system (particle systems from scripts, texture shadows),
// and one scene holding every kind of object and environment element. Needs an X display (Xvfb in CI).
#include "CreationRecordingCallback.h"
#include "WholeScene.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>
#include <OgreCodec.h>
#include <OgreParticleEmitter.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using Quorvel::QuorvelScene;
using testing::ElementsAre;

namespace {

constexpr const char* OGRE_SHADOW_MEDIA = QUORVEL_OGRE_MEDIA_DIR "/ShadowVolume";

// One window for every test; the folder holds the particle template, materials and mesh file of the
// whole scene, which the particle tests use too.
class OpenGlObjectsTest : public testing::Test {
protected:
    static std::unique_ptr<QuorvelTest::WindowedOgre> ogre;
    static std::unique_ptr<QuorvelTest::TemporaryFolder> scripts;

    static void SetUpTestSuite()
    {
        ogre = std::make_unique<QuorvelTest::WindowedOgre>();
        scripts = std::make_unique<QuorvelTest::TemporaryFolder>();
        Ogre::SceneManager* scratch = ogre->CreateSceneManager();
        QuorvelTest::WriteWholeSceneFiles(*scripts, scratch);
        ogre->Root().destroySceneManager(scratch);
        ogre->AddResourceFolder(scripts->Path());
        // OGRE draws shadows with the programs of its own media folder, as every program showing
        // shadows must provide.
        ogre->AddResourceFolder(OGRE_SHADOW_MEDIA, Ogre::RGN_INTERNAL);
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

// As OGRE's own scene plug-in does, the rest of the scene loads: the object is left out with a record
// that names the template, the node and the line.
TEST_F(OpenGlObjectsTest, ParticleSystemOfAMissingTemplateIsLeftOutAndTheSceneLoads)
{
    LoadScene("<scene><nodes><node name=\"Holder\">\n<particleSystem name=\"Ghost\" file=\"No/Such\"/></node>"
              "<node name=\"After\"/></nodes></scene>");
    EXPECT_FALSE(sceneManager->hasParticleSystem("Ghost"));
    EXPECT_TRUE(sceneManager->hasSceneNode("After"));
    EXPECT_EQ(callback.Count("CreatedParticleSystem"), 0);
    EXPECT_THAT(callback.CallsNamed("FinishedLoad"), ElementsAre("FinishedLoad true"));
    ASSERT_EQ(scene->GetLeftOutObjects().size(), 1u);
    const QuorvelScene::LeftOutObject& leftOut = scene->GetLeftOutObjects()[0];
    EXPECT_EQ(leftOut.object, "particle system \"Ghost\"");
    EXPECT_EQ(leftOut.resource, "template \"No/Such\"");
    EXPECT_EQ(leftOut.node, "Holder");
    EXPECT_EQ(leftOut.line, 2);
    EXPECT_NE(leftOut.reason.find("Cannot find required template 'No/Such'"), std::string::npos) << leftOut.reason;
}

// OGRE 1.12 names a particle system's template "template", the loader "file": either makes the system
// from its template, as OGRE's own scene plug-in makes it, and the loader's own word wins where both
// stand.
TEST_F(OpenGlObjectsTest, TemplateIsTheOtherSpellingOfTheParticleTemplate)
{
    if (!Ogre::Codec::isCodecRegistered("scene"))
        ogre->Root().loadPlugin(QUORVEL_OGRE_PLUGIN_DIR "/Plugin_DotScene");
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    for (const auto& size : {std::make_pair("Tools/Sparks", 3.0f), std::make_pair("Tools/Embers", 5.0f)}) {
        if (!particles.getTemplate(size.first))
            particles.createTemplate(size.first, "General")->setDefaultDimensions(size.second, size.second);
    }
    const std::string text = R"(<scene formatVersion="1.0"><nodes>
    <node name="Fire"><particleSystem name="Sparks" template="Tools/Sparks"/></node>
    <node name="Hearth"><particleSystem name="Embers" file="Tools/Embers" template="Tools/Sparks"/></node>
  </nodes></scene>)";
    Ogre::SceneManager* theirs = ogre->CreateSceneManager();
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("Tools.scene", const_cast<char*>(text.data()), text.size()));
    Ogre::Codec::getCodec("scene")->decode(stream, Ogre::Any(theirs->getRootSceneNode()));
    LoadScene(text);
    for (Ogre::SceneManager* manager : {theirs, sceneManager}) {
        SCOPED_TRACE(manager == sceneManager ? "our loader" : "OGRE's plug-in");
        ASSERT_TRUE(manager->hasParticleSystem("Sparks"));
        EXPECT_FLOAT_EQ(manager->getParticleSystem("Sparks")->getDefaultWidth(), 3);
        EXPECT_EQ(manager->getParticleSystem("Sparks")->getParentSceneNode()->getName(), "Fire");
    }
    ASSERT_TRUE(sceneManager->hasParticleSystem("Embers"));
    EXPECT_FLOAT_EQ(sceneManager->getParticleSystem("Embers")->getDefaultWidth(), 5);
    EXPECT_TRUE(scene->GetLeftOutObjects().empty());
    ogre->Root().destroySceneManager(theirs);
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

TEST_F(OpenGlObjectsTest, SceneWithEveryElementKindReportsEachObjectItMade)
{
    QuorvelTest::CreateWholeSceneMeshes(sceneManager);
    LoadScene(QuorvelTest::WHOLE_SCENE);

    QuorvelTest::ExpectWholeScene(sceneManager, *scene, callback);
    EXPECT_EQ(ogre->Window().getNumViewports(), 0u) << "the test window had no viewport to colour";

    // And the scene renders with its texture shadows, particles and skies.
    Ogre::Viewport* viewport = ogre->Window().addViewport(sceneManager->getCamera("Overview"));
    ogre->Window().update();
    EXPECT_EQ(sceneManager->getShadowTexture(0)->getWidth(), 256u);
    ogre->Window().removeViewport(viewport->getZOrder());
}

}  // namespace
