/*
 * Builds the export tree of small scenes and compares it, printed as text, with the tree expected.
 * The tests add nodes to the fixture's scene, change their settings and call Build, which makes a
 * fresh context and root, fills the tree, resolves the dependencies and, on request, cuts it to
 * the selection. Settings live in the scene and not in the tree, so a test can change them and
 * build again. The context and root of the last Build stay in the fixture for tests that look
 * single objects up.
 */
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/ExporterContext.h"
#include "export/ObjectTypes.h"
#include "export/SceneSettingsType.h"

#include <gtest/gtest.h>

#include <string>

#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;

// The tree as text: one line per object with its type and both unique names; attached children
// are marked "@", submeshes "#"; dependencies follow in braces.
void Print(const ExportableObject& object, const std::string& indent, const char* mark, std::string& text)
{
    text += indent + mark + (object.type ? object.type->GetDescriptor().GetName() : "none") + " " +
            object.node.GetName(true).ToStdString();
    // The second name is printed only where it differs, so a line with one name also states that
    // both names are equal.
    if (object.node.GetName(false) != object.node.GetName(true))
        text += "/" + object.node.GetName(false).ToStdString();
    if (!object.dependencies.empty()) {
        text += " {";
        // A "?" follows a dependency for which GetDependency finds no object, so an unresolved one
        // breaks the text comparison.
        for (const ExportableObject::Dependency& dependency : object.dependencies)
            text += " " + dependency.node.GetName(true).ToStdString() + (object.GetDependency(dependency.node) ? "" : "?");
        text += " }";
    }
    text += "\n";
    // The three lists print in this fixed order, whatever the order of the nodes in the scene:
    // Part is added before Held in the skies test, yet "@entity Held" comes before "#submesh
    // Part".
    for (const auto& child : object.children)
        Print(*child, indent + "  ", "", text);
    for (const auto& child : object.attachedChildren)
        Print(*child, indent + "  ", "@", text);
    for (const auto& child : object.submeshChildren)
        Print(*child, indent + "  ", "#", text);
}

class ExportableTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
    }

    // Without an object the node gets a box, which comes out as an entity unless its settings or
    // its role say otherwise; without a parent it lies directly below the scene root.
    INode* Add(const char* name, INode* parent = nullptr, Object* object = nullptr)
    {
        return scene.AddNode(name, object ? object : new BoxObject(), parent);
    }
    QuorvelObjectSettingsAccessor Settings(INode* node)
    {
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
    }
    // Dependencies are resolved only once the whole tree stands, since an object may depend on one
    // that comes after it, as Camera does on Target. The cut to the selection comes last, so the
    // text shows what is left. Context and root are replaced on each call: look objects up again
    // afterwards.
    std::string Build(bool keepSelected = false)
    {
        context.reset(new ExporterContext(nullptr, QuorvelSceneSettingsAccessor(true), exportSettings));
        root.reset(new ExportableObject);
        // The accessor without a node stands for the scene root, which prints as "root Scene
        // Root".
        root->Build(ObjectAccessor(), *context);
        root->ResolveDependencies(*context);
        if (keepSelected)
            context->KeepSelectedObjects(*root);
        std::string text;
        Print(*root, "", "", text);
        return text;
    }

    MaxSdk::SceneFixture scene;
    SceneExportSettings exportSettings;
    std::unique_ptr<ExporterContext> context;
    ExportableObjectPtr root;
};

TEST_F(ExportableTreeTest, AnEmptySceneIsARootWithoutChildren)
{
    EXPECT_EQ("root Scene Root\n", Build());
}

TEST_F(ExportableTreeTest, NamesAreUniqueAndChildrenSortByTheParentsSetting)
{
    INode* a = Add("Box01");
    Add("Box01");
    // The second Box01 becomes Box01_1, which is this node's own name, so this one has to move on
    // to Box01_1_1.
    Add("Box01_1");
    INode* sorted = Add("Sorted");
    for (const char* name : {"b", "C", "a"})
        Add(name, sorted);
    // The names are added as b, C, a. "NAME" gives a b C, so neither the keyword nor the names are
    // compared by case (by case, C would come first). An unknown keyword keeps the scene order.
    const struct {
        const char* sorting;
        const char* order;
    } cases[] = {{"", "b C a"}, {"NAME", "a b C"}, {"none", "b C a"}, {"whatever", "b C a"}};
    for (const auto& c : cases) {
        Settings(sorted).SetChildSorting(c.sorting);
        const std::string tree = Build();
        EXPECT_NE(std::string::npos, tree.find("entity Box01\n  entity Box01_1\n")) << tree;
        std::string order;
        for (const auto& child : context->FindExportableObject(ObjectAccessor(sorted))->children)
            order += (order.empty() ? "" : " ") + child->node.GetName(true).ToStdString();
        EXPECT_EQ(c.order, order) << c.sorting;
    }
    (void)a;
    const std::string tree = Build();
    EXPECT_NE(std::string::npos, tree.find("entity Box01_1_1")) << tree;
}

