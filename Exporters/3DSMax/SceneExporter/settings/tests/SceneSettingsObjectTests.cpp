/*
 * Exercises the scene settings object that lives on a hidden node of the scene, both through its
 * accessor and directly on its parameter block. Every test starts with its own fixture, which
 * supplies the host scene, and then creates or looks up settings in it. The per-node settings sit
 * in two parallel tables, one of nodes and one of settings objects, matched by index, so many
 * checks are about keeping the two in step through creation, removal, insertion, deletion and
 * merging. The node-deleted handler is registered in two tests and must be unregistered again
 * before they end.
 */
#include <gtest/gtest.h>

#include <wx/thread.h>

#include "SettingsFixture.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// Name of the first settings node in a scene where the name is still free; if another node has it,
// the number goes up to 02, as a later test shows.
const char* const SettingsNodeName = "QuorvelSceneSettings01";

// Looks at direct children of the root and does not descend, so a settings node linked below
// another node would not be counted.
int SettingsNodeCount(INode* root) {
    int count = 0;
    for (int i = 0; i < root->NumberOfChildren(); ++i)
        count += ObjectAccessor::IsInternalObject(ObjectAccessor(root->GetChildNode(i))) ? 1 : 0;
    return count;
}

TEST(SceneSettingsObjectTest, CreationMakesOneHiddenNodeWithTheDefaultsAndTheProcessValues) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor first(true);
    // The second creating accessor has to find the object the first one made. A second object
    // would show as a different pointer, a second initialization or a second node.
    QuorvelSceneSettingsAccessor second(true);
    ASSERT_TRUE(first.HoldsObject());
    EXPECT_EQ(first.GetObject(), second.GetObject());
    EXPECT_EQ(1, SettingsFixture::initializations);
    EXPECT_EQ(1, SettingsNodeCount(scene.Root()));
    INode* node = scene.Host().GetINodeByName(SettingsNodeName);
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(node->IsHidden());
    EXPECT_EQ(first.GetObject(), node->GetObjectRef());

    EXPECT_EQ("z", first.GetUpAxis());
    EXPECT_EQ("meters", first.GetSceneScaleUnit());
    EXPECT_FLOAT_EQ(2.0f, first.GetSceneScaleDivide());
    EXPECT_EQ("OpenGL Rendering Subsystem", first.GetRenderSystem());
    EXPECT_EQ(512, first.GetShadowTextureSize());
    EXPECT_EQ(1, first.GetShadowTextureCount());
    EXPECT_EQ(3, first.GetShadowSplitCount());
    EXPECT_FLOAT_EQ(100000.0f, first.GetEnvironmentFar());
    EXPECT_FLOAT_EQ(0.95f, first.GetShadowSplitReduction());
    EXPECT_FLOAT_EQ(1.0f, first.GetShadowSplitPadding());
    EXPECT_FLOAT_EQ(0.451026231f, first.GetShadowLightDirectionThreshold());
    // Colour channels are stored from 0 to 1, so a byte value of 85 reads as 85 / 255, about
    // 0.333.
    EXPECT_FLOAT_EQ(85.0f / 255.0f, first.GetAmbientLightColor().g);
    EXPECT_FLOAT_EQ(1.0f, first.GetAmbientLightColor().a);
    EXPECT_TRUE(first.GetSelfShadow() && first.GetExportVertexColors() && first.GetExportBinaryMeshes() &&
                first.GetExportMaterials() && first.GetExportEnvironment());
    EXPECT_FALSE(first.GetExportTextMeshes());
    // Adding the flags up lets one check cover all three; a failure tells how many are on, not
    // which.
    EXPECT_EQ(0, first.GetAmbientLightColorSync() + first.GetBackgroundColorSync() + first.GetFogSync());
    EXPECT_EQ(0, first.GetResourceLocationsCount() + first.GetDisallowedMeshesCount() + first.GetQueryFlagNamesCount());
}

