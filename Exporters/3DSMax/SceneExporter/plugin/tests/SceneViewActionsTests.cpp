#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Notify.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "SceneViewDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "helpers/MeshScaleModifier.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelGlobalUtilities.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

// The plug-in's view actions and scene steps, driven as the host drives them, against live views.
namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::SceneViewDisplayEnvironment);

const char MarkKey[] = "viewActionsMark";

class SceneViewActions : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem())
            GTEST_SKIP() << "needs a display (run under Xvfb)";
        RegisterPluginStrings();
        first = scene.AddMeshNode("First", MaxSdk::SceneFixture::GridMesh(1));
        second = scene.AddMeshNode("Second", MaxSdk::SceneFixture::GridMesh(1));
    }
    void TearDown() override {
        manager.DestroyAllViews();
        manager.SetEnabled(true);
        if (wxTheApp) wxTheApp->ProcessIdle();
    }
    static void Run(FunctionID id) {
        FPValue result;
        EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(id, 0, result, nullptr));
    }
    QuorvelSceneView& OpenView() {
        Run(24);
        EXPECT_EQ(1u, manager.GetViews().size());
        return *manager.GetViews().front();
    }
    // Marks the node's OGRE scene node in the view: a re-created object comes without the mark.
    static void Mark(QuorvelSceneView& view, INode* node) {
        Ogre::SceneNode* sceneNode = view.GetObjects().at(ObjectAccessor(node)).sceneNode;
        ASSERT_NE(nullptr, sceneNode);
        sceneNode->getUserObjectBindings().setUserAny(MarkKey, Ogre::Any(true));
    }
    // Whether the node's object is there and is still the marked one.
    static bool Kept(QuorvelSceneView& view, INode* node) {
        const auto found = view.GetObjects().find(ObjectAccessor(node));
        if (found == view.GetObjects().end() || !found->second.sceneNode) return false;
        return found->second.sceneNode->getUserObjectBindings().getUserAny(MarkKey).has_value();
    }
    static bool Present(QuorvelSceneView& view, INode* node) {
        return view.GetObjects().count(ObjectAccessor(node)) != 0;
    }

    MaxSdk::SceneFixture scene;
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    INode* first = nullptr;
    INode* second = nullptr;
};

TEST_F(SceneViewActions, RefreshesWithoutAViewDoNothingAndTheWindowActionsOpenFreeViews) {
    for (FunctionID id : {17, 18, 19}) {
        Run(id);
        EXPECT_FALSE(manager.HasViews()) << id;
    }
    struct Case {
        FunctionID id;
        bool selectedOnly;
    };
    for (const Case& c : {Case{24, false}, Case{31, true}}) {
        Run(c.id);
        ASSERT_EQ(1u, manager.GetViews().size()) << c.id;
        const QuorvelSceneView& view = *manager.GetViews().front();
        EXPECT_EQ(SCENE_VIEW_FREE, view.GetKind()) << c.id;
        EXPECT_EQ(c.selectedOnly, view.IsSelectedOnly()) << c.id;
        // A selected-only view shows nothing while nothing is selected.
        EXPECT_NE(c.selectedOnly, Present(const_cast<QuorvelSceneView&>(view), first)) << c.id;
        manager.DestroyAllViews();
    }
}

// All objects, the selected ones, or the skies only are made again; the others stay as they are.
TEST_F(SceneViewActions, RefreshActionsRecreateTheirObjects) {
    struct Case {
        FunctionID id;
        bool firstKept;
        bool secondKept;
    };
    const Case cases[] = {{17, false, false}, {18, false, true}, {19, true, true}};
    QuorvelSceneView& view = OpenView();
    scene.Host().ClearNodeSelection(FALSE);
    scene.Host().SelectNode(first, 0);
    manager.GetContent().SetSelection({ObjectAccessor(first)});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << c.id);
        Mark(view, first);
        Mark(view, second);
        Run(c.id);
        EXPECT_EQ(c.firstKept, Kept(view, first));
        EXPECT_EQ(c.secondKept, Kept(view, second));
        EXPECT_TRUE(Present(view, first));
        EXPECT_TRUE(Present(view, second));
    }
    QuorvelRenderer::GetInstance().RenderFrame();
}

