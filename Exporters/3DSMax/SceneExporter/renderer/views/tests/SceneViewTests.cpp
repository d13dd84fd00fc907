#include "views/QuorvelSceneView.h"

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreViewport.h>
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "MaxSdk/WindowHandle.h"
#include "ExportedScenePicture.h"
#include "SceneViewDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/ObjectTypes.h"
#include "export/SceneSettingsType.h"
#include "materials/QuorvelMaterial.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "renderer/QuorvelRenderer.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelSceneViewWindows.h"
#include "views/QuorvelViewWindow.h"

namespace {

using namespace Quorvel;
using ContentObject = QuorvelSceneViewContent::ContentObject;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::SceneViewDisplayEnvironment);

// Fixture for the tests that open views. GoogleTest builds a new one per test, so the scene starts
// afresh, while manager and renderer are references to the same two singletons throughout.
struct SceneViewTest : ::testing::Test {
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
        // with there being no views.
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem()) GTEST_SKIP() << "needs a display (run under Xvfb)";
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the views go while the scene they
        // were built from still exists.
        manager.DestroyAllViews();
        // wxWidgets puts off deleting a destroyed top-level window until idle time, so one idle
        // pass is run by hand to keep old windows from piling up into the next test.
        wxTheApp->ProcessIdle();
    }

    // The scene's own background and ambient light colours.
    static void SetColours(QuorvelSceneSettingsAccessor& settings, const AColor& background, const AColor& ambient) {
        // Each sync flag goes off along with its colour, so that the colour passed in is the one
        // the pixel checks can expect.
        settings.SetBackgroundColorSync(0);
        settings.SetBackgroundColor(background);
        settings.SetAmbientLightColorSync(0);
        settings.SetAmbientLightColor(ambient);
    }

    // Opens a view without a parent window at a fixed place. The reference is good only until the
    // manager destroys the view, through DestroyView or DestroyAllViews.
    QuorvelSceneView& NewView(int kind = SCENE_VIEW_FREE, int width = 200, int height = 150) {
        return *manager.CreateView(kind, nullptr, 10, 10, width, height, false);
    }

    // A content object of the type, as the content would hand it to the views.
    ContentObject& AddContentObject(INode* node, const DetectableObjectType& type, const char* suffix) {
        // Makes the record if the node has none yet, else overwrites the fields set below. The
        // record stays in the shared manager's content, so a test that calls this erases its
        // entries at the end.
        ContentObject& object = manager.GetContent().objects[ObjectAccessor(node)];
        object.node = ObjectAccessor(node);
        object.type = &type;
        // Node "DomeA" with suffix "_dome" gives "__test_DomeA_dome"; the node name keeps two
        // records of one type apart.
        object.name = std::string("__test_") + node->GetName() + suffix;
        return object;
    }

    MaxSdk::SceneFixture scene;
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
};

