#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ExportedScene.h"
#include "PluginSession.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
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

namespace ExportNames {

// The export's warnings that a file or material another export left meets one of this export.
const std::string kDefinedElsewhere = "is also defined by the script ";
const std::string kReplaced = "that the export wrote replaces the one that ";

// A copy of the fixture whose scene settings hold more parameters; its path.
std::string WithSceneSettings(QuorvelTest::TemporaryFolder& folder, const std::string& fixture,
                              const std::string& parameters) {
    std::string scene = QuorvelTest::ReadFile(PluginTest::FixturePath(fixture));
    const std::string block = "<paramBlock id=\"0\" version=\"4\">";
    scene.insert(scene.find(block) + block.size(), parameters);
    folder.Write("Changed " + fixture, scene);
    return folder.File("Changed " + fixture);
}

// The names of the files of the folder.
std::set<std::string> FileNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : FolderFiles(folder)) names.insert(name);
    return names;
}

// The whole scene (its file) and parts of it (each a file and the node selected for it) exported into
// one folder of its own by one host run, the whole first or last: the folder, ending in "/", and the run.
struct OrderedExports {
    std::string order;
    std::string out;
    PluginTest::HostRun run;
};

OrderedExports ExportInOrder(QuorvelTest::TemporaryFolder& folder, const std::string& fixture, const std::string& whole,
                             const std::vector<std::pair<std::string, std::string>>& parts, bool wholeFirst) {
    OrderedExports exports;
    exports.order = wholeFirst ? "whole first" : "parts first";
    exports.out = folder.File(exports.order + "/");
    std::vector<std::string> steps;
    if (wholeFirst) steps = {"--export", exports.out + whole};
    for (const auto& [file, node] : parts) steps.insert(steps.end(), {"--select", node, "--export-selected", exports.out + file});
    if (!wholeFirst) steps.insert(steps.end(), {"--export", exports.out + whole});
    exports.run = PluginTest::RunHostOnFixture(folder, fixture, steps);
    return exports;
}

// The diffuse colour of a material OGRE defines, black when none.
Ogre::ColourValue Diffuse(const std::string& material) {
    const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material, "General");
    return found ? found->getTechnique(0)->getPass(0)->getDiffuse() : Ogre::ColourValue::Black;
}

// A copy of the export folder as one of its scenes is used: every file but the main scripts of the other
// scenes; the copy's folder, ending in "/".
std::string WithOnlyItsScript(QuorvelTest::TemporaryFolder& folder, const std::string& out, const std::string& scene) {
    const std::map<std::string, std::string> files = FolderFiles(out);
    const auto otherScenesScript = [&](const std::string& name) {
        const std::size_t dot = name.rfind('.');
        return dot != std::string::npos && name.substr(dot) == ".material" && name.substr(0, dot) + ".scene" != scene &&
               files.count(name.substr(0, dot) + ".scene");
    };
    const std::string copy = "only " + scene + " of " + out.substr(folder.Path().size());
    for (const auto& [name, bytes] : files)
        if (!otherScenesScript(name)) folder.Write(copy + name, bytes);
    return folder.File(copy);
}

// What OGRE says when it reads the scripts (paths) together in one resource group: the definition it
// refuses, which ends its reading of the group, or empty text.
std::string RefusedDefinition(QuorvelTest::TemporaryFolder& folder, const std::vector<std::string>& scripts) {
    static int count = 0;
    const std::string together = "together " + std::to_string(++count) + "/";
    for (const std::string& script : scripts)
        folder.Write(together + script.substr(script.rfind('/') + 1), QuorvelTest::ReadFile(script));
    QuorvelTest::HeadlessOgre ogre;
    try {
        ogre.AddResourceFolder(folder.File(together));
    } catch (const Ogre::Exception& refusal) {
        return refusal.getDescription();
    }
    return std::string();
}

