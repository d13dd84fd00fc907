// Picking in the running viewer's scene window: what a click hits, how the pick is marked and told,
// and what selections made from the scene tree do.
#include "TestSupport/FileEnvironment.h"
#include "ViewerScenes.h"

#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/ScenePicker.h"
#include "WinViewer/SceneWindow.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace QuorvelTest;
using Quorvel::SceneWindow;

QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

class RecordingListener : public SceneWindow::PickedObjectListener {
public:
    void ObjectPicked(SceneWindow* window, Ogre::MovableObject* object) override
    {
        windows.push_back(window);
        picked.push_back(object);
    }
    std::vector<SceneWindow*> windows;
    std::vector<Ogre::MovableObject*> picked;
};

// A movable object with a unit box, made through a factory so that queries see it; its type flag is the
// factory's.
class BoxObject : public Ogre::MovableObject {
public:
    explicit BoxObject(const Ogre::String& name) : Ogre::MovableObject(name) {}
    const Ogre::String& getMovableType() const override { return TypeName(); }
    const Ogre::AxisAlignedBox& getBoundingBox() const override { return box; }
    Ogre::Real getBoundingRadius() const override { return 1; }
    void _updateRenderQueue(Ogre::RenderQueue*) override {}
    void visitRenderables(Ogre::Renderable::Visitor*, bool) override {}
    static const Ogre::String& TypeName()
    {
        static const Ogre::String name = "BoxObject";
        return name;
    }

private:
    Ogre::AxisAlignedBox box{-1, -1, -1, 1, 1, 1};
};

class BoxFactory : public Ogre::MovableObjectFactory {
public:
    const Ogre::String& getType() const override { return BoxObject::TypeName(); }

protected:
    Ogre::MovableObject* createInstanceImpl(const Ogre::String& name, const Ogre::NameValuePairList*) override
    {
        return new BoxObject(name);
    }
};

class PickingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Window().AddPickedObjectListener(&listener); }

    void SetUp() override
    {
        scenes.Open("Line.scene", LineOfCratesScene);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr);
        listener.windows.clear();
        listener.picked.clear();
        RenderOnce();
    }
    void TearDown() override { Window().DestroyScene(); }

    static SceneWindow& Window() { return *RunningViewer::Frame().GetSceneWindow(); }
    static Ogre::SceneManager& Manager() { return *RunningViewer::SceneManager(); }
    static Ogre::MovableObject* Entity(const char* name) { return Manager().getEntity(name); }
    static bool Marked(const char* node) { return Manager().getSceneNode(node)->getShowBoundingBox(); }

    // Node bounds are brought up to date by rendering, as before any click a user makes.
    static void RenderOnce() { Ogre::Root::getSingleton().renderOneFrame(); }
    static void ClickCentre()
    {
        const wxSize size = Window().GetClientSize();
        Window().PickObject(size.x / 2, size.y / 2);
    }

    ViewerScenes scenes;
    // The window lives as long as the frame and has no way to forget a listener: one for all tests.
    static RecordingListener listener;
};

RecordingListener PickingTest::listener;

TEST_F(PickingTest, NearerOfTwoCratesOnOneLineIsPickedPastLightAndCamera)
{
    // The light "Lamp" and the camera "Blocker" stand on the line before "Near"; neither can be hit.
    ClickCentre();
    ASSERT_EQ(listener.picked.size(), 1u);
    EXPECT_EQ(listener.picked[0], Entity("Near"));
    EXPECT_EQ(listener.windows[0], &Window());
    EXPECT_EQ(Window().GetSelectedObject(), Entity("Near"));
    EXPECT_TRUE(Marked("NearNode"));
    EXPECT_FALSE(Marked("FarNode"));
}

