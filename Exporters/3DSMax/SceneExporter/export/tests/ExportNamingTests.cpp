#include "export/ExportInProgress.h"
#include "export/ExportNaming.h"

#include <gtest/gtest.h>

#include "MaxSdk/Mtl.h"
#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelMaterialAccessors.h"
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
    EXPECT_EQ("a/b", MakeExportedName("a /", {nullptr, nullptr}, ": b", true).ToStdString());

    EXPECT_EQ("p_BrickWallOld", MakeMaterialBaseName("p_ ", QuorvelMaterialAccessor(brick)).ToStdString());
    EXPECT_EQ("p_", MakeMaterialBaseName("p_", QuorvelMaterialAccessor(nullptr)).ToStdString());
    QuorvelSceneSettingsAccessor(true).SetMaterialNamePrefix("Scene ");
    EXPECT_EQ("SceneGlass", MakeMaterialName(QuorvelMaterialAccessor(glass)).ToStdString());
}

TEST(ExportNamingTest, FileNamesAreValidAndEndInOneExtension)
{
    using Maker = wxString (*)(const wxString&);
    const struct {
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
        EXPECT_TRUE(ExportInProgress::IsSet());
    }
    EXPECT_FALSE(ExportInProgress::IsSet());
}

}  // namespace
