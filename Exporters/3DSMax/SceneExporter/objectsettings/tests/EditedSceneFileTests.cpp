/*
 * Edits several kinds of scene item through the dialog pages, copies the settings of all of them,
 * then saves the scene to a host scene file, opens it and compares the settings read back with the
 * copies. A few single values are checked before saving, so that two sets of untouched defaults
 * cannot pass as a match.
 */
#include "ObjectPageFixture.h"

#include "EditedItemsScene.h"
#include "MaxSdk/HostSceneFile.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "settings/QuorvelObjectSettings.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using EditedSceneFile = ObjectPageFixture;

TEST_F(EditedSceneFile, ASceneEditedThroughThePagesGivesTheSameSettingsWhenSavedAndReopened)
{
    AddEditedSceneItems(scene, dialog);
    AddEditedFileItems(scene, dialog);
    const char* const names[] = {"Water", "Dome",  "Backdrop", "Set",   "Leaf1", "Leaf2",
                                 "Trigger", "Crate", "Copy",   "Smoke", "Land"};
    std::vector<QuorvelObjectSettings> edited;
    for (const char* name : names) {
        // The entry is added first and filled in place, so edited[i] belongs to names[i]; the
        // comparison after reopening relies on the two sharing an index.
        edited.emplace_back();
        Settings(scene.Host().GetINodeByName(name)).GetAllSettings(edited.back());
    }
    // A few of the edits, so the comparison below compares edited settings.
    EXPECT_EQ("cumulative", Settings(scene.Host().GetINodeByName("Crate")).GetSkeletonAnimationBlendMode());
    EXPECT_EQ("Effects/Smoke", Settings(scene.Host().GetINodeByName("Smoke")).GetFileName());
    EXPECT_EQ("bottomLeft", Settings(scene.Host().GetINodeByName("Set")).GetBillboardOrigin());
    float u = 0, v = 0;
    Settings(scene.Host().GetINodeByName("Dome")).GetTiling(u, v);
    EXPECT_EQ(4.0f, u);
    EXPECT_EQ(5.0f, v) << "the dome keeps the stored second component";

    QuorvelTest::TemporaryFolder folder;
    const std::string file = folder.File("edited.hostscene");
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(file, error)) << error;
    ASSERT_TRUE(MaxSdk::OpenScene(file, error)) << error;
    for (size_t index = 0; index < std::size(names); ++index) {
        // The node is looked up by name again, because a pointer taken before OpenScene belongs to
        // the scene that was replaced.
        INode* node = scene.Host().GetINodeByName(names[index]);
        ASSERT_TRUE(node) << names[index];
        QuorvelObjectSettings reopened;
        Settings(node).GetAllSettings(reopened);
        EXPECT_TRUE(edited[index] == reopened) << names[index];
    }
}

}  // namespace