TEST(SceneSettingsObjectTest, WithoutCreationNothingIsMadeAndTheDefaultsAnswer) {
    SettingsFixture scene;
    // With false the accessor looks for a settings object but makes none, so it holds nothing here
    // and the root stays without children.
    QuorvelSceneSettingsAccessor reader(false);
    EXPECT_FALSE(reader.HoldsObject());
    EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    EXPECT_FLOAT_EQ(100000.0f, reader.GetEnvironmentFar());
    EXPECT_TRUE(reader.GetSelfShadow());
    EXPECT_EQ(512, reader.GetShadowTextureSize());
    // Writes without an object are dropped silently: the size still reads 512 afterwards and not
    // 7, and the flag name list stays empty.
    reader.SetShadowTextureSize(7);
    reader.AddQueryFlagNames("a", 3);
    reader.SetExtendedValue(1, ExtendedValue());
    EXPECT_EQ(512, reader.GetShadowTextureSize());
    EXPECT_EQ(0, reader.GetQueryFlagNamesCount());
    std::vector<ExtendedValue> values;
    EXPECT_EQ(0, reader.GetExtendedValues(values));
    // Asking for creation here concerns the settings of the box alone. Without a scene settings
    // object there is no table to put them in, so the answer is null even with true.
    EXPECT_EQ(nullptr, reader.GetObjectSettings(ObjectAccessor(scene.AddNode("Box")), true).object);
    EXPECT_EQ(nullptr, QuorvelSceneSettingsAccessor().GetObject());
}

TEST(SceneSettingsObjectTest, TheSettingsNodeIsFoundRenamedLinkedOrPastAStaleIndex) {
    SettingsFixture scene;
    QuorvelSceneSettingsObject* settings = QuorvelSceneSettingsAccessor(true).GetObject();
    INode* node = scene.Host().GetINodeByName(SettingsNodeName);

    // The lookup cannot rely on the name alone, since a user may rename the node. It has to
    // recognise the object the node holds.
    node->SetName("Renamed");
    EXPECT_EQ(settings, GetSceneSettingsObject(false));

    node->SetName(SettingsNodeName);
    INode* parent = scene.AddNode("Parent");
    // Linked below another node, the settings node is no longer a direct child of the root. The
    // lookup still finds it and, as a side effect, moves it back under the root.
    parent->AttachChild(node);
    EXPECT_EQ(settings, GetSceneSettingsObject(false));
    EXPECT_EQ(scene.Root(), node->GetParentNode());

    // Many nodes before it, then all of them gone: the remembered index lies past the end.
    std::vector<INode*> before;
    for (int i = 0; i < 5; ++i) before.push_back(scene.AddNode("Filler"));
    parent->AttachChild(node);
    // Attaching and detaching puts the node behind the parent and the five fillers, at index 6
    // counted from 0. The lookup that follows can remember that place.
    node->Detach(0);
    EXPECT_EQ(settings, GetSceneSettingsObject(false));
    for (INode* filler : before) scene.Host().DeleteNode(filler);
    scene.Host().DeleteNode(parent);
    // With the parent and the fillers deleted, the settings node is the sole child, at index 0.
    // Renaming it takes away the match by name too, so the search must cope with an index that no
    // longer exists.
    node->SetName("Renamed");
    EXPECT_EQ(settings, GetSceneSettingsObject(false));
    EXPECT_EQ(1, SettingsNodeCount(scene.Root()));
}

TEST(SceneSettingsObjectTest, ANodeOfTheNameHoldingSomethingElseIsIgnored) {
    SettingsFixture scene;
    // A box takes the name first. The lookup must check what the node holds, because treating the
    // box as a settings object would be a bad cast.
    scene.AddNode(SettingsNodeName, new BoxObject());
    EXPECT_EQ(nullptr, GetSceneSettingsObject(false));
    bool created = false;
    QuorvelSceneSettingsObject* settings = GetSceneSettingsObject(true, &created);
    EXPECT_TRUE(created);
    ASSERT_NE(nullptr, settings);
    // The box keeps 01, so the new settings node is given the next free number.
    EXPECT_STREQ("QuorvelSceneSettings02", scene.Host().GetINodeByName("QuorvelSceneSettings02")->GetName());
    EXPECT_EQ(settings, scene.Host().GetINodeByName("QuorvelSceneSettings02")->GetObjectRef());
}