// OGRE refuses the material of each warning that another script defines it, when it reads that script
// with the one the warning's export wrote (the scripts in the warnings' order).
void ExpectRefusedAsWarned(QuorvelTest::TemporaryFolder& folder, const std::vector<std::string>& warnings,
                           const std::vector<std::string>& ownScripts) {
    ASSERT_EQ(ownScripts.size(), warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        const std::string& warning = warnings[i];
        const std::size_t material = warning.find('\'') + 1, script = warning.find(kDefinedElsewhere) + kDefinedElsewhere.size();
        const std::string other = warning.substr(script, warning.find(": OGRE") - script);
        EXPECT_NE(std::string::npos, RefusedDefinition(folder, {other, ownScripts[i]})
                                         .find("Material with the name " +
                                               warning.substr(material, warning.find('\'', material) - material) +
                                               " already exists"))
            << warning;
    }
}

// An object exported alone or with the rest of its scene, before or after the rest, gets the same files
// and names its own materials the same: no export overwrites another object's mesh, every object of
// every scene in the folder shows its own box and colour, a material named like one of OGRE's own is
// renamed, and each material two scripts of the folder define is a warning naming the other script
// (the one OGRE's load refuses).
TEST_F(ExportNamesTest, AnObjectKeepsItsNamesWhetherExportedAloneOrWithItsScene) {
    std::map<std::string, std::set<std::string>> filesByOrder;
    for (const bool wholeFirst : {true, false}) {
        const auto [order, out, run] = ExportInOrder(folder, "PartsOfAScene.hostscene", "Scene.scene",
                                                     {{"Keg.scene", "Keg"}, {"Right.scene", "Right"}}, wholeFirst);
        SCOPED_TRACE(order);
        ASSERT_EQ(0, run.exitCode) << run.errors;

        // Keg's mesh is named over the whole scene, in both of its exports.
        EXPECT_EQ(2u, WarningsHolding(run.errors, "The mesh name 'Pipe1' of object Keg meets that of object Pipe\\1: it is "
                                                  "written as 'Pipe1_1'").size())
            << run.errors;
        for (const char* own : {"BaseWhite", "BaseWhiteNoLighting"})
            EXPECT_EQ(1u, WarningsHolding(run.errors, "The material name '" + std::string(own) + "' of material '" + own +
                                                          "' meets that of OGRE's own material: it is written as '" + own +
                                                          "_1'").size())
                << run.errors;
        EXPECT_TRUE(WarningsHolding(run.errors, kReplaced).empty()) << run.errors;
        // The later export of each material that both scripts define names the earlier script.
        EXPECT_EQ((std::vector<std::string>{"warning: The material 'Steel' that the export defines " + kDefinedElsewhere +
                                            out + (wholeFirst ? "Scene" : "Keg") + ".material: OGRE refuses the one it "
                                                                                   "reads second",
                                            "warning: The material 'Twin_1' that the export defines " + kDefinedElsewhere +
                                            out + (wholeFirst ? "Scene" : "Right") + ".material: OGRE refuses the one it "
                                                                                     "reads second"}),
                  WarningsHolding(run.errors, kDefinedElsewhere))
            << run.errors;

        // Each scene, with its own script, shows every object with its own box and colour.
        using Colour = Ogre::ColourValue;
        const std::map<std::string, std::pair<float, Colour>> boxes = {
            {"Pipe\\1", {4, Colour(1, 1, 0)}}, {"Keg", {16, Colour(0.5f, 0.5f, 0.5f)}}, {"Left", {1, Colour(1, 0, 0)}},
            {"Right", {2, Colour(0, 1, 0)}},   {"Lamp", {3, Colour(0, 0, 1)}},           {"Shade", {5, Colour(0, 1, 1)}},
            {"Last", {6, Colour(1, 0, 1)}}};
        const std::map<std::string, std::vector<std::string>> nodesByScene = {
            {"Scene.scene", {"Pipe\\1", "Keg", "Left", "Right", "Lamp", "Shade", "Last"}},
            {"Keg.scene", {"Keg"}},
            {"Right.scene", {"Right"}}};
        for (const auto& [scene, nodes] : nodesByScene) {
            SCOPED_TRACE(scene);
            QuorvelTest::WindowedOgre ogre;
            ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
            const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, WithOnlyItsScript(folder, out, scene), scene);
            ASSERT_TRUE(loaded.theirs);
            for (Ogre::SceneManager* sceneManager : {loaded.ours, loaded.theirs})
                for (const std::string& node : nodes) {
                    SCOPED_TRACE(node);
                    ASSERT_TRUE(sceneManager->hasEntity(node));
                    const Ogre::Entity* entity = sceneManager->getEntity(node);
                    EXPECT_NEAR(boxes.at(node).first, entity->getMesh()->getBounds().getSize().x, 1e-3f);
                    EXPECT_EQ(boxes.at(node).second, Diffuse(entity->getSubEntity(0)->getMaterialName()));
                }
        }
        // Together, OGRE refuses what the warnings said.
        ExpectRefusedAsWarned(folder, WarningsHolding(run.errors, kDefinedElsewhere),
                              wholeFirst ? std::vector<std::string>{out + "Keg.material", out + "Right.material"}
                                         : std::vector<std::string>(2, out + "Scene.material"));
        filesByOrder[order] = FileNames(out);
    }
    EXPECT_EQ(filesByOrder["whole first"], filesByOrder["parts first"]);
}

