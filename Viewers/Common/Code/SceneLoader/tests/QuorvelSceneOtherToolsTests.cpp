// Scenes written by other OGRE tools: the spellings of OGRE's own scene format read with the meaning
// OGRE's scene plug-in gives them, the words the loader does not read named in the log, and objects
// whose resource is missing left out while the rest of the scene loads.
#include "TestMeshes.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/OgreLogLines.h"

#include <Ogre.h>
#include <OgreCodec.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using Quorvel::QuorvelScene;
using testing::HasSubstr;

namespace {

class OtherToolsTest : public testing::Test {
protected:
    OtherToolsTest()
    {
        ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
        Ogre::SceneManager* meshMaker = ogre.CreateSceneManager();
        QuorvelTest::CreateSectionMesh(meshMaker, "Crate.mesh", {"Tools/Mesh"});
        Ogre::MaterialManager::getSingleton().create("Tools/Override", "General");
        Ogre::MaterialManager::getSingleton().create("Tools/Ours", "General");
    }

    // OGRE's scene plug-in reads the text into a scene manager of its own.
    Ogre::SceneManager* LoadWithOgresPlugin(const std::string& text)
    {
        Ogre::SceneManager* manager = ogre.CreateSceneManager();
        Ogre::Codec* codec = Ogre::Codec::getCodec("scene");
        EXPECT_TRUE(codec) << "OGRE's scene plug-in registers no scene codec";
        Ogre::DataStreamPtr stream(
            new Ogre::MemoryDataStream("Tools.scene", const_cast<char*>(text.data()), text.size()));
        codec->decode(stream, Ogre::Any(manager->getRootSceneNode()));
        return manager;
    }

    Ogre::SceneManager* LoadWithOurs(const std::string& text, QuorvelScene& scene)
    {
        Ogre::SceneManager* manager = ogre.CreateSceneManager();
        scene.Load(text, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, manager, nullptr,
                   nullptr, "General");
        return manager;
    }

    QuorvelTest::HeadlessOgre ogre;
};

// Fog distances, density and colour, an entity's material, a light's power and quadratic attenuation,
// in OGRE's spellings: both readers build the same, and ours reads every word.
const char* const OGRE_SPELLINGS = R"(<scene formatVersion="1.0">
  <environment>
    <fog mode="linear" start="15" end="240" density="0.25"><colour r="0.5" g="0.25" b="0.125"/></fog>
  </environment>
  <nodes>
    <node name="Crate"><entity name="CrateEntity" meshFile="Crate.mesh" material="Tools/Override"/></node>
    <node name="Lamp">
      <light name="LampLight" type="point" powerScale="2.5">
        <lightAttenuation range="100" constant="1" linear="0.5" quadratic="0.25"/>
      </light>
    </node>
  </nodes>
</scene>)";

TEST_F(OtherToolsTest, OgresOwnSpellingsMeanWhatOgresPluginMakesOfThem)
{
    Ogre::SceneManager* theirs = LoadWithOgresPlugin(OGRE_SPELLINGS);
    QuorvelTest::OgreLogLines log;
    QuorvelScene scene;
    Ogre::SceneManager* ours = LoadWithOurs(OGRE_SPELLINGS, scene);
    EXPECT_EQ(log.CountContaining("is not read by the scene loader"), 0) << testing::PrintToString(log.GetTexts());
    for (Ogre::SceneManager* manager : {theirs, ours}) {
        SCOPED_TRACE(manager == ours ? "our loader" : "OGRE's plug-in");
        EXPECT_EQ(manager->getFogMode(), Ogre::FOG_LINEAR);
        EXPECT_FLOAT_EQ(manager->getFogStart(), 15);
        EXPECT_FLOAT_EQ(manager->getFogEnd(), 240);
        EXPECT_FLOAT_EQ(manager->getFogDensity(), 0.25f);
        EXPECT_EQ(manager->getFogColour(), Ogre::ColourValue(0.5f, 0.25f, 0.125f));
        EXPECT_EQ(manager->getEntity("CrateEntity")->getSubEntity(0)->getMaterialName(), "Tools/Override");
        const Ogre::Light* light = manager->getLight("LampLight");
        EXPECT_FLOAT_EQ(light->getPowerScale(), 2.5f);
        EXPECT_FLOAT_EQ(light->getAttenuationQuadric(), 0.25f);
        EXPECT_FLOAT_EQ(light->getAttenuationLinear(), 0.5f);
    }
}