TEST_F(PickingTest, LightsStaticAndWorldGeometryAreNeverHitEvenWithABox)
{
    // OGRE's lights have no bounds and its static geometry is not queried at all; a stand-in with each
    // type flag and a box on the line before "Near" is hit by a query without the pick's type mask.
    const Ogre::Ray ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3::NEGATIVE_UNIT_Z);
    for (Ogre::uint32 typeFlag : {Ogre::SceneManager::LIGHT_TYPE_MASK, Ogre::SceneManager::STATICGEOMETRY_TYPE_MASK,
                                  Ogre::SceneManager::WORLD_GEOMETRY_TYPE_MASK}) {
        BoxFactory factory;
        Ogre::Root::getSingleton().addMovableObjectFactory(&factory);
        factory._notifyTypeFlags(typeFlag);
        Ogre::MovableObject* box = Manager().createMovableObject("Box", BoxObject::TypeName());
        Ogre::SceneNode* node = Manager().getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, -4));
        node->attachObject(box);
        RenderOnce();

        Ogre::RaySceneQuery* query = Manager().createRayQuery(ray);
        query->setSortByDistance(true);
        query->setQueryTypeMask(0xFFFFFFFF);
        const Ogre::RaySceneQueryResult unmasked = query->execute();
        Manager().destroyQuery(query);
        ASSERT_FALSE(unmasked.empty());
        EXPECT_EQ(unmasked.front().movable, box) << std::hex << typeFlag;
        EXPECT_EQ(Quorvel::ScenePicker::Pick(Manager(), ray, ray.getOrigin()), Entity("Near")) << std::hex << typeFlag;

        Manager().destroySceneNode(node);
        Manager().destroyMovableObject(box);
        Ogre::Root::getSingleton().removeMovableObjectFactory(&factory);
    }
}

TEST_F(PickingTest, ClickingTheMarkedObjectAgainTellsNobody)
{
    ClickCentre();
    ClickCentre();
    EXPECT_EQ(listener.picked.size(), 1u);
    EXPECT_TRUE(Marked("NearNode"));
}

TEST_F(PickingTest, FromInsideTheNearerCrateTheFartherIsPicked)
{
    Window().SetCurrentCamera(1);  // "Inside", at the centre of "Near"
    RenderOnce();
    ClickCentre();
    ASSERT_EQ(listener.picked.size(), 1u);
    EXPECT_EQ(listener.picked[0], Entity("Far"));
    EXPECT_TRUE(Marked("FarNode"));
}

TEST_F(PickingTest, EmptySpaceClearsTheMarkOnce)
{
    ClickCentre();
    Window().PickObject(0, 0);
    Window().PickObject(1, 1);
    ASSERT_EQ(listener.picked.size(), 2u);
    EXPECT_EQ(listener.picked[1], nullptr);
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    EXPECT_FALSE(Marked("NearNode"));
}

TEST_F(PickingTest, TreeSelectionsMarkWithoutTellingTheListeners)
{
    Window().SelectObject(Entity("Far"));
    EXPECT_TRUE(Marked("FarNode"));
    Window().SelectObject(Entity("Near"));
    EXPECT_FALSE(Marked("FarNode"));
    EXPECT_TRUE(Marked("NearNode"));
    EXPECT_TRUE(listener.picked.empty());
    // The picked object was selected from the tree already: the click changes nothing.
    ClickCentre();
    EXPECT_TRUE(listener.picked.empty());
}

TEST_F(PickingTest, NodeSelectionMarksItsOnlyObjectOrNothing)
{
    Window().SelectNode(Manager().getSceneNode("NearNode"));
    EXPECT_EQ(Window().GetSelectedObject(), Entity("Near"));
    EXPECT_TRUE(Marked("NearNode"));

    Window().SelectNode(Manager().getSceneNode("PairNode"));
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    EXPECT_FALSE(Marked("NearNode"));
    EXPECT_FALSE(Marked("PairNode"));

    Window().SelectNode(Manager().getSceneNode("NearNode"));
    Window().SelectNode(nullptr);
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    EXPECT_TRUE(listener.picked.empty());
}

TEST_F(PickingTest, SelectingASceneCameraViewsItLocked)
{
    Ogre::Camera* inside = Manager().getCamera("Inside");
    Window().SelectObject(inside);
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 1);
    EXPECT_TRUE(Window().IsViewCameraLocked());
    EXPECT_FALSE(Marked("InsideNode"));
    EXPECT_TRUE(Window().GetFlyingCamera().GetPosition().positionEquals(Ogre::Vector3(0, 0, -10), 1e-4f));
}

TEST_F(PickingTest, SelectingTheViewerCameraLocksWithoutChangingTheSceneCamera)
{
    Window().SetCurrentCamera(2);
    Window().SelectObject(Window().GetViewerCamera());
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 2);
    EXPECT_TRUE(Window().IsViewCameraLocked());
}

TEST_F(PickingTest, UnloadForgetsTheMarkedObject)
{
    ClickCentre();
    Window().DestroyScene();
    EXPECT_EQ(Window().GetSelectedObject(), nullptr);
    // Without a scene a click does nothing.
    Window().PickObject(10, 10);
    EXPECT_EQ(listener.picked.size(), 1u);
}

TEST(PickedObjectSceneNode, ObjectsAttachedNowhereHaveNone)
{
    EXPECT_EQ(Quorvel::ScenePicker::GetMovableObjectSceneNode(nullptr), nullptr);
}

}  // namespace