// A skeleton name is settled over the whole scene as well: the skinned "Flipped", asking for the
// skeleton name of "Limb", gets a name of its own whether it is exported alone or with "Limb", before or
// after it, and each entity plays its own bones.
TEST_F(ExportNamesTest, ASkeletonKeepsItsNameWhetherExportedAloneOrWithItsScene) {
    std::string scene = QuorvelTest::ReadFile(PluginTest::FixturePath("MirroredBones.hostscene"));
    const std::string flipped = "<target id=\"30\" class=\"0x13ACDE19 0x1313941D\" kind=\"plugin\" superClass=\"512\">\n"
                                "    <paramBlock id=\"0\" version=\"3\">";
    ASSERT_NE(std::string::npos, scene.find(flipped));
    scene.insert(scene.find(flipped) + flipped.size(), "<param id=\"32\" type=\"8\" value=\"Limb\"/>");
    folder.Write("Named skeletons.hostscene", scene);
    std::map<std::string, std::set<std::string>> filesByOrder;
    for (const bool wholeFirst : {true, false}) {
        const auto [order, out, run] = ExportInOrder(folder, folder.File("Named skeletons.hostscene"), "Rig.scene",
                                                     {{"Flipped.scene", "Flipped"}}, wholeFirst);
        SCOPED_TRACE(order);
        ASSERT_EQ(0, run.exitCode) << run.errors;
        EXPECT_EQ(2u, WarningsHolding(run.errors, "The skeleton name 'Limb' of object Flipped meets that of object Limb: it "
                                                  "is written as 'Limb_1'").size())
            << run.errors;
        QuorvelTest::WindowedOgre ogre;
        const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, WithOnlyItsScript(folder, out, "Rig.scene"), "Rig.scene");
        for (const auto& [entity, bone] : {std::make_pair("Limb", "LimbUpper"), std::make_pair("Flipped", "FlipTip")}) {
            SCOPED_TRACE(entity);
            ASSERT_TRUE(loaded.ours->getEntity(entity)->hasSkeleton());
            EXPECT_TRUE(loaded.ours->getEntity(entity)->getSkeleton()->hasBone(bone));
        }
        filesByOrder[order] = FileNames(out);
    }
    EXPECT_EQ(filesByOrder["whole first"], filesByOrder["parts first"]);
}

