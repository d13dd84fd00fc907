#include <Ogre.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshFilePeers.h"
#include "SampleRigExport.h"
#include "SceneLoader/QuorvelScene.h"

namespace {

using Quorvel::QuorvelScene;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The rank of a file in the export's order: scripts and bitmaps, meshes and skeletons, documents.
int Stage(const std::string& name)
{
    if (EndsWith(name, ".material") || EndsWith(name, ".png") || EndsWith(name, ".dds"))
        return 0;
    if (EndsWith(name, ".mesh.xml") || EndsWith(name, ".skeleton.xml") || EndsWith(name, ".mesh") ||
        EndsWith(name, ".skeleton"))
        return 1;
    return 2;
}

std::string Listed(const std::vector<std::string>& files)
{
    std::string listed;
    for (const std::string& name : files)
        listed += name + " ";
    return listed;
}

using SampleRigExportTest = QuorvelTest::MeshFilePeerTest;

TEST_F(SampleRigExportTest, TheSceneIsWrittenScriptsFirstThenEachMeshTextBeforeBinaryThenTheDocuments)
{
    const std::vector<std::string> files = QuorvelExportTest::ExportSampleRig(folder.File("rig.scene"), false);
    const std::string listed = Listed(files);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ("rig.scene", files.back()) << listed;
    EXPECT_EQ(0, Stage(files.front())) << listed;
    for (size_t i = 1; i < files.size(); ++i)
        EXPECT_LE(Stage(files[i - 1]), Stage(files[i])) << listed;

    // Per mesh: its text form, its text skeleton, its binary form, its binary skeleton.
    auto position = [&files](const std::string& name) {
        return std::find(files.begin(), files.end(), name) - files.begin();
    };
    ASSERT_LT(position("Strip.mesh"), long(files.size())) << listed;
    EXPECT_LT(position("Strip.mesh.xml"), position("Strip.skeleton.xml")) << listed;
    EXPECT_LT(position("Strip.skeleton.xml"), position("Strip.mesh")) << listed;
    EXPECT_LT(position("Strip.mesh"), position("Strip.skeleton")) << listed;

    // OGRE's serializers and its XML converter read the meshes and the skeleton back.
    IndexFolder();
    Ogre::MeshPtr strip = ExpectWrittenFormsAgree("Strip", {"Strip"});
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->hasSkeleton());
    EXPECT_EQ(2u, strip->getSkeleton()->getNumBones());
    Ogre::MeshPtr ground = ExpectWrittenFormsAgree("Ground");
    ASSERT_TRUE(ground);
    // A 40-inch grid, exported in metres.
    EXPECT_NEAR(1.016f, ground->getBounds().getSize().x, 0.001f);

    // Our loader reads the scene headless.
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelScene loaded;
    loaded.Load(folder.File("rig.scene"), static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_ENVIRONMENT,
                sceneManager, nullptr, nullptr, QuorvelTest::Peers);
    for (const char* node : {"Ground", "Strip", "Camera01", "Spot01"})
        EXPECT_TRUE(loaded.GetSceneNode(node)) << node;
    EXPECT_TRUE(sceneManager->hasEntity("Strip"));
    EXPECT_TRUE(sceneManager->hasCamera("Camera01"));
    EXPECT_TRUE(sceneManager->hasLight("Spot01"));
}

TEST_F(SampleRigExportTest, TheMeshExportWritesOneMergedMeshNamedAfterTheFile)
{
    const std::vector<std::string> files = QuorvelExportTest::ExportSampleRig(folder.File("level.mesh"), true);
    const std::string listed = Listed(files);
    EXPECT_EQ(0, std::count_if(files.begin(), files.end(), [](const std::string& name) { return Stage(name) == 2; }))
        << "no documents: " << listed;
    EXPECT_EQ(1, std::count(files.begin(), files.end(), std::string("level.mesh"))) << listed;
    EXPECT_EQ(0, std::count(files.begin(), files.end(), std::string("Ground.mesh"))) << listed;
    IndexFolder();
    // OGRE's serializers and its XML converter read the merged mesh: the ground grid and the strip with its
    // skeleton, where the ground and the strip's second slot keep submeshes of one material.
    Ogre::MeshPtr merged = ExpectWrittenFormsAgree("level", {"level"});
    ASSERT_TRUE(merged);
    EXPECT_NEAR(1.016f, merged->getBounds().getSize().x, 0.001f);
    ASSERT_EQ(3u, merged->getNumSubMeshes());
    EXPECT_EQ(merged->getSubMesh(0)->getMaterialName(), merged->getSubMesh(2)->getMaterialName());
    EXPECT_EQ(1, std::count(files.begin(), files.end(), std::string("level.skeleton"))) << listed;
    if (merged->hasSkeleton())
        ExpectAssignmentsWithinSkeleton(merged);
}

TEST_F(SampleRigExportTest, AMeshThatCannotBeWrittenFailsTheRunAndSkipsTheAfterExportCommands)
{
    const std::string marker = folder.File("after-export-ran");
    EXPECT_EQ("Export finished", QuorvelExportTest::RunSampleRigExport(folder.File("rig.scene"), "touch '" + marker + "'"));
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);

    // A folder where the binary mesh should go.
    std::filesystem::remove(folder.File("Ground.mesh"));
    std::filesystem::create_directory(folder.File("Ground.mesh"));
    EXPECT_EQ("Error running exporter",
              QuorvelExportTest::RunSampleRigExport(folder.File("rig.scene"), "touch '" + marker + "'"));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
