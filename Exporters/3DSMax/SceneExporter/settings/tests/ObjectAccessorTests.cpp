/*
 * Checks the thin wrapper around a scene node: names, family, transforms, note tracks, selection
 * and axis conversion. Each test builds a small scene, wraps its nodes and compares what the
 * wrapper reports. A wrapper may hold no node, in which case queries give empty or identity
 * results, so callers can chain them without testing for null. Several list queries are given
 * vectors that already hold something, to show that they replace the contents.
 */
#include "settings/ObjectAccessor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MaxSdk/SceneFixture.h"
#include "foundation/MaxUpAxisConversion.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// Reduces accessors to names, so that a list's order and content can be compared in one step.
std::vector<std::string> Names(const std::vector<ObjectAccessor>& objects) {
    std::vector<std::string> names;
    for (const ObjectAccessor& object : objects) names.push_back(object.GetName(true).ToStdString());
    return names;
}

TEST(ObjectAccessorTest, NamesPreferTheExportsReplacements) {
    SceneFixture scene;
    ObjectAccessor box(scene.AddNode("Box01"));
    // The replacement name lives in the accessor, not the node: GetName(false) still gives
    // "Box01".
    box.fullName = "Box01_1";
    EXPECT_EQ("Box01_1", box.GetFullName());
    EXPECT_EQ("Box01", box.GetName(false));
    EXPECT_EQ("", ObjectAccessor(nullptr).GetName(true));
    EXPECT_EQ(box, ObjectAccessor::FromName("Box01"));
    // The lookup respects case, and a miss gives an accessor without a node.
    EXPECT_EQ(nullptr, ObjectAccessor::FromName("box01").node);
}

TEST(ObjectAccessorTest, AccessorsKeyMapsByNodeAlone) {
    SceneFixture scene;
    ObjectAccessor a(scene.AddNode("A")), b(scene.AddNode("B"));
    ObjectAccessor renamed = a;
    renamed.fullName = "A_1";
    std::map<ObjectAccessor, int> counts;
    ++counts[a];
    // Both accessors hold the same node, so this raises the count to 2 instead of adding a key.
    // Ordering and equality must both ignore fullName, or one node could fill two entries.
    ++counts[renamed];
    ++counts[b];
    EXPECT_EQ(2u, counts.size());
    EXPECT_EQ(2, counts[a]);
    EXPECT_TRUE(a == renamed && a != b);
}

TEST(ObjectAccessorTest, ChildrenAncestryAndTargets) {
    SceneFixture scene;
    INode* parent = scene.AddNode("Parent");
    scene.AddNode("A", nullptr, parent);
    // The settings object makes this node internal, so the list of children passes over it.
    INode* settings = scene.AddNode("Settings", CreateSettingsObject<QuorvelSceneSettingsObject>(), parent);
    INode* b = scene.AddNode("B", nullptr, parent);
    INode* grandchild = scene.AddNode("Grandchild", nullptr, b);
    std::vector<ObjectAccessor> children;
    ObjectAccessor(parent).GetChildren(children);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names(children));
    EXPECT_TRUE(ObjectAccessor::IsInternalObject(ObjectAccessor(settings)));
    EXPECT_TRUE(ObjectAccessor(parent).IsAncestorOf(ObjectAccessor(grandchild)));
    // A node is not its own ancestor, and the next line shows that the scene root is not reported
    // as one either.
    EXPECT_FALSE(ObjectAccessor(b).IsAncestorOf(ObjectAccessor(b)));
    EXPECT_FALSE(ObjectAccessor(scene.Root()).IsAncestorOf(ObjectAccessor(b)));
    EXPECT_EQ(ObjectAccessor(b), ObjectAccessor(grandchild).GetParent());

    INode* camera = scene.AddTargetCamera("Camera", Point3(0, -10, 0), Point3(0, 0, 0));
    EXPECT_EQ(std::string("Camera.Target"), ObjectAccessor(camera).GetTarget().GetName(true).ToStdString());
    EXPECT_EQ(nullptr, ObjectAccessor(b).GetTarget().node);
}

