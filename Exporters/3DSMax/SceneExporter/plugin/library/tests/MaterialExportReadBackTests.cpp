#include <gtest/gtest.h>

#include <Ogre.h>
#include <OgreCodec.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

// Host scene fixtures exported by the host program without a display, their material scripts read
// back by OGRE's script compiler and their scenes by our loader and OGRE's: what the files say of
// materials, render textures and skies must hold together.
namespace {

const std::string HostProgram = QUORVEL_BINARY_DIR "/bin/QuorvelMaxHost";
const std::string ExporterLibrary = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";
const std::string FixtureFolder = QUORVEL_TEST_DATA_DIR "/";

class MaterialExportReadBack : public ::testing::Test {
protected:
    // Exports the fixture into out/<scene name>; the plug-in's log stays in the temporary folder.
    void Export(const std::string& fixture, const std::string& sceneName) {
        QuorvelTest::ChildProcess::Options options;
        options.environment = {"DISPLAY"};
        options.outputFile = folder.File("output.txt");
        options.errorFile = folder.File("errors.txt");
        QuorvelTest::ChildProcess host({HostProgram, ExporterLibrary, "--dir", "20=" + folder.Path(), "--scene", FixtureFolder + fixture,
                                        "--export", Out() + sceneName},
                                       options);
        ASSERT_EQ(0, host.WaitForExit(240)) << QuorvelTest::ReadFile(folder.File("errors.txt"));
    }
    std::string Out() { return folder.File("out/"); }
    std::string PluginLog() { return QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log")); }
    // The material scripts the export wrote, by file name.
    std::set<std::string> Scripts() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Out()))
            if (entry.path().extension() == ".material") names.insert(entry.path().filename().string());
        return names;
    }
    // Makes the export folder OGRE's "General" group, which parses every script in it.
    static void ReadScripts(QuorvelTest::OgreTestRoot& ogre, const std::string& folder) {
        ogre.AddResourceFolder(folder);
    }

    QuorvelTest::TemporaryFolder folder;
};

// A render texture is declared in the scene under the name its materials' units show, spaces and
// colons of host map names gone, and its item names the materials as the scripts define them, a
// multi material's slot with its parent's name.
TEST_F(MaterialExportReadBack, RenderTexturesReachTheUnitsOfTheMaterialsTheScriptsDefine) {
    Export("RenderTextureNames.hostscene", "Mirror.scene");
    QuorvelTest::WindowedOgre ogre;
    ReadScripts(ogre, Out());
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    Quorvel::QuorvelScene scene;
    scene.Load(Out() + "Mirror.scene", static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager, nullptr, nullptr,
               "General");

    std::map<std::string, std::vector<std::string>> materialsByTexture;
    for (const auto& renderTexture : scene.GetRenderTextures()) {
        SCOPED_TRACE(renderTexture->name);
        ASSERT_TRUE(renderTexture->texture);
        EXPECT_NE(0, renderTexture->texture->getUsage() & Ogre::TU_RENDERTARGET);
        for (const auto& entry : renderTexture->materials) {
            materialsByTexture[renderTexture->name].push_back(entry.name);
            const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(entry.name, "General");
            ASSERT_TRUE(material) << entry.name << " is not defined by the scripts";
            const Ogre::TextureUnitState* unit = material->getTechnique(entry.techniqueIndex)
                                                     ->getPass(entry.passIndex)
                                                     ->getTextureUnitState(entry.textureUnitIndex);
            EXPECT_EQ(renderTexture->name, unit->getTextureName()) << entry.name;
        }
    }
    const std::map<std::string, std::vector<std::string>> expected{{"P_MirrorRT", {"P_Mirror"}},
                                                                   {"P_Map#3Stone", {"P_Multi1/StoneMat"}}};
    EXPECT_EQ(expected, materialsByTexture);
    // The box shows the render texture the scene made.
    const Ogre::TextureUnitState* shown =
        sceneManager->getEntity("MirrorBox")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    EXPECT_EQ("P_MirrorRT", shown->getTextureName());
}

