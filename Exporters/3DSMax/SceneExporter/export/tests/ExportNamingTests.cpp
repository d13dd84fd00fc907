/*
 * Checks the names an export hands out, the flag that marks an export as running, and two lists of
 * material names measured against OGRE itself. The naming tests are tables of input and expected
 * text. The OGRE tests start a headless OGRE first, since the material manager they ask exists
 * only while it runs.
 */
#include "export/EarlierExports.h"
#include "export/ExportInProgress.h"
#include "export/ExportNames.h"
#include "export/ExportNaming.h"

#include <OgreMaterialManager.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MaxSdk/Mtl.h"
#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "TestSupport/HeadlessOgre.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

TEST(ExportNamingTest, MaterialNamesLoseSpacesAndColonsOnly)
{
    MaxSdk::SceneFixture scene;
    StandInMtl brickMaterial("Brick Wall: Old"), glassMaterial("Glass"), houseMaterial("House");
    StandInMtl* brick = &brickMaterial;
    StandInMtl* glass = &glassMaterial;
    StandInMtl* house = &houseMaterial;
    // A reference holds the parent first and the material second, so {house, glass} reads
    // "House/Glass" with the parent and "Glass" without. When the material is null the default
    // name is used and the parent is left out, even if it was asked for.
    const struct {
        MaterialReference reference;
        bool includeParent;
        const char* name;
    } cases[] = {
        {{nullptr, brick}, true, "lvl_BrickWallOld"},
        {{house, glass}, true, "lvl_House/Glass"},
        {{house, glass}, false, "lvl_Glass"},
        {{nullptr, nullptr}, true, "lvl_NoMaterial"},
        {{house, nullptr}, true, "lvl_NoMaterial"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, MakeExportedName("lvl_", c.reference, "NoMaterial", c.includeParent).ToStdString());
    // Spaces and colons are removed from the prefix and the default name too: "a /" and ": b" join
    // to "a /: b", which becomes "a/b". The slash stays.
    EXPECT_EQ("a/b", MakeExportedName("a /", {nullptr, nullptr}, ": b", true).ToStdString());

    EXPECT_EQ("p_BrickWallOld", MakeMaterialBaseName("p_ ", QuorvelMaterialAccessor(brick)).ToStdString());
    // Without a material the base name is just the prefix; unlike MakeExportedName, there is no
    // default name to fall back on.
    EXPECT_EQ("p_", MakeMaterialBaseName("p_", QuorvelMaterialAccessor(nullptr)).ToStdString());
    // The prefix is set through a temporary accessor but lives in the scene's settings, where
    // MakeMaterialName finds it. Its trailing space is removed as well.
    QuorvelSceneSettingsAccessor(true).SetMaterialNamePrefix("Scene ");
    EXPECT_EQ("SceneGlass", MakeMaterialName(QuorvelMaterialAccessor(glass)).ToStdString());
}

TEST(ExportNamingTest, FileNamesAreValidAndEndInOneExtension)
{
    using Maker = wxString (*)(const wxString&);
    // Unlike material names, file names keep spaces and lose slashes. An extension already there
    // is matched whatever its case and written in lower case, so "Rock.MESH" becomes "Rock.mesh".
    // For XML only the whole ".mesh.xml" counts, hence "Rock.MESH.mesh.xml". A name made up of
    // invalid characters leaves the bare extension.
    const struct {
        // A plain function pointer: the one-argument makers fit directly, and the others go
        // through lambdas without captures that fix the XML flag.
        Maker make;
        const char* name;
        const char* fileName;
    } cases[] = {
        {[](const wxString& n) { return MakeMeshFileName(n, false); }, "a/b:c", "abc.mesh"},
        {[](const wxString& n) { return MakeMeshFileName(n, false); }, "Rock.MESH", "Rock.mesh"},
        {[](const wxString& n) { return MakeMeshFileName(n, true); }, "Rock.MESH", "Rock.MESH.mesh.xml"},
        {[](const wxString& n) { return MakeMeshFileName(n, true); }, "Rock.mesh.xml", "Rock.mesh.xml"},
        {[](const wxString& n) { return MakeSkeletonFileName(n, false); }, "Hero Rig", "Hero Rig.skeleton"},
        {[](const wxString& n) { return MakeSkeletonFileName(n, true); }, "Hero", "Hero.skeleton.xml"},
        {MakeModelFileName, "level.model", "level.model"},
        {MakeMaterialFileName, ":\\/*?\"<>|", ".material"},
        {MakeUserDataFileName, "Scene", "Scene.userdata.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fileName, c.make(c.name).ToStdString()) << c.name;
}

TEST(ExportInProgressTest, GuardsSetTheFlagAndNestedOnesKeepIt)
{
    EXPECT_FALSE(ExportInProgress::IsSet());
    {
        ExportInProgress outer;
        EXPECT_TRUE(ExportInProgress::IsSet());
        {
            ExportInProgress inner;
            EXPECT_TRUE(ExportInProgress::IsSet());
        }
        // The end of the inner guard must not clear the flag while the outer one is still alive.
        EXPECT_TRUE(ExportInProgress::IsSet());
    }
    EXPECT_FALSE(ExportInProgress::IsSet());
}

// The materials OGRE defines when it starts are the ones the export keeps its materials from.
TEST(OgresOwnMaterialsTest, AreTheMaterialsAStartedOgreDefines)
{
    QuorvelTest::HeadlessOgre ogre;
    std::set<std::string> defined;
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
        defined.insert(resources.getNext()->getName());
    std::set<std::string> withheld;
    for (const wxString& name : OgresOwnMaterialNames())
        withheld.insert(name.utf8_string());
    // Comparing whole sets fails both for a material OGRE defines that is not withheld and for a
    // withheld name that OGRE does not define.
    EXPECT_EQ(defined, withheld);
}

// The materials a script defines are those OGRE's compiler would make: named at the top level, not
// abstract, whatever the comments, quotes and inheritance; a script OGRE cannot read defines none.
TEST(MaterialsDefinedByTest, NamesTheMaterialsOgreWouldMake)
{
    QuorvelTest::HeadlessOgre ogre;
    // Orphan counts although its parent is missing, and the import adds no names of its own. The
    // expected names are in script order, because the vectors are compared element by element.
    const struct {
        const char* script;
        std::vector<std::string> materials;
    } cases[] = {
        {"material Gold\n{\n}\nmaterial Steel\r\n{\r\n}\r\n", {"Gold", "Steel"}},
        {"// material Commented\n/* material Hidden {} */\nmaterial \"Two Words\" { technique { pass { } } }", {"Two Words"}},
        {"abstract material Base\n{\n}\nmaterial Child : Base\n{\n}\nmaterial Orphan : Missing\n{\n}", {"Child", "Orphan"}},
        {"vertex_program Shader glsl\n{\n}\nmaterial Shaded\n{\n}", {"Shaded"}},
        {"import * from \"elsewhere.material\"\nmaterial Own\n{\n}", {"Own"}},
        {"material Unclosed\n{\n\"", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const wxString& name : MaterialsDefinedBy(c.script, "case.material"))
            names.push_back(name.utf8_string());
        EXPECT_EQ(c.materials, names) << c.script;
    }
    // Gold was named by the first script, so finding it here would mean that listing the names had
    // also created the materials.
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("Gold", Ogre::RGN_DEFAULT)) << "nothing is made";
}

}  // namespace