TEST_F(SceneViewTest, ViewsAreNamedOnceSizedByTheRulesAndCountedByTheRenderer) {
    // The count is taken first because the renderer is shared; what follows checks only the change
    // from this value.
    const int enabled = renderer.GetEnableCount();
    // A width and height of -1 ask for the sizes in the global settings.
    QuorvelSceneView& first = *manager.CreateView(SCENE_VIEW_FREE, nullptr, 0, 0, -1, -1, false);
    const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    EXPECT_EQ(settings.sceneViewWindowWidth, first.GetWindowRectangle().width);
    EXPECT_EQ(settings.sceneViewWindowHeight, first.GetWindowRectangle().height);
    QuorvelSceneView& second = *manager.CreateView(SCENE_VIEW_EMBEDDED, nullptr, 0, 0, 50, 20, false);
    // Both sides asked for, 50 and 20, lie below the smallest size and come out as 100.
    EXPECT_EQ(wxRect(0, 0, 100, 100), second.GetWindowRectangle());
    EXPECT_EQ(enabled + 2, renderer.GetEnableCount());
    EXPECT_EQ(0, renderer.GetPauseCount());

    const std::string secondName = second.GetName();
    // The number at the end of the name is read back rather than assumed, since earlier tests may
    // have used up numbers. If the first view ends in 7, the second must end in 8.
    const int number = std::stoi(first.GetName().substr(std::string("QuorvelSceneViewRenderWindow").size()));
    EXPECT_EQ("QuorvelSceneViewRenderWindow" + std::to_string(number + 1), secondName);
    manager.DestroyView(second.GetWindowHandle());
    EXPECT_EQ(enabled + 1, renderer.GetEnableCount());
    // The number of a destroyed view isn't given out again: after 7 and 8, with 8 destroyed, the
    // next view gets 9. This view also brings the enable count back to two above the start, which
    // the check after the unknown window relies on.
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
    // The node is added without a camera object, so neither view locks to it on opening and both
    // titles start without a camera name.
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
    // The mesh is registered under the record's name before the view is asked for the object, so
    // that an entity can be made from it.
    Ogre::MeshManager::getSingleton().createPlane(planeObject.name, SceneViewResourceGroup,
                                                  Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10, 10);
    AddContentObject(light, LightObjectType::GetInstance(), "_light");
    AddContentObject(camera, CameraObjectType::GetInstance(), "_camera");
    ContentObject& set = AddContentObject(billboards, BillboardSetObjectType::GetInstance(), "_set");
    // Two default billboards are enough, as only their number is checked later.
    set.billboards.resize(2);
    ContentObject& system = AddContentObject(particles, ParticleSystemFileObjectType::GetInstance(), "_particles");
    system.fileName = "NoSuchTemplate";
    // The view was opened before these records were added, so it's handed each one directly.
    for (const auto& entry : manager.GetContent().objects) view.CreateObject(entry.second);

    const auto& objects = view.GetObjects();
    // Stops the test on a wrong count, before the lookups below, where at() would throw for a
    // missing record. Exactly five also shows that the content held nothing but the records added
    // here.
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
    // Looks at OGRE's side as well: an empty record map alone wouldn't reveal a scene node left
    // hanging under the root.
    EXPECT_EQ(0u, view.GetSceneManager()->getRootSceneNode()->numChildren());
    // Destroying the objects in the view leaves the content's records in place, and the content
    // outlives this test.
    for (INode* node : {light, camera, billboards, particles, plane}) manager.GetContent().objects.erase(ObjectAccessor(node));
}

