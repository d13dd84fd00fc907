/*
 * Checks which target names the bitmap copying derives from texture records, and that those names
 * are the ones the material scripts use. The first test compares a table of records with expected
 * names and touches no files. The second exports real materials, copies the recorded textures,
 * lets OGRE parse the script and looks for the textures it names on disk. The last one mixes
 * missing sources with a present one. The rename rules live in the scene settings, which both the
 * exporter and the copying read, so a test has to set them before either runs.
 */
#include <gtest/gtest.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <wx/filefn.h>

#include <set>

#include "MaterialExportFixture.h"
#include "MaterialScriptPeer.h"
#include "ProblemLog.h"
#include "MaxSdk/Bitmap.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/BitmapCopying.h"
#include "export/SceneExportSettings.h"
#include "materials/MaterialExporter.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialClass.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "plugin/ProgressCalculator.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {
namespace {

// Starts from settings with the prefix "tex_" and no rename rules, so a test sees just the rules
// it adds itself.
class BitmapCopying : public ::testing::Test {
protected:
    BitmapCopying() {
        scene.SetBitmapPrefix("tex_");
        scene.ClearRenameBitmapsFrom();
        scene.ClearRenameBitmapExtensionsFrom();
    }
    // Runs while fixture is still alive, since members are destroyed after this body, but after
    // the members of a derived class are gone.
    ~BitmapCopying() override { fixture.Host().ClearScene(); }

    // Keeps the order in which the copies are built, so comparing with a list also checks the
    // order of frames and faces.
    std::vector<std::string> Targets(const TextureFileRecord& record) {
        std::vector<BitmapCopy> copies;
        BuildBitmapCopies(record, scene, copies);
        std::vector<std::string> targets;
        for (const BitmapCopy& copy : copies) targets.push_back(copy.targetName.utf8_string());
        return targets;
    }

    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene{true};
};

TEST_F(BitmapCopying, TargetsAreTheFileNamesTheScriptsUseWithFramesAndFacesExpanded) {
    scene.AddRenameBitmapsFrom("rock.tga", "stone.png");
    scene.AddRenameBitmapsFrom("walk.png", "run.dds");
    scene.AddRenameBitmapExtensionsFrom("jpg", "dds");
    struct Case {
        TextureFileRecord record;
        std::vector<std::string> targets;
    };
    // The directory is dropped first, with either kind of slash. A whole-name rule is then looked
    // up, and an extension rule applies where none matched. Number or face goes in last: walk.png
    // becomes run.dds by its whole name, then tex_run_0.dds. leaf.png matches no rule and gets the
    // prefix alone. The third value of a record is the frame count, and a count of 0 gives no
    // copies at all.
    const Case cases[] = {
        // A whole-name rename takes the new base too, not only its extension.
        {{"/maps/rock.tga", TextureFileRecord::SingleImage, 0}, {"tex_stone.png"}},
        {{"C:\\maps\\wood.jpg", TextureFileRecord::SingleImage, 0}, {"tex_wood.dds"}},
        {{"maps/leaf.png", TextureFileRecord::SingleImage, 0}, {"tex_leaf.png"}},
        {{"walk.png", TextureFileRecord::Frames, 3}, {"tex_run_0.dds", "tex_run_1.dds", "tex_run_2.dds"}},
        {{"/sky/clouds.jpg", TextureFileRecord::CubeFaces, 0},
         {"tex_clouds_fr.dds", "tex_clouds_bk.dds", "tex_clouds_lf.dds", "tex_clouds_rt.dds", "tex_clouds_up.dds",
          "tex_clouds_dn.dds"}},
        {{"walk.png", TextureFileRecord::Frames, 0}, {}},
    };
    // The path in the message tells which row of the table failed.
    for (const Case& c : cases) EXPECT_EQ(Targets(c.record), c.targets) << c.record.path;

    std::vector<BitmapCopy> copies;
    // The rename walk.png to run.dds is still in force, so this shows that it affects the target
    // and not the source.
    BuildBitmapCopies({"/anim/walk.png", TextureFileRecord::Frames, 2}, scene, copies);
    // Stops the test on a wrong count, as the next line indexes the second copy.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].source, "/anim/walk_1.png") << "sources expand the original path";
}

// Materials written by the material exporter, their bitmaps copied with whole-name, extension and
// prefix renames: every texture OGRE's compiler reads from the scripts, frames and faces expanded as
// OGRE loads them, is a file in the bitmap folder.
class BitmapCopyingPeer : public BitmapCopying {
protected:
    // The suite setup of the material exporter tests is borrowed by these two calls, because this
    // class derives from BitmapCopying and not from MaterialExportSuite. The tests of the base
    // fixture thus run without it.
    static void SetUpTestSuite() { QuorvelTest::MaterialExportSuite::SetUpTestSuite(); }
    static void TearDownTestSuite() { QuorvelTest::MaterialExportSuite::TearDownTestSuite(); }