// Where both spellings stand, the loader's own word wins; a keyframe's "position" moves the node as
// "translation" does.
TEST_F(OtherToolsTest, OurOwnWordWinsWhereBothStand)
{
    QuorvelScene scene;
    Ogre::SceneManager* ours = LoadWithOurs(R"(<scene>
  <environment><clipping near="1" far="1000"/>
    <fog mode="linear" linearStart="0.5" start="15" end="240" linearEnd="0.75" expDensity="0.5" density="0.25">
      <colour r="1" g="0" b="0"/><colourDiffuse r="0" g="1" b="0"/></fog></environment>
  <nodes>
    <node name="Crate"><entity name="CrateEntity" meshFile="Crate.mesh" material="Tools/Override"
      materialFile="Tools/Ours"/>
      <animations><animation name="Slide" length="2">
        <keyframe time="0"><position x="0" y="0" z="0"/></keyframe>
        <keyframe time="2"><position x="8" y="0" z="0"/></keyframe>
        <keyframe time="3"><position x="1" y="0" z="0"/><translation x="2" y="0" z="0"/></keyframe>
      </animation></animations>
    </node>
    <node name="Lamp"><light name="LampLight" power="3" powerScale="2.5">
      <lightAttenuation quadric="0.5" quadratic="0.25"/></light></node>
  </nodes>
</scene>)",
                                            scene);
    EXPECT_FLOAT_EQ(ours->getFogStart(), 500);
    EXPECT_FLOAT_EQ(ours->getFogEnd(), 750);
    EXPECT_FLOAT_EQ(ours->getFogDensity(), 0.5f);
    EXPECT_EQ(ours->getFogColour(), Ogre::ColourValue::Green);
    EXPECT_EQ(ours->getEntity("CrateEntity")->getSubEntity(0)->getMaterialName(), "Tools/Ours");
    EXPECT_FLOAT_EQ(ours->getLight("LampLight")->getPowerScale(), 3);
    EXPECT_FLOAT_EQ(ours->getLight("LampLight")->getAttenuationQuadric(), 0.5f);

    Ogre::NodeAnimationTrack* track = ours->getAnimation("Slide")->getNodeTrack(1);
    ASSERT_EQ(track->getNumKeyFrames(), 3u);
    EXPECT_EQ(track->getNodeKeyFrame(1)->getTranslate(), Ogre::Vector3(8, 0, 0));
    EXPECT_EQ(track->getNodeKeyFrame(2)->getTranslate(), Ogre::Vector3(2, 0, 0));
}

// Each word of a known element that the loader does not read is logged once, with the element and
// the line where the word is first met.
TEST_F(OtherToolsTest, WordsTheLoaderDoesNotReadAreLoggedOncePerScene)
{
    QuorvelTest::OgreLogLines log;
    QuorvelScene scene;
    LoadWithOurs(R"(<scene>
  <nodes>
    <node name="A" isTarget="false"><entity name="EA" meshFile="Crate.mesh" static="true"/><spin/></node>
    <node name="B" isTarget="false"><entity name="EB" meshFile="Crate.mesh" static="true"/></node>
    <node name="L"><light name="LL"><lightAttenuation range="10" cubic="2"/><directionVector x="1"/></light></node>
  </nodes>
  <environment><fog mode="exp" colour="red"/><skyNoise/></environment>
  <terrainGroup/>
</scene>)",
                 scene);
    const std::vector<std::string> expected = {
        "Scene line 3: the attribute \"isTarget\" of <node> is not read by the scene loader",
        "Scene line 3: the attribute \"static\" of <entity> is not read by the scene loader",
        "Scene line 3: the child element \"spin\" of <node> is not read by the scene loader",
        "Scene line 5: the attribute \"cubic\" of <lightAttenuation> is not read by the scene loader",
        "Scene line 5: the child element \"directionVector\" of <light> is not read by the scene loader",
        "Scene line 7: the attribute \"colour\" of <fog> is not read by the scene loader",
        "Scene line 7: the child element \"skyNoise\" of <environment> is not read by the scene loader",
        "Scene line 8: the child element \"terrainGroup\" of <scene> is not read by the scene loader",
    };
    for (const std::string& line : expected)
        EXPECT_EQ(log.CountContaining(line), 1) << line << "\n" << testing::PrintToString(log.GetTexts());
    EXPECT_EQ(log.CountContaining("is not read by the scene loader"), static_cast<int>(expected.size()));
}

