/*
 * Tests the links between reference makers and targets, plus cloning, note tracks and strings.
 * ReplaceReference fills a maker's slot and registers the maker with the target; messages then
 * travel the other way, from a target's NotifyDependents to the NotifyRefChanged of its makers and
 * on to their own dependents. Losing the last reference deletes a target unless SetHeldElsewhere
 * was set, so tests that put a referenced target on the stack set it first. Target counts
 * deletions, Maker logs messages, and ManyReferences supplies slots in bulk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/NoteTrack.h"
#include "MaxSdk/Reference.h"

namespace {

// A target that counts its deletions and can be told to answer messages with a result.
class Target : public ReferenceTarget {
public:
    explicit Target(int* deletions = nullptr) : deletions_(deletions) {}
    ~Target() override {
        if (deletions_) ++*deletions_;
    }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override {
        // The clone shares the source's counter, so deleting either one adds to the same total.
        auto* clone = new Target(deletions_);
        BaseClone(this, clone, remap);
        return clone;
    }

private:
    int* deletions_;
};

// A maker with two reference slots that logs every message it receives.
class Maker : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    // Only stores the pointer. Tests go through ReplaceReference instead, because that also keeps
    // the target's list of dependents in step.
    void SetReference(int i, RefTargetHandle target) override { refs[i] = target; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle target, PartID& part, RefMessage message) override {
        // Whether a slot still holds the target is worked out on arrival, since by the time a test
        // reads the log the slot may have been nulled.
        log.push_back({target, part, message, refs[0] == target || refs[1] == target});
        return answer;
    }

    struct Received {
        RefTargetHandle target;
        PartID part;
        RefMessage message;
        bool stillReferenced;
    };
    RefTargetHandle refs[2] = {nullptr, nullptr};
    std::vector<Received> log;
    RefResult answer = REF_SUCCEED;
};

TEST(ReferenceTest, ReplaceReferenceRegistersTheDependent) {
    Target target;
    // The target is a local, so dropping its last reference below must not delete it.
    target.SetHeldElsewhere(true);
    Maker maker;
    EXPECT_EQ(REF_SUCCEED, maker.ReplaceReference(0, &target));
    EXPECT_EQ(&target, maker.GetReference(0));
    ASSERT_EQ(1u, target.Dependents().size());
    EXPECT_EQ(&maker, target.Dependents()[0]);
    maker.DeleteReference(0);
    EXPECT_FALSE(target.HasDependents());
    EXPECT_EQ(nullptr, maker.GetReference(0));
}

TEST(ReferenceTest, DependentsKeepTheirOrderOneEntryPerReferenceAndLeaveEarliestFirst) {
    Target target;
    target.SetHeldElsewhere(true);
    Maker a, b, c;
    a.ReplaceReference(0, &target);
    b.ReplaceReference(0, &target);
    a.ReplaceReference(1, &target);
    c.ReplaceReference(0, &target);
    // The list holds one entry per reference, not per maker, so a appears twice for its two slots.
    EXPECT_EQ((std::vector<ReferenceMaker*>{&a, &b, &a, &c}), target.Dependents());
    a.DeleteReference(0);
    EXPECT_EQ((std::vector<ReferenceMaker*>{&b, &a, &c}), target.Dependents());
    b.DeleteReference(0);
    a.DeleteReference(1);
    EXPECT_EQ((std::vector<ReferenceMaker*>{&c}), target.Dependents());
    b.ReplaceReference(0, &target);
    EXPECT_EQ((std::vector<ReferenceMaker*>{&c, &b}), target.Dependents()) << "a newcomer goes last";
    c.DeleteReference(0);
    b.DeleteReference(0);
    EXPECT_FALSE(target.HasDependents());
}

TEST(ReferenceTest, DependentsLeavingFromEitherEndBetweenReadsKeepTheOthersInOrder) {
    Target target;
    target.SetHeldElsewhere(true);
    // Sized once and never grown: the target keeps the makers' addresses, which a reallocation
    // would change.
    std::vector<Maker> makers(8);
    for (Maker& maker : makers) maker.ReplaceReference(0, &target);
    // Removals near the front and near the back, with no read of the dependents in between.
    makers[0].DeleteReference(0);
    makers[2].DeleteReference(0);
    makers[6].DeleteReference(0);
    makers[1].DeleteReference(0);
    // Maker 0 rejoins behind the others: 3 4 5 7 becomes 3 4 5 7 0, and once maker 3 leaves, 4 5 7
    // 0 remains.
    makers[0].ReplaceReference(0, &target);
    makers[3].DeleteReference(0);
    EXPECT_TRUE(target.HasDependents());
    EXPECT_EQ((std::vector<ReferenceMaker*>{&makers[4], &makers[5], &makers[7], &makers[0]}), target.Dependents());
    for (Maker* maker : {&makers[4], &makers[7], &makers[0], &makers[5]}) maker->DeleteReference(0);
    EXPECT_FALSE(target.HasDependents());
    EXPECT_TRUE(target.Dependents().empty());
}

// A maker of many references, as a block naming every node: targets that go, first to last or in
// between, leave the rest registered once per reference, and its end lets each of them go in order.
class ManyReferences : public ReferenceTarget {
public:
    explicit ManyReferences(int count) : refs(count, nullptr) {}
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    void SetReference(int i, RefTargetHandle target) override { refs[i] = target; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    std::vector<RefTargetHandle> refs;
};

TEST(ReferenceTest, AMakerOfManyReferencesForgetsEachGoneTargetAndReleasesTheRestInOrder) {
    std::vector<int> deleted;
    struct Counted : public Target {
        Counted(std::vector<int>& log, int id) : log_(log), id_(id) {}
        // Logging the id from the destructor makes the vector a record of deletion order, so it
        // has to outlive the targets.
        ~Counted() override { log_.push_back(id_); }
        std::vector<int>& log_;
        int id_;
    };
    const int count = 100;
    // One slot for each of the 100 targets, and slot 100 as the spare for a second reference.
    auto* maker = new ManyReferences(count + 1);
    std::vector<Counted*> targets;
    for (int i = 0; i < count; ++i) {
        targets.push_back(new Counted(deleted, i));
        maker->ReplaceReference(i, targets.back());
    }
    // The last slot refers to target 50 a second time; the first reference to it is replaced.
    maker->ReplaceReference(count, targets[50]);
    // Target 50 survives this because slot 100 already refers to it; clearing slot 50 first would
    // have dropped its only reference and deleted it.
    maker->ReplaceReference(50, nullptr);
    // Some go, then more than half of the references are let go of (the targets kept) before
    // target 70 goes: every one is found where the places left moved to.
    for (int i = 0; i < 20; ++i) targets[i]->DeleteMe();
    for (int i = 20; i < 60; ++i)
        if (i != 50) maker->ReplaceReference(i, nullptr, FALSE);
    targets[70]->DeleteMe();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(nullptr, maker->GetReference(i));
    EXPECT_EQ(nullptr, maker->GetReference(70));
    EXPECT_EQ(targets[50], maker->GetReference(count));
    // Forgets ids 0 to 19 and 70, so that only deletions caused by the maker's end are compared.
    deleted.clear();
    delete maker;
    std::vector<int> expected;
    // Slots 60 to 99 except 70 still hold their targets, and 50 comes last because its one
    // remaining reference sits in slot 100.
    for (int i = 60; i < count; ++i)
        if (i != 70) expected.push_back(i);
    expected.push_back(50);
    EXPECT_EQ(expected, deleted);
    // These 39 targets were let go with delOld false, so nothing else deletes them.
    for (int i = 20; i < 60; ++i)
        if (i != 50) delete targets[i];
}

TEST(ReferenceTest, TargetWithoutOwnerIsDeleted) {
    int deletions = 0;
    Maker maker;
    maker.ReplaceReference(0, new Target(&deletions));
    maker.ReplaceReference(1, maker.GetReference(0));
    maker.DeleteReference(0);
    EXPECT_EQ(0, deletions);  // still referenced by slot 1
    // Slot 1 held the last reference to the first target, so putting a new one there deletes the
    // first and leaves the count at 1.
    maker.ReplaceReference(1, new Target(&deletions));
    EXPECT_EQ(1, deletions);
    RefTargetHandle kept = maker.GetReference(1);
    maker.ReplaceReference(1, nullptr, FALSE);
    EXPECT_EQ(1, deletions);  // delOld false keeps it
    delete kept;
}

TEST(ReferenceTest, NotifyDependentsPropagatesAndRecords) {
    // Calls recorded earlier would otherwise upset the count of REFMSG_CHANGE calls at the end.
    MaxSdk::Recorder().Clear();
    Target source;
    source.SetHeldElsewhere(true);
    Maker middle, top, stopped;
    middle.SetHeldElsewhere(true);
    middle.ReplaceReference(0, &source);
    top.ReplaceReference(0, &middle);
    int pointerCarrier = 7;
    PartID part = reinterpret_cast<PartID>(&pointerCarrier);

    // The message climbs two levels: middle refers to source, and top refers to middle.
    source.NotifyDependents(FOREVER, part, REFMSG_USER + 1);
    ASSERT_EQ(1u, middle.log.size());
    ASSERT_EQ(1u, top.log.size());
    EXPECT_EQ(&middle, top.log[0].target);        // each level names its own sender
    EXPECT_EQ(part, top.log[0].part);              // a pointer in the part id passes unchanged
    EXPECT_EQ(RefMessage(REFMSG_USER + 1), top.log[0].message);

    middle.answer = REF_STOP;
    source.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // The handler that answers REF_STOP has itself received the message, so middle's log grows
    // while top's does not.
    EXPECT_EQ(2u, middle.log.size());
    EXPECT_EQ(1u, top.log.size());  // not passed on past a handler that did not succeed

    middle.answer = REF_SUCCEED;
    source.NotifyDependents(Interval(0, 10), 0x800037FF, REFMSG_CHANGE, NOTIFY_ALL, FALSE);
    EXPECT_EQ(1u, top.log.size());  // propagate off

    auto calls = MaxSdk::Recorder().CallsWithMessage(REFMSG_CHANGE);
    // The first call, sent with REFMSG_USER + 1, is filtered out; index 0 is the stopped
    // notification and index 1 the one without propagation.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(&source, calls[1].sender);
    EXPECT_EQ(PartID(0x800037FF), calls[1].partID);
    EXPECT_EQ(Interval(0, 10), calls[1].interval);
    EXPECT_FALSE(calls[1].propagate);
    top.DeleteAllRefsFromMe();
    middle.DeleteAllRefsFromMe();
}

TEST(ReferenceTest, CyclesPassAMessageOnce) {
    Maker a, b;
    a.SetHeldElsewhere(true);
    b.SetHeldElsewhere(true);
    a.ReplaceReference(0, &b);
    b.ReplaceReference(0, &a);
    // The message goes from a to b, which depends on it, and from b back to a; it must end there
    // instead of reaching b again.
    a.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(1u, b.log.size());
    EXPECT_EQ(1u, a.log.size());
    // Undoes both links while both locals still exist; the held flags keep either one from being
    // deleted when its last reference goes.
    a.DeleteAllRefsFromMe();
    b.DeleteAllRefsFromMe();
}

TEST(ReferenceTest, DeleteMeTellsDependentsThenNullsTheirReferences) {
    int deletions = 0;
    // On the heap, because DeleteMe ends by deleting the object.
    auto* target = new Target(&deletions);
    Maker first, second;
    first.ReplaceReference(0, target);
    second.ReplaceReference(1, target);
    target->DeleteMe();
    EXPECT_EQ(1, deletions);
    ASSERT_EQ(1u, first.log.size());
    EXPECT_EQ(RefMessage(REFMSG_TARGET_DELETED), first.log[0].message);
    EXPECT_TRUE(first.log[0].stillReferenced);  // the message comes before the reference is nulled
    EXPECT_EQ(nullptr, first.GetReference(0));
    EXPECT_EQ(nullptr, second.GetReference(1));
}

TEST(ReferenceTest, CloneRefClonesEachTargetOncePerRemap) {
    int deletions = 0;
    Target source(&deletions);
    source.AddNoteTrack(NewDefaultNoteTrack());
    source.GetNoteTrack(0)->AddNote(2400, "step");
    RemapDir& remap = NewDefaultRemapDir();
    RefTargetHandle first = remap.CloneRef(&source);
    // The remap directory remembers what it has cloned, so a second request for the same source
    // returns the first clone.
    RefTargetHandle second = remap.CloneRef(&source);
    EXPECT_NE(&source, first);
    EXPECT_EQ(first, second);
    ASSERT_EQ(1, first->NumNoteTracks());
    EXPECT_EQ(2400, first->GetNoteTrack(0)->keys[0]->time);
    EXPECT_EQ(std::string("step"), first->GetNoteTrack(0)->keys[0]->note.data());
    // The clones outlast the directory that made them; first is still compared and then deleted by
    // the test.
    remap.DeleteThis();
    RemapDir& fresh = NewDefaultRemapDir();
    RefTargetHandle third = fresh.CloneRef(&source);
    EXPECT_NE(first, third);
    fresh.DeleteThis();
    delete first;
    delete third;
    // Two clones were deleted, as first and second are one object; source is still alive and not
    // yet counted.
    EXPECT_EQ(2, deletions);
}

TEST(NoteTrackTest, KeysStayInTimeOrder) {
    DefNoteTrack track;
    track.AddNote(4800, "end");
    track.AddNote(0, "start");
    track.AddNote(2400, "middle");
    // A note at a time already taken goes behind the one that is there, so insertion order settles
    // ties.
    track.AddNote(2400, "middle again");
    std::vector<std::string> notes;
    for (const auto& key : track.keys) notes.push_back(key->note.data());
    EXPECT_EQ((std::vector<std::string>{"start", "middle", "middle again", "end"}), notes);
}

TEST(StringTest, NullTextReadsEmpty) {
    // The cast picks the constructor that takes a character pointer, which has to turn null into
    // an empty string of length 0.
    CStr text(static_cast<const char*>(nullptr));
    EXPECT_STREQ("", text.data());
    EXPECT_EQ(0, text.Length());
    TSTR joined = TSTR("Quorvel") + "SceneSettings";
    EXPECT_STREQ("QuorvelSceneSettings", joined.data());
}

}  // namespace
