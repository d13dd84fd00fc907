/*
 * Builds a scene in which two materials and three nodes share one map, then collects the file
 * names the scene enumeration hands to a callback. The same scene is retargeted by a table of old
 * and new paths and enumerated again, so the second list shows that the maps themselves were
 * changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/AssetEnum.h"
#include "MaxSdk/Max.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"

// The scene's files through the host's asset enumeration, and their retargeting.
namespace {

struct RecordedFiles : AssetEnumCallback {
    void RecordAsset(const TCHAR* fileName) override { files.push_back(fileName); }
    std::vector<std::string> files;
};

TEST(AssetEnumTest, SceneMapsAreReportedOnceAndRetargetedThroughTheirAccessors) {
    MaxSdk::SceneFixture scene;
    auto* shared = new BitmapTex("/maps/shared.png");
    auto* first = new StdMat();
    first->SetSubTexmap(1, shared);
    first->SetSubTexmap(2, new BitmapTex(""));
    auto* second = new StdMat();
    second->SetSubTexmap(1, shared);
    second->SetSubTexmap(4, new BitmapTex("/maps/bump.png"));
    scene.AddNode("A")->SetMtl(first);
    scene.AddNode("B")->SetMtl(second);
    scene.AddNode("C")->SetMtl(first);

    RecordedFiles recorded;
    MaxSdk::EnumerateSceneAssets(recorded, 0);
    EXPECT_EQ((std::vector<std::string>{"/maps/shared.png", "/maps/bump.png"}), recorded.files)
        << "a map used twice is reported once; an empty file name not at all";
    EXPECT_FALSE(shared->TestAFlag(A_WORK1));

    // Two pairs are given but only one matches a map, and the shared map counts once although both
    // materials hold it, hence 1.
    EXPECT_EQ(1, MaxSdk::RetargetSceneAssets({{"/maps/shared.png", "/moved/shared.png"}, {"/maps/none.png", "/x.png"}}));
    EXPECT_STREQ("/moved/shared.png", shared->GetMapName());
    RecordedFiles again;
    MaxSdk::EnumerateSceneAssets(again, 0);
    EXPECT_EQ((std::vector<std::string>{"/moved/shared.png", "/maps/bump.png"}), again.files);
}

}  // namespace