// Per kind one sky is shown: a new one takes over, and the waiting one comes back when it goes.
TEST_F(SceneViewTest, SkiesHandOverOnePerKind) {
    INode* firstDome = scene.AddNode("DomeA");
    INode* secondDome = scene.AddNode("DomeB");
    INode* plane = scene.AddNode("SkyPlane");
    QuorvelSceneView& view = NewView();
    Ogre::SceneManager* sceneManager = view.GetSceneManager();
    // A sky is the shown one of its kind when its record holds a sky node. The at() call throws
    // for a node without a record, so this is asked only about skies not yet destroyed.
    auto active = [&](INode* node) { return view.GetObjects().at(ObjectAccessor(node)).skyNode != nullptr; };

    ContentObject& domeA = AddContentObject(firstDome, SkyDomeObjectType::GetInstance(), "_dome");
    domeA.sky.distance = 4000;
    domeA.sky.curvature = 10;
    domeA.sky.xSegments = domeA.sky.ySegments = 8;
    ContentObject& domeB = AddContentObject(secondDome, SkyDomeObjectType::GetInstance(), "_dome");
    // Equal settings leave the two domes differing only in node and name, so the handover can't
    // depend on their shape.
    domeB.sky = domeA.sky;
    ContentObject& skyPlane = AddContentObject(plane, SkyPlaneObjectType::GetInstance(), "_plane");
    skyPlane.sky.plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, -100);
    skyPlane.sky.scale = 1000;

    view.CreateObject(domeA);
    EXPECT_TRUE(active(firstDome));
    view.CreateObject(domeB);
    view.CreateObject(skyPlane);
    // The first dome has given way to the second but keeps its record and its kind, so it can wait
    // its turn. The sky plane is of another kind and is shown beside the dome.
    EXPECT_FALSE(active(firstDome));
    EXPECT_TRUE(active(secondDome));
    EXPECT_TRUE(active(plane));
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    EXPECT_EQ(SKY_DOME, view.GetObjects().at(ObjectAccessor(firstDome)).skyKind);

    view.DestroyObject(ObjectAccessor(secondDome), true);
    // With the second dome gone, the waiting one gets a sky node again and the scene manager's
    // dome stays enabled.
    EXPECT_TRUE(active(firstDome));
    EXPECT_TRUE(sceneManager->isSkyDomeEnabled());
    view.DestroyObject(ObjectAccessor(firstDome), true);
    // No dome is left to take over, so the dome is switched off, while the plane isn't touched.
    EXPECT_FALSE(sceneManager->isSkyDomeEnabled());
    EXPECT_TRUE(sceneManager->isSkyPlaneEnabled());
    view.DestroyObject(ObjectAccessor(plane), true);
    EXPECT_FALSE(sceneManager->isSkyPlaneEnabled());
    for (INode* node : {firstDome, secondDome, plane}) manager.GetContent().objects.erase(ObjectAccessor(node));
}

// The view's picture as its screenshot wrote it.
Ogre::Image ReadScreenshot(const std::string& file) {
    Ogre::Image image;
    // The OGRE stream takes over the ifstream and deletes it when closed, so nothing is freed
    // here. The format is named in the load call because a stream has no file extension to tell it
    // from.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(file, std::ios::binary)));
    image.load(stream, "png");
    return image;
}

// Compares red, green and blue, each to within 0.05, and ignores alpha. In 8-bit steps that allows
// a difference of up to 12: 0.80 matches 0.84 but not 0.86.
bool Near(const Ogre::ColourValue& expected, const Ogre::ColourValue& actual) {
    return std::abs(expected.r - actual.r) < 0.05f && std::abs(expected.g - actual.g) < 0.05f &&
           std::abs(expected.b - actual.b) < 0.05f;
}

// A host camera above a grid: the view opens looking through it, the grid lit by the scene's ambient
// light in the middle, the scene's background around it; edits show at the next frame.
TEST_F(SceneViewTest, ScreenshotsShowTheSceneThroughItsFirstCameraAndFollowEdits) {
    QuorvelSceneSettingsAccessor settings(true);
    SetColours(settings, AColor(1, 0, 0, 1), AColor(1, 1, 1, 1));
    scene.AddMeshNode("Grid", MaxSdk::SceneFixture::GridMesh(1));
    scene.AddTargetCamera("Camera01", Point3(0.5f, 0.5f, 3), Point3(0.5f, 0.5f, 0));
    QuorvelSceneView& view = NewView(SCENE_VIEW_FREE, 200, 200);
    // The view was never told which camera to use; the title shows that it locked itself to the
    // scene's camera on opening.
    EXPECT_EQ("Quorvel Scene - Camera01", view.GetTitle());
    const std::string file = ::testing::TempDir() + "quorvel-scene-view.png";
    // A picture left by an earlier run would otherwise make the check before the frame fail.
    std::remove(file.c_str());

    view.SetPendingScreenshot(file);
    EXPECT_FALSE(std::ifstream(file).good()) << "written only after the next frame";
    renderer.RenderFrame();
    Ogre::Image image = ReadScreenshot(file);
    // The picture's own size is used for the sample points, not the 200 by 200 asked for, so the
    // middle stays the middle if the two differ.
    const size_t width = image.getWidth();
    const size_t height = image.getHeight();
    // Pixel (2, 2) lies outside the grid and shows the background; the middle pixel lies on the
    // grid, which the camera looks at straight from above.
    EXPECT_TRUE(Near(Ogre::ColourValue::Red, image.getColourAt(2, 2, 0))) << image.getColourAt(2, 2, 0);
    EXPECT_TRUE(Near(Ogre::ColourValue::White, image.getColourAt(width / 2, height / 2, 0)))
        << image.getColourAt(width / 2, height / 2, 0);

    // Only the settings change here; the view isn't told, so the next frame has to pick the new
    // colours up. The earlier file still exists, but its red corner and white middle would fail
    // the checks below.
    settings.SetBackgroundColor(AColor(0, 0, 1, 1));
    settings.SetAmbientLightColor(AColor(0, 1, 0, 1));
    view.SetPendingScreenshot(file);
    renderer.RenderFrame();
    image = ReadScreenshot(file);
    EXPECT_TRUE(Near(Ogre::ColourValue::Blue, image.getColourAt(2, 2, 0))) << image.getColourAt(2, 2, 0);
    EXPECT_TRUE(Near(Ogre::ColourValue::Green, image.getColourAt(width / 2, height / 2, 0)))
        << image.getColourAt(width / 2, height / 2, 0);
    std::remove(file.c_str());
}