TEST_F(ExportableTreeTest, SortKeysCompareAsTheirKinds)
{
    INode* parent = Add("Parent");
    INode* ten = Add("Ten", parent);
    INode* nine = Add("Nine", parent);
    Settings(ten).SetID("10");
    Settings(nine).SetID("9");
    Settings(ten).SetChildOrder(-5);
    Settings(nine).SetChildOrder(3);
    // As numbers 9 comes before 10, but as text "10" comes before "9"; childOrder compares signed
    // numbers, so -5 comes before 3.
    const struct {
        const char* sorting;
        const char* first;
    } cases[] = {{"idNumber", "Nine"}, {"id", "Ten"}, {"childOrder", "Ten"}};
    for (const auto& c : cases) {
        Settings(parent).SetChildSorting(c.sorting);
        Build();
        EXPECT_EQ(c.first, context->FindExportableObject(ObjectAccessor(parent))->children.front()->node.GetName(true))
            << c.sorting;
    }
}

TEST_F(ExportableTreeTest, ExportedParentsMoveObjectsUnlessTheyWouldLoop)
{
    INode* a = Add("A");
    INode* b = Add("B");
    INode* c = Add("C", a);
    INode* d = Add("D");
    Settings(d).SetExportedParent(ObjectAccessor(b));
    Settings(a).SetExportedParent(ObjectAccessor(c));  // its own descendant: not moved
    EXPECT_EQ("root Scene Root\n  entity A\n    entity C\n  entity B\n    entity D\n", Build());
    // B under C and C under B would loop: both stay where the host has them.
    Settings(a).SetExportedParent(ObjectAccessor(nullptr));
    // D's move to B, set above, still holds, so the expected tree is the same as the first one.
    Settings(b).SetExportedParent(ObjectAccessor(c));
    Settings(c).SetExportedParent(ObjectAccessor(b));
    EXPECT_EQ("root Scene Root\n  entity A\n    entity C\n  entity B\n    entity D\n", Build());
}

TEST_F(ExportableTreeTest, SkiesGoToTheirContainerAttachedAndSubmeshChildrenToTheirLists)
{
    // This class id makes Group a staticGeometry container. Sky lies below Mesh in the scene but
    // moves up to Group, while TopSky has no container above it and stays below the root.
    INode* group = Add("Group", nullptr, new StandInObject(Class_ID(0x1b123ee3, 0x6aabe311), HELPER_CLASS_ID));
    INode* mesh = Add("Mesh", group);
    INode* sky = Add("Sky", mesh);
    INode* part = Add("Part", mesh);
    INode* held = Add("Held", mesh);
    INode* topSky = Add("TopSky", nullptr);
    Settings(sky).SetType("skyBox");
    Settings(topSky).SetType("skyDome");
    Settings(part).SetType("submesh");
    Settings(held).SetIsAttachedObject(true);
    EXPECT_EQ("root Scene Root\n"
              "  staticGeometry Group\n"
              "    entity Mesh\n"
              "      @entity Held\n"
              "      #submesh Part\n"
              "    skyBox Sky\n"
              "  skyDome TopSky\n",
              Build());
}

TEST_F(ExportableTreeTest, LookAtTargetsResolveAndManualLevelsLeaveTheTree)
{
    INode* camera = Add("Camera", nullptr, new StandInCamera());
    INode* target = Add("Target");
    // Target holds a box like the other nodes, but as the camera's target it is exported as an
    // empty.
    camera->SetTargetNode(target);
    INode* mesh = Add("Mesh");
    INode* lod = Add("MeshLod");
    // MeshLod gets no line of its own in the tree, yet Mesh's dependency on it still resolves: the
    // expected text has no "?" behind it.
    Settings(mesh).AddLODNodes(ObjectAccessor(lod), 100.0f);
    Settings(mesh).SetLODType(1);
    EXPECT_EQ("root Scene Root\n  camera Camera { Target }\n  empty Target\n  entity Mesh { MeshLod }\n", Build());
}

TEST_F(ExportableTreeTest, SelectionKeepsSelectedObjectsAndThePathsToThem)
{
    INode* a = Add("A");
    INode* b = Add("B", a);
    INode* c = Add("C", b);
    Add("Other", a);
    INode* p = Add("P");
    INode* child = Add("Child", p);
    Add("Unselected");
    // B is not selected but stays, because it links the selected A to the selected C. P has no
    // selected object above it, so it goes and Child moves up to the root.
    ObjectAccessor::SelectObjects({ObjectAccessor(a), ObjectAccessor(c), ObjectAccessor(child)});
    EXPECT_EQ("root Scene Root\n  entity A\n    entity B\n      entity C\n  entity Child\n", Build(true));
    // An empty selection leaves the bare root; it does not mean the whole scene.
    ObjectAccessor::SelectObjects({});
    EXPECT_EQ("root Scene Root\n", Build(true));
}

}  // namespace