// Every element the loader reads, from the document's root down to it: its own name last.
const char* const ELEMENT_PATHS[] = {
    "scene",
    "scene environment",
    "scene environment fog",
    "scene environment fog colourDiffuse",
    "scene environment fog colour",
    "scene environment skyBox",
    "scene environment skyBox rotation",
    "scene environment skyBox userDataReference",
    "scene environment skyBox animations",
    "scene environment skyBox animations animation",
    "scene environment skyBox animations animation keyframe",
    "scene environment skyBox animations animation keyframe translation",
    "scene environment skyBox animations animation keyframe position",
    "scene environment skyBox animations animation keyframe scale",
    "scene environment skyDome",
    "scene environment skyPlane",
    "scene environment clipping",
    "scene environment colourAmbient",
    "scene environment colourBackground",
    "scene environment shadows",
    "scene environment shadows shadowTextures",
    "scene environment shadows colourShadow",
    "scene environment shadows shadowCameraSetup",
    "scene renderTextures",
    "scene renderTextures renderTexture",
    "scene renderTextures renderTexture backgroundColor",
    "scene renderTextures renderTexture materials",
    "scene renderTextures renderTexture materials material",
    "scene renderTextures renderTexture hiddenObjects",
    "scene renderTextures renderTexture hiddenObjects hiddenObject",
    "scene renderTextures renderTexture exclusiveObjects",
    "scene renderTextures renderTexture exclusiveObjects exclusiveObject",
    "scene renderTextures renderTexture renderPlane",
    "scene resourceLocations",
    "scene resourceLocations resourceLocation",
    "scene userDataReference",
    "scene instancedGeometries",
    "scene instancedGeometries instancedGeometry",
    "scene instancedGeometries instancedGeometry origin",
    "scene instancedGeometries instancedGeometry dimensions",
    "scene instancedGeometries instancedGeometry entities",
    "scene instancedGeometries instancedGeometry entities entity",
    "scene instancedGeometries instancedGeometry entities entity subentities",
    "scene instancedGeometries instancedGeometry entities entity subentities subentity",
    "scene staticGeometries",
    "scene staticGeometries staticGeometry",
    "scene nodes",
    "scene nodes node",
    "scene nodes modelInstance",
    "scene nodes node lookTarget",
    "scene nodes node lookTarget localDirection",
    "scene nodes node trackTarget",
    "scene nodes node trackTarget offset",
    "scene nodes node entity",
    "scene nodes node entity vertexBuffer",
    "scene nodes node entity indexBuffer",
    "scene nodes node entity noteTracks",
    "scene nodes node entity noteTracks noteTrack",
    "scene nodes node entity noteTracks noteTrack note",
    "scene nodes node entity customParameters",
    "scene nodes node entity customParameters customParameter",
    "scene nodes node entity boneAttachments",
    "scene nodes node entity boneAttachments boneAttachment",
    "scene nodes node light",
    "scene nodes node light colourSpecular",
    "scene nodes node light lightRange",
    "scene nodes node light lightAttenuation",
    "scene nodes node light normal",
    "scene nodes node camera",
    "scene nodes node particleSystem",
    "scene nodes node billboardSet",
    "scene nodes node billboardSet billboard",
    "scene nodes node billboardSet billboard texCoordRectangle",
    "scene nodes node billboardSet commonDirection",
    "scene nodes node billboardSet commonUpVector",
    "scene nodes node plane",
    "scene nodes node plane upVector",
    "scene queryFlags",
    "scene queryFlags queryFlag",
    "scene visibilityFlags",
    "scene visibilityFlags visibilityFlag",
    "scene externalUserData",
    "scene externalUserData userData",
    "scene externals",
    "scene externals item",
    "scene externals item file",
    "scene externals item boundingVolume",
    "scene externals item boundingVolume size",
    "scene externals item boundingVolume faces",
    "scene externals item boundingVolume faces face",
    "scene externals item boundingVolume faces face vertex",
    "scene terrain",
};

// The elements that read every child as one of their members, whatever its name.
const std::set<std::string> READ_EVERY_CHILD = {"renderTextures", "subentities",     "customParameters",
                                                "boneAttachments", "faces",          "face"};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// An unknown attribute of any element the loader reads is logged at the attribute's own line, and an
// unknown child at the child's, whatever the lines of the element and of the other words; a child of
// an element that reads every child is read.
TEST_F(OtherToolsTest, EveryElementLogsItsUnknownWordsAtTheirOwnLines)
{
    for (const char* path : ELEMENT_PATHS) {
        SCOPED_TRACE(path);
        const std::vector<std::string> names = Words(path);
        const std::string& name = names.back();
        // The elements above on the first line, the element on the second, its unknown attribute on
        // the third and its unknown child on the fourth.
        std::string text;
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            text += "<" + names[i] + ">";
        text += "\n<" + name + "\n   unread=\"1\">\n  <unread/>\n</" + name + ">";
        for (std::size_t i = names.size() - 1; i-- > 0;)
            text += "</" + names[i] + ">";
        QuorvelTest::OgreLogLines log;
        QuorvelScene scene;
        // A scene this bare may not load; what it holds is told first.
        try {
            LoadWithOurs(text, scene);
        } catch (const Ogre::Exception&) {
        }
        std::vector<std::string> told = {"Scene line 3: the attribute \"unread\" of <" + name +
                                         "> is not read by the scene loader"};
        if (!READ_EVERY_CHILD.count(name))
            told.push_back("Scene line 4: the child element \"unread\" of <" + name + "> is not read by the scene loader");
        std::vector<std::string> unread;
        for (const std::string& line : log.GetTexts())
            if (line.find("is not read by the scene loader") != std::string::npos)
                unread.push_back(line);
        EXPECT_EQ(unread, told) << text;
    }
}