// A material the export defines that a script among the scene's resource locations or in the export's
// folder defines too is a warning naming that script; an abstract material defines nothing.
TEST_F(ExportNamesTest, AMaterialAnotherScriptDefinesIsAWarningNamingThatScript) {
    folder.Write("library/Library.material", "// The studio's shared materials.\nmaterial Gold\n{\n}\nmaterial Brass\n{\n}\n");
    const std::string out = folder.File("out/");
    folder.Write("out/Shared.material",
                 "abstract material Steel\n{\n}\nmaterial \"Last\" : Steel\n{\n    technique\n    {\n    }\n}\n");
    const std::string fixture = WithSceneSettings(folder, "PartsOfAScene.hostscene",
                                                  "<param id=\"46\" type=\"2056\"><item value=\"" + folder.File("library") +
                                                      "\"/></param><param id=\"47\" type=\"2056\"><item "
                                                      "value=\"directory\"/></param>");
    const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, fixture, {"--export", out + "Scene.scene"});
    ASSERT_EQ(0, run.exitCode) << run.errors;
    const std::string end = ": OGRE refuses the one it reads second";
    EXPECT_EQ((std::vector<std::string>{
                  "warning: The material 'Gold' that the export defines " + kDefinedElsewhere + folder.File("library/Library.material") + end,
                  "warning: The material 'Last' that the export defines " + kDefinedElsewhere + out + "Shared.material" + end}),
              WarningsHolding(run.errors, kDefinedElsewhere))
        << run.errors;

    ExpectRefusedAsWarned(folder, WarningsHolding(run.errors, kDefinedElsewhere),
                          std::vector<std::string>(2, out + "Scene.material"));
    EXPECT_EQ("", RefusedDefinition(folder, {out + "Shared.material", folder.File("library/Library.material")}))
        << "the abstract material and the one the export does not define meet nothing";
}

// Exports of two host scenes into one folder, in both orders: the one that replaces a mesh file whose
// earlier scene gives it to another entity says whose it was.
TEST_F(ExportNamesTest, AnExportThatReplacesAnotherObjectsMeshSaysWhoseItWas) {
    for (const bool partsFirst : {true, false}) {
        SCOPED_TRACE(partsFirst ? "PartsOfAScene first" : "AnotherPipe first");
        const std::string out = folder.File(partsFirst ? "parts first/" : "pipe first/");
        const std::vector<std::pair<std::string, std::string>> runs = {{"PartsOfAScene.hostscene", "Scene.scene"},
                                                                       {"AnotherPipe.hostscene", "Other.scene"}};
        std::vector<std::string> errors;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto& [fixture, scene] = runs[partsFirst ? i : runs.size() - 1 - i];
            const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, fixture, {"--export", out + scene});
            ASSERT_EQ(0, run.exitCode) << run.errors;
            errors.push_back(run.errors);
        }
        EXPECT_TRUE(WarningsHolding(errors[0], kReplaced).empty()) << errors[0];
        const std::string earlier = partsFirst ? "entity 'Pipe\\1' of " + out + "Scene.scene" : "entity 'Pipe1' of " + out + "Other.scene";
        EXPECT_EQ((std::vector<std::string>{"warning: The mesh 'Pipe1.mesh' " + kReplaced + earlier + " uses"}),
                  WarningsHolding(errors[1], kReplaced))
            << errors[1];
        QuorvelTest::WindowedOgre ogre;
        const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, out, "Scene.scene");
        EXPECT_NEAR(partsFirst ? 8 : 4, loaded.ours->getEntity("Pipe\\1")->getMesh()->getBounds().getSize().x, 1e-3f)
            << "the later export's mesh is the one the file holds";
    }
}

// A name of two-byte letters, as many as given.
std::string Letters(int count) {
    std::string name;
    for (int i = 0; i < count; ++i) name += "\xd0\xb6";
    return name;
}

