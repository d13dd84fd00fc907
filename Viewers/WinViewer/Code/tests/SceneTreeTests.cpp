// The scene tree of the running viewer: labels, images and order for scenes built in code and loaded
// from files, and selections kept in step between the tree, the property grid and the scene window.
#include "TestSupport/FileEnvironment.h"
#include "RiggedEntity.h"
#include "SceneTreeItems.h"
#include "ViewerScenes.h"

#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneTreeCtrl.h"
#include "WinViewer/SceneWindow.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <wx/propgrid/manager.h>

#include <string>
#include <vector>

namespace {

using namespace QuorvelTest;
using Quorvel::QuorvelViewerFrame;
using Quorvel::SceneTreeCtrl;
using Quorvel::SceneTreeItemData;

// Compares whole scene trees as lists of text lines and follows selections in both directions
// between tree, window and property grid. One fixture puts a tree of its own beside the frame's
// and fills it from a scene manager built in code, which gives full control over the contents. The
// other uses the frame's own tree on loaded files, where the tree, the window and the grid have to
// agree. Both run in the one shared viewer, so each test must leave it without a scene and with
// its panels shown.
QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

// Every item depth first: indented text, image, and "closed" for an item whose children are hidden.
void Describe(const SceneTreeCtrl& tree, const wxTreeItemId& item, int depth, std::vector<std::string>& lines)
{
    // Two spaces for each level, so a child of the root starts with two and its own children with
    // four. Expected lines must match this exactly.
    std::string line = std::string(depth * 2, ' ') + tree.GetItemText(item).ToStdString(wxConvUTF8) + " [" +
                       std::to_string(tree.GetItemImage(item)) + "]";
    if (tree.ItemHasChildren(item) && !tree.IsExpanded(item))
        line += " closed";
    lines.push_back(line);
    // wxWidgets keeps its place among the siblings here. Each level of the recursion needs its
    // own, or the walk through a child would disturb that of its parent.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        Describe(tree, child, depth + 1, lines);
}

// A cleared tree has no root item and gives an empty list instead of asking wxWidgets about an
// invalid item.
std::vector<std::string> Describe(const SceneTreeCtrl& tree)
{
    std::vector<std::string> lines;
    if (tree.GetRootItem().IsOk())
        Describe(tree, tree.GetRootItem(), 0, lines);
    return lines;
}

// A tree of its own beside the frame's, for scene managers built in code.
class CodeSceneTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The open scene provides the root, the render system and the crate mesh.
        scenes.Open("Line.scene", LineOfCratesScene);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr);
        // A second manager beside the loaded one, so that its contents are only what the test puts
        // there.
        manager = Ogre::Root::getSingleton().createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME,
                                                                "CodeScene");
        tree = new SceneTreeCtrl(&RunningViewer::Frame(), wxID_ANY);
    }
    // Undone in reverse order of use: the tree goes first because its items refer to the manager's
    // objects, then the manager, whose entities use the crate mesh, and last the scene that
    // provided that mesh.
    void TearDown() override
    {
        tree->Destroy();
        Ogre::Root::getSingleton().destroySceneManager(manager);
        RunningViewer::Frame().GetSceneWindow()->DestroyScene();
    }

    // A null parent stands for the manager's root node.
    Ogre::SceneNode* Node(const char* name, Ogre::SceneNode* parent = nullptr)
    {
        return (parent != nullptr ? parent : manager->getRootSceneNode())->createChildSceneNode(name);
    }

    ViewerScenes scenes;
    Ogre::SceneManager* manager = nullptr;
    SceneTreeCtrl* tree = nullptr;
};

// The root node gets no line of its own: the scene item stands for it, and selecting that item
// reports the root node.
TEST_F(CodeSceneTreeTest, OnlyTheRootNodeShowsOneSceneItem)
{
    tree->Rebuild(manager, nullptr);
    EXPECT_EQ(Describe(*tree), std::vector<std::string>{"Scene (CodeScene) [8]"});
}

