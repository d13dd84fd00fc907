/*
 * Checks how progress reported on a leaf of a calculator tree becomes a value at the root and a
 * call to listeners. The trees grow from a calculator on the stack through the pointers
 * AddCalculator returns, and a leaf's count is set before AddProgress because it is the divisor.
 * GetProgress then gives the leaf's own share or the mean of the children, while RecordingListener
 * keeps the pointers it is passed, so both the number and the subject of the notices can be
 * compared.
 */
#include "plugin/ProgressCalculator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Quorvel::ProgressCalculator;

// Records every notification: the calculator it was told about.
struct RecordingListener : ProgressCalculator::ProgressChangeListener {
    void OnProgressChanged(ProgressCalculator* calculator) override { heard.push_back(calculator); }
    std::vector<ProgressCalculator*> heard;
};

TEST(ProgressCalculator, ARootPointsToItselfAndChildrenToTheirParentAndRoot) {
    ProgressCalculator root;
    ProgressCalculator* mesh = root.AddCalculator("mesh");
    ProgressCalculator* part = mesh->AddCalculator("part");
    EXPECT_EQ(&root, root.GetRoot());
    EXPECT_EQ(nullptr, root.GetParent());
    EXPECT_EQ(&root, part->GetRoot());
    EXPECT_EQ(mesh, part->GetParent());
    EXPECT_EQ("part", part->GetName());
    EXPECT_EQ(0.0f, part->GetProgress());
    EXPECT_EQ(0.0f, part->count);
    ASSERT_EQ(1u, root.GetChildren().size());
    EXPECT_EQ(mesh, root.GetChildren()[0]);
}

// The listener sits on the root, where a leaf's notices also arrive, so its empty record shows
// that neither a zero nor a negative count lets one out.
TEST(ProgressCalculator, WithoutACountNothingHappensNotEvenANotice) {
    ProgressCalculator root;
    RecordingListener listener;
    root.AddListener(&listener);
    ProgressCalculator* leaf = root.AddCalculator("bitmap");
    for (float count : {0.0f, -2.0f}) {
        leaf->count = count;
        leaf->AddProgress(1.0f);
        EXPECT_EQ(0.0f, leaf->GetProgress());
    }
    EXPECT_TRUE(listener.heard.empty());
}

// Progress after each of a sequence of amounts on a leaf with count 4.
struct AmountsCase {
    std::vector<float> amounts;
    std::vector<float> progress;
};

TEST(ProgressCalculator, ALeafAddsAmountOverCountWithinZeroAndOneAndNotifiesEachTime) {
    // The next amount builds on the clamped value, not on a raw sum: in the last row -1 is held at
    // 0, so the following 1 gives 0.25, where a raw sum would give 0.
    const AmountsCase cases[] = {
        {{1, 1, 1, 1, 1}, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {{2, -3}, {0.5f, 0.0f}},
        {{-1, 1}, {0.0f, 0.25f}},
    };
    for (const AmountsCase& c : cases) {
        ProgressCalculator leaf;
        leaf.count = 4;
        RecordingListener listener;
        leaf.AddListener(&listener);
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            leaf.AddProgress(c.amounts[i]);
            EXPECT_FLOAT_EQ(c.progress[i], leaf.GetProgress()) << "after step " << i;
        }
        // A step that clamping leaves without effect still notifies, as the fifth 1 of the first
        // row does at 1.0.
        EXPECT_EQ(c.amounts.size(), listener.heard.size());
    }
}

TEST(ProgressCalculator, AnInnerCalculatorIsThePlainMeanOfItsChildrenWhateverTheirCounts) {
    ProgressCalculator root;
    ProgressCalculator* done = root.AddCalculator("scene object");
    ProgressCalculator* idle = root.AddCalculator("mesh");
    done->count = 1;
    idle->count = 1000;
    done->AddProgress(1);
    // (1 + 0) / 2; weighting by count would give 1 / 1001 instead.
    EXPECT_FLOAT_EQ(0.5f, root.GetProgress());

    // Three children: each weighs a third, in single precision.
    ProgressCalculator* third = root.AddCalculator("material");
    third->count = 2;
    third->AddProgress(1);
    EXPECT_FLOAT_EQ(1.0f / 3.0f + 0.5f / 3.0f, root.GetProgress());
    // Nested means.
    ProgressCalculator* inner = idle->AddCalculator("a");
    // With children of its own, idle reports their mean, (1 + 0) / 2 = 0.5 once "a" is done, and
    // its count of 1000 plays no part.
    idle->AddCalculator("b");
    inner->count = 1;
    inner->AddProgress(1);
    EXPECT_FLOAT_EQ((1.0f + 0.5f + 0.5f) / 3.0f, root.GetProgress());
}

TEST(ProgressCalculator, ListenersHearTheChangedCalculatorNearestLevelFirstEachOnce) {
    ProgressCalculator root;
    ProgressCalculator* child = root.AddCalculator("mesh");
    ProgressCalculator* grandchild = child->AddCalculator("lod");
    grandchild->count = 10;
    RecordingListener atRoot, atChild, atGrandchild, other;
    root.AddListener(&atRoot);
    // Adding the same listener again must not bring it a second notice.
    root.AddListener(&atRoot);
    child->AddListener(&atChild);
    grandchild->AddListener(&atGrandchild);
    root.AddCalculator("bitmap")->AddListener(&other);

    // The order of notices across levels: one shared record.
    struct OrderListener : ProgressCalculator::ProgressChangeListener {
        OrderListener(std::vector<int>& order, int id) : order(order), id(id) {}
        void OnProgressChanged(ProgressCalculator*) override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    };
    std::vector<int> order;
    OrderListener rootFirst(order, 1), rootSecond(order, 2), childOnly(order, 3), leaf(order, 4);
    root.AddListener(&rootFirst);
    root.AddListener(&rootSecond);
    child->AddListener(&childOnly);
    grandchild->AddListener(&leaf);

    grandchild->AddProgress(1);
    EXPECT_EQ((std::vector<ProgressCalculator*>{grandchild}), atRoot.heard);
    EXPECT_EQ((std::vector<ProgressCalculator*>{grandchild}), atChild.heard);
    EXPECT_EQ((std::vector<ProgressCalculator*>{grandchild}), atGrandchild.heard);
    EXPECT_TRUE(other.heard.empty());
    // The leaf's level comes first, then the child's, then the root's, where the two listeners are
    // called in the order they were added.
    EXPECT_EQ((std::vector<int>{4, 3, 1, 2}), order);
}

}  // namespace