// Names longer than a file name may be are cut short to fit, stay apart, and are warnings; exported
// whole and in part into one folder in both orders, they give the same files, which OGRE loads.
TEST_F(ExportNamesTest, NamesTooLongForAFileAreCutShortAndStayTheirOwn) {
    const std::string first = Letters(200), second = Letters(200) + "\xd1\x8e";
    // The longest of the files a mesh name makes ends in ".mesh.xml", a material script in ".material":
    // 123 letters leave room for either.
    const std::string cut = Letters(123);
    // Warning texts, and how often the two exports give them together: the part is the second node,
    // which meets the first in both.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"The mesh name '" + first + "' of object " + first + " is too long for a file name: it is written as '" + cut + "'", 1},
        {"The mesh name '" + second + "' of object " + second + " is too long for a file name: it is written as '" + cut + "'", 2},
        {"The mesh name '" + cut + "' of object " + second + " meets that of object " + first + ": it is written as '" +
             Letters(122) + "_1'", 2},
        {"The material script name '" + first + "' of material '" + first + "' is too long for a file name: it is written "
                                                                            "as '" + cut + "'", 1}};
    std::map<std::string, std::set<std::string>> filesByOrder;
    for (const bool wholeFirst : {true, false}) {
        const auto [order, out, run] = ExportInOrder(folder, "LongNames.hostscene", "Long.scene", {{"Part.scene", second}}, wholeFirst);
        SCOPED_TRACE(order);
        ASSERT_EQ(0, run.exitCode) << run.errors;
        EXPECT_EQ(6u, NameWarnings(run.errors).size()) << run.errors;
        for (const auto& [text, times] : expected) EXPECT_EQ(times, WarningsHolding(run.errors, text).size()) << text;
        for (const std::string& file : FileNames(out)) EXPECT_LE(file.size(), 255u) << file;

        for (const std::string scene : {"Long.scene", "Part.scene"}) {
            SCOPED_TRACE(scene);
            QuorvelTest::WindowedOgre ogre;
            ogre.Root().loadPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
            const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, WithOnlyItsScript(folder, out, scene), scene);
            ASSERT_TRUE(loaded.theirs);
            for (Ogre::SceneManager* sceneManager : {loaded.ours, loaded.theirs}) {
                if (scene == "Long.scene")
                    EXPECT_NEAR(4, sceneManager->getEntity(first)->getMesh()->getBounds().getSize().x, 1e-3f);
                EXPECT_NEAR(8, sceneManager->getEntity(second)->getMesh()->getBounds().getSize().x, 1e-3f);
            }
            if (scene == "Long.scene")
                EXPECT_TRUE(Ogre::MaterialManager::getSingleton().getByName(first, "General")) << "its own script defines it";
        }
        // Both scripts define the material of the node without one.
        EXPECT_EQ(1u, WarningsHolding(run.errors, "The material 'NoMaterial' that the export defines " + kDefinedElsewhere).size())
            << run.errors;
        filesByOrder[order] = FileNames(out);
    }
    EXPECT_EQ(filesByOrder["whole first"], filesByOrder["parts first"]);
}

// An export that fails keeps its messages apart: its naming warnings stay warnings, and only the file
// it could not write, with the system's reason, and its status are its failures.
TEST_F(ExportNamesTest, AFailedExportKeepsItsWarningsApartFromItsFailures) {
    const std::string out = folder.File("out/");
    folder.Write("out/Long.material/in the way", "a folder where the script goes");
    const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, "LongNames.hostscene", {"--export", out + "Long.scene"});
    EXPECT_EQ(1, run.exitCode) << run.errors;
    EXPECT_EQ(4u, NameWarnings(run.errors).size()) << run.errors;
    // A folder in the script's place is refused before anything is written, and the scene that names the
    // script is not saved.
    EXPECT_NE(std::string::npos, run.errors.find("\nCould not write the material script " + out +
                                                 "Long.material: is a folder, not a file\n"))
        << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("QuorvelMaxHost: the export to '" + out + "Long.scene' failed: Could not "
                                                 "write the material script " + out + "Long.material: is a folder, not a "
                                                 "file; Could not write " + out + "Long.scene: files it names could not be "
                                                 "written; Error running exporter\n"))
        << run.errors;
}

}  // namespace ExportNames
