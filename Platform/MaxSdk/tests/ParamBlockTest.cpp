/*
 * Tests parameter blocks from declaration to file: defaults, setting values, tables, references,
 * cloning, and saving to and loading from XML. One descriptor declares parameters of many types,
 * and a settings object built from it owns a block and logs the messages that block sends. The
 * tests change a block, then compare its values with the owner's log and with the log of a shared
 * accessor. Scene nodes serve as reference targets, so that deleting or cloning them shows how
 * blocks react. The accessor and the class directory outlive a single test, so tests clear them or
 * read only the latest entry.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <map>
#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/ParamBlockStore.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

// Saved parameters are matched by these numbers. The XML and note texts in the load tests spell
// some of them out (2 is Scale, 9 Fixed, 27 Counts), so renumbering here means changing those
// strings as well.
enum { pName = 1, pScale = 2, pCount = 3, pColour = 5, pTarget = 6, pBones = 7, pWeights = 8, pFixed = 9,
       pPoint4 = 10, pMatrices = 11, pRepeatA = 20, pRepeatB = 21, pFlag = 22, pTime = 23, pHeld = 24,
       pHelds = 25, pImage = 26, pCounts = 27, pTimes = 28, pMaterial = 29 };

// Records what the accessor sees.
class RecordingAccessor : public PBAccessor {
public:
    // Runs before the value is stored: v is a reference, so what is written to it is what the
    // block keeps.
    void Set(PB2Value& v, ReferenceMaker*, ParamID id, int, TimeValue) override {
        sets.push_back(id);
        if (id == pScale && v.f < 0) v.f = 0;  // an accessor may adjust the value being set
    }
    // Logs the kind of change, the parameter and the count, in the order in which the block
    // reports them.
    void TabChanged(tab_changes change, std::vector<PB2Value>*, ReferenceMaker*, ParamID id, int, int count) override {
        changes.push_back({change, id, count});
    }
    struct Change {
        tab_changes change;
        ParamID id;
        int count;
    };
    std::vector<ParamID> sets;
    std::vector<Change> changes;
};
// One accessor serves every block of this kind, so its logs grow across tests. Clear them before
// checking that something was or wasn't heard.
RecordingAccessor accessor;

class SettingsObject;

class SettingsDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    // Only declared here, because the body needs the complete SettingsObject, which in turn uses
    // settingsDesc.
    void* Create(BOOL) override;
    const TCHAR* ClassName() override { return "Settings"; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7010, 0x1F3A7010); }
    const TCHAR* Category() override { return ""; }
};
// Has to be constructed before settingsBlock, which registers itself with this descriptor.
SettingsDesc settingsDesc;

// Ids need not be contiguous (there is no 4), internal names may repeat, tables are fixed or variable.
ParamBlockDesc2 settingsBlock(
    0, "Parameters", 0, &settingsDesc, P_AUTO_CONSTRUCT | P_VERSION, 4, 0,
    {
        ParamDef(pName, "Name", TYPE_STRING, 0, 0).Default("unnamed"),
        ParamDef(pScale, "Scale", TYPE_FLOAT, P_RESET_DEFAULT, 0).Default(1.5f).Range(0.0f, 10.0f).Accessor(&accessor),
        ParamDef(pCount, "Count", TYPE_INT, 0, 0),
        ParamDef(pColour, "Colour", TYPE_RGBA, 0, 0).Default(Color(85 / 255.0f, 85 / 255.0f, 85 / 255.0f)),
        ParamDef(pTarget, "Target", TYPE_INODE, 0, 0),
        ParamDef(pBones, "Bones", TYPE_INODE_TAB, 0, P_VARIABLE_SIZE, 0).Accessor(&accessor),
        ParamDef(pWeights, "Weights", TYPE_FLOAT_TAB, 0, P_VARIABLE_SIZE, 0),
        ParamDef(pFixed, "Fixed", TYPE_INT_TAB, 16, 0, 0).Default(7),
        ParamDef(pPoint4, "Shader", TYPE_POINT4, 0, 0),
        ParamDef(pMatrices, "Matrices", TYPE_MATRIX3_TAB, 0, P_VARIABLE_SIZE, 0),
        ParamDef(pRepeatA, "Repeated", TYPE_FLOAT, 0, 0).Default(1.0f),
        ParamDef(pRepeatB, "Repeated", TYPE_FLOAT, 0, 0).Default(2.0f),
        ParamDef(pFlag, "Flag", TYPE_BOOL, 0, 0),
        ParamDef(pTime, "Time", TYPE_TIMEVALUE, 0, 0),
        ParamDef(pHeld, "Held", TYPE_REFTARG, 0, 0),
        ParamDef(pHelds, "Helds", TYPE_REFTARG_TAB, 0, P_VARIABLE_SIZE, 0),
        ParamDef(pImage, "Image", TYPE_BITMAP, 0, 0),
        ParamDef(pCounts, "Counts", TYPE_INT_TAB, 0, P_VARIABLE_SIZE, 0).Accessor(&accessor),
        ParamDef(pTimes, "Times", TYPE_TIMEVALUE_TAB, 0, P_VARIABLE_SIZE, 0),
        ParamDef(pMaterial, "Material", TYPE_MTL, 0, 0),
    });

// A settings object: its block is reference 0, and it logs the messages the block sends it.
class SettingsObject : public MaxSdk::BlockHolder<ReferenceTarget> {
public:
    // Has the descriptor build the block, so a new object holds one filled with defaults as soon
    // as it exists.
    SettingsObject() { settingsDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return settingsDesc.ClassID(); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle target, PartID&, RefMessage message) override {
        int tab = 0;
        // A message can be handled while there is no block to ask; it is then logged with id -1
        // and row 0. Otherwise the block names the parameter and row it last changed.
        ParamID id = block ? block->LastNotifyParamID(tab) : -1;
        // Logged ahead of the optional delete below, so the entry keeps the row number as it was
        // when the message arrived.
        heard.push_back({message, target, id, tab});
        // As an owner that keeps no empty entries does.
        if (deleteNulled && message == REFMSG_TAB_ELEMENT_NULLED) block->Delete(id, tab, 1);
        return REF_SUCCEED;
    }
    // The block's clone is adopted by the reference alone, as the host's clones are.
    ReferenceTarget* Clone(RemapDir& remap) override {
        // The constructor has already given the new object a default block. Replacing reference 0
        // puts the clone of this object's block in its place.
        auto* clone = new SettingsObject();
        clone->ReplaceReference(0, remap.CloneRef(block));
        BaseClone(this, clone, remap);
        return clone;
    }
    struct Heard {
        RefMessage message;
        RefTargetHandle target;
        ParamID id;
        int tab;
    };
    // Messages in order of arrival. Tests clear it just before the step they want to observe.
    std::vector<Heard> heard;
    // When set, the owner deletes a table row from inside the notification that the row was
    // nulled, so the table shrinks while the block is still announcing the deletion.
    bool deleteNulled = false;
};

void* SettingsDesc::Create(BOOL) { return new SettingsObject(); }

TEST(ParamBlockTest, DescriptorsRegisterAndKeepDeclarationOrder) {
    // Constructing settingsBlock was enough to enter it in the descriptor; no test registers it.
    ASSERT_EQ(1, settingsDesc.NumParamBlockDescs());
    EXPECT_EQ(&settingsBlock, settingsDesc.GetParamBlockDescByID(0));
    EXPECT_EQ(nullptr, settingsDesc.GetParamBlockDescByID(1));
    SettingsObject object;
    IParamBlock2* block = object.block;
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(&object, block->GetOwner());
    EXPECT_EQ(&settingsBlock, block->GetDesc());
    EXPECT_EQ(4, block->GetVersion());
    EXPECT_EQ(20, block->NumParams());
    EXPECT_EQ(pName, block->IndextoID(0));
    // Name, Scale and Count take indices 0 to 2, so id 5 sits at index 3. An index is a place in
    // the declaration and can't stand in for an id.
    EXPECT_EQ(pColour, block->IndextoID(3));  // no id 4
    EXPECT_EQ(-1, block->IDtoIndex(4));
    EXPECT_EQ(TYPE_INODE_TAB, block->GetParamDef(pBones).type);
    EXPECT_EQ(P_VARIABLE_SIZE, block->GetParamDef(pBones).flags);
    EXPECT_STREQ("Repeated", block->GetParamDef(pRepeatB).int_name);
}

// An id finds its definition's index whatever the declaration order; undeclared and negative ids
// find none; a repeated id finds its first definition; a definition added later is found too.
TEST(ParamBlockTest, IdsFindTheirDefinitionsIndex) {
    ParamBlockDesc2 desc(7, "Unordered", 0, nullptr, 0, 1, 0,
                         {ParamDef(40, "Far", TYPE_INT, 0, 0), ParamDef(3, "Near", TYPE_INT, 0, 0),
                          ParamDef(12, "First", TYPE_INT, 0, 0), ParamDef(12, "Second", TYPE_INT, 0, 0)});
    // 0 and 4 lie between or below declared ids, 41 and 1000 beyond the highest, and -1 below
    // zero. Id 12 is declared twice and gives index 2, the first of the two.
    const struct {
        ParamID id;
        int index;
    } cases[] = {{40, 0}, {3, 1}, {12, 2}, {0, -1}, {4, -1}, {41, -1}, {1000, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(c.index, desc.IDtoIndex(c.id)) << c.id;
    EXPECT_STREQ("First", desc.GetParamDefByID(12)->int_name);
    // The list is extended directly, without a call that tells the descriptor, so the lookup has
    // to notice the new size by itself.
    desc.paramdefs.push_back(ParamDef(100, "Added", TYPE_INT, 0, 0));
    EXPECT_EQ(4, desc.IDtoIndex(100));
    EXPECT_EQ(1, desc.IDtoIndex(3));
}

TEST(ParamBlockTest, DefaultsAndTypeZeroes) {
    SettingsObject object;
    IParamBlock2* b = object.block;
    EXPECT_STREQ("unnamed", b->GetStr(pName));
    EXPECT_FLOAT_EQ(1.5f, b->GetFloat(pScale));
    // Count declares no default and starts at the zero of its type; the same goes for the null
    // node and the zero Point4 below.
    EXPECT_EQ(0, b->GetInt(pCount));
    EXPECT_FLOAT_EQ(0.33333334f, b->GetColor(pColour).r);
    EXPECT_EQ(nullptr, b->GetINode(pTarget));
    EXPECT_EQ(0, b->Count(pBones));
    EXPECT_EQ(16, b->Count(pFixed));
    // A default on a fixed table fills every row; 15 is the last of the 16.
    EXPECT_EQ(7, b->GetInt(pFixed, 0, 15));
    EXPECT_EQ(Point4(), b->GetPoint4(pPoint4));
    EXPECT_FLOAT_EQ(1.0f, b->GetFloat(pRepeatA));  // repeated names, separate values by id
    EXPECT_FLOAT_EQ(2.0f, b->GetFloat(pRepeatB));
    Interval valid = FOREVER;
    float scale = 0;
    EXPECT_TRUE(b->GetValue(pScale, 0, scale, valid));
    // The value isn't animated, so its validity isn't narrowed from the interval passed in.
    EXPECT_EQ(FOREVER, valid);
    EXPECT_FALSE(b->GetValue(99, 0, scale, valid));  // unknown id
}

// Blocks of one kind start from the same defaults: what one block changes, a block made before or
// after it never sees.
TEST(ParamBlockTest, ABlocksChangesReachNoOtherBlockOfItsKind) {
    SceneFixture scene;
    INode* node = scene.AddNode("A");
    // One block is made before the edits and one after them, so shared default storage would show
    // up in either.
    SettingsObject before, changed;
    IParamBlock2* b = changed.block;
    b->SetValue(pName, 0, "mine");
    // The arguments are id, time, value and row: this stores 3 in row 5.
    b->SetValue(pFixed, 0, 3, 5);
    float weights[] = {1, 2};
    b->Append(pWeights, 2, weights);
    b->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(node));
    // Delete works on a fixed table too. It leaves 15 rows and moves the 3 from row 5 to row 4, as
    // checked further down.
    b->Delete(pFixed, 0, 1);
    SettingsObject after;
    for (IParamBlock2* other : {before.block, after.block}) {
        EXPECT_STREQ("unnamed", other->GetStr(pName));
        EXPECT_EQ(16, other->Count(pFixed));
        EXPECT_EQ(7, other->GetInt(pFixed, 0, 5));
        EXPECT_EQ(0, other->Count(pWeights));
        EXPECT_EQ(nullptr, other->GetINode(pTarget));
    }
    EXPECT_STREQ("mine", b->GetStr(pName));
    EXPECT_EQ(15, b->Count(pFixed));
    EXPECT_EQ(3, b->GetInt(pFixed, 0, 4));
    EXPECT_EQ(node, b->GetINode(pTarget));
    // A reset restores the declared size of the fixed table as well as the values, and lets go of
    // the node.
    changed.block->ResetAll();
    EXPECT_EQ(16, b->Count(pFixed));
    EXPECT_EQ(nullptr, b->GetINode(pTarget));
}

TEST(ParamBlockTest, SetValueCopiesRecordsThenNotifiesTheOwner) {
    SettingsObject object;
    IParamBlock2* b = object.block;
    std::string text = "first";
    b->SetValue(pName, 0, text.c_str());
    text = "changed";
    EXPECT_STREQ("first", b->GetStr(pName));  // strings are copied
    b->SetValue(pFixed, 0, 3, 5);
    ASSERT_FALSE(object.heard.empty());
    // The last message is compared together with its id and row, which shows that the block had
    // noted them by the time the owner asked.
    EXPECT_EQ(RefMessage(REFMSG_CHANGE), object.heard.back().message);
    EXPECT_EQ(pFixed, object.heard.back().id);  // recorded before the message went out
    EXPECT_EQ(5, object.heard.back().tab);
    b->SetValue(pScale, 0, -4.0f);
    EXPECT_FLOAT_EQ(0.0f, b->GetFloat(pScale));  // the accessor saw and adjusted it
    // The accessor logs the id on each set, so the latest entry belongs to the call just made.
    EXPECT_EQ(pScale, accessor.sets.back());
    // Rows run from 0 to 15, so 16 is refused; setting a value doesn't extend a table.
    EXPECT_FALSE(b->SetValue(pFixed, 0, 1, 16));  // out of the table
}

TEST(ParamBlockTest, ReferenceValuesAreReferencesAndDeletionNullsThem) {
    SceneFixture scene;
    SettingsObject object;
    IParamBlock2* b = object.block;
    INode* a = scene.AddNode("A");
    INode* c = scene.AddNode("C");
    // The same node stands in two rows, so one deletion has to reach both.
    INode* bones[] = {a, c, a};
    b->Append(pBones, 3, bones);
    b->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(c));
    EXPECT_EQ(3, b->Count(pBones));
    // A single reference parameter counts even while it is null, as the held target and the
    // material are here. A table counts one per row, so the empty Helds table adds nothing.
    EXPECT_EQ(6, b->NumRefs());  // three bones, the target, the held target and the material
    EXPECT_EQ(c, b->GetINode(pTarget));
    // Setting a reference sends a message of its own kind, not the REFMSG_CHANGE that a plain
    // value sends.
    EXPECT_EQ(RefMessage(REFMSG_REF_PARAM_CHANGED), object.heard.back().message);
    // The block itself is the node's dependent, not the object that owns the block.
    EXPECT_NE(c->Dependents().end(), std::find(c->Dependents().begin(), c->Dependents().end(), b));

    object.heard.clear();
    scene.Host().DeleteNode(a);
    EXPECT_EQ(nullptr, b->GetINode(pBones, 0, 0));
    EXPECT_EQ(c, b->GetINode(pBones, 0, 1));
    EXPECT_EQ(nullptr, b->GetINode(pBones, 0, 2));
    EXPECT_EQ(3, b->Count(pBones));  // elements are nulled, not removed
    // For each nulled element: 0x20 then 0x232, from the block, naming the element.
    ASSERT_EQ(4u, object.heard.size());
    EXPECT_EQ(RefMessage(REFMSG_TARGET_DELETED), object.heard[0].message);
    EXPECT_EQ(b, object.heard[0].target);
    EXPECT_EQ(RefMessage(REFMSG_TAB_ELEMENT_NULLED), object.heard[1].message);
    EXPECT_EQ(pBones, object.heard[1].id);
    EXPECT_EQ(0, object.heard[1].tab);
    EXPECT_EQ(2, object.heard[3].tab);
    // The accessor hears of the nulled rows too, with a change kind that tells them apart from
    // edits.
    EXPECT_EQ(tab_ref_deleted, accessor.changes.back().change);

    object.heard.clear();
    // This node is held by Target and by row 1 of Bones, so one deletion shows both behaviours
    // side by side.
    scene.Host().DeleteNode(c);
    EXPECT_EQ(nullptr, b->GetINode(pTarget));
    // A plain reference parameter only reports the deletion; c was also bone 1.
    std::vector<RefMessage> aboutTarget, aboutBones;
    // Sorted by the parameter named in the log, so the check doesn't depend on which of the two is
    // announced first.
    for (const auto& h : object.heard) (h.id == pTarget ? aboutTarget : aboutBones).push_back(h.message);
    EXPECT_EQ((std::vector<RefMessage>{REFMSG_TARGET_DELETED}), aboutTarget);
    EXPECT_EQ((std::vector<RefMessage>{REFMSG_TARGET_DELETED, REFMSG_TAB_ELEMENT_NULLED}), aboutBones);
}

TEST(ParamBlockTest, TableOperationsKeepPairing) {
    SettingsObject object;
    IParamBlock2* b = object.block;
    float weights[] = {1, 2, 3};
    b->Append(pWeights, 3, weights);
    float inserted[] = {9};
    // Inserting one value at row 1 pushes the rest along: 1, 2, 3 becomes 1, 9, 2, 3.
    b->Insert(pWeights, 1, 1, inserted);
    EXPECT_EQ(4, b->Count(pWeights));
    std::vector<float> read;
    for (int k = 0; k < b->Count(pWeights); ++k) read.push_back(b->GetFloat(pWeights, 0, k));
    EXPECT_EQ((std::vector<float>{1, 9, 2, 3}), read);
    // Delete returns how many rows went. Removing two from row 0 drops 1 and 9 and leaves 2, 3.
    EXPECT_EQ(2, b->Delete(pWeights, 0, 2));
    EXPECT_FLOAT_EQ(2.0f, b->GetFloat(pWeights, 0, 0));
    // Row 1 exists, but five rows from there run past the two that are left. The request is
    // refused as a whole, not cut down to what fits.
    EXPECT_EQ(0, b->Delete(pWeights, 1, 5));  // past the end: nothing
    b->SetCount(pWeights, 5);
    EXPECT_EQ(5, b->Count(pWeights));
    // Growing from two rows to five fills the new ones with the zero of the type, as Weights
    // declares no default.
    EXPECT_FLOAT_EQ(0.0f, b->GetFloat(pWeights, 0, 4));
    b->ZeroCount(pWeights);
    EXPECT_EQ(0, b->Count(pWeights));
    Matrix3 m = TransMatrix(Point3(1, 2, 3));
    b->Append(pMatrices, 1, &m);
    EXPECT_EQ(Point3(1, 2, 3), b->GetMatrix3(pMatrices, 0, 0).GetTrans());
    // Appending to a single value adds nothing and returns 0, although the array passed in is
    // valid.
    EXPECT_EQ(0, b->Append(pScale, 1, weights));  // not a table
}

TEST(ParamBlockTest, CloneSharesNoBlockAndClonesReferencesOnce) {
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    SettingsObject source;
    // Both targets are of the same class, so the difference below comes from the parameter that
    // holds them: the material parameter shares its target, the general reference parameter has it
    // cloned.
    auto* mtl = new StandInMtl("Shared");
    auto* held = new StandInMtl("Held");
    source.block->SetValue(pHeld, 0, static_cast<ReferenceTarget*>(held));
    source.block->SetValue(pMaterial, 0, static_cast<ReferenceTarget*>(mtl));
    source.block->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(a));
    RemapDir& remap = NewDefaultRemapDir();
    auto* clone = static_cast<SettingsObject*>(remap.CloneRef(&source));
    // The clone doesn't depend on the remap directory, which can go before the clone is used.
    remap.DeleteThis();
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(source.block, clone->block);
    // The block's owner has to be the new object. Were it still the source, messages from the
    // clone's block would go to the wrong object.
    EXPECT_EQ(clone, clone->block->GetOwner());
    // Held targets are cloned; nodes and materials are the scene's own and stay shared.
    ReferenceTarget* cloned = clone->block->GetReferenceTarget(pHeld);
    ASSERT_NE(nullptr, cloned);
    EXPECT_NE(held, cloned);
    EXPECT_STREQ("Held", static_cast<Mtl*>(cloned)->GetName().data());
    EXPECT_EQ(mtl, clone->block->GetMtl(pMaterial));
    EXPECT_EQ(a, clone->block->GetINode(pTarget));
    // Writing to the clone and reading the source shows that the two blocks keep separate values.
    clone->block->SetValue(pCount, 0, 5);
    EXPECT_EQ(0, source.block->GetInt(pCount));
    clone->DeleteMe();

    // A node that the same clone operation cloned is mapped to its clone.
    source.block->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(a));
    INode* copy = scene.AddNode("Copy");
    RemapDir& nodes = NewDefaultRemapDir();
    // Entered by hand, as if this operation had cloned the node earlier. The entry takes
    // precedence over sharing the node.
    nodes.AddEntry(a, copy);
    clone = static_cast<SettingsObject*>(nodes.CloneRef(&source));
    nodes.DeleteThis();
    EXPECT_EQ(copy, clone->block->GetINode(pTarget));
    clone->DeleteMe();
}

TEST(ParamBlockTest, OnlyTheDeletionOfAnElementsOwnTargetNullsIt) {
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    // Settings whose table holds another settings object, which holds node A.
    SettingsObject settings;
    // Held through the table, so the outer block refers to an object whose own block refers to the
    // node.
    auto* inner = new SettingsObject();
    ReferenceTarget* entries[] = {inner};
    settings.block->Append(pHelds, 1, entries);
    inner->block->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(a));
    scene.Host().DeleteNode(a);
    EXPECT_EQ(nullptr, inner->block->GetINode(pTarget));
    ASSERT_EQ(1, settings.block->Count(pHelds));
    // The node's deletion concerns the inner block only. The outer row must keep its target, since
    // the inner object is still there.
    EXPECT_EQ(inner, settings.block->GetReferenceTarget(pHelds, 0, 0));

    // An owner that deletes each nulled element still hears every element that held the target.
    INode* c = scene.AddNode("C");
    settings.deleteNulled = true;
    // With the owner deleting rows as it hears of them, the second b moves from row 1 to row 0 in
    // the middle of the announcement. It must still be found, and c must be left as the only row.
    INode* bones[] = {b, b, c};
    settings.block->Append(pBones, 3, bones);
    scene.Host().DeleteNode(b);
    ASSERT_EQ(1, settings.block->Count(pBones));
    EXPECT_EQ(c, settings.block->GetINode(pBones, 0, 0));
}

// Elements that moved (inserted before, deleted before) and elements of several parameters all lose a
// deleted target, announced in declaration order and table order, and keep every other target.
TEST(ParamBlockTest, ADeletedTargetLeavesEveryElementWhereverTableChangesMovedIt) {
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* c = scene.AddNode("C");
    SettingsObject object;
    IParamBlock2* block = object.block;
    INode* bones[] = {b, a, c, a};
    block->Append(pBones, 4, bones);
    block->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(a));
    ReferenceTarget* helds[] = {a};
    block->Append(pHelds, 1, helds);
    INode* first[] = {c};
    block->Insert(pBones, 0, 1, first);  // c b a c a
    block->Delete(pBones, 1, 1);         // c a c a
    INode* replaced = b;
    block->Insert(pBones, 2, 1, &replaced);  // c a b c a
    // Four rows, one inserted, one deleted and one inserted again make five, with the doomed node
    // at rows 1 and 4.
    ASSERT_EQ(5, block->Count(pBones));

    object.heard.clear();
    scene.Host().DeleteNode(a);
    std::vector<INode*> left;
    for (int k = 0; k < block->Count(pBones); ++k) left.push_back(block->GetINode(pBones, 0, k));
    // Rows are nulled where they stand, so the others keep their places.
    EXPECT_EQ((std::vector<INode*>{c, nullptr, b, c, nullptr}), left);
    EXPECT_EQ(nullptr, block->GetINode(pTarget));
    EXPECT_EQ(nullptr, block->GetReferenceTarget(pHelds, 0, 0));
    std::vector<std::pair<ParamID, int>> deleted;
    for (const auto& h : object.heard)
        if (h.message == REFMSG_TARGET_DELETED) deleted.emplace_back(h.id, h.tab);
    // Follows the declaration, not the order of the edits: Target comes first although Bones was
    // filled before it. Within Bones row 1 comes before row 4.
    EXPECT_EQ((std::vector<std::pair<ParamID, int>>{{pTarget, 0}, {pBones, 1}, {pBones, 4}, {pHelds, 0}}), deleted);
    // Looked up and read back, so the reference index found for a surviving target has to match
    // the current layout.
    EXPECT_EQ(b, block->GetReference(block->FindRef(b)));
    EXPECT_EQ(-1, block->FindRef(a));

    // The elements found afresh after the deletion still answer the next one.
    scene.Host().DeleteNode(c);
    left.clear();
    for (int k = 0; k < block->Count(pBones); ++k) left.push_back(block->GetINode(pBones, 0, k));
    // This node held rows 0 and 3, so only b at row 2 is left.
    EXPECT_EQ((std::vector<INode*>{nullptr, nullptr, b, nullptr, nullptr}), left);
}

TEST(ParamBlockTest, ClassDirectoryCreatesInstancesWithTheirBlocks) {
    GetClassDirectory().AddClass(&settingsDesc);
    GetClassDirectory().AddClass(&settingsDesc);  // entered once
    auto* created = static_cast<SettingsObject*>(CreateInstance(REF_TARGET_CLASS_ID, settingsDesc.ClassID()));
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, created->block);
    // Both ids have to match: the right class id under another superclass finds nothing.
    EXPECT_EQ(nullptr, CreateInstance(HELPER_CLASS_ID, settingsDesc.ClassID()));
    EXPECT_EQ(nullptr, CreateInstance(REF_TARGET_CLASS_ID, Class_ID(0, 0)));
    created->DeleteMe();
    // The directory is shared by the whole program, so the class is taken out again.
    GetClassDirectory().Clear();
}

// Numbers the targets of one save, as a scene file does.
class TargetNumbers : public MaxSdk::ReferenceIds {
public:
    // Gives null the number 0 and each new target the next one from 1 up. A target met before gets
    // its first number back, so references to one object stay equal in the file.
    int IdOf(ReferenceTarget* target) override {
        if (!target) return 0;
        for (auto& entry : targets)
            if (entry.second == target) return entry.first;
        int id = static_cast<int>(targets.size()) + 1;
        targets[id] = target;
        return id;
    }
    // A number that was never given out yields null. So does 0, since numbering starts at 1.
    ReferenceTarget* TargetOf(int id) override {
        auto found = targets.find(id);
        return found == targets.end() ? nullptr : found->second;
    }
    std::map<int, ReferenceTarget*> targets;
};

TEST(ParamBlockTest, SaveAndLoadMatchByIdAndType) {
    SceneFixture scene;
    INode* bone = scene.AddNode("Bone");
    SettingsObject source;
    IParamBlock2* b = source.block;
    b->SetValue(pName, 0, "Saved name");
    b->SetValue(pScale, 0, 2.25f);
    b->SetValue(pColour, 0, Color(0.1f, 0.2f, 0.3f));
    b->SetValue(pPoint4, 0, Point4(1, 2, 3, 4));
    b->SetValue(pFlag, 0, 1);
    b->SetValue(pTime, 0, 2400);
    // The null row checks that an empty entry is saved and comes back in its place, not skipped.
    INode* bones[] = {bone, nullptr};
    b->Append(pBones, 2, bones);
    Matrix3 m = RotateZMatrix(0.5f) * TransMatrix(Point3(1, 2, 3));
    b->Append(pMatrices, 1, &m);
    b->SetValue(pFixed, 0, 42, 3);

    // The same numbering serves the save and the load, which is how the stored number leads back
    // to the bone.
    TargetNumbers numbers;
    TiXmlElement root("object");
    MaxSdk::SaveParamBlock(*b, root, numbers);
    const TiXmlElement* saved = root.FirstChildElement("paramBlock");
    ASSERT_NE(nullptr, saved);

    SettingsObject loaded;
    std::string error;
    std::vector<MaxSdk::LoadNote> notes;
    ASSERT_TRUE(MaxSdk::LoadParamBlock(*loaded.block, *saved, numbers, error, notes)) << error;
    // The message is evaluated only if the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front().message;
    IParamBlock2* l = loaded.block;
    EXPECT_STREQ("Saved name", l->GetStr(pName));
    EXPECT_FLOAT_EQ(2.25f, l->GetFloat(pScale));
    EXPECT_FLOAT_EQ(0.2f, l->GetColor(pColour).g);
    EXPECT_EQ(Point4(1, 2, 3, 4), l->GetPoint4(pPoint4));
    EXPECT_EQ(1, l->GetInt(pFlag));
    EXPECT_EQ(2400, l->GetTimeValue(pTime));
    ASSERT_EQ(2, l->Count(pBones));
    EXPECT_EQ(bone, l->GetINode(pBones, 0, 0));
    EXPECT_EQ(nullptr, l->GetINode(pBones, 0, 1));
    EXPECT_TRUE(l->GetMatrix3(pMatrices, 0, 0).Equals(m, 1e-6f));
    EXPECT_EQ(16, l->Count(pFixed));
    EXPECT_EQ(42, l->GetInt(pFixed, 0, 3));
    // A neighbouring row still has its default, so the 42 went to row 3 alone.
    EXPECT_EQ(7, l->GetInt(pFixed, 0, 2));
}

TEST(ParamBlockTest, IntsBitmapsAndAccessorsAcrossSaveAndLoad) {
    SettingsObject source;
    IParamBlock2* b = source.block;
    const int big = 16777217;  // the first whole number a float cannot hold
    b->SetValue(pCount, 0, big);
    b->SetValue(pTime, 0, -big);
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int as a
    // literal.
    int counts[] = {big, 2147483647, -2147483647 - 1};
    accessor.changes.clear();
    b->Append(pCounts, 3, counts);
    ASSERT_FALSE(accessor.changes.empty());
    EXPECT_EQ(tab_append, accessor.changes.back().change);
    // 16777219 is odd and above 2^24, so a float can't hold it either; passing through one
    // anywhere would change it.
    TimeValue times[] = {big + 2};
    b->Append(pTimes, 1, times);
    PBBitmap image;
    image.bi.SetName("maps/rock.png");
    b->SetValue(pImage, 0, &image);
    image.bi.SetName("changed");  // the block keeps its own copy
    ASSERT_NE(nullptr, b->GetBitmap(pImage));
    EXPECT_STREQ("maps/rock.png", b->GetBitmap(pImage)->bi.Name());

    TargetNumbers numbers;
    TiXmlElement root("object");
    MaxSdk::SaveParamBlock(*b, root, numbers);
    SettingsObject loaded;
    // Cleared after the new object exists, so whatever is logged from here on comes from the load
    // itself.
    accessor.sets.clear();
    accessor.changes.clear();
    std::string error;
    std::vector<MaxSdk::LoadNote> notes;
    ASSERT_TRUE(MaxSdk::LoadParamBlock(*loaded.block, *root.FirstChildElement("paramBlock"), numbers, error, notes)) << error;
    EXPECT_TRUE(notes.empty());
    // Loaded values are no edits: the accessors hear nothing of them.
    EXPECT_TRUE(accessor.sets.empty());
    EXPECT_TRUE(accessor.changes.empty());
    IParamBlock2* l = loaded.block;
    EXPECT_EQ(big, l->GetInt(pCount));
    EXPECT_EQ(-big, l->GetTimeValue(pTime));
    ASSERT_EQ(3, l->Count(pCounts));
    EXPECT_EQ(big, l->GetInt(pCounts, 0, 0));
    EXPECT_EQ(2147483647, l->GetInt(pCounts, 0, 1));
    EXPECT_EQ(-2147483647 - 1, l->GetInt(pCounts, 0, 2));
    EXPECT_EQ(big + 2, l->GetTimeValue(pTimes, 0, 0));
    ASSERT_NE(nullptr, l->GetBitmap(pImage));
    EXPECT_STREQ("maps/rock.png", l->GetBitmap(pImage)->bi.Name());
}

TEST(ParamBlockTest, LoadKeepsWhatTheBlockCanNotesTheRestAndRejectsBadValues) {
    // Nothing is entered here, so any non-zero reference number in the XML is unknown.
    TargetNumbers numbers;
    struct Case {
        const char* what;
        const char* xml;
        bool ok;
        float scale;
        int count;
        // The note the load gives ("" for none) and its line.
        const char* note;
        int line;
    };
    // Two outcomes are kept apart. Content that doesn't suit the block is dropped or adjusted with
    // a note and the load goes on: id 77 is discarded, yet Scale still becomes 3. A value that
    // can't be read as its type, a missing type or an unknown reference fails the load. A
    // parameter that is merely absent keeps its default without a note.
    const Case cases[] = {
        {"unknown id", "<paramBlock><param id='77' type='0' value='9'/><param id='2' type='0' value='3'/></paramBlock>",
         true, 3.0f, 0, "parameter 77 is none of parameter block 0's: it is dropped", 1},
        {"changed type", "<paramBlock>\n<param id='2' type='1' value='3'/></paramBlock>", true, 1.5f, 0,
         "parameter 2 \"Scale\" is stored as type 1 where it has type 0: the value is dropped, the parameter keeps its default", 2},
        {"value for a table", "<paramBlock><param id='27' type='1' value='5'/></paramBlock>", true, 1.5f, 0,
         "parameter 27 \"Counts\" holds a value in place of its table: the value is dropped, the parameter keeps its default", 1},
        {"value in a table's type", "<paramBlock><param id='9' type='2049' value='5'/></paramBlock>", true, 1.5f, 0,
         "parameter 9 \"Fixed\" holds a value in place of its table: the value is dropped, the table keeps its 16 rows", 1},
        {"above the range", "<paramBlock><param id='2' type='0' value='12.5'/></paramBlock>", true, 10.0f, 0,
         "parameter 2 \"Scale\" holds 12.5, outside its range 0 to 10: it is brought to 10", 1},
        {"below the range", "<paramBlock><param id='2' type='0' value='-1'/></paramBlock>", true, 0.0f, 0,
         "parameter 2 \"Scale\" holds -1, outside its range 0 to 10: it is brought to 0", 1},
        {"written twice", "<paramBlock><param id='2' type='0' value='3'/>\n\n<param id='2' type='0' value='4'/></paramBlock>",
         true, 4.0f, 0, "parameter 2 \"Scale\" is written again (first at line 1): the last is kept", 3},
        {"another version", "<paramBlock version='3'><param id='3' type='1' value='8'/></paramBlock>", true, 1.5f, 8,
         "parameter block 0 was saved at version 3 and the class's block is version 4: its parameters are matched by id", 1},
        {"missing keeps default", "<paramBlock version='4'><param id='3' type='1' value='8'/></paramBlock>", true, 1.5f, 8, "", 0},
        {"bad number", "<paramBlock><param id='2' type='0' value='three'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"trailing text", "<paramBlock><param id='2' type='0' value='3 x'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"no type", "<paramBlock><param id='2' value='3'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"unknown reference", "<paramBlock><param id='6' type='17' ref='12'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"int beyond 32 bits", "<paramBlock><param id='3' type='1' value='2147483648'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"fractional int", "<paramBlock><param id='3' type='1' value='2.5'/></paramBlock>", false, 1.5f, 0, "", 0},
        {"float beyond float", "<paramBlock><param id='2' type='0' value='1e300'/></paramBlock>", false, 1.5f, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiXmlDocument doc;
        // The parser counts lines from 1 within the string, so the line breaks in a case decide
        // the line its note must give.
        doc.Parse(c.xml);
        ASSERT_NE(nullptr, doc.RootElement());
        SettingsObject object;
        std::string error;
        std::vector<MaxSdk::LoadNote> notes;
        EXPECT_EQ(c.ok, MaxSdk::LoadParamBlock(*object.block, *doc.RootElement(), numbers, error, notes));
        // The error text is set exactly when the load fails; notes alone leave it empty.
        EXPECT_EQ(c.ok, error.empty()) << error;
        // Checked for the rejected cases as well: a value that couldn't be read leaves Scale at
        // 1.5 and Count at 0.
        EXPECT_FLOAT_EQ(c.scale, object.block->GetFloat(pScale));
        EXPECT_EQ(c.count, object.block->GetInt(pCount));
        EXPECT_EQ(16, object.block->Count(pFixed));
        // Covers the failing cases too, which report through the error text and leave the notes
        // empty.
        if (!*c.note) {
            EXPECT_TRUE(notes.empty()) << notes.front().message;
            continue;
        }
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ(c.note, notes[0].message);
        EXPECT_EQ(c.line, notes[0].line);
    }
}

TEST(ParamBlockTest, AFixedTableKeepsItsDeclaredSizeWhateverTheFileHolds) {
    TargetNumbers numbers;
    struct Case {
        int items;
        const char* note;
    };
    // The file may hold fewer rows than declared, more, none, or just as many. Only the last case
    // passes without a note.
    const Case cases[] = {
        {3, "parameter 9 \"Fixed\" is a table of 16 rows; the file holds 3: rows 3 to 15 (counting from 0) are added with their defaults"},
        {20, "parameter 9 \"Fixed\" is a table of 16 rows; the file holds 20: rows 16 to 19 (counting from 0) are dropped"},
        {0, "parameter 9 \"Fixed\" is a table of 16 rows; the file holds 0: rows 0 to 15 (counting from 0) are added with their defaults"},
        {16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::string xml = "<paramBlock><param id='9' type='2049'>";
        // Row k holds 100 + k, so a shifted row shows as well as a missing one.
        for (int k = 0; k < c.items; ++k) xml += "<item value='" + std::to_string(100 + k) + "'/>";
        xml += "</param></paramBlock>";
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        SettingsObject object;
        // An edit made before the load. With only three rows in the file, row 15 must come back as
        // the default 7 and not keep this 55.
        object.block->SetValue(pFixed, 0, 55, 15);
        std::string error;
        std::vector<MaxSdk::LoadNote> notes;
        ASSERT_TRUE(MaxSdk::LoadParamBlock(*object.block, *doc.RootElement(), numbers, error, notes)) << error;
        ASSERT_EQ(16, object.block->Count(pFixed));
        // With 3 items the rows read 100, 101, 102 and then 7 up to the end; with 20 they run from
        // 100 to 115 and the last four are gone.
        for (int k = 0; k < 16; ++k) EXPECT_EQ(k < c.items ? 100 + k : 7, object.block->GetInt(pFixed, 0, k)) << k;
        // The last row takes edits again.
        EXPECT_TRUE(object.block->SetValue(pFixed, 0, 9, 15));
        EXPECT_EQ(9, object.block->GetInt(pFixed, 0, 15));
        if (!*c.note) {
            EXPECT_TRUE(notes.empty());
            continue;
        }
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ(c.note, notes[0].message);
    }
}

TEST(ParamBlockTest, PlaneExposesItsSegmentsByInternalName) {
    PlaneObject plane;
    IParamBlock2* block = plane.GetParamBlock(0);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(&plane, block->GetOwner());
    EXPECT_EQ(1, plane.NumParamBlocks());
    // Goes from index to id to definition, so the internal name is tied to the third declared
    // parameter.
    EXPECT_STREQ("lengthSegs", block->GetParamDef(block->IndextoID(2)).int_name);
    block->SetValue(plane_lengthsegs, 0, 2);
    block->SetValue(plane_widthsegs, 0, 3);
    Object* tri = plane.ConvertToType(0, triObjectClassID);
    // 2 by 3 segments make 6 cells of two triangles, so 12 faces. The grid has (2 + 1) * (3 + 1) =
    // 12 vertices, and the equal numbers are a coincidence.
    EXPECT_EQ(12, static_cast<TriObject*>(tri)->mesh.getNumFaces());
    EXPECT_EQ(12, static_cast<TriObject*>(tri)->mesh.getNumVerts());
    // The conversion result is a separate object that the caller has to delete; the plane itself
    // lives on the stack.
    tri->DeleteThis();
}

}  // namespace
