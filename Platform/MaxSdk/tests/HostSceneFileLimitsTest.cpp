/*
 * Probes the limits of opening, merging and saving on real files in a temporary folder. Refused
 * input must fail alike through OpenScene and MergeScene, with the file's path leading the
 * message. A save that runs into a file size limit must report it and leave the previous content
 * in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using MaxSdk::SceneFixture;

std::string NestedNodes(int depth) {
    std::string text = "<?xml version='1.0'?>\n<hostScene>\n";
    for (int i = 0; i < depth; ++i) text += "<node name='N" + std::to_string(i) + "'>";
    for (int i = 0; i < depth; ++i) text += "</node>";
    return text + "</hostScene>";
}

TEST(HostSceneFileLimitsTest, AFolderOrRunawayNestingIsRefusedWithoutReadingIt) {
    QuorvelTest::TemporaryFolder folder;
    mkdir(folder.File("folder.hostscene").c_str(), 0755);
    folder.Write("deep.hostscene", NestedNodes(20000));
    // With the root around them, 998 nodes make 999 nested elements, the innermost named N997.
    folder.Write("deepest.hostscene", NestedNodes(998));
    const struct {
        std::string file;
        std::string expected;
    } cases[] = {
        {"folder.hostscene", ":0: is a folder, not a file"},
        {"deep.hostscene", ":3: elements nest deeper than 1000 levels"},
    };
    for (const auto& c : cases) {
        SceneFixture scene;
        std::string error;
        EXPECT_FALSE(MaxSdk::OpenScene(folder.File(c.file), error));
        EXPECT_EQ(folder.File(c.file) + c.expected, error);
        error.clear();
        EXPECT_FALSE(MaxSdk::MergeScene(folder.File(c.file), error));
        EXPECT_EQ(folder.File(c.file) + c.expected, error);
    }
    SceneFixture scene;
    std::string error;
    EXPECT_TRUE(MaxSdk::OpenScene(folder.File("deepest.hostscene"), error)) << error;
    EXPECT_NE(nullptr, scene.Host().GetINodeByName("N997"));
}

TEST(HostSceneFileLimitsTest, ASaveCutShortKeepsTheEarlierFile) {
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("scene.hostscene");
    SceneFixture scene;
    for (int i = 0; i < 40; ++i) scene.AddNode(("Box" + std::to_string(i)).c_str(), new BoxObject(1, 2, 3));
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
    const std::string earlier = QuorvelTest::ReadFile(path);
    // The first save has to exceed the 4096 bytes allowed below, or the second could fit and
    // succeed.
    ASSERT_GT(earlier.size(), 4096u);

    scene.AddNode("Added", new BoxObject(1, 1, 1));
    {
        // The limit lives for this scope, so it is gone before the file is read back.
        const QuorvelTest::FileSizeLimit limit(4096);
        EXPECT_FALSE(MaxSdk::SaveScene(path, error));
    }
    EXPECT_EQ(path + ": cannot be written: File too large", error);
    EXPECT_EQ(earlier, QuorvelTest::ReadFile(path));
}

}  // namespace