// The scene's fog covers far objects in its colour and leaves the background alone.
TEST_F(SceneViewTest, FogColoursObjectsButNotTheBackground) {
    // One fog setting and the colour the middle of the grid should then have.
    struct Case {
        const char* mode;
        float density;
        Ogre::ColourValue centre;
    };
    // Density 10 covers the grid, three units from the camera, wholly in the fog's green. Mode
    // "none" and density 0 both leave it white. These two come after the fogged cases on the same
    // view, so they also show that fog goes away again.
    const Case cases[] = {{"exp", 10, Ogre::ColourValue::Green}, {"exp2", 10, Ogre::ColourValue::Green},
                          {"none", 10, Ogre::ColourValue::White}, {"exp", 0, Ogre::ColourValue::White}};
    QuorvelSceneSettingsAccessor settings(true);
    SetColours(settings, AColor(1, 0, 0, 1), AColor(1, 1, 1, 1));
    settings.SetFogSync(0);
    settings.SetFogColor(AColor(0, 1, 0, 1));
    scene.AddMeshNode("Grid", MaxSdk::SceneFixture::GridMesh(1));
    scene.AddTargetCamera("Camera01", Point3(0.5f, 0.5f, 3), Point3(0.5f, 0.5f, 0));
    QuorvelSceneView& view = NewView(SCENE_VIEW_FREE, 200, 200);
    const std::string file = ::testing::TempDir() + "quorvel-scene-view-fog.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " density " << c.density);
        settings.SetFogMode(c.mode);
        settings.SetFogDensity(c.density);
        // Removed on each round, so that the picture of the case before can't pass for this one.
        std::remove(file.c_str());
        view.SetPendingScreenshot(file);
        renderer.RenderFrame();
        const Ogre::Image image = ReadScreenshot(file);
        // Expected red in each case: fog is mixed into drawn surfaces, and the cleared background
        // isn't one.
        EXPECT_TRUE(Near(Ogre::ColourValue::Red, image.getColourAt(2, 2, 0))) << image.getColourAt(2, 2, 0);
        const Ogre::ColourValue centre = image.getColourAt(image.getWidth() / 2, image.getHeight() / 2, 0);
        EXPECT_TRUE(Near(c.centre, centre)) << centre;
    }
    std::remove(file.c_str());
}

