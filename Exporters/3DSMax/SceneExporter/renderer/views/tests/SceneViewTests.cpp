#include "views/QuorvelSceneView.h"

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreImage.h>
#include <OgreLight.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/FileEnvironment.h"
#include "export/ObjectTypes.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelSceneViewWindows.h"
#include "views/QuorvelViewWindow.h"

namespace {

using namespace Quorvel;
using ContentObject = QuorvelSceneViewContent::ContentObject;

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A wx application with the host's main window, and the renderer started with its GL render system.
class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!HasDisplay()) return;
        static char name[] = "test";
        static char* arguments[] = {name, nullptr};
        int count = 1;
        wxApp::SetInstance(new wxApp());
        wxEntryStart(count, arguments);
        wxTheApp->CallOnInit();
        hostWindow = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(640, 480));
        hostWindow->Show();
        GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(hostWindow));
        QuorvelRenderer::GetInstance().AddDependent(&QuorvelSceneViewManager::GetInstance());
        QuorvelRenderer::GetInstance().Initialize(RendererFull);
    }
    void TearDown() override {
        if (!hostWindow) return;
        QuorvelSceneViewManager::GetInstance().DestroyAllViews();
        QuorvelRenderer::GetInstance().Shutdown(RendererFull);
        GetCOREInterface()->SetMAXHWnd(nullptr);
        hostWindow->Destroy();
        wxTheApp->ProcessIdle();
        wxEntryCleanup();
    }

private:
    wxFrame* hostWindow = nullptr;
};

QUORVEL_FILE_ENVIRONMENT(new DisplayEnvironment);

struct SceneViewTest : ::testing::Test {
    void SetUp() override {
        if (!HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem()) GTEST_SKIP() << "needs a display (run under Xvfb)";
    }
    void TearDown() override {
        manager.DestroyAllViews();
        wxTheApp->ProcessIdle();
    }

    QuorvelSceneView& NewView(int kind = SCENE_VIEW_FREE, int width = 200, int height = 150) {
        return *manager.CreateView(kind, nullptr, 10, 10, width, height, false);
    }

    // A content object of the type, as the content would hand it to the views.
    ContentObject& AddContentObject(INode* node, const DetectableObjectType& type, const char* suffix) {
        ContentObject& object = manager.GetContent().objects[ObjectAccessor(node)];
        object.node = ObjectAccessor(node);
        object.type = &type;
        object.name = std::string("__test_") + node->GetName() + suffix;
        return object;
    }

    MaxSdk::SceneFixture scene;
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
};

TEST_F(SceneViewTest, ViewsAreNamedOnceSizedByTheRulesAndCountedByTheRenderer) {
    const int enabled = renderer.GetEnableCount();
    QuorvelSceneView& first = *manager.CreateView(SCENE_VIEW_FREE, nullptr, 0, 0, -1, -1, false);
    const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    EXPECT_EQ(settings.sceneViewWindowWidth, first.GetWindowRectangle().width);
    EXPECT_EQ(settings.sceneViewWindowHeight, first.GetWindowRectangle().height);
    QuorvelSceneView& second = *manager.CreateView(SCENE_VIEW_EMBEDDED, nullptr, 0, 0, 50, 20, false);
    EXPECT_EQ(wxRect(0, 0, 100, 100), second.GetWindowRectangle());
    EXPECT_EQ(enabled + 2, renderer.GetEnableCount());
    EXPECT_EQ(0, renderer.GetPauseCount());

    const std::string secondName = second.GetName();
    const int number = std::stoi(first.GetName().substr(std::string("QuorvelSceneViewRenderWindow").size()));
    EXPECT_EQ("QuorvelSceneViewRenderWindow" + std::to_string(number + 1), secondName);
    manager.DestroyView(second.GetWindowHandle());
    EXPECT_EQ(enabled + 1, renderer.GetEnableCount());
    EXPECT_EQ("QuorvelSceneViewRenderWindow" + std::to_string(number + 2), NewView().GetName());

    // An unknown window changes nothing; the last view takes the renderer's count back.
    manager.DestroyView(nullptr);
    EXPECT_EQ(enabled + 2, renderer.GetEnableCount());
    manager.DestroyAllViews();
    EXPECT_FALSE(manager.HasViews());
    EXPECT_EQ(enabled, renderer.GetEnableCount());
    EXPECT_EQ(0, renderer.GetPauseCount());
}

TEST_F(SceneViewTest, TitleNamesTheLockedCamera) {
    INode* camera = scene.AddNode("Camera01");
    QuorvelSceneView& embedded = NewView(SCENE_VIEW_EMBEDDED);
    QuorvelSceneView& free = NewView(SCENE_VIEW_FREE);
    EXPECT_EQ("Quorvel Viewport", embedded.GetTitle());
    EXPECT_EQ("Quorvel Scene", free.GetTitle());
    embedded.SetLockedCamera(ObjectAccessor(camera));
    EXPECT_TRUE(embedded.IsLockedCamera(ObjectAccessor(camera)));
    EXPECT_EQ("Quorvel Viewport - Camera01", embedded.GetTitle());
    // Destroying the node's objects unlocks the view.
    embedded.DestroyObject(ObjectAccessor(camera), true);
    EXPECT_EQ("Quorvel Viewport", embedded.GetTitle());
}

