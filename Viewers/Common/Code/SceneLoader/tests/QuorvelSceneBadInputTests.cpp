/*
 * Feeds the scene and model loaders malformed, extreme or repeated documents and checks the
 * outcome: an exception with a given message, a bounded value with a log line, or a mesh that is
 * replaced. The fixture hands text, a file path or a resource name to a short-lived QuorvelScene,
 * and the tests then look at the exception text or at the objects left in the scene manager. Those
 * objects outlive the QuorvelScene that made them, so they can be examined after the load returns.
 */
#include "TestSupport/OgreLogLines.h"

#include "SceneLoader/QuorvelModel.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using Quorvel::QuorvelScene;
using testing::HasSubstr;

namespace {

std::string NestedNodes(int depth)
{
    std::string text = "<scene>\n<nodes>\n";
    for (int i = 0; i < depth; ++i)
        text += "<node name=\"N" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i)
        text += "</node>";
    return text + "</nodes></scene>";
}

class SceneBadInputTest : public testing::Test {
protected:
    QuorvelTest::TemporaryFolder folder;
    // Has to come before sceneManager, because members are initialised in order and that
    // initialiser calls into ogre.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();

    void Load(const std::string& fileNameOrText, std::uint32_t options = QuorvelScene::LOAD_FROM_TEXT)
    {
        QuorvelScene scene;
        scene.Load(fileNameOrText, static_cast<Ogre::RenderWindow*>(nullptr), options, sceneManager, nullptr, nullptr,
                   "General");
    }

    // Turns a failed load into its description so that tests can compare text. A load that
    // succeeds gives "no exception", which matches none of the expected messages, and an exception
    // of another type passes through and fails the test.
    std::string FailureOf(const std::string& fileNameOrText, std::uint32_t options = QuorvelScene::LOAD_FROM_TEXT)
    {
        try {
            Load(fileNameOrText, options);
        } catch (const Ogre::Exception& error) {
            return error.getDescription();
        }
        return "no exception";
    }
};

TEST_F(SceneBadInputTest, APlaneLoadedAgainWithoutClearingItsGroupReplacesItsMesh)
{
    const std::string plane = "<scene><nodes><node name=\"Holder\"><plane name=\"Water\" width=\"%\" height=\"2\">"
                              "<normal x=\"0\" y=\"1\" z=\"0\"/></plane></node></nodes></scene>";
    const auto withWidth = [&](const char* width) { return plane.substr(0, plane.find('%')) + width +
                                                           plane.substr(plane.find('%') + 1); };
    Load(withWidth("4"));
    // Removes the entity but leaves the mesh Water in its resource group, so the next load meets a
    // mesh of that name.
    sceneManager->clearScene();

    // OGRE pads a mesh's bounds by a few percent.
    const auto widthOf = [](Ogre::Entity* entity) { return entity->getMesh()->getBounds().getSize().x; };
    Load(withWidth("8"));
    Ogre::Entity* second = sceneManager->getEntity("Water");
    EXPECT_NEAR(widthOf(second), 8, 0.5);

    // A second scene manager keeps its entity of the first mesh while a third load replaces it.
    Ogre::SceneManager* other = ogre.CreateSceneManager();
    QuorvelScene kept;
    kept.Load(withWidth("16"), static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT, other,
              nullptr, nullptr, "General");
    // The entity of the first scene manager still holds the mesh of width 8, although the name
    // Water now leads to the one of width 16.
    EXPECT_NEAR(widthOf(second), 8, 0.5);
    EXPECT_NEAR(widthOf(other->getEntity("Water")), 16, 0.5);
}