TEST(ObjectAccessorTest, WithoutANodeEveryQueryAnswersEmpty) {
    ObjectAccessor none(nullptr);
    // Starts with one entry, to show that the call empties the list even when there is nothing to
    // read.
    std::vector<ObjectAccessor> children{none};
    none.GetChildren(children);
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(nullptr, none.GetParent().node);
    EXPECT_EQ(nullptr, none.GetTarget().node);
    EXPECT_FALSE(none.IsAncestorOf(none));
    EXPECT_TRUE(none.GetWorldTransform(0).matrix.IsIdentity());
    EXPECT_TRUE(none.GetLocalTransform(0).matrix.IsIdentity());
    std::vector<ObjectAccessor::NoteTrack> tracks(2);
    none.GetNoteTracks(tracks);
    EXPECT_TRUE(tracks.empty());
    EXPECT_FALSE(ObjectAccessor::IsBone(none) || ObjectAccessor::IsInternalObject(none));
}

TEST(ObjectAccessorTest, TransformsNoteTracksAndTheSelection) {
    SceneFixture scene;
    INode* node = scene.AddNode("Node");
    scene.SetPosition(node, Point3(1, 2, 3));
    // The object offset is what GetLocalTransform reports; it is not the position relative to the
    // parent. The world transform leaves it out and stays at (1, 2, 3).
    node->SetObjOffsetPos(Point3(0, 0, 5));
    EXPECT_EQ(Point3(1, 2, 3), ObjectAccessor(node).GetWorldTransform(0).parts.t);
    EXPECT_EQ(Point3(0, 0, 5), ObjectAccessor(node).GetLocalTransform(0).parts.t);
    EXPECT_TRUE(ObjectAccessor(scene.Root()).GetWorldTransform(0).matrix.IsIdentity());

    // Times are in ticks, and 4800 ticks are one second in 3ds Max. The tracks have no names of
    // their own and are called by their position, "0" and "1".
    scene.AddNoteTrack(node, {{0, "start"}, {4800, "end"}});
    scene.AddNoteTrack(node, {{2400, "middle"}});
    std::vector<ObjectAccessor::NoteTrack> tracks;
    ObjectAccessor(node).GetNoteTracks(tracks);
    ASSERT_EQ(2u, tracks.size());
    EXPECT_EQ("0", tracks[0].name);
    EXPECT_EQ("1", tracks[1].name);
    ASSERT_EQ(2u, tracks[0].keys.size());
    EXPECT_EQ(4800, tracks[0].keys[1].time);
    EXPECT_EQ("end", tracks[0].keys[1].text);

    INode* other = scene.AddNode("Other");
    ObjectAccessor::SelectObjects({ObjectAccessor(node)});
    std::vector<ObjectAccessor> selected;
    ObjectAccessor::GetSelectedObjects(selected);
    EXPECT_EQ((std::vector<std::string>{"Node"}), Names(selected));
    // The new selection replaces the old one and keeps the order given, not the order in which the
    // nodes were created.
    ObjectAccessor::SelectObjects({ObjectAccessor(other), ObjectAccessor(node)});
    ObjectAccessor::GetSelectedObjects(selected);
    EXPECT_EQ((std::vector<std::string>{"Other", "Node"}), Names(selected));
    ObjectAccessor::SelectObjects({});
    ObjectAccessor::GetSelectedObjects(selected);
    EXPECT_TRUE(selected.empty());
}

TEST(ObjectAccessorTest, UpAxisConversions) {
    // With Max's row vectors a point (x, y, z) becomes (x, -z, y), so (1, 2, 3) goes to (1, -3, 2)
    // and the y axis turns into z.
    DecomposedTransform axes = ObjectAccessor::GetAxisConversionTransform();
    EXPECT_EQ(Point3(1, 0, 0), axes.matrix.GetRow(0));
    EXPECT_EQ(Point3(0, 0, 1), axes.matrix.GetRow(1));
    EXPECT_EQ(Point3(0, -1, 0), axes.matrix.GetRow(2));

    MaxUpAxisConversion conversion;
    conversion.SetUpAxis(0);
    DecomposedTransform moved(TransMatrix(Point3(1, 2, 3)));
    DecomposedTransform converted = ObjectAccessor::ConvertTransform(moved, conversion, 2.0f);
    // The translation passes through the inverse conversion and is then scaled by 2. The
    // comparison allows for rounding.
    const Point3 expected = (Point3(1, 2, 3) * conversion.inverse) * 2.0f;
    EXPECT_LT(Length(converted.parts.t - expected), 1e-5f);
    // This flag tells Max that a matrix has no translation; left set on a moved matrix, it would
    // let the translation be skipped.
    EXPECT_FALSE(converted.matrix.GetIdentFlags() & POS_IDENT);
}

}  // namespace