TEST_F(SceneViewTest, ObjectsCarryTheQueryFlagsOfTheirKind) {
    INode* light = scene.AddNode("Light");
    INode* camera = scene.AddNode("Camera");
    INode* billboards = scene.AddNode("Billboards");
    INode* particles = scene.AddNode("Particles");
    INode* plane = scene.AddNode("Plane");
    QuorvelSceneView& view = NewView();
    ContentObject& planeObject = AddContentObject(plane, PlaneObjectType::GetInstance(), "_plane");
    Ogre::MeshManager::getSingleton().createPlane(planeObject.name, SceneViewResourceGroup,
                                                  Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10, 10);
    AddContentObject(light, LightObjectType::GetInstance(), "_light");
    AddContentObject(camera, CameraObjectType::GetInstance(), "_camera");
    ContentObject& set = AddContentObject(billboards, BillboardSetObjectType::GetInstance(), "_set");
    set.billboards.resize(2);
    ContentObject& system = AddContentObject(particles, ParticleSystemFileObjectType::GetInstance(), "_particles");
    system.fileName = "NoSuchTemplate";
    for (const auto& entry : manager.GetContent().objects) view.CreateObject(entry.second);

    const auto& objects = view.GetObjects();
    ASSERT_EQ(5u, objects.size());
    EXPECT_EQ(QUERY_ENTITY, objects.at(ObjectAccessor(plane)).entity->getQueryFlags());
    EXPECT_EQ(QUERY_LIGHT, objects.at(ObjectAccessor(light)).light->getQueryFlags());
    EXPECT_EQ(QUERY_CAMERA, objects.at(ObjectAccessor(camera)).camera->getQueryFlags());
    const SceneViewObject& setRecord = objects.at(ObjectAccessor(billboards));
    ASSERT_NE(nullptr, setRecord.billboardSet);
    EXPECT_EQ(QUERY_BILLBOARD_SET, setRecord.billboardSet->getQueryFlags());
    EXPECT_EQ(2, setRecord.billboardSet->getNumBillboards());
    // A template OGRE does not know leaves the node without a system.
    const SceneViewObject& particleRecord = objects.at(ObjectAccessor(particles));
    EXPECT_NE(nullptr, particleRecord.sceneNode);
    EXPECT_EQ(nullptr, particleRecord.particleSystem);

    for (INode* node : {light, camera, billboards, particles, plane}) view.DestroyObject(ObjectAccessor(node), true);
    EXPECT_TRUE(view.GetObjects().empty());
    EXPECT_EQ(0u, view.GetSceneManager()->getRootSceneNode()->numChildren());
    for (INode* node : {light, camera, billboards, particles, plane}) manager.GetContent().objects.erase(ObjectAccessor(node));
}

// Per kind one sky is shown: a new one takes over, and the waiting one comes back when it goes.
TEST_F(SceneViewTest, SkiesHandOverOnePerKind) {
    INode* firstDome = scene.AddNode("DomeA");
    INode* secondDome = scene.AddNode("DomeB");
    INode* plane = scene.AddNode("SkyPlane");
    QuorvelSceneView& view = NewView();
    Ogre::SceneManager* sceneManager = view.GetSceneManager();
    auto active = [&](INode* node) { return view.GetObjects().at(ObjectAccessor(node)).skyNode != nullptr; };

    ContentObject& domeA = AddContentObject(firstDome, SkyDomeObjectType::GetInstance(), "_dome");
    domeA.sky.distance = 4000;
    domeA.sky.curvature = 10;
    domeA.sky.xSegments = domeA.sky.ySegments = 8;
    ContentObject& domeB = AddContentObject(secondDome, SkyDomeObjectType::GetInstance(), "_dome");
    domeB.sky = domeA.sky;
    ContentObject& skyPlane = AddContentObject(plane, SkyPlaneObjectType::GetInstance(), "_plane");
    skyPlane.sky.plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, -100);
    skyPlane.sky.scale = 1000;

    view.CreateObject(domeA);
    EXPECT_TRUE(active(firstDome));
    view.CreateObject(domeB);
    view.CreateObject(skyPlane);
    EXPECT_FALSE(active(firstDome));
    EXPECT_TRUE(active(secondDome));
    EXPECT_TRUE(active(plane));
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    EXPECT_EQ(SKY_DOME, view.GetObjects().at(ObjectAccessor(firstDome)).skyKind);

    view.DestroyObject(ObjectAccessor(secondDome), true);
    EXPECT_TRUE(active(firstDome));
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    view.DestroyObject(ObjectAccessor(firstDome), true);
    EXPECT_FALSE(sceneManager->isSkyDomeEnabled());
    EXPECT_TRUE(sceneManager->isSkyPlaneEnabled());
    view.DestroyObject(ObjectAccessor(plane), true);
    EXPECT_FALSE(sceneManager->isSkyPlaneEnabled());
    for (INode* node : {firstDome, secondDome, plane}) manager.GetContent().objects.erase(ObjectAccessor(node));
}

TEST(SceneViewShadowTextures, SizeFollowsTheRenderSystemsAbilities) {
    struct Case {
        int wanted;
        bool renderToTexture;
        bool nonPowerOfTwo;
        unsigned expected;
    };
    const Case cases[] = {
        {1000, true, true, 1000}, {1000, true, false, 512}, {1000, false, true, 200}, {1000, false, false, 128},
        {512, false, false, 128}, {1024, true, false, 1024}, {0, true, true, 1},
        {100000, true, true, 32768}, {100000, true, false, 32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, QuorvelSceneView::ShadowTextureSize(c.wanted, c.renderToTexture, c.nonPowerOfTwo, 300, 200))
            << c.wanted << " " << c.renderToTexture << " " << c.nonPowerOfTwo;
    }
}

}  // namespace
