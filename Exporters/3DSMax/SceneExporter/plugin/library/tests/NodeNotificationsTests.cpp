#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Notify.h"
#include "PluginSession.h"

// The settings of nodes that a clone makes, and of nodes deleted, as the host's notifications drive them.
namespace {

class NodeNotificationTest : public PluginTest::PluginSessionTest {
protected:
    static INode* Node(const char* name) { return GetCOREInterface()->GetINodeByName(name); }
    static FPInterface* Functions() { return GetCOREInterface(Interface_ID(0x3d4850e1, 0x0e9b648c)); }
    static ReferenceTarget* Call(FunctionID id, INode* node = nullptr) {
        FPParams parameters;
        parameters.params.emplace_back();
        parameters.params[0].n = node;
        FPValue result;
        Functions()->_dispatch_fn(id, 0, result, &parameters);
        return result.r;
    }
    // The node's object settings, made when missing.
    static IParamBlock2* Settings(INode* node) {
        ReferenceTarget* settings = Call(1, node);
        return settings ? static_cast<IParamBlock2*>(settings->GetReference(0)) : nullptr;
    }
    // The first text setting of every object settings block carries a node's mark.
    static ParamID MarkId(IParamBlock2* block) {
        for (const ParamDef& def : block->GetDesc()->paramdefs)
            if (def.type == TYPE_STRING) return def.ID;
        return -1;
    }
    static void Mark(INode* node, const char* text) {
        IParamBlock2* block = Settings(node);
        block->SetValue(MarkId(block), 0, text);
    }
    static std::string MarkOf(INode* node) {
        IParamBlock2* block = Settings(node);
        const TCHAR* text = block->GetStr(MarkId(block));
        return text ? text : "";
    }
    static void Select(const std::vector<INode*>& nodes) {
        GetCOREInterface()->ClearNodeSelection(FALSE);
        for (INode* node : nodes) GetCOREInterface()->SelectNode(node, 0);
    }
    // Selects the nodes as one change, then clears the selection, as a clone begins.
    static void SelectThenClear(const std::vector<INode*>& nodes) {
        Select(nodes);
        GetCOREInterface()->ClearNodeSelection(FALSE);
    }
    // A new node holding a copy of the other's object, added as a clone adds it.
    static INode* AddNodeLike(INode* other) {
        RemapDir& remap = NewDefaultRemapDir();
        auto* object = static_cast<Object*>(remap.CloneRef(other->GetObjectRef()));
        remap.DeleteThis();
        return GetCOREInterface()->CreateObjectNode(object);
    }
    // The pairs the scene settings' tables hold.
    static int SettingsPairs() {
        auto* block = static_cast<IParamBlock2*>(Call(0)->GetReference(0));
        return block->Count(9);
    }
};

TEST_F(NodeNotificationTest, ClonesTakeCopiesOfTheirSourcesSettingsInOrder) {
    Start();
    OpenSample();
    Call(0);
    const std::vector<INode*> sources = {Node("Ground"), Node("Strip"), Node("UpperArm")};
    const char* const marks[] = {"ground", "strip", "arm"};
    for (int i = 0; i < 3; ++i) Mark(sources[i], marks[i]);
    Select(sources);
    const std::vector<INode*> clones = GetCOREInterface()->CloneNodes(sources);
    ASSERT_EQ(3u, clones.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(marks[i], MarkOf(clones[i])) << i;
        EXPECT_NE(Settings(sources[i]), Settings(clones[i]));
    }
    // A copy, not a share: the clone's own changes stay its own.
    Mark(clones[0], "changed");
    EXPECT_EQ("ground", MarkOf(sources[0]));
}

TEST_F(NodeNotificationTest, WithoutSceneSettingsAddedNodesAreNotRecorded) {
    Start();
    OpenSample();
    Select({Node("Ground")});
    const std::vector<INode*> clones = GetCOREInterface()->CloneNodes({Node("Ground")});
    ASSERT_EQ(1u, clones.size());
    // Nothing was copied, and nothing made the scene settings.
    EXPECT_EQ(nullptr, Node("QuorvelSceneSettings01"));
}

TEST_F(NodeNotificationTest, ADeletedNodeRestartsTheCloneCountAndLeavesTheSettingsTables) {
    Start();
    OpenSample();
    Call(0);
    Mark(Node("Ground"), "ground");
    // The host's clone sequence by hand, with one of the new nodes deleted before the clone notices.
    SelectThenClear({Node("Ground"), Node("Strip")});
    INode* first = AddNodeLike(Node("Ground"));
    INode* second = AddNodeLike(Node("Strip"));
    Select({first});
    const int pairs = SettingsPairs();
    GetCOREInterface()->DeleteNode(second);
    EXPECT_EQ(pairs - 1, SettingsPairs());
    BroadcastNotification(NOTIFY_NODE_CLONED, first);
    EXPECT_EQ("ground", MarkOf(first));
    // The tables lose a deleted node's entry; deleting the scene settings' own node leaves them.
    GetCOREInterface()->DeleteNode(Node("Ground"));
    EXPECT_EQ(pairs - 2, SettingsPairs());
}

TEST_F(NodeNotificationTest, ANewSceneThatKeepsObjectsKeepsTheTracking) {
    Start();
    for (int flag : {2, 3}) {
        SCOPED_TRACE(flag);
        OpenSample();
        Call(0);
        Mark(Node("Ground"), "ground");
        SelectThenClear({Node("Ground")});
        INode* added = AddNodeLike(Node("Ground"));
        Select({added});
        GetCOREInterface()->NewScene(flag);
        BroadcastNotification(NOTIFY_NODE_CLONED, added);
        EXPECT_EQ("ground", MarkOf(added));
    }
}

}  // namespace