// "Eye" follows "Lamp" and "Empty" follows "Second", so objects and nodes keep the order in which
// they were added and are not sorted by name. "Inner" comes after the objects of "First" because
// it is a node.
TEST_F(CodeSceneTreeTest, ObjectsComeBeforeChildNodesWithTheirKindsImage)
{
    Ogre::SceneNode* first = Node("First");
    first->attachObject(manager->createEntity("Box", "Crate.mesh"));
    first->attachObject(manager->createLight("Lamp"));
    first->attachObject(manager->createCamera("Eye"));
    Node("Inner", first);
    Ogre::SceneNode* second = Node("Second");
    second->attachObject(manager->createBillboardSet("Marks"));
    second->attachObject(manager->createParticleSystem("Sparks", 10));
    Node("Empty");

    tree->Rebuild(manager, nullptr);
    const std::vector<std::string> expected = {
        "Scene (CodeScene) [8]",
        "  First (Node) [3]",
        "    Box (Entity) [1]",
        "    Lamp (Light) [5]",
        "    Eye (Camera) [2]",
        "    Inner (Node) [3]",
        "  Second (Node) [3]",
        "    Marks (BillboardSet) [6]",
        "    Sparks (ParticleSystem) [7]",
        "  Empty (Node) [3]",
    };
    EXPECT_EQ(Describe(*tree), expected);
}

TEST_F(CodeSceneTreeTest, SkeletalAnimationsSortedByNameComeBeforeBoneObjects)
{
    // The names are given out of order on purpose: Walk, Idle, Run must be shown as Idle, Run,
    // Walk.
    Ogre::Entity* rigged = CreateRiggedEntity(*manager, "Rigged", {"Walk", "Idle", "Run"});
    // This light hangs on the entity's bone and not on a scene node, so a walk over the nodes' own
    // objects alone would miss it.
    rigged->attachObjectToBone("Root", manager->createLight("BoneLight"));
    Node("Holder")->attachObject(rigged);

    tree->Rebuild(manager, nullptr);
    const std::vector<std::string> expected = {
        "Scene (CodeScene) [8]",
        "  Holder (Node) [3]",
        "    Rigged (Entity) [1]",
        "      Idle (Animation) [0]",
        "      Run (Animation) [0]",
        "      Walk (Animation) [0]",
        "      BoneLight (Light) [5]",
    };
    EXPECT_EQ(Describe(*tree), expected);
    // The tree can also find the item from the object, which selecting by object depends on.
    EXPECT_TRUE(tree->FindMovableObjectItem(manager->getLight("BoneLight")).IsOk());
}

TEST_F(CodeSceneTreeTest, ClearForgetsEveryItemAndObject)
{
    Ogre::Entity* box = manager->createEntity("Box", "Crate.mesh");
    Node("First")->attachObject(box);
    tree->Rebuild(manager, nullptr);
    // Shows that the object was known, so that its absence after Clear means something.
    ASSERT_TRUE(tree->FindMovableObjectItem(box).IsOk());

    tree->Clear();
    // The count includes the root item, so zero means that even the scene line is gone.
    EXPECT_EQ(tree->GetCount(), 0u);
    EXPECT_FALSE(tree->FindMovableObjectItem(box).IsOk());
    // Selecting a forgotten object must do nothing, rather than reach for an item that was
    // deleted.
    tree->SelectMovableObject(box);
    EXPECT_FALSE(tree->GetSelection().IsOk());
}

// What the tree tells its listeners, in order.
class RecordingTreeListener : public SceneTreeCtrl::TreeSelectionListener {
public:
    void AnimationStateSelected(SceneTreeCtrl*, Ogre::AnimationState* state) override
    {
        calls.push_back("animation " + state->getAnimationName());
    }
    void MovableObjectSelected(SceneTreeCtrl*, Ogre::MovableObject* object) override
    {
        calls.push_back("object " + object->getName());
    }
    void SceneNodeSelected(SceneTreeCtrl*, Ogre::SceneNode* node) override
    {
        // The root node is recognised by having no parent and is recorded as "root", so the
        // expected text does not depend on the name OGRE gives it.
        calls.push_back("node " + (node->getParent() != nullptr ? node->getName() : std::string("root")));
    }
    void SelectionCleared(SceneTreeCtrl*) override { calls.push_back("cleared"); }

    std::vector<std::string> calls;
};

TEST_F(CodeSceneTreeTest, EachKindOfItemTellsItsOwnSelection)
{
    Ogre::Entity* rigged = CreateRiggedEntity(*manager, "Walker", {"Walk"});
    Node("Holder")->attachObject(rigged);
    tree->Rebuild(manager, nullptr);
    RecordingTreeListener first, second;
    // Set only after the rebuild, so the recorded calls begin with the first selection made below.
    tree->listeners = {&first, &second};

    for (const char* text : {"Scene (CodeScene)", "Holder (Node)", "Walker (Entity)", "Walk (Animation)"})
        tree->SelectItem(FindItem(*tree, tree->GetRootItem(), text));
    // Adds no entry to the expected list, not even "cleared": "animation Walk" is followed
    // directly by "object Walker", from the selection by object on the next line.
    tree->Unselect();
    tree->SelectMovableObject(rigged);

    const std::vector<std::string> expected = {"node root", "node Holder", "object Walker", "animation Walk",
                                               "object Walker"};
    EXPECT_EQ(first.calls, expected);
    // Both listeners must have received the same calls in the same order.
    EXPECT_EQ(second.calls, expected);
}