// A sky with the plug-in's own material, as a new one comes, covers the background: the box all
// round, the dome above the horizon; a dome made from a node that is no sphere too.
TEST_F(SceneViewTest, SkiesCoverTheBackground) {
    QuorvelSceneSettingsAccessor settings(true);
    SetColours(settings, AColor(1, 0, 0, 1), AColor(1, 1, 1, 1));
    // Along the horizon: the dome covers what lies above it.
    scene.AddTargetCamera("Camera01", Point3(0, -5, 1), Point3(0, 0, 1));
    const std::string file = ::testing::TempDir() + "quorvel-scene-view-sky.png";
    for (const char* type : {"skyBox", "skyDome"}) {
        SCOPED_TRACE(type);
        // Box and dome take their distance from the node's size: well inside the camera's clip range.
        INode* sky = scene.AddNode("Sky", new BoxObject(400, 400, 400));
        sky->SetMtl(new QuorvelMaterial());
        // The type is set before the view opens, because the view builds the sky from the node's
        // settings at that point.
        settings.GetObjectSettings(ObjectAccessor(sky), true).SetType(type);
        QuorvelSceneView& view = NewView(SCENE_VIEW_FREE, 200, 200);
        ASSERT_EQ(1u, view.GetObjects().count(ObjectAccessor(sky)));
        std::remove(file.c_str());
        view.SetPendingScreenshot(file);
        renderer.RenderFrame();
        const Ogre::Image image = ReadScreenshot(file);
        // The camera looks level, so the horizon runs through the middle row. Row 2 tests high up
        // in the sky, the middle row the place where a dome is most likely to leave a gap.
        for (size_t y : {size_t(2), size_t(image.getHeight() / 2)}) {
            const Ogre::ColourValue colour = image.getColourAt(2, y, 0);
            // Asks only that the red background is hidden; the sky's own colour isn't fixed by
            // this test.
            EXPECT_FALSE(Near(Ogre::ColourValue::Red, colour)) << y << ": " << colour;
        }
        // The view goes before the node it shows, and the node before the next round adds another
        // one named "Sky".
        manager.DestroyAllViews();
        GetCOREInterface()->DeleteNode(sky);
    }
    std::remove(file.c_str());
}