// While a scene file opens the views hold no objects and the manager makes none; after it they are back.
TEST_F(SceneViewActions, OpeningASceneRebuildsTheViewObjectsAndClearingTakesThem) {
    QuorvelSceneView& view = OpenView();
    QuorvelSystem::OnBeforeOpenScene();
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_TRUE(view.GetObjects().empty());
    EXPECT_TRUE(manager.GetContent().objects.empty());
    manager.CreateAllViewObjects();
    EXPECT_TRUE(view.GetObjects().empty()) << "disabled while the scene opens";
    QuorvelSystem::OnAfterOpenScene();
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_TRUE(Present(view, first));
    EXPECT_TRUE(Present(view, second));
    EXPECT_EQ(0, QuorvelRenderer::GetInstance().GetPauseCount());
    // A reset or new scene takes every view object; the new scene's nodes come by notification.
    QuorvelSystem::ClearSceneState();
    EXPECT_TRUE(view.GetObjects().empty());
    EXPECT_TRUE(manager.GetContent().objects.empty());
    EXPECT_NE(nullptr, view.GetSceneManager());
}

// Converting a node's multi-material makes that node's view objects again, so they show the new
// sub-materials; a node with a plain material keeps its objects.
TEST_F(SceneViewActions, ConvertingAMultiMaterialRecreatesItsNodesObjects) {
    auto* multi = new MultiMtl();
    multi->SetName("Multi");
    multi->SetNumSubMtls(1);
    auto* glass = new StdMat();
    glass->SetName("Glass");
    multi->SetSubMtl(0, glass);
    first->SetMtl(multi);
    QuorvelSceneView& view = OpenView();
    Mark(view, first);
    Mark(view, second);
    scene.Host().ClearNodeSelection(FALSE);
    scene.Host().SelectNode(first, 0);
    Run(7);
    ASSERT_NE(glass, multi->GetSubMtl(0));
    EXPECT_FALSE(Kept(view, first));
    EXPECT_TRUE(Present(view, first));
    EXPECT_TRUE(Kept(view, second));
    scene.Host().ClearNodeSelection(FALSE);
}

// The system's shutdown takes every view before the renderer stops.
TEST_F(SceneViewActions, ShutdownDestroysTheViews) {
    QuorvelSystem::Initialize();
    ASSERT_TRUE(QuorvelSystem::IsInitialized());
    OpenView();
    QuorvelSystem::Shutdown();
    EXPECT_FALSE(manager.HasViews());
}

// The host's own notifications reach the views once the global utility started as the host starts it:
// a created light shows at once, a created mesh at the node change that follows, a new material makes
// the node's objects again, a deleted node leaves them, and the host's shutdown takes the viewport
// type and every view.
TEST_F(SceneViewActions, HostNotificationsReachTheViewsOnceTheUtilityStarted) {
    QuorvelGlobalUtilities::GetInstance().Start();
    struct Unsubscribe {
        ~Unsubscribe() { QuorvelGlobalUtilities::GetInstance().Stop(); }
    } unsubscribe;
    const std::vector<ViewWindow*> viewports = MaxSdk::UserInterface().viewWindows;
    ASSERT_EQ(1u, viewports.size());
    ASSERT_NE(nullptr, viewports.front()->CreateViewWindow(GetCOREInterface()->GetMAXHWnd(), 0, 0, 120, 90));
    Run(24);
    ASSERT_EQ(2u, manager.GetViews().size());
    auto everyView = [&](const std::function<bool(QuorvelSceneView&)>& holds) {
        for (const auto& view : manager.GetViews())
            if (!holds(*view)) return false;
        return true;
    };
    INode* light = nullptr;
    INode* mesh = nullptr;
    struct Case {
        int notification;
        std::function<void()> hostDoes;
        std::function<bool()> viewsShow;
    };
    const Case cases[] = {
        {NOTIFY_SCENE_ADDED_NODE, [&] { light = scene.AddNode("Light", new StandInLight()); },
         [&] { return everyView([&](QuorvelSceneView& view) { return Present(view, light); }); }},
        {NOTIFY_SCENE_ADDED_NODE, [&] { mesh = scene.AddMeshNode("Added", MaxSdk::SceneFixture::GridMesh(1)); },
         [&] { return everyView([&](QuorvelSceneView& view) { return !Present(view, mesh); }); }},
        {NOTIFY_NODE_POST_MTL,
         [&] {
             for (const auto& view : manager.GetViews()) {
                 Mark(*view, first);
                 Mark(*view, second);
             }
             first->SetMtl(new StdMat());
             mesh->SetMtl(new StdMat());
         },
         [&] {
             return everyView([&](QuorvelSceneView& view) {
                 return !Kept(view, first) && Present(view, first) && Kept(view, second) && Present(view, mesh);
             });
         }},
        {NOTIFY_SCENE_PRE_DELETED_NODE, [&] { GetCOREInterface()->DeleteNode(light); },
         [&] {
             return manager.GetContent().objects.count(ObjectAccessor(light)) == 0 &&
                    everyView([&](QuorvelSceneView& view) { return !Present(view, light); });
         }},
        {NOTIFY_SYSTEM_SHUTDOWN, [] { BroadcastNotification(NOTIFY_SYSTEM_SHUTDOWN); },
         [&] {
             return !manager.HasViews() && MaxSdk::UserInterface().viewWindows.empty() && !QuorvelSystem::IsInitialized() &&
                    !QuorvelRenderer::GetInstance().IsInitialized();
         }},
    };
    for (const Case& c : cases) {
        c.hostDoes();
        EXPECT_TRUE(c.viewsShow()) << "notification " << c.notification;
    }
    // The other tests of this file run on the renderer the display host started.
    QuorvelRenderer::GetInstance().Initialize(RendererFull);
}

