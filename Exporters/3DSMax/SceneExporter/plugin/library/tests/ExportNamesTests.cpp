#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ExportedScene.h"
#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"

// A host scene whose names meet in every way an export can meet them, exported by the host program
// without a display and loaded back by our loader and OGRE's scene plug-in: every file and every OGRE
// resource gets a name of its own, with one warning for each name that had to change, and every object
// shows its own mesh and material.
namespace ExportNames {

const std::string kFixture = "NameCollisions.hostscene";

// The export's warnings "The ..." that hold the text, one line each.
std::vector<std::string> WarningsHolding(const std::string& errors, const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = errors.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = errors.substr(start, end - start);
        if (line.rfind("warning: The ", 0) == 0 && line.find(text) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// The export's warnings about names that had to change, one line each.
std::vector<std::string> NameWarnings(const std::string& errors) { return WarningsHolding(errors, " name '"); }

const std::string kUndefinedWarningEnd = " uses is not defined by the export nor found among the resource locations";

// The files of the folder with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename()] = QuorvelTest::ReadFile(entry.path());
    return files;
}

// The material names a script defines, in its order.
std::vector<std::string> ScriptMaterials(const std::string& script) {
    std::vector<std::string> names;
    for (std::size_t at = script.find("material "); at != std::string::npos; at = script.find("material ", at + 1)) {
        if (at > 0 && script[at - 1] != '\n') continue;
        const std::size_t end = script.find_first_of("\r\n", at);
        names.push_back(script.substr(at + 9, end - at - 9));
    }
    return names;
}

class ExportNamesTest : public ::testing::Test {
protected:
    // Exports the fixture (or a copy of it with more scene settings, parameter elements of their
    // block) into the folder; the standard error.
    std::string Export(const std::string& out, const std::string& moreSettings = "") {
        std::string fixture = kFixture;
        if (!moreSettings.empty()) {
            std::string scene = QuorvelTest::ReadFile(PluginTest::FixturePath(kFixture));
            const std::string settings = "<param id=\"41\" type=\"4\" value=\"1\"/>";
            scene.insert(scene.find(settings), moreSettings);
            for (std::size_t at; (at = scene.find("file=\"NameCollisions/")) != std::string::npos;)
                scene.replace(at, 6, "file=\"" + PluginTest::FixturePath(""));
            folder.Write("Changed.hostscene", scene);
            fixture = folder.File("Changed.hostscene");
        }
        const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, fixture, {"--export", out + "Names.scene"});
        EXPECT_EQ(0, run.exitCode) << run.errors;
        return run.errors;
    }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(ExportNamesTest, EveryFileAndResourceGetsANameOfItsOwnWithOneWarningPerCollision) {
    for (const std::string prefix : {"", "tex_"}) {
        SCOPED_TRACE("bitmap prefix '" + prefix + "'");
        const std::string out = folder.File("prefix " + prefix + "/");
        const std::string errors =
            Export(out, prefix.empty() ? "" : "<param id=\"110\" type=\"8\" value=\"" + prefix + "\"/>");
        const std::string tile = prefix + "tile";
        const std::vector<std::string> expected = {
            "The material name 'Twin' of material 'Twin' meets that of material 'Twin': it is written as 'Twin_1'",
            "The material name '' of material '' makes no usable name: it is written as 'Material'",
            "The mesh name 'Shared' of object Right meets that of object Left: it is written as 'Shared_1'",
            "The mesh name 'Block' of object Block meets that of object Other: it is written as 'Block_1'",
            "The mesh name 'Box:1' of object Box:1 meets that of object Box1: it is written as 'Box:1_1'",
            "The mesh name 'Box/1' of object Box/1 meets that of object Box1: it is written as 'Box/1_2'",
            "The render texture name 'MirrorRT' of render texture 'MirrorRT' meets that of render texture 'Mirror RT': "
            "it is written as 'MirrorRT_1'",
            "The render texture name '' of render texture ' ' makes no usable name: it is written as 'RenderTexture'",
            "blue/tile.png' meets that of bitmap '",
            "red/tile.png': it is written as '" + tile + "_1.png'",
            "The material script name '../escape' of material '../escape' makes no usable name: it is written as "
            "'Material'",
        };
        const std::vector<std::string> warnings = NameWarnings(errors);
        EXPECT_EQ(expected.size() - 1, warnings.size()) << errors;
        for (const std::string& text : expected) {
            int lines = 0;
            for (const std::string& warning : warnings) lines += warning.find(text) != std::string::npos;
            EXPECT_EQ(1, lines) << text << "\n" << errors;
        }

        QuorvelTest::WindowedOgre ogre;
        ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
        const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, out, "Names.scene");
        ASSERT_TRUE(loaded.theirs);
        // Box sizes in host units by node; each box shows a mesh of its own size, the twins one mesh.
        const std::map<std::string, float> sizes = {{"Left", 1},  {"Right", 2},    {"Other", 3},     {"Block", 4},
                                                    {"Box1", 5},  {"Box:1", 6},    {"Box/1", 7},     {"RedTiles", 8},
                                                    {"BlueTiles", 9}, {"Escape", 10}, {"TwinA", 11}, {"TwinB", 11}};
        std::map<std::string, std::string> meshByNode, materialByNode;
        for (Ogre::SceneManager* sceneManager : {loaded.ours, loaded.theirs}) {
            for (const auto& [node, size] : sizes) {
                SCOPED_TRACE(node);
                ASSERT_TRUE(sceneManager->hasEntity(node));
                Ogre::Entity* entity = sceneManager->getEntity(node);
                const Ogre::Vector3 extent = entity->getMesh()->getBounds().getSize();
                EXPECT_NEAR(size, extent.x, 1e-3f * size);
                meshByNode[node] = entity->getMesh()->getName();
                materialByNode[node] = entity->getSubEntity(0)->getMaterialName();
            }
        }
        EXPECT_EQ(meshByNode["TwinA"], meshByNode["TwinB"]) << "instances share their mesh";
        std::set<std::string> meshes;
        for (const auto& entry : meshByNode) meshes.insert(entry.second);
        EXPECT_EQ(sizes.size() - 1, meshes.size());

        // Each material shows its own colour; the XRef material is the material it stands for.
        const auto diffuse = [](const std::string& material) {
            const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material, "General");
            return found ? found->getTechnique(0)->getPass(0)->getDiffuse() : Ogre::ColourValue::Black;
        };
        EXPECT_EQ(Ogre::ColourValue(1, 0, 0), diffuse(materialByNode["Left"]));
        EXPECT_EQ(Ogre::ColourValue(0, 1, 0), diffuse(materialByNode["Right"]));
        EXPECT_EQ("Red", materialByNode["Box1"]);
        EXPECT_EQ(Ogre::ColourValue(0, 0, 1), diffuse(materialByNode["Box:1"]));
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().getByName("../escape", "General"));