// What a view draws over OGRE's picture shows in the X server's image of its window: the title in the
// host's interface colour, and the dotted selection rectangle only while one is dragged.
TEST_F(SceneViewTest, TheOverlayShowsInTheWindowOverOgresPicture) {
    QuorvelSceneSettingsAccessor settings(true);
    SetColours(settings, AColor(1, 0, 0, 1), AColor(1, 1, 1, 1));
    // The interface colour is global, so the old one is kept and put back at the end. Yellow can
    // be told from both the red background and the white rectangle edge.
    const Color interfaceColour = GetUIColor(COLOR_VP_BACKGROUND);
    SetUIColor(COLOR_VP_BACKGROUND, Color(1, 1, 0));
    // The screen's image is read: a viewport window apart from where other test programs open theirs.
    wxFrame* viewport = new wxFrame(nullptr, wxID_ANY, "viewport", wxPoint(900, 700), wxSize(320, 240));
    viewport->Show();
    QuorvelSceneView& view = *manager.CreateView(SCENE_VIEW_EMBEDDED, MaxSdk::HandleOf(viewport), 10, 10, 200, 150, false);
    const unsigned long window = view.GetWindow()->GetNativeWindowHandle();
    // The X server gives no image of a window that isn't viewable, so the test waits before it
    // reads one.
    ASSERT_TRUE(QuorvelTest::WaitUntilViewable(window));
    // A rectangle dragged as the user drags it: left button down, then a motion.
    wxWindow* canvas = view.GetWindow()->GetCanvas();
    // Hands the event straight to the canvas's handler, which deals with it before the call
    // returns; the real pointer and the event queue play no part.
    auto send = [canvas](wxEventType type, wxPoint point) {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(point);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    // The drag spans about 100 by 60 pixels. Of the points checked below, (110, 80) is its centre
    // and (190, 140) lies outside it.
    send(wxEVT_LEFT_DOWN, wxPoint(60, 50));
    send(wxEVT_MOTION, wxPoint(160, 110));
    const QuorvelSceneViewWindowCommon& common = *view.GetWindowCommon();
    // Copied while the drag is on, because the released pass still needs to know where the edge
    // had been.
    const wxRect dragged = common.GetSelectionRectangle();
    // Allows each channel to be off by less than 40 of 255. The unsigned channel values are
    // promoted to int, so a negative difference comes out right.
    auto near = [](const wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        return std::abs(image.GetRed(x, y) - r) < 40 && std::abs(image.GetGreen(x, y) - g) < 40 &&
               std::abs(image.GetBlue(x, y) - b) < 40;
    };
    // The order matters: the released pass shows that the rectangle drawn during the drag has gone
    // from the window.
    for (const bool dragging : {true, false}) {
        SCOPED_TRACE(dragging ? "dragging" : "released");
        if (!dragging) send(wxEVT_LEFT_UP, wxPoint(160, 110));
        ASSERT_EQ(common.HasSelectionRectangle(), dragging);
        renderer.RenderFrame();
        const wxImage image = QuorvelTest::ReadXWindow(window);
        ASSERT_TRUE(image.IsOk());
        // Keeps the fixed sample points below, up to (190, 140), within the image.
        ASSERT_GE(image.GetWidth(), 200);
        ASSERT_GE(image.GetHeight(), 150);
        EXPECT_TRUE(near(image, 190, 140, 255, 0, 0)) << "OGRE's background";
        EXPECT_TRUE(near(image, 110, 80, 255, 0, 0)) << "inside the rectangle";
        const wxSize title = view.GetTitleExtent();
        ASSERT_GT(title.GetWidth(), 0);
        int titlePixels = 0, titleColouredElsewhere = 0, edgePixels = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const bool inTitle = x < title.GetWidth() && y < title.GetHeight();
                // Pixels in the title's colour are counted apart by whether they lie in the
                // title's box at the top left corner; one outside it means that something was
                // drawn in the wrong place.
                if (near(image, x, y, 255, 255, 0)) ++(inTitle ? titlePixels : titleColouredElsewhere);
            }
        // Walks along the top edge only, which is enough to tell a dotted line from a solid or
        // missing one.
        for (int x = dragged.x; x < dragged.x + dragged.width; ++x)
            if (near(image, x, dragged.y, 255, 255, 255)) ++edgePixels;
        // A low bound, since the number of pixels the letters cover depends on the font.
        EXPECT_GT(titlePixels, 10);
        EXPECT_EQ(0, titleColouredElsewhere);
        if (dragging) {
            // Dotted: about every other pixel of the edge.
            EXPECT_GT(edgePixels, dragged.width / 4);
            // For an edge 100 pixels wide, the two bounds accept 26 to 99 white pixels, so a solid
            // line fails.
            EXPECT_LT(edgePixels, dragged.width);
        } else {
            EXPECT_EQ(0, edgePixels);
        }
    }
    SetUIColor(COLOR_VP_BACKGROUND, interfaceColour);
    // The embedded view sits inside the viewport window, so it's taken down before its parent.
    manager.DestroyAllViews();
    viewport->Destroy();
}