// What a user keeps in user data is the user's: nothing in it is taken for the loader's words.
TEST_F(OtherToolsTest, UserDataIsNotLookedInto)
{
    QuorvelTest::OgreLogLines log;
    QuorvelScene scene;
    LoadWithOurs(R"(<scene><userData kind="notes"><seat row="4"/></userData>
  <nodes><node name="Seat"><userData><price euros="40"/></userData></node></nodes></scene>)",
                 scene);
    EXPECT_EQ(log.CountContaining("is not read by the scene loader"), 0) << testing::PrintToString(log.GetTexts());
}

// A mesh that is not there loses only its entity: the nodes, lights and camera after it are made, and
// the record names the mesh, the node and the line.
TEST_F(OtherToolsTest, AnEntityWhoseMeshIsMissingIsLeftOutAndTheRestLoads)
{
    QuorvelTest::OgreLogLines log;
    QuorvelScene scene;
    Ogre::SceneManager* ours = LoadWithOurs(R"(<scene>
  <nodes>
    <node name="Robot">
      <entity name="RobotEntity" meshFile="robot.mesh"/>
    </node>
    <node name="Crate"><entity name="CrateEntity" meshFile="Crate.mesh">
      <boneAttachments><boneAttachment bone="Hand"><entity name="Sword" meshFile="sword.mesh"/></boneAttachment>
      </boneAttachments></entity></node>
    <node name="Lamp"><light name="LampLight"/></node>
    <node name="Eye"><camera name="EyeCamera"/></node>
  </nodes>
</scene>)",
                                            scene);
    EXPECT_FALSE(ours->hasEntity("RobotEntity"));
    EXPECT_TRUE(ours->hasSceneNode("Robot"));
    EXPECT_TRUE(ours->hasEntity("CrateEntity"));
    EXPECT_FALSE(ours->hasEntity("Sword"));
    EXPECT_TRUE(ours->hasLight("LampLight"));
    EXPECT_TRUE(ours->hasCamera("EyeCamera"));

    ASSERT_EQ(scene.GetLeftOutObjects().size(), 2u);
    const QuorvelScene::LeftOutObject& robot = scene.GetLeftOutObjects()[0];
    EXPECT_EQ(robot.object, "entity \"RobotEntity\"");
    EXPECT_EQ(robot.resource, "mesh \"robot.mesh\"");
    EXPECT_EQ(robot.node, "Robot");
    EXPECT_EQ(robot.line, 4);
    EXPECT_EQ(scene.GetLeftOutObjects()[1].node, "Crate");
    EXPECT_EQ(scene.GetLeftOutObjects()[1].line, 7);
    EXPECT_THAT(robot.Describe(), HasSubstr("Scene line 4: the entity \"RobotEntity\" of node \"Robot\" is left out: "
                                            "its mesh \"robot.mesh\" cannot be loaded"));
    EXPECT_EQ(log.CountContaining(robot.Describe()), 1);
    EXPECT_THAT(scene.GetLeftOutReport(), HasSubstr("\n" + robot.Describe() + "\n"));
}

// A node whose model file is missing is made without the model, with its own children.
TEST_F(OtherToolsTest, ANodeWhoseModelFileIsMissingIsMadeWithoutIt)
{
    QuorvelScene scene;
    Ogre::SceneManager* ours = LoadWithOurs(
        R"(<scene><nodes><node name="Car" modelFile="car.model"><node name="Wheel"/></node></nodes></scene>)", scene);
    EXPECT_TRUE(ours->hasSceneNode("Car"));
    EXPECT_TRUE(ours->hasSceneNode("Wheel"));
    ASSERT_EQ(scene.GetLeftOutObjects().size(), 1u);
    EXPECT_EQ(scene.GetLeftOutObjects()[0].resource, "model file \"car.model\"");
    EXPECT_EQ(scene.GetLeftOutObjects()[0].node, "Car");
}

}  // namespace