        // Render textures: three of their own, each shown by its material.
        std::set<std::string> renderTextures;
        for (const auto& renderTexture : loaded.scene->GetRenderTextures()) {
            renderTextures.insert(renderTexture->name);
            for (const auto& entry : renderTexture->materials) {
                const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(entry.name, "General");
                ASSERT_TRUE(material) << entry.name;
                const Ogre::Pass* pass = material->getTechnique(entry.techniqueIndex)->getPass(entry.passIndex);
                EXPECT_EQ(renderTexture->name, pass->getTextureUnitState(entry.textureUnitIndex)->getTextureName());
            }
        }
        EXPECT_EQ((std::set<std::string>{"MirrorRT", "MirrorRT_1", "RenderTexture"}), renderTextures);

        // Each bitmap is copied under the name its script gives it.
        std::map<std::string, std::string> shown;
        for (const char* node : {"RedTiles", "BlueTiles"})
            shown[node] = Ogre::MaterialManager::getSingleton()
                              .getByName(materialByNode[node], "General")
                              ->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName();
        EXPECT_EQ(tile + ".png", shown["RedTiles"]);
        EXPECT_EQ(tile + "_1.png", shown["BlueTiles"]);
        EXPECT_EQ(QuorvelTest::ReadFile(PluginTest::FixturePath("NameCollisions/red/tile.png")),
                  QuorvelTest::ReadFile(out + shown["RedTiles"]));
        EXPECT_EQ(QuorvelTest::ReadFile(PluginTest::FixturePath("NameCollisions/blue/tile.png")),
                  QuorvelTest::ReadFile(out + shown["BlueTiles"]));
        for (const auto& [file, bytes] : FolderFiles(out)) EXPECT_NE('.', file[0]) << file << " is hidden";
    }
}

// Meshes written while the scene is converted, before the meshes are named together, get the same names.
TEST_F(ExportNamesTest, MeshesWrittenAtOnceGetNamesOfTheirOwnToo) {
    const std::string out = folder.File("at once/");
    const std::vector<std::string> warnings = NameWarnings(Export(out, "<param id=\"117\" type=\"4\" value=\"1\"/>"));
    for (const char* renamed : {"'Shared_1'", "'Block_1'", "'Box:1_1'", "'Box/1_2'"})
        EXPECT_EQ(1, std::count_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
                      return line.find("The mesh name") != std::string::npos && line.find(renamed) != std::string::npos;
                  })) << renamed;
    QuorvelTest::WindowedOgre ogre;
    const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, out, "Names.scene");
    std::set<std::string> meshes;
    for (const char* node : {"Left", "Right", "Other", "Block", "Box1", "Box:1", "Box/1", "RedTiles", "BlueTiles", "Escape",
                             "TwinA", "TwinB"})
        meshes.insert(loaded.ours->getEntity(node)->getMesh()->getName());
    EXPECT_EQ(12u, meshes.size()) << "no instances are shared when meshes are written at once";
}