TEST_F(SceneBadInputTest, RunawayNestingIsRefusedBeforeParsing)
{
    folder.Write("deep.scene", NestedNodes(20000));
    folder.Write("deep.model", "<model>" + NestedNodes(20000) + "</model>");
    ogre.AddResourceFolder(folder.Path());
    const std::string expected = "elements nest deeper than 1000 levels";
    EXPECT_THAT(FailureOf(NestedNodes(20000)), HasSubstr(expected));
    // Options of 0 read the argument as a file path, while the resource group load below takes a
    // bare name; the two put different prefixes before the same reason.
    EXPECT_EQ(FailureOf(folder.File("deep.scene"), 0),
              "Unable to load Quorvel scene file: " + folder.File("deep.scene") + ": " + expected + " (line 3)");
    EXPECT_EQ(FailureOf("deep.scene", QuorvelScene::LOAD_FROM_RESOURCE_GROUP),
              "There was an error with the XML file: deep.scene: " + expected + " (line 3)");
    Quorvel::QuorvelModel model;
    try {
        model.Load("deep.model", "General");
        ADD_FAILURE() << "no exception";
    } catch (const Ogre::Exception& error) {
        EXPECT_THAT(error.getDescription(), HasSubstr(expected));
    }

    // The deepest nesting allowed still loads.
    Load(NestedNodes(998));
    EXPECT_TRUE(sceneManager->hasSceneNode("N997"));
}

TEST_F(SceneBadInputTest, AFolderGivenAsTheSceneFileIsRefused)
{
    // The folder bears a scene file's name, so its name alone does not tell it from a file.
    mkdir(folder.File("folder.scene").c_str(), 0755);
    EXPECT_EQ(FailureOf(folder.File("folder.scene"), 0),
              "Unable to load Quorvel scene file: " + folder.File("folder.scene") + ": is a folder, not a file");
}

TEST_F(SceneBadInputTest, CountsBeyondWhatASceneCanUseAreBoundedWithALogLine)
{
    QuorvelTest::OgreLogLines log;
    const std::string normal = "<normal x=\"0\" y=\"1\" z=\"0\"/>";
    const std::string objects = "<billboardSet name=\"Flares\" poolSize=\"2000000000\"/>"
                                "<plane name=\"Huge\" xSegments=\"2000000000\" ySegments=\"-5\" numTexCoordSets=\"70000\">" +
                                normal + "</plane>";
    Load("<scene><nodes><node name=\"Holder\">" + objects + "</node></nodes>"
         "<environment><skyDome material=\"BaseWhite\" xSegments=\"100000000\"/></environment></scene>");
    EXPECT_EQ(sceneManager->getBillboardSet("Flares")->getPoolSize(), 100000u);
    const Ogre::MeshPtr plane = sceneManager->getEntity("Huge")->getMesh();
    // xSegments is held at 1024 and ySegments raised to 1, and a grid has one more vertex than
    // segments each way: 1025 * 2 = 2050.
    EXPECT_EQ(plane->sharedVertexData->vertexCount, (1024u + 1) * (1 + 1));
    // Position and normal are two elements, and the 70000 coordinate sets asked for come down to
    // 8, giving 10.
    EXPECT_EQ(plane->sharedVertexData->vertexDeclaration->findElementsBySource(0).size(), 2u + 8u);
    EXPECT_TRUE(log.Contains("<billboardSet> (line 1): poolSize 2000000000 is outside 0 to 100000; 100000 is used"));
    EXPECT_TRUE(log.Contains("<plane> (line 1): ySegments -5 is outside 1 to 1024; 1 is used"));
    EXPECT_TRUE(log.Contains("<skyDome> (line 1): xSegments 100000000 is outside 1 to 1024; 1024 is used"));

    // A model's readers bound them alike.
    folder.Write("flares.model", "<model>" + objects + "</model>");
    ogre.AddResourceFolder(folder.Path());
    Quorvel::QuorvelModel model;
    model.Load("flares.model", "General");
    // The prefix M keeps the instance's names apart from the Flares that the scene load left in
    // the same scene manager.
    model.CreateInstance(sceneManager, "M", nullptr, 0, nullptr, "General", nullptr, nullptr);
    EXPECT_EQ(sceneManager->getBillboardSet("MFlares")->getPoolSize(), 100000u);
}

}  // namespace