// What a view draws of the scene after the transform tools changed the selected node, with the view open
// all along, is what a view opened afterwards shows.
TEST_F(SceneViewActions, TransformToolsShowInAnOpenViewAsInAFreshOne) {
    struct Case {
        const char* name;
        FunctionID action;
        std::function<INode*()> make;
    };
    const Case cases[] = {
        {"normalized mesh scaling", 12,
         [this] {
             INode* box = scene.AddNode("Tall", new BoxObject(2, 2, 2));
             scene.SetScale(box, Point3(1, 1, 2));
             return box;
         }},
        {"plane turned for billboards", 26, [this] { return scene.AddNode("Card", new PlaneObject()); }},
    };
    // The tool takes the modifier from the host's class table, where the library puts it.
    if (!GetClassDirectory().FindClass(OSM_CLASS_ID, MeshScaleModifier::ClassDescriptor().ClassID()))
        GetClassDirectory().AddClass(&MeshScaleModifier::ClassDescriptor());
    QuorvelSceneSettingsAccessor settings(true);
    settings.SetBackgroundColorSync(0);
    settings.SetBackgroundColor(AColor(0, 0, 1, 1));
    settings.SetAmbientLightColorSync(0);
    settings.SetAmbientLightColor(AColor(1, 1, 1, 1));
    GetCOREInterface()->DeleteNode(first);
    GetCOREInterface()->DeleteNode(second);
    INode* camera = scene.AddTargetCamera("Camera01", Point3(12, -12, 8), Point3(0, 0, 1));
    // The view's own screenshot: windows of tests running beside this one may cover the screen's.
    QuorvelTest::TemporaryFolder folder;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    auto picture = [&] {
        QuorvelSceneView& view = *manager.GetViews().front();
        for (int frame = 0; frame < 2; ++frame) QuorvelRenderer::GetInstance().RenderFrame();
        view.SetPendingScreenshot(folder.File("view.png"));
        QuorvelRenderer::GetInstance().RenderFrame();
        return wxImage(folder.File("view.png"), wxBITMAP_TYPE_PNG);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INode* node = c.make();
        OpenView();
        picture();
        scene.Host().ClearNodeSelection(FALSE);
        scene.Host().SelectNode(node, 0);
        Run(c.action);
        const wxImage followed = picture();
        manager.DestroyAllViews();
        wxTheApp->ProcessIdle();
        OpenView();
        const wxImage expected = picture();
        ASSERT_TRUE(followed.IsOk());
        ASSERT_EQ(expected.GetSize(), followed.GetSize());
        int differing = 0;
        for (int y = 0; y < expected.GetHeight(); ++y)
            for (int x = 0; x < expected.GetWidth(); ++x)
                differing += std::abs(expected.GetRed(x, y) - followed.GetRed(x, y)) > 24 ||
                             std::abs(expected.GetGreen(x, y) - followed.GetGreen(x, y)) > 24 ||
                             std::abs(expected.GetBlue(x, y) - followed.GetBlue(x, y)) > 24;
        int objectPixels = 0;
        for (int y = 0; y < expected.GetHeight(); ++y)
            for (int x = 0; x < expected.GetWidth(); ++x) objectPixels += expected.GetRed(x, y) > 100 || expected.GetGreen(x, y) > 100;
        EXPECT_GT(objectPixels, expected.GetWidth() * expected.GetHeight() / 100) << "the node shows";
        EXPECT_LT(differing, expected.GetWidth() * expected.GetHeight() / 200);
        manager.DestroyAllViews();
        GetCOREInterface()->DeleteNode(node);
    }
    (void)camera;
}

}  // namespace