// The frame's own tree on a loaded scene.
class FrameTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenes.Open("Line.scene", LineOfCratesScene);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    }
    void TearDown() override { Window().DestroyScene(); }

    static QuorvelViewerFrame& Frame() { return RunningViewer::Frame(); }
    static SceneTreeCtrl& Tree() { return *Frame().GetSceneTree(); }
    static Quorvel::SceneWindow& Window() { return *Frame().GetSceneWindow(); }
    static Ogre::SceneManager& Manager() { return *RunningViewer::SceneManager(); }
    // Null when the selected item carries no data, so tests assert on it before reading a member.
    static const SceneTreeItemData* Selected() { return Tree().GetSceneItemData(Tree().GetSelection()); }
    // The caption of the first category tells which page is shown. An empty string means that the
    // grid has no category.
    static wxString PageCategory()
    {
        wxPGVIterator it = Frame().GetPropertyGrid()->GetVIterator(wxPG_ITERATE_CATEGORIES);
        return it.AtEnd() ? wxString() : it.GetProperty()->GetLabel();
    }

    ViewerScenes scenes;
};

TEST_F(FrameTreeTest, LoadedSceneIsOpenWithNodeAnimationFirst)
{
    const std::vector<std::string> lines = Describe(Tree());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Scene (" + Manager().getName() + ") [8]");
    // The search is for the complete line, including indentation and image, so a node at another
    // depth would not be found.
    const auto spinner = std::find(lines.begin(), lines.end(), "  Spinner (Node) [3]");
    // Guards the steps past the iterator that follow; moving on from the end would be undefined
    // behaviour.
    ASSERT_NE(spinner, lines.end());
    // The animation is listed directly below the node and ahead of anything else there.
    EXPECT_EQ(*(spinner + 1), "    Spin (Animation) [0]");
    const auto pair = std::find(lines.begin(), lines.end(), "  PairNode (Node) [3]");
    ASSERT_NE(pair, lines.end());
    EXPECT_EQ(*(pair + 1), "    Side (Entity) [1]");
    EXPECT_EQ(*(pair + 2), "    SideLight (Light) [5]");
    // A single "closed" mark would mean an item whose children are hidden, so zero means the
    // loaded tree is fully open.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("closed") != l.npos; }),
              0);
}

// From a lone mesh file the window makes a node and an entity, both named after the file. It also
// adds a light, which is looked for by kind because its name is not fixed here.
TEST_F(FrameTreeTest, ASingleMeshShowsWhatTheWindowMadeForIt)
{
    scenes.OpenCrateMesh("Box.mesh");
    const std::vector<std::string> lines = Describe(Tree());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Box (Node) [3]"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    Box (Entity) [1]"), lines.end());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("(Light) [5]") != l.npos; }));
}

TEST_F(FrameTreeTest, SelectingInTheTreeMarksInTheViewAndShowsThePage)
{
    Select("Near (Entity)");
    EXPECT_EQ(Window().GetSelectedObject(), Manager().getEntity("Near"));
    EXPECT_TRUE(Manager().getSceneNode("NearNode")->getShowBoundingBox());
    EXPECT_EQ(PageCategory(), "Entity Settings");

    // An animation is not an object in the view, so the crate marked before has to lose its box
    // while the page changes.
    Select("Spin (Animation)");
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    EXPECT_FALSE(Manager().getSceneNode("NearNode")->getShowBoundingBox());
    EXPECT_EQ(PageCategory(), "Animation Settings");
    EXPECT_EQ(Frame().GetPropertyPages().animationDataHandler.animationState->getAnimationName(), "Spin");

    // A node with exactly one object counts as that object: the lamp is selected and its page
    // shown.
    Select("LampNode (Node)");
    EXPECT_EQ(Window().GetSelectedObject(), Manager().getLight("Lamp"));
    EXPECT_EQ(PageCategory(), "Light Settings");

    // This node holds two objects, "Side" and "SideLight", so there is no single one to select and
    // both the view and the grid end up empty.
    Select("PairNode (Node)");
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    EXPECT_EQ(Frame().GetCurrentDataHandler(), nullptr);
    // Counts the properties below the grid's hidden root; zero means that no page is shown.
    EXPECT_EQ(Frame().GetPropertyGrid()->GetGrid()->GetRoot()->GetChildCount(), 0u);

    Select("Scene (" + Manager().getName() + ")");
    EXPECT_EQ(PageCategory(), "Scene Settings");
    EXPECT_EQ(Frame().GetPropertyGrid()->GetPropertyValueAsString("Frames Per Second"), "30");
}