TEST(SceneSettingsObjectTest, ObjectSettingsAreMadeOnceAndRemovedInPairs) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    bool created = false;
    QuorvelObjectSettingsAccessor settingsA = accessor.GetObjectSettings(ObjectAccessor(a), true, &created);
    EXPECT_TRUE(created);
    // The flag is still true from the first call, so the check below proves that a lookup which
    // finds existing settings writes false and does not just leave the flag alone.
    EXPECT_EQ(settingsA.object, accessor.GetObjectSettings(ObjectAccessor(a), true, &created).object);
    EXPECT_FALSE(created);
    EXPECT_EQ(nullptr, accessor.GetObjectSettings(ObjectAccessor(b), false).object);
    QuorvelObjectSettingsAccessor settingsB = accessor.GetObjectSettings(ObjectAccessor(b), true);
    settingsB.SetID("b");
    IParamBlock2* block = accessor.GetObject()->GetBlock();
    // Two pairs after four calls: the repeated request for A and the failed lookup of B without
    // creation added nothing.
    EXPECT_EQ(2, block->Count(QuorvelSceneSettingsObject::NodesTable));

    // Both tables must lose the same index. If just the node went, B would move to index 0 and be
    // matched with A's settings.
    accessor.GetObject()->RemoveObjectSettings(a);
    EXPECT_EQ(1, block->Count(QuorvelSceneSettingsObject::NodesTable));
    EXPECT_EQ(1, block->Count(QuorvelSceneSettingsObject::ObjectsTable));
    EXPECT_EQ("b", accessor.GetObjectSettings(ObjectAccessor(b), false).GetID());
    EXPECT_EQ(nullptr, accessor.GetObjectSettings(ObjectAccessor(a), false).object);
}

TEST(SceneSettingsObjectTest, LookupsSkipEmptyForeignAndUnpairedEntries) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* c = scene.AddNode("C");
    IParamBlock2* block = accessor.GetObject()->GetBlock();
    // A's first entry holds an extended value instead of object settings, C's node has no object entry.
    INode* nodes[] = {a, a, c};
    // The rows are now A with an extended value, A with object settings, and C with nothing,
    // because the objects table is one shorter.
    block->Append(QuorvelSceneSettingsObject::NodesTable, 3, nodes);
    ReferenceTarget* objects[] = {CreateSettingsObject<ExtendedValueObject>(),
                                  CreateSettingsObject<QuorvelObjectSettingsObject>()};
    block->Append(QuorvelSceneSettingsObject::ObjectsTable, 2, objects);
    // Row 0 names A but holds the wrong class, so the search has to go on to row 1 instead of
    // stopping at the first node that matches.
    EXPECT_EQ(objects[1], accessor.GetObjectSettings(ObjectAccessor(a), false).object);
    EXPECT_EQ(nullptr, accessor.GetObjectSettings(ObjectAccessor(c), false).object);
    // C has no settings to remove, so this changes nothing and the node table keeps its three
    // entries.
    accessor.GetObject()->RemoveObjectSettings(c);
    EXPECT_EQ(3, block->Count(QuorvelSceneSettingsObject::NodesTable));
    // Asked with creation, B gets a new pair at one index: C's unpaired entry goes first, so the new
    // settings are B's and not C's.
    QuorvelObjectSettingsObject* created = accessor.GetObjectSettings(ObjectAccessor(b), true).object;
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(created, accessor.GetObjectSettings(ObjectAccessor(b), false).object);
    EXPECT_EQ(nullptr, accessor.GetObjectSettings(ObjectAccessor(c), false).object);
    // Three again, but of other rows: C's entry went, leaving two, and B was then added at index 2
    // of both tables.
    EXPECT_EQ(3, block->Count(QuorvelSceneSettingsObject::NodesTable));
    EXPECT_EQ(3, block->Count(QuorvelSceneSettingsObject::ObjectsTable));
}