// The view's peer: the same scene exported, loaded by our scene loader and drawn through the exported
// camera, looks as the view does.
TEST_F(SceneViewTest, TheExportedSceneLoadedByOurLoaderLooksAsTheView) {
    SceneSettingsType::RegisterTypes();
    QuorvelSceneSettingsAccessor settings(true);
    // Ambient light below full strength lets a wrong scale show: the ambient part of the green
    // material comes to about (0.16, 0.72, 0.24).
    SetColours(settings, AColor(1, 0, 0, 1), AColor(0.8f, 0.8f, 0.8f, 1));
    auto* green = new StdMat();
    green->SetName("Green");
    green->ambient = green->diffuse = Color(0.2f, 0.9f, 0.3f);
    scene.AddMeshNode("Grid", MaxSdk::SceneFixture::GridMesh(2))->SetMtl(green);
    INode* box = scene.AddNode("Box", new BoxObject(0.5f, 0.5f, 0.5f));
    scene.SetPosition(box, Point3(0.3f, 1.5f, 0.2f));
    // The camera stands off centre and looks at a slant, so a mirrored or turned picture wouldn't
    // match by chance.
    scene.AddTargetCamera("Camera01", Point3(1.2f, 0.4f, 4), Point3(0.8f, 1.1f, 0));
    QuorvelSceneView& view = NewView(SCENE_VIEW_FREE, 160, 120);
    QuorvelTest::TemporaryFolder folder;
    view.SetPendingScreenshot(folder.File("view.png"));
    renderer.RenderFrame();
    const Ogre::Image expected = ReadScreenshot(folder.File("view.png"));
    // Drawn at the screenshot's size, so that pixels can be compared one to one.
    const Ogre::Image actual =
        QuorvelTest::RenderExportedScene(settings, folder, "Camera01", expected.getWidth(), expected.getHeight());

    // The loops below read both pictures with the same coordinates, so unequal sizes end the test
    // here.
    ASSERT_EQ(expected.getWidth(), actual.getWidth());
    ASSERT_EQ(expected.getHeight(), actual.getHeight());
    // Both show the objects over the background, pixel for pixel but for a few along the edges.
    size_t objectPixels = 0, differing = 0;
    for (size_t y = 0; y < expected.getHeight(); ++y)
        for (size_t x = 0; x < expected.getWidth(); ++x) {
            const Ogre::ColourValue want = expected.getColourAt(x, y, 0);
            // Counted so that two pictures of nothing but background can't pass as equal.
            if (!Near(Ogre::ColourValue::Red, want)) ++objectPixels;
            if (!Near(want, actual.getColourAt(x, y, 0))) ++differing;
        }
    const size_t pixels = expected.getWidth() * expected.getHeight();
    // At 160 by 120 there are 19200 pixels: more than 1920 must show objects and fewer than 192
    // may differ.
    EXPECT_GT(objectPixels, pixels / 10);
    EXPECT_LT(differing, pixels / 100) << differing << " of " << pixels;
}

// A renderer stop leaves the views without any OGRE object; the start after it rebuilds them.
TEST_F(SceneViewTest, RendererRestartTakesEveryOgreObjectAndGivesItBack) {
    scene.AddMeshNode("Grid", MaxSdk::SceneFixture::GridMesh(1));
    QuorvelSceneView& view = NewView();
    ASSERT_EQ(1u, view.GetObjects().size());
    // The view object itself lives on, so the reference stays usable; what goes is its render
    // target, scene manager and objects, along with the content's records.
    renderer.Shutdown(RendererRestart);
    EXPECT_EQ(nullptr, view.GetRenderTarget());
    EXPECT_EQ(nullptr, view.GetSceneManager());
    EXPECT_TRUE(view.GetObjects().empty());
    EXPECT_TRUE(manager.GetContent().objects.empty());
    ASSERT_TRUE(renderer.Initialize(RendererRestart));
    EXPECT_NE(nullptr, view.GetRenderTarget());
    // The content was emptied by the stop, so the grid's record has to come from the host scene
    // again.
    EXPECT_EQ(1u, view.GetObjects().size());
    // Draws once more to show that the rebuilt view can be rendered, not merely that its pointers
    // are set.
    renderer.RenderFrame();
}

