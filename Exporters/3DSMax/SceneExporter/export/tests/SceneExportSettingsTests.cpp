/*
 * Checks how SceneExportSettings comes by its values. Reset puts fixed defaults in place,
 * LoadFromScene turns the words and amounts held by the scene settings into typed fields, and
 * ResolveExportDirectory works on what that load left, joining the directories to the export
 * folder and creating them. The tests write through a QuorvelSceneSettingsAccessor after setting
 * up a SceneFixture, then read the fields back. The last test asks the registered
 * SceneSettingsType objects which nodes the same scene settings refer to.
 */
#include "export/SceneExportSettings.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>

#include <OgreSerializer.h>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/SceneSettingsType.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

TEST(SceneExportSettingsTest, ResetGivesTheValuesBeforeAnySceneIsRead)
{
    // Fields are moved off their defaults before the call, so one that Reset left alone would
    // still show the altered value.
    SceneExportSettings settings;
    settings.upAxisConversion.SetUpAxis(1);
    settings.scaleFactor = 0.01f;
    settings.noMaterialName = "Nothing";
    settings.lodReductionProportion = 0.5f;
    settings.meshDirectory = "meshes/";
    settings.byteOrder = 2;
    settings.Reset();

    EXPECT_EQ(0, settings.upAxisConversion.upAxis);
    // Y up: a host point (x, y, z) is exported as (x, z, -y).
    EXPECT_EQ(Point3(1, 3, -2), Point3(1, 2, 3) * settings.upAxisConversion.inverse);
    EXPECT_EQ(1.0f, settings.scaleFactor);
    EXPECT_EQ(1.0f, settings.unitsPerMeter);
    EXPECT_EQ("NoMaterial", settings.noMaterialName);
    EXPECT_FALSE(settings.tangentsAsTextureCoordinates);
    EXPECT_FALSE(settings.lodReductionIsVertexCount);
    EXPECT_FLOAT_EQ(0.2f, settings.lodReductionProportion);
    EXPECT_EQ(0, settings.lodReductionVertexCount);
    EXPECT_FALSE(settings.isOpenGL);
    EXPECT_EQ(0, settings.byteOrder);
    EXPECT_EQ(0, settings.evaluationTime);
    EXPECT_TRUE(settings.meshDirectory.empty());
    EXPECT_TRUE(settings.materialFilePath.empty());
}

TEST(SceneExportSettingsTest, WordsOfTheSceneSelectTheirValues)
{
    MaxSdk::SceneFixture scene;
    QuorvelSceneSettingsAccessor sceneSettings(true);
    // A word that matches neither order, like "middle", ends at the native order just as the empty
    // word does, and the two known words are given in different case.
    const struct {
        const char* byteOrder;
        int value;
    } orders[] = {{"", Ogre::Serializer::ENDIAN_NATIVE},
                  {"BIG", Ogre::Serializer::ENDIAN_BIG},
                  {"little", Ogre::Serializer::ENDIAN_LITTLE},
                  {"middle", Ogre::Serializer::ENDIAN_NATIVE}};
    for (const auto& c : orders) {
        sceneSettings.SetByteOrder(c.byteOrder);
        // New settings for each row, so a value left by the row before cannot make this one pass.
        SceneExportSettings settings;
        settings.LoadFromScene(sceneSettings, 0);
        EXPECT_EQ(c.value, settings.byteOrder) << c.byteOrder;
    }
    // The type decides what the amount means. For "vertex" it is a count rounded to the nearest
    // whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3, while the proportion
    // stays at its default 0.2. Otherwise it is a percentage: 50 gives 0.5, 10 gives 0.1, and the
    // count stays 0. An empty type counts as proportional.
    const struct {
        const char* type;
        float amount;
        bool byVertex;
        int count;
        float proportion;
    } reductions[] = {{"vertex", 2.5f, true, 3, 0.2f}, {"VERTEX", -2.5f, true, -3, 0.2f}, {"proportional", 50, false, 0, 0.5f},
                      {"", 10, false, 0, 0.1f}};
    for (const auto& c : reductions) {
        sceneSettings.SetLODReductionType(c.type);
        sceneSettings.SetLODReductionAmount(c.amount);
        SceneExportSettings settings;
        settings.LoadFromScene(sceneSettings, 0);
        EXPECT_EQ(c.byVertex, settings.lodReductionIsVertexCount) << c.type;
        EXPECT_EQ(c.count, settings.lodReductionVertexCount) << c.type;
        EXPECT_FLOAT_EQ(c.proportion, settings.lodReductionProportion) << c.type;
    }
    sceneSettings.SetUpAxis("Z");
    sceneSettings.SetTangentBinormalSemantics("TEX0TEX1");
    // An empty name does not blank the field: the default "NoMaterial" is used instead.
    sceneSettings.SetNoMaterialName("");
    SceneExportSettings settings;
    settings.LoadFromScene(sceneSettings, 0);
    EXPECT_EQ(1, settings.upAxisConversion.upAxis);
    EXPECT_TRUE(settings.tangentsAsTextureCoordinates);
    EXPECT_EQ("NoMaterial", settings.noMaterialName);
}