// Two exports of one scene write the same files, byte for byte; the main script holds the materials
// in the order the export meets them, node by node.
TEST_F(ExportNamesTest, TwoExportsOfOneSceneWriteTheSameFiles) {
    Export(folder.File("first/"));
    Export(folder.File("second/"));
    const std::map<std::string, std::string> first = FolderFiles(folder.File("first/"));
    EXPECT_EQ(first, FolderFiles(folder.File("second/")));
    const std::vector<std::string> order = {"Twin",     "Twin_1",  "Glass",  "Water", "Red", "Material", "Fog",
                                            "RedTile", "BlueTile"};
    EXPECT_EQ(order, ScriptMaterials(first.at("Names.material")));
}

// An export whose written files use names that nothing defines: the host steps after opening the
// fixture (the last one names the exported file), each warning's "<kind> '<name>' that <user>" in sorted
// order, the undefined names, and lines OGRE logs when it loads the export (whose every line of an
// undefined name holds one of them).
struct UndefinedNameCase {
    const char* fixture;
    std::vector<std::string> steps;
    std::vector<std::string> warnings;
    std::vector<std::string> undefinedNames;
    std::vector<std::string> ogreLines;
};

const UndefinedNameCase kUndefinedNameCases[] = {
    {"UndefinedMaterial.hostscene",
     {"--export", "Crate.scene"},
     {"material 'Paint' that entity 'Crate'", "material 'Paint' that the mesh 'Crate.mesh' of object Crate"},
     {"Paint"},
     {"Can't assign material 'Paint' to SubMesh of 'Crate.mesh'",
      "Can't assign material 'Paint' to SubEntity of 'Crate'"}},
    {"UndefinedTextures.hostscene",
     {"--export", "Rusty.scene"},
     {"texture 'rust.png' that material 'Mold'", "texture 'rust.png' that material 'Rust'"},
     {"rust.png"},
     {"Cannot locate resource rust.png"}},
    // Only a scene defines render textures.
    {"UndefinedTextures.hostscene",
     {"--select", "Pane", "--export-selected", "Pane.mesh"},
     {"render texture 'Mirror' that material 'Glass'"},
     {"Mirror"},
     {"Cannot locate resource Mirror"}},
};

// What OGRE logs of undefined names when it loads the export: a scene with our loader and OGRE's
// plug-in, a mesh as an entity of its own.
std::vector<std::string> LoadUndefinedNames(const std::string& out, const std::string& file,
                                            const std::vector<std::string>& allowed) {
    QuorvelTest::WindowedOgre ogre;
    if (file.size() > 6 && file.compare(file.size() - 6, 6, ".scene") == 0)
        return PluginTest::LoadExportedScene(ogre, out, file, true, allowed).undefinedNames;
    ogre.AddResourceFolder(out);
    const QuorvelTest::OgreLogLines log;
    ogre.CreateSceneManager()->createEntity(file);
    return PluginTest::UndefinedNameLines(log);
}

// A name the written files use that nothing defines is a warning naming its user, once for each user;
// OGRE says the same when it loads the export.
TEST_F(ExportNamesTest, AUsedNameThatNothingDefinesIsAWarningNamingItsUser) {
    for (const UndefinedNameCase& test : kUndefinedNameCases) {
        SCOPED_TRACE(test.fixture + (" " + test.steps.back()));
        const std::string out = folder.File("undefined " + test.steps.back() + "/");
        std::vector<std::string> steps = test.steps;
        steps.back() = out + steps.back();
        const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, test.fixture, steps);
        ASSERT_EQ(0, run.exitCode) << run.errors;
        std::vector<std::string> warnings;
        for (const std::string& warning : test.warnings)
            warnings.push_back("warning: The " + warning + kUndefinedWarningEnd);
        std::vector<std::string> warned = WarningsHolding(run.errors, kUndefinedWarningEnd);
        std::sort(warned.begin(), warned.end());
        EXPECT_EQ(warnings, warned) << run.errors;
        const std::vector<std::string> logged = LoadUndefinedNames(out, test.steps.back(), test.undefinedNames);
        for (const std::string& expected : test.ogreLines)
            EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
                return line.find(expected) != std::string::npos;
            })) << expected;
        for (const std::string& line : logged)
            EXPECT_TRUE(std::any_of(test.undefinedNames.begin(), test.undefinedNames.end(),
                                    [&](const std::string& name) { return line.find(name) != std::string::npos; }))
                << line;
    }
}

}  // namespace ExportNames