// A view opened beside another gets the content's objects and the same first camera; a full
// refresh keeps a locked camera and locks a free view to the scene's first camera.
TEST_F(SceneViewTest, SecondViewAndFullRefreshLockToTheFirstCamera) {
    scene.AddMeshNode("Grid", MaxSdk::SceneFixture::GridMesh(1));
    INode* first = scene.AddTargetCamera("Camera01", Point3(0, 0, 5), Point3(0, 0, 0));
    INode* second = scene.AddTargetCamera("Camera02", Point3(0, 5, 5), Point3(0, 0, 0));
    QuorvelSceneView& one = NewView();
    QuorvelSceneView& two = NewView(SCENE_VIEW_EMBEDDED);
    std::vector<ObjectAccessor> cameras;
    manager.GetContent().GetCameras(cameras);
    ASSERT_EQ(2u, cameras.size());
    // "First" means first in the content's own list, which needn't be the order in which the nodes
    // were added.
    EXPECT_EQ(cameras.front(), one.GetLockedCamera());
    EXPECT_EQ(cameras.front(), two.GetLockedCamera());
    EXPECT_EQ(one.GetObjects().size(), two.GetObjects().size());

    // Picks whichever camera isn't first in that list, so that keeping it through the refresh
    // can't be confused with locking to the first one.
    const ObjectAccessor other = cameras.front() == ObjectAccessor(first) ? ObjectAccessor(second) : ObjectAccessor(first);
    one.SetLockedCamera(other);
    two.UnlockCamera();
    manager.RefreshAllObjects();
    EXPECT_EQ(other, one.GetLockedCamera());
    EXPECT_EQ(cameras.front(), two.GetLockedCamera());
    // A deleted camera node unlocks the view that looked through it.
    manager.RemoveObject(other);
    // A null node in the accessor stands for a view that isn't locked.
    EXPECT_EQ(nullptr, one.GetLockedCamera().node);
    renderer.RenderFrame();
}

TEST_F(SceneViewTest, PickingChangesTheHostSelectionByMode) {
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    const ObjectAccessor nodeA(a);
    const ObjectAccessor nodeB(b);
    struct Case {
        std::vector<ObjectAccessor> picked;
        int mode;
        bool aSelected;
        bool bSelected;
    };
    // Each case starts with only A selected. Toggling A and B thus drops A and adds B, while
    // replacing with B leaves B alone. An empty pick changes nothing when adding or toggling but
    // clears the selection when replacing.
    const Case cases[] = {
        {{nodeB}, SELECTION_ADD, true, true},          {{nodeA}, SELECTION_REMOVE, false, false},
        {{nodeA, nodeB}, SELECTION_TOGGLE, false, true}, {{nodeB}, SELECTION_REPLACE, false, true},
        {{}, SELECTION_ADD, true, false},              {{}, SELECTION_TOGGLE, true, false},
        {{}, SELECTION_REPLACE, false, false},
    };
    QuorvelSceneView& view = NewView();
    for (const Case& c : cases) {
        // Puts the selection back to A alone, so that no case depends on the one before.
        manager.GetContent().SetSelection({nodeA});
        view.ChangeSelection(c.picked, c.mode);
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.picked.size() << " picked");
        EXPECT_EQ(c.aSelected, GetCOREInterface()->IsNodeSelected(a));
        EXPECT_EQ(c.bSelected, GetCOREInterface()->IsNodeSelected(b));
        // The content's own idea of the selection has to agree with the host's after the change.
        EXPECT_EQ(c.aSelected, manager.GetContent().IsSelected(nodeA));
    }
}

// Needs no fixture and no display, since the size is worked out by a static function from its
// arguments alone.
TEST(SceneViewShadowTextures, SizeFollowsTheRenderSystemsAbilities) {
    struct Case {
        int wanted;
        bool renderToTexture;
        bool nonPowerOfTwo;
        unsigned expected;
    };
    // Without render to texture the size is held to 200, the smaller of the two lengths passed
    // below; without free sizes it drops to a power of two, so 1000 becomes 512 and 200 becomes
    // 128. A wanted 0 is raised to 1. For 100000 the result is 32768 even where any size is
    // allowed, so that is an upper limit and not rounding, which would have given 65536.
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