    // Builds the shortest chain a texture needs, with one technique, one pass and one unit, each
    // in slot 0. A second call for the same material would put a new technique in that slot, so a
    // material gets one unit here. The unit is returned for the test to fill.
    QuorvelTextureUnit* Unit(QuorvelMaterial* material) {
        auto* technique = new QuorvelTechnique();
        auto* pass = new QuorvelPass();
        auto* unit = new QuorvelTextureUnit();
        pass->SetSubTexmap(0, unit);
        technique->SetSubTexmap(0, pass);
        material->SetSubTexmap(0, technique);
        return unit;
    }
    QuorvelMaterial* Material(const char* name) {
        auto* material = held.Hold(new QuorvelMaterial());
        material->SetName(name);
        return material;
    }
    // Every image has the same content under another name; the tests look at names and existence,
    // not at pixels.
    void Image(const std::string& name) { maps.CopyIn(std::string(QUORVEL_TEST_DATA_DIR) + "/checker.png", name); }

    QuorvelTest::TemporaryFolder maps, out;
    MaxSdk::HeldTargets held;
};

TEST_F(BitmapCopyingPeer, EveryTextureTheScriptsNameIsAFileInTheBitmapFolder) {
    // rock.png matches both rules. The whole-name rule wins and its result is not renamed again,
    // so tex_stone.png is expected below and not tex_stone.tga.
    scene.AddRenameBitmapsFrom("rock.png", "stone.png");
    scene.AddRenameBitmapExtensionsFrom("png", "tga");
    Image("rock.png");
    Image("leaf.png");
    // Just the expanded names exist on disk. There is no walk.png or sky.png, so copying a base
    // name as it stands would fail.
    for (int i = 0; i < 3; ++i) Image("walk_" + std::to_string(i) + ".png");
    for (const char* face : {"fr", "bk", "lf", "rt", "up", "dn"}) Image(std::string("sky_") + face + ".png");

    QuorvelMaterial* rock = Material("Rock");
    PBBitmap rockFile{BitmapInfo(maps.File("rock.png").c_str())};
    Unit(rock)->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &rockFile);
    QuorvelMaterial* leaf = Material("Leaf");
    PBBitmap leafFile{BitmapInfo(maps.File("leaf.png").c_str())};
    Unit(leaf)->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &leafFile);
    // Frames and cube faces named by a base relative to the project folder.
    QuorvelMaterial* walk = Material("Walk");
    QuorvelTextureUnit* frames = Unit(walk);
    frames->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 3);
    // With a frame count of 3 this base name stands for walk_0.png, walk_1.png and walk_2.png.
    StoreWord(frames->Block(), QuorvelTextureUnit::FramesFileBaseName, "walk.png");
    frames->Block()->SetValue(QuorvelTextureUnit::FrameCount, 0, 3);
    QuorvelMaterial* sky = Material("Sky");
    QuorvelTextureUnit* cube = Unit(sky);
    cube->Block()->SetValue(QuorvelTextureUnit::TextureSource, 0, 5);
    StoreWord(cube->Block(), QuorvelTextureUnit::CubicTextureFileBaseName, "sky.png");

    SceneExportSettings settings;
    settings.materialDirectory = wxString::FromUTF8(out.Path());
    settings.materialFilePath = wxString::FromUTF8(out.File("scene.material"));
    MaterialExporter exporter;
    // Export writes the script and also fills exporter.textureFiles, so it has to run before the
    // copying that reads that list.
    exporter.Export({{nullptr, rock}, {nullptr, leaf}, {nullptr, walk}, {nullptr, sky}}, scene, settings, 0);

    ProgressCalculator progress;
    BitmapCopyingOptions options;
    options.bitmapDirectory = wxString::FromUTF8(out.Path());
    // The relative names walk.png and sky.png are resolved against this folder.
    options.projectDirectory = wxString::FromUTF8(maps.Path());
    options.progress = progress.AddCalculator("bitmap");
    QuorvelTest::ProblemLog log;
    // The result is the number of files that could not be copied, so 0 means that all were.
    EXPECT_EQ(CopyBitmapFiles(exporter.textureFiles, scene, options), 0) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(options.progress->count, 11.0f) << "two images, three frames and six faces";
    EXPECT_EQ(options.progress->GetProgress(), 1.0f);

    const std::string script = out.Read("scene.material");
    // The script is parsed into a resource group of its own, which lets the loop below tell its
    // materials from others.
    const QuorvelTest::ScriptVerdict verdict = QuorvelTest::ParseMaterialScript(script, "BitmapPeer");
    ASSERT_TRUE(verdict.Accepted()) << verdict.Text() << script;
    std::set<std::string> named;
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements()) {
        auto material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        // The material manager is shared by the whole process and can hold materials from
        // elsewhere, such as OGRE's defaults.
        if (material->getGroup() != "BitmapPeer") continue;
        // Looking at the first technique and pass is enough, because Unit() builds just one of
        // each.
        for (Ogre::TextureUnitState* unit : material->getTechnique(0)->getPass(0)->getTextureUnitStates()) {
            for (size_t i = 0; i < unit->getNumFrames(); ++i) {
                const Ogre::String& name = unit->getFrameTextureName(i);
                if (unit->getTextureType() != Ogre::TEX_TYPE_CUBE_MAP) {
                    named.insert(name);
                    continue;
                }
                // A cube map of one name is loaded from six files with OGRE's face suffixes.
                Ogre::String base, extension;
                // For the sky this splits tex_sky.tga into tex_sky and tga, which gives
                // tex_sky_fr.tga and its five companions.
                Ogre::StringUtil::splitBaseFilename(name, base, extension);
                for (const char* face : {"fr", "bk", "lf", "rt", "up", "dn"})
                    named.insert(base + "_" + face + "." + extension);
            }
        }
    }
    // The set holds copies of the names, so the group can go before they are checked.
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("BitmapPeer");
    // One rock, one leaf, three frames and six faces. Without this count the last loop would also
    // pass on an empty set.
    EXPECT_EQ(named.size(), 11u) << ::testing::PrintToString(named);
    EXPECT_TRUE(named.count("tex_stone.png"));
    EXPECT_TRUE(named.count("tex_walk_2.tga"));
    for (const std::string& name : named) EXPECT_TRUE(wxFileExists(wxString::FromUTF8(out.File(name)))) << name;
}

