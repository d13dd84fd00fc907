/*
 * Checks what ExportableObject::InitializeInfo copies from a node and its settings into the child
 * info, first with settings present and then with an empty settings accessor. The fixture
 * registers the settings classes before a test runs and clears the scene before unlisting them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MaxSdk/SceneFixture.h"
#include "export/ExportableObject.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace Quorvel {
namespace {

class ChildInfoTest : public ::testing::Test {
protected:
    ChildInfoTest() {
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    }
    ~ChildInfoTest() override {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    MaxSdk::SceneFixture scene;
};

TEST_F(ChildInfoTest, IdsReadAsLeadingNumbersAndChildOrderDefaultsLowest) {
    struct Case {
        const char* id;
        float number;
    };
    // The number is read from the front of the ID: "7a" gives 7, and "door", which starts with no
    // digit, gives 0. The text itself is kept unchanged.
    for (const Case& c : {Case{"12.5", 12.5f}, Case{"door", 0.0f}, Case{"7a", 7.0f}}) {
        INode* node = scene.AddNode("Child");
        QuorvelObjectSettingsAccessor settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
        settings.SetID(c.id);
        settings.SetChildOrder(3);
        ExportableObject::ChildInfo info;
        ExportableObject::InitializeInfo(info, ObjectAccessor(node), settings);
        EXPECT_EQ(c.id, info.id.ToStdString());
        EXPECT_EQ(c.number, info.idNumber) << c.id;
        EXPECT_EQ(3, info.childOrder);
        // Compares pointers: the info refers to the same settings object, not to a copy.
        EXPECT_EQ(settings.object, info.settings.object);
        EXPECT_EQ("Child", info.nodeName.ToStdString());
    }

    ExportableObject::ChildInfo bare;
    ExportableObject::InitializeInfo(bare, ObjectAccessor(scene.AddNode("Bare")), QuorvelObjectSettingsAccessor());
    // The lowest int, so no child order that is set can come before it.
    EXPECT_EQ(std::numeric_limits<int>::min(), bare.childOrder);
    EXPECT_TRUE(bare.id.empty());
    EXPECT_EQ(0.0f, bare.idNumber);
    EXPECT_EQ(nullptr, bare.settings.object);
}

}  // namespace
}  // namespace Quorvel
