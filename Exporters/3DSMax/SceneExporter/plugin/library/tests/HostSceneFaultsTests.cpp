/*
 * Opens damaged host scenes and checks both what is reported and what comes out. Most tests run
 * the host on a fixture with an export or save step, require exit code 0, look for exact messages
 * in the run's error text, and then read the written result back: exported materials through Ogre,
 * a saved scene through TinyXML. The last test opens a scene in a plug-in session instead and
 * reads the warnings from the host's log. Expected messages carry line numbers of the fixtures, so
 * adding or removing a line in a fixture shifts them.
 */
#include <gtest/gtest.h>

#include <Ogre.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "MaxSdk/HostProgress.h"
#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

// Host scene files whose plug-in parameter blocks are missing or hold what the blocks cannot keep,
// opened by the host program: the file opens, each loss is named at its file and line, and what the
// plug-in then exports or saves is whole.
namespace {

using PluginTest::HostRun;

class HostSceneFaultsTest : public ::testing::Test {
protected:
    HostRun Run(const std::string& fixture, const std::vector<std::string>& steps) {
        return PluginTest::RunHostOnFixture(folder, fixture, steps);
    }
    // GoogleTest builds a new fixture object for each test, so output paths taken from this folder
    // belong to one test alone.
    QuorvelTest::TemporaryFolder folder;
};

// The file's own lines: the material that lost its block, and the pass whose block has another id.
TEST_F(HostSceneFaultsTest, MaterialsAndPassesWithoutTheirBlockExportWithTheirDefaults) {
    // The trailing slash lets the same string serve as prefix for the file names and as the
    // resource location given to Ogre below.
    const std::string out = folder.File("out/");
    const HostRun run = Run("MissingMaterialBlocks.hostscene", {"--export", out + "Walls.scene"});
    ASSERT_EQ(0, run.exitCode) << run.errors;
    const std::string file = PluginTest::FixturePath("MissingMaterialBlocks.hostscene");
    // Each message is searched for with a line break after it, so a longer message that merely
    // starts the same way does not match.
    for (const std::string& line :
         {file + ":79: the file holds no parameter block 0 of the plug-in's class 0x37308ED8 0x4D6EB329: it is built with its defaults",
          file + ":302: the file holds no parameter block 0 of the plug-in's class 0x0FC89CDC 0x8D7B4538: it is built with its defaults",
          file + ":303: parameter block 3 is none that class 0x0FC89CDC 0x8D7B4538 declares: it is dropped"})
        EXPECT_NE(std::string::npos, run.errors.find(line + "\n")) << run.errors;

    // Must exist before the singletons below are used, and is declared before the material
    // pointers so that they are released first.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(out, "FileSystem", "General");
    // Initialising the group parses the material scripts found in the folder; before that,
    // getByName would not find the exported materials.
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    const Ogre::MaterialPtr slave = Ogre::MaterialManager::getSingleton().getByName("Slave", "General");
    ASSERT_TRUE(slave) << QuorvelTest::ReadFile(out + "Walls.material");
    EXPECT_EQ(1u, slave->getNumTechniques());
    const Ogre::MaterialPtr stone = Ogre::MaterialManager::getSingleton().getByName("Stone", "General");
    ASSERT_TRUE(stone) << QuorvelTest::ReadFile(out + "Walls.material");
    // Fatal on a mismatch, because techniques 0 and 1 are indexed next.
    ASSERT_EQ(2u, stone->getNumTechniques());
    // The pass with the default block has no texture unit; the baked pass keeps its own.
    EXPECT_EQ(0u, stone->getTechnique(0)->getPass(0)->getNumTextureUnitStates());
    EXPECT_EQ(1u, stone->getTechnique(1)->getPass(0)->getNumTextureUnitStates());
}

// The values of one parameter of the saved file's only material block, in order.
std::vector<std::string> SavedValues(const std::string& path, int id) {
    TiXmlDocument document;
    // An ASSERT cannot stand in a function that returns a value. After a failed load the null
    // checks below lead to an empty list.
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path;
    std::vector<std::string> values;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* material = root ? root->FirstChildElement("material") : nullptr;
    const TiXmlElement* block = material ? material->FirstChildElement("paramBlock") : nullptr;
    for (const TiXmlElement* param = block ? block->FirstChildElement("param") : nullptr; param;
         param = param->NextSiblingElement("param")) {
        int paramId = -1;
        if (param->QueryIntAttribute("id", &paramId) != TIXML_SUCCESS || paramId != id) continue;
        // A plain parameter gives its one value here, a table one value per item below. An item
        // without a value still takes a place, so an index in the result stays the row number.
        if (const char* value = param->Attribute("value")) values.push_back(value);
        for (const TiXmlElement* item = param->FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
            values.push_back(item->Attribute("value") ? item->Attribute("value") : "");
    }
    return values;
}

TEST_F(HostSceneFaultsTest, WhatABlockCannotKeepIsNamedAndFixedTablesKeepTheirSize) {
    const std::string saved = folder.File("saved.hostscene");
    const HostRun run = Run("LossyMaterialBlock.hostscene", {"--save", saved});
    ASSERT_EQ(0, run.exitCode) << run.errors;
    const std::string file = PluginTest::FixturePath("LossyMaterialBlock.hostscene");
    for (const std::string& line : {
             file + ":4: parameter block 0 was saved at version 2 and the class's block is version 1: its parameters are matched by id",
             file + ":5: parameter 6 \"TechniquesEnable\" is a table of 16 rows; the file holds 3: rows 3 to 15 (counting from 0) are added with their defaults",
             file + ":10: parameter 7 \"TechniquesDistance\" is a table of 16 rows; the file holds 20: rows 16 to 19 (counting from 0) are dropped",
             file + ":11: parameter 7 \"TechniquesDistance\" holds -5, outside its range 0 to 100000: it is brought to 0",
             file + ":12: parameter 7 \"TechniquesDistance\" holds 200000, outside its range 0 to 100000: it is brought to 100000",
             file + ":32: parameter 99 is none of parameter block 0's: it is dropped",
             file + ":33: parameter 10 \"ExportNotes\" is stored as type 1 where it has type 4: the value is dropped, the parameter keeps its default",
             file + ":35: parameter 9 \"Notes\" is written again (first at line 34): the last is kept",
             file + ":36: parameter 5 \"Techniques\" holds a value in place of its table: the value is dropped, the parameter keeps its default",
         })
        EXPECT_NE(std::string::npos, run.errors.find(line + "\n")) << run.errors;

    const std::vector<std::string> enabled = SavedValues(saved, 6);
    // The three rows of the file, 0, 1 and 0, come first; the 13 added rows, 3 to 15, hold the
    // default 1.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), enabled);
    const std::vector<std::string> distances = SavedValues(saved, 7);
    ASSERT_EQ(16u, distances.size());
    // Rows 0 and 1 show the two range limits: -5 became 0 and 200000 became 100000. Row 15 is the
    // last one kept of the file's 20.
    EXPECT_EQ("0", distances[0]);
    EXPECT_EQ("100000", distances[1]);
    EXPECT_EQ("15", distances[15]);
    EXPECT_EQ((std::vector<std::string>{"second"}), SavedValues(saved, 9));
    // The parameter that held a single value in place of its table is saved with all 16 default
    // rows.
    EXPECT_EQ(16u, SavedValues(saved, 5).size());
}

// An object of a class the host only stores, under the camera super class, is no camera to export.
TEST_F(HostSceneFaultsTest, AStoredObjectOfTheCameraSuperClassIsNoCamera) {
    const std::string out = folder.File("out/");
    const HostRun run = Run("StoredCameraClass.hostscene", {"--export", out + "Cameras.scene"});
    ASSERT_EQ(0, run.exitCode) << run.errors;
    const std::string scene = QuorvelTest::ReadFile(out + "Cameras.scene");
    EXPECT_NE(std::string::npos, scene.find("name=\"Camera01\"")) << scene;
}

class HostSceneFaultsLogTest : public PluginTest::PluginSessionTest {};

TEST_F(HostSceneFaultsLogTest, EachLossIsAWarningOfTheHostLog) {
    Start();
    std::string error;
    ASSERT_TRUE(session.OpenScene(PluginTest::FixturePath("LossyMaterialBlock.hostscene"), error)) << error;
    std::vector<std::string> warnings;
    for (const LogSys::Entry& entry : GetCOREInterface()->Log()->Entries())
        if (entry.type == SYSLOG_WARN) warnings.push_back(entry.text);
    // One warning for each of the nine messages the save test above expects, so an extra or
    // repeated warning fails too. Fatal, because the first entry is read next.
    ASSERT_EQ(9u, warnings.size());
    EXPECT_EQ(PluginTest::FixturePath("LossyMaterialBlock.hostscene") +
                  ":4: parameter block 0 was saved at version 2 and the class's block is version 1: its parameters are matched by id",
              warnings[0]);
}

}  // namespace