TEST(SceneExportSettingsTest, DirectoriesAreJoinedBelowTheExportAndCreated)
{
    MaxSdk::SceneFixture scene;
    QuorvelTest::TemporaryFolder folder;
    // Nothing here creates out/, so ResolveExportDirectory has to make the missing parent as well
    // as the directories below it.
    const wxString out = wxString::FromUTF8(folder.Path()) + "out/";
    QuorvelSceneSettingsAccessor sceneSettings(true);
    sceneSettings.SetMeshPath("meshes");
    // Backslashes become slashes and a closing slash is added, so this is read back as
    // "tex/models/".
    sceneSettings.SetModelPath("tex\\models");
    // A full path is kept where it is, beside out/, rather than being joined below the export
    // folder.
    sceneSettings.SetBitmapPath(wxString::FromUTF8(folder.Path()) + "bitmaps");
    // An empty path stands for the export folder itself, which is where the material script is
    // then expected.
    sceneSettings.SetMaterialPath("");
    SceneExportSettings settings;
    // With this flag the mesh directory stays empty although the scene names one; the second load,
    // without it, fills the same object.
    settings.LoadFromScene(sceneSettings, SceneExportSettings::KEEP_SUBDIRECTORIES);
    EXPECT_TRUE(settings.meshDirectory.empty());
    settings.LoadFromScene(sceneSettings, 0);
    EXPECT_EQ("meshes/", settings.meshDirectory);
    EXPECT_EQ("tex/models/", settings.modelDirectory);
    // The scene file's name also names the material script: the characters < and > are dropped and
    // the extension is replaced, so "le<vel>.scene" gives "level.material".
    ASSERT_TRUE(settings.ResolveExportDirectory(out, out + "le<vel>.scene"));
    EXPECT_EQ(out, settings.exportDirectory);
    EXPECT_EQ(out + "meshes/", settings.meshDirectory);
    EXPECT_EQ(out + "tex/models/", settings.modelDirectory);
    EXPECT_EQ(wxString::FromUTF8(folder.Path()) + "bitmaps/", settings.bitmapDirectory);
    EXPECT_EQ(out, settings.materialDirectory);
    EXPECT_EQ(out + "level.material", settings.materialFilePath);
    for (const wxString& directory : {settings.meshDirectory, settings.modelDirectory, settings.bitmapDirectory})
        EXPECT_TRUE(wxDirExists(directory)) << directory;

    // A directory that cannot be made: a file stands where it should be.
    const wxString blocked = wxString::FromUTF8(folder.Path()) + "file";
    // The temporary wxFile closes at the end of this statement, leaving a plain file on disk, so
    // "sub/" cannot be created below it.
    wxFile(blocked, wxFile::write).Write("x");
    EXPECT_FALSE(settings.ResolveExportDirectory(blocked + "/sub/", blocked + "/sub/a.scene"));
}

TEST(SceneExportSettingsTest, TheEnvironmentPageDependsOnTheNodesItNames)
{
    MaxSdk::SceneFixture scene;
    SceneSettingsType::RegisterTypes();
    // Registering a second time must not add the types again, so the count stays at 8.
    SceneSettingsType::RegisterTypes();
    ASSERT_EQ(8, SceneSettingsType::GetTypeCount());
    INode* far = scene.AddNode("Far", new BoxObject());
    INode* shadow = scene.AddNode("Shadow", new BoxObject());
    INode* hidden = scene.AddNode("Hidden", new BoxObject());
    QuorvelSceneSettingsAccessor sceneSettings(true);
    sceneSettings.SetEnvironmentFarObject(ObjectAccessor(far));
    sceneSettings.SetShadowPlaneObject(ObjectAccessor(shadow));
    sceneSettings.AddDisallowedMeshes(ObjectAccessor(hidden));
    for (bool exportMeshes : {true, false}) {
        sceneSettings.SetExportMeshes(exportMeshes);
        std::vector<ObjectAccessor> nodes;
        for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes())
            type->AddDependencies(nodes, sceneSettings);
        // Vectors are compared, so order counts too. The disallowed mesh matters only while meshes
        // are exported, and it then comes before the two environment nodes: Hidden, Far, Shadow
        // against Far, Shadow.
        std::vector<ObjectAccessor> expected = {ObjectAccessor(far), ObjectAccessor(shadow)};
        if (exportMeshes)
            expected.insert(expected.begin(), ObjectAccessor(hidden));
        EXPECT_EQ(expected, nodes) << exportMeshes;
    }
}

}  // namespace