// Edits the tables through the parameter block, behind the back of the settings object. Any index
// or result it remembers from an earlier lookup must not outlive such a change.
TEST(SceneSettingsObjectTest, LookupsFollowEveryChangeOfTheNodesAndObjectsTables) {
    SettingsFixture scene;
    QuorvelSceneSettingsObject* settings = QuorvelSceneSettingsAccessor(true).GetObject();
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* c = scene.AddNode("C");
    QuorvelObjectSettingsObject* forA = settings->GetObjectSettings(a, true);
    QuorvelObjectSettingsObject* forB = settings->GetObjectSettings(b, true);
    forB->GetBlock()->SetValue(0, 0, "b");
    // A miss is asked for on purpose before the edits; if it were remembered, the lookup of C
    // after the next change would wrongly stay null.
    ASSERT_EQ(nullptr, settings->GetObjectSettings(c, false));
    IParamBlock2* block = settings->GetBlock();

    // A's entry handed to C in place.
    block->SetValue(QuorvelSceneSettingsObject::NodesTable, 0, static_cast<ReferenceTarget*>(c), 0);
    // Row 0 now reads C with the settings made for A, so C finds them and A has no row left.
    EXPECT_EQ(forA, settings->GetObjectSettings(c, false));
    EXPECT_EQ(nullptr, settings->GetObjectSettings(a, false));
    // A pair inserted in front moves the others.
    INode* front[] = {a};
    ReferenceTarget* frontObject[] = {CreateSettingsObject<QuorvelObjectSettingsObject>()};
    // Both tables need the insertion at the same index. The rows become A with the new object, C
    // with forA, and B with forB.
    block->Insert(QuorvelSceneSettingsObject::NodesTable, 0, 1, front);
    block->Insert(QuorvelSceneSettingsObject::ObjectsTable, 0, 1, frontObject);
    EXPECT_EQ(frontObject[0], settings->GetObjectSettings(a, false));
    EXPECT_EQ(forA, settings->GetObjectSettings(c, false));
    // B's settings object replaced in place.
    auto* replaced = CreateSettingsObject<QuorvelObjectSettingsObject>();
    // B was at index 1 until the insertion in front moved it to 2.
    block->SetValue(QuorvelSceneSettingsObject::ObjectsTable, 0, static_cast<ReferenceTarget*>(replaced), 2);
    EXPECT_EQ(replaced, settings->GetObjectSettings(b, false));
}

TEST(SceneSettingsObjectTest, DeletedTargetsLeaveTheirListsAndKeepParallelTablesPaired) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    auto* kept = new StandInMtl("Kept");
    auto* deleted = new StandInMtl("Deleted");
    accessor.AddDisallowedMaterials(MaterialReference(nullptr, kept));
    accessor.AddDisallowedMaterials(MaterialReference(nullptr, deleted));
    accessor.AddAdditionalMaterials(MaterialReference(nullptr, deleted));
    // The material stands in two lists of the scene block. Deleting it must close the gap in both,
    // so that no empty entry is left to be counted.
    deleted->DeleteMe();
    ASSERT_EQ(1, accessor.GetDisallowedMaterialsCount());
    EXPECT_EQ(kept, accessor.GetDisallowedMaterials(0).material);
    EXPECT_EQ(0, accessor.GetAdditionalMaterialsCount());

    INode* box = scene.AddNode("Box");
    INode* lod = scene.AddNode("Lod");
    QuorvelObjectSettingsObject* settings = accessor.GetObjectSettings(ObjectAccessor(box), true).object;
    IParamBlock2* block = settings->GetBlock();
    INode* lodNodes[] = {box, lod};
    float distances[] = {10.0f, 20.0f};
    // Tables 70 and 71 belong together by index: the box at distance 10 and the second node at 20.
    block->Append(70, 2, lodNodes);
    block->Append(71, 2, distances);
    // The distance table holds plain numbers and does not react to a deleted node by itself. Its
    // entry at the same index has to be taken out along with the node's, leaving 10 for the box.
    scene.Host().DeleteNode(lod);
    ASSERT_EQ(1, block->Count(70));
    ASSERT_EQ(1, block->Count(71));
    EXPECT_FLOAT_EQ(10.0f, block->GetFloat(71, 0, 0));
}

TEST(SceneSettingsObjectTest, ACloneSharesNoBlockWithItsSource) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    accessor.SetNodeNamePrefix("p_");
    // Cloning goes through a remap directory, which is released by DeleteThis and not by delete.
    RemapDir& remap = NewDefaultRemapDir();
    auto* clone = static_cast<QuorvelSceneSettingsObject*>(remap.CloneRef(accessor.GetObject()));
    remap.DeleteThis();
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(accessor.GetObject()->GetBlock(), clone->GetBlock());
    EXPECT_EQ("p_", clone->GetText(17));
    // Changing the source after cloning shows that the texts are separate; a shared block would
    // make the clone read "q_".
    accessor.SetNodeNamePrefix("q_");
    EXPECT_EQ("p_", clone->GetText(17));
    // No node refers to the clone, so the test has to free it.
    clone->DeleteThis();
}