// Materials whose own scripts' file names would meet get distinct files, the later with a numbered
// suffix; every material the scene uses is defined.
TEST_F(MaterialExportReadBack, SeparateScriptsOfNamesThatMeetInAFileNameAreKeptApart) {
    Export("SeparateScriptNames.hostscene", "Scripts.scene");
    const std::set<std::string> expected{"P_Multi1SubA.material", "P_Multi1SubA_1.material", "Scripts.material"};
    EXPECT_EQ(expected, Scripts());
    EXPECT_NE(std::string::npos, PluginLog().find("it is written as")) << PluginLog();
    QuorvelTest::HeadlessOgre ogre;
    ReadScripts(ogre, Out());
    for (const char* name : {"P_Multi1/SubA", "P_Multi1SubA"})
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().getByName(name, "General")) << name;
}

// A plug-in material is written as the material accessors read it: the waveform words exactly, so
// "rotate" in lower case is the first transform (scrolling in U) with the first wave (a sine), and
// the pass's words ignoring case.
TEST_F(MaterialExportReadBack, StoredWordsAreWrittenAsTheMaterialAccessorsReadThem) {
    Export("StoredMaterialWords.hostscene", "Waves.scene");
    QuorvelTest::HeadlessOgre ogre;
    ReadScripts(ogre, Out());
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("P_Waves", "General");
    ASSERT_TRUE(material) << "P_Waves is not defined by the scripts";
    const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    EXPECT_EQ(Ogre::CMPF_GREATER, pass->getDepthFunction());
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());

    using Effect = std::tuple<int, int, float, float, float, float>;
    const std::vector<Effect> expected = {{Ogre::TextureUnitState::TT_ROTATE, Ogre::WFT_SQUARE, 0.0f, 1.0f, 0.0f, 1.0f},
                                          {Ogre::TextureUnitState::TT_TRANSLATE_U, Ogre::WFT_SINE, 0.25f, 2.0f, 0.5f, 0.75f},
                                          {Ogre::TextureUnitState::TT_SCALE_V, Ogre::WFT_INVERSE_SAWTOOTH, 1.0f, 0.5f, 0.0f, 2.0f}};
    std::vector<Effect> written;
    for (const auto& entry : pass->getTextureUnitState(0)->getEffects())
        if (entry.first == Ogre::TextureUnitState::ET_TRANSFORM)
            written.emplace_back(entry.second.subtype, entry.second.waveType, entry.second.base, entry.second.frequency,
                                 entry.second.phase, entry.second.amplitude);
    EXPECT_EQ(expected, written);
}

// A sky box whose material is no cube texture is written without one, with a line saying why; our
// loader and OGRE's both load the rest of the scene.
TEST_F(MaterialExportReadBack, ASkyBoxWithoutACubeMaterialLeavesTheRestOfTheSceneLoadable) {
    Export("SkyBoxWithoutCubeMaterial.hostscene", "Sky.scene");
    EXPECT_NE(std::string::npos, PluginLog().find("Sky box Sky is written without a material")) << PluginLog();

    QuorvelTest::HeadlessOgre ogre;
    ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
    ReadScripts(ogre, Out());

    Ogre::SceneManager* ours = ogre.CreateSceneManager();
    Quorvel::QuorvelScene scene;
    ASSERT_NO_THROW(scene.Load(Out() + "Sky.scene", static_cast<Ogre::RenderWindow*>(nullptr), 0, ours, nullptr,
                               nullptr, "General"));
    EXPECT_TRUE(ours->hasEntity("Crate"));
    EXPECT_FALSE(ours->isSkyBoxEnabled());

    Ogre::SceneManager* theirs = ogre.CreateSceneManager();
    Ogre::Codec* codec = Ogre::Codec::getCodec("scene");
    ASSERT_TRUE(codec);
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource("Sky.scene", "General");
    ASSERT_NO_THROW(codec->decode(stream, Ogre::Any(theirs->getRootSceneNode())));
    EXPECT_TRUE(theirs->hasEntity("Crate"));
}

}  // namespace