TEST_F(FrameTreeTest, PickingSelectsInTheTreeAndEmptySpaceOnlyClearsThePage)
{
    // Enters where a click ends up once the ray has found its object, so no rendering or mouse
    // position is needed.
    Window().SetPickedObject(Manager().getEntity("Far"));
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->movableObject, Manager().getEntity("Far"));
    EXPECT_EQ(PageCategory(), "Entity Settings");
    EXPECT_TRUE(Manager().getSceneNode("FarNode")->getShowBoundingBox());

    // A pick of nothing empties the page, but the tree keeps "Far" selected, as the last two
    // checks show.
    Window().SetPickedObject(nullptr);
    EXPECT_EQ(Frame().GetPropertyGrid()->GetGrid()->GetRoot()->GetChildCount(), 0u);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->movableObject, Manager().getEntity("Far"));
}

TEST_F(FrameTreeTest, AClickInTheViewSelectsTheNearerCrateAndEditsReachIt)
{
    // Bounds are brought up to date by rendering, as before any click a user makes.
    Ogre::Root::getSingleton().renderOneFrame();
    // The centre of the client area is the line on which the crates stand one behind the other, so
    // the nearer one must be found.
    const wxSize size = Window().GetClientSize();
    Window().PickObject(size.x / 2, size.y / 2);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->movableObject, Manager().getEntity("Near"));
    EXPECT_EQ(PageCategory(), "Entity Settings");
    EXPECT_EQ(Window().GetSelectedObject(), Manager().getEntity("Near"));
}

// The panels are hidden first, and selecting an item alone must bring both the tree and the grid
// back.
TEST_F(FrameTreeTest, ASelectionBringsHiddenPanelsBack)
{
    Frame().ShowPanels(QuorvelViewerFrame::PANELS_HIDE, true);
    Select("Near (Entity)");
    EXPECT_TRUE(Frame().GetDockManager().GetPane("treeView").IsShown());
    EXPECT_TRUE(Frame().GetDockManager().GetPane("propertyGrid").IsShown());
}

TEST_F(FrameTreeTest, LoadingSelectsNothingAndKeepsHiddenPanelsHidden)
{
    Frame().ShowPanels(QuorvelViewerFrame::PANELS_HIDE, true);
    scenes.Open("Line.scene", LineOfCratesScene);
    // Runs the event loop for two frames, so a selection event delayed by the load would have
    // arrived before the checks.
    ASSERT_TRUE(RunningViewer::PumpFrames(2));
    EXPECT_FALSE(Tree().GetSelection().IsOk());
    EXPECT_FALSE(Frame().GetDockManager().GetPane("treeView").IsShown());
    EXPECT_EQ(Frame().GetPropertyGrid()->GetGrid()->GetRoot()->GetChildCount(), 0u);
    // The frame is shared with the tests that follow, so the panels are shown again.
    Frame().ShowPanels(QuorvelViewerFrame::PANELS_SHOW, true);
}

TEST_F(FrameTreeTest, ReloadRebuildsWithoutTheEarlierSelection)
{
    Select("Near (Entity)");
    // Taken before the reload, to compare the rebuilt tree with the earlier one by size.
    const size_t count = Tree().GetCount();
    Frame().Reload(false);
    // The reload is carried through by pending events; without dispatching them the checks would
    // still see the old tree.
    RunningViewer::DispatchPending();
    EXPECT_EQ(Tree().GetCount(), count);
    EXPECT_FALSE(Tree().GetSelection().IsOk());
    EXPECT_EQ(Frame().GetPropertyGrid()->GetGrid()->GetRoot()->GetChildCount(), 0u);
    // The entity is looked up again by name, as pointers from before the reload belong to the
    // scene that was replaced.
    EXPECT_TRUE(Tree().FindMovableObjectItem(Manager().getEntity("Near")).IsOk());
}

}  // namespace