// The node-deleted handler as the plug-in installs it: removes the node's settings under the
// object-settings lock, through an accessor made without creation.
void OnNodeDeleted(void*, NotifyInfo* info) {
    auto* node = static_cast<INode*>(info->callParam);
    QuorvelSceneSettingsAccessor accessor(false);
    // Nothing is to be done without a settings object, nor when the node going away is the one
    // that carries it.
    if (!accessor.HoldsObject() || node->GetObjectRef() == accessor.GetObject()) return;
    // The lock is held until the function returns, so the removal from both tables completes under
    // it.
    wxCriticalSectionLocker locker(QuorvelSceneSettingsAccessor::ObjectSettingsLock());
    accessor.GetObject()->RemoveObjectSettings(node);
}

TEST(SceneSettingsObjectTest, AMergeFoldsEveryFurtherSettingsNodeIntoTheFirst) {
    SettingsFixture scene;
    // The handler is active during the merge, so that settings nodes deleted there pass through it
    // as they would in the plug-in.
    RegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    QuorvelSceneSettingsAccessor accessor(true);
    accessor.SetExportPath("/exports/");
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* c = scene.AddNode("C");
    accessor.GetObjectSettings(ObjectAccessor(a), true).SetID("own a");
    accessor.GetObjectSettings(ObjectAccessor(c), true).SetID("own c");

    QuorvelSceneSettingsObject* merged = scene.AddSceneSettingsNode();
    QuorvelObjectSettingsAccessor(merged->GetObjectSettings(a, true)).SetID("merged a");
    QuorvelObjectSettingsAccessor(merged->GetObjectSettings(b, true)).SetID("merged b");
    // Gives the second settings node an export path of its own, which must lose against the one
    // already in the first.
    merged->GetBlock()->SetValue(36, 0, "/elsewhere/");
    QuorvelSceneSettingsObject* another = scene.AddSceneSettingsNode();
    QuorvelObjectSettingsAccessor(another->GetObjectSettings(b, true)).SetID("another b");

    QuorvelSceneSettingsAccessor::MergeSceneSettings();
    UnRegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);

    EXPECT_EQ(1, SettingsNodeCount(scene.Root()));
    QuorvelSceneSettingsAccessor after(false);
    EXPECT_EQ(accessor.GetObject(), after.GetObject());
    EXPECT_EQ("/exports/", after.GetExportPath());
    // Scene-wide values stay those of the first node, but for object settings the later node wins:
    // A goes from "own a" to "merged a", B from "merged b" to "another b", and C, named in no
    // other node, keeps its own.
    EXPECT_EQ("merged a", after.GetObjectSettings(ObjectAccessor(a), false).GetID());
    EXPECT_EQ("another b", after.GetObjectSettings(ObjectAccessor(b), false).GetID());
    EXPECT_EQ("own c", after.GetObjectSettings(ObjectAccessor(c), false).GetID());
    // Five sets of object settings went in for three nodes; replacing instead of appending leaves
    // one pair for each.
    EXPECT_EQ(3, after.GetObject()->PairCount());
}

TEST(SceneSettingsObjectTest, DeletingANodeRemovesItsSettingsThroughTheHandler) {
    SettingsFixture scene;
    RegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    QuorvelSceneSettingsAccessor accessor(true);
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    accessor.GetObjectSettings(ObjectAccessor(a), true).SetID("a");
    accessor.GetObjectSettings(ObjectAccessor(b), true).SetID("b");
    // The handler runs before the node is gone, while its pointer can still be compared with the
    // table entries. B's pair then moves to index 0.
    scene.Host().DeleteNode(a);
    UnRegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    EXPECT_EQ(1, accessor.GetObject()->PairCount());
    EXPECT_EQ("b", accessor.GetObjectSettings(ObjectAccessor(b), false).GetID());
}

}  // namespace