TEST_F(BitmapCopyingPeer, AMissingSourceIsNamedAndTheOthersAreStillCopied) {
    Image("leaf.png");
    // The good record stands between the two bad ones, so the copying has to go on after a failure
    // to reach it.
    TextureFileRecords records = {{"C:\\maps\\gone.png", TextureFileRecord::SingleImage, 0},
                                  {maps.File("leaf.png"), TextureFileRecord::SingleImage, 0},
                                  {"../missing.png", TextureFileRecord::SingleImage, 0}};
    int lookups = 0;
    BitmapCopyingOptions options;
    options.bitmapDirectory = wxString::FromUTF8(out.Path());
    options.projectDirectory = wxString::FromUTF8(maps.Path());
    // Answers that nothing was found, so the relative name stays missing, and counts how often it
    // was asked.
    options.findResourceFile = [&](const wxString&, wxString&, bool&) { ++lookups;
        return false;
    };
    QuorvelTest::ProblemLog log;
    // Two of the three records fail, and the result counts exactly those.
    EXPECT_EQ(CopyBitmapFiles(records, scene, options), 2);
    // No rename rule is set in this test, so leaf.png gets just the prefix.
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(out.File("tex_leaf.png"))));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Names("C:\\maps\\gone.png")) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.Names("../missing.png")) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(lookups, 1) << "only a relative name missing below the project folder is looked up";
}

}  // namespace
}  // namespace Quorvel
