#include <OgreColourValue.h>
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExportedScenePicture.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/Quat.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "SceneViewDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/SceneSettingsType.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelSceneViewWindows.h"

// What the views show on the screen, read back from their windows, against the same scene exported
// and drawn through the exported camera as a viewer draws it.
namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::SceneViewDisplayEnvironment);

const Ogre::ColourValue ShownRed(1, 0, 0), ShownGreen(0, 1, 0), ShownBlue(0, 0, 1);

bool Looks(const Ogre::ColourValue& expected, const Ogre::ColourValue& actual) {
    return std::abs(expected.r - actual.r) < 0.1f && std::abs(expected.g - actual.g) < 0.1f &&
           std::abs(expected.b - actual.b) < 0.1f;
}

Ogre::ColourValue ShownAt(const wxImage& image, int x, int y) {
    return Ogre::ColourValue(image.GetRed(x, y) / 255.0f, image.GetGreen(x, y) / 255.0f, image.GetBlue(x, y) / 255.0f);
}

// The share of pixels in which the two pictures differ, 1 when their sizes differ.
double Difference(const wxImage& shown, const Ogre::Image& expected) {
    if (!shown.IsOk() || size_t(shown.GetWidth()) != expected.getWidth() ||
        size_t(shown.GetHeight()) != expected.getHeight())
        return 1.0;
    size_t differing = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            if (!Looks(expected.getColourAt(x, y, 0), ShownAt(shown, x, y))) ++differing;
    return double(differing) / double(shown.GetWidth() * shown.GetHeight());
}

struct SceneViewScreenTest : ::testing::Test {
    void SetUp() override {
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem())
            GTEST_SKIP() << "needs a display (run under Xvfb)";
        SceneSettingsType::RegisterTypes();
        settings.SetBackgroundColorSync(0);
        settings.SetBackgroundColor(AColor(0, 0, 1, 1));
        settings.SetAmbientLightColorSync(0);
        settings.SetAmbientLightColor(AColor(1, 1, 1, 1));
    }
    void TearDown() override {
        manager.DestroyAllViews();
        wxTheApp->ProcessIdle();
    }

    // A box lit by the ambient light alone in its colour; its base is centred on the position.
    INode* Box(const char* name, float size, float height, const Point3& position, const Ogre::ColourValue& colour) {
        INode* node = scene.AddNode(name, new BoxObject(size, size, height));
        auto* material = new StdMat();
        material->SetName(name);
        material->ambient = material->diffuse = Color(colour.r, colour.g, colour.b);
        node->SetMtl(material);
        scene.SetPosition(node, position);
        return node;
    }
    // Deletes the nodes (and a camera's target) before the next case builds its own.
    static void Delete(const std::vector<INode*>& nodes) {
        for (INode* node : nodes) {
            if (INode* target = node->GetTarget()) GetCOREInterface()->DeleteNode(target);
            GetCOREInterface()->DeleteNode(node);
        }
    }
    // A free view at a place of the screen no other test uses (each test of this file has its own),
    // as the screen is read: right of where the windows other tests centre on the test display lie.
    QuorvelSceneView& NewView(const wxPoint& place, int width, int height) {
        QuorvelSceneView& view = *manager.CreateView(SCENE_VIEW_FREE, nullptr, place.x, place.y, width, height, false);
        EXPECT_TRUE(QuorvelTest::WaitUntilViewable(view.GetWindow()->GetNativeWindowHandle()));
        return view;
    }
    // Frames drawn, as the timer draws them (GL takes a new window size at the frame after the one
    // that saw it), then what the window shows. GL's picture reaches the server over OGRE's own
    // connection: on a busy server it may come after the window was read, so frames are drawn until
    // the window shows more than its black background, for at most a few seconds. The X window is read
    // as it is: asking the view for its handle would give it its size.
    static wxImage Shown(QuorvelSceneView& view) {
        wxImage shown;
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (int frame = 0; frame < 3; ++frame) QuorvelRenderer::GetInstance().RenderFrame();
            shown = QuorvelTest::ReadXWindow(QuorvelTest::XWindowOf(view.GetWindow()->GetCanvas()));
            if (shown.IsOk() && !Looks(Ogre::ColourValue::Black, ShownAt(shown, 2, 2)) &&
                !Looks(Ogre::ColourValue::Black, ShownAt(shown, shown.GetWidth() - 3, shown.GetHeight() - 3)))
                break;
            wxMilliSleep(50);
        }
        return shown;
    }
    Ogre::Image Exported(const wxImage& shown) {
        return QuorvelTest::RenderExportedScene(settings, folder, "Camera01", shown.GetWidth(), shown.GetHeight());
    }

    MaxSdk::SceneFixture scene;
    QuorvelSceneSettingsAccessor settings{true};
    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
};

// A small red box 10 units below a camera that looks down hides the middle of a large green box 40
// units below it, whichever node the scene holds first.
TEST_F(SceneViewScreenTest, NearObjectsHideFarOnesWhateverTheNodeOrder) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near box first" : "far box first");
        std::vector<INode*> nodes;
        auto nearBox = [&] { nodes.push_back(Box("Near", 2, 1, Point3(0, 0, 39), ShownRed)); };
        if (nearFirst) nearBox();
        nodes.push_back(Box("Far", 60, 10, Point3(0, 0, 0), ShownGreen));
        if (!nearFirst) nearBox();
        nodes.push_back(scene.AddTargetCamera("Camera01", Point3(0, 0, 50), Point3(0, 0, 0)));
        QuorvelSceneView& view = NewView(wxPoint(1940, 20), 240, 180);
        const wxImage shown = Shown(view);
        ASSERT_TRUE(shown.IsOk());
        EXPECT_TRUE(Looks(ShownRed, ShownAt(shown, 120, 90))) << ShownAt(shown, 120, 90);
        EXPECT_TRUE(Looks(ShownGreen, ShownAt(shown, 5, 5))) << ShownAt(shown, 5, 5);
        EXPECT_LT(Difference(shown, Exported(shown)), 0.02);
        manager.DestroyAllViews();
        Delete(nodes);
    }
}

// A view locked to a camera looks where the exported camera looks: the red box straight ahead, not the
// green one behind the camera.
TEST_F(SceneViewScreenTest, ALockedViewLooksWhereTheExportedCameraLooks) {
    struct Case {
        const char* name;
        Matrix3 rotation;
        Point3 ahead;
    };
    // The host camera looks along its local -Z with its local +Y up.
    Matrix3 alongX = RotateXMatrix(Ogre::Math::HALF_PI) * RotateZMatrix(-Ogre::Math::HALF_PI);
    const Case cases[] = {
        {"tilted up", RotateXMatrix(Ogre::Math::PI / 3), Point3(0, std::sin(Ogre::Math::PI / 3), -std::cos(Ogre::Math::PI / 3))},
        {"aimed along +X", alongX, Point3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<INode*> boxes = {Box("Ahead", 6, 6, c.ahead * 20 - Point3(0, 0, 3), ShownRed),
                                           Box("Behind", 6, 6, c.ahead * -20 - Point3(0, 0, 3), ShownGreen)};
        INode* camera = scene.AddNode("Camera01", new StandInCamera());
        scene.SetRotation(camera, Quat(c.rotation));
        QuorvelSceneView& view = NewView(wxPoint(2220, 20), 240, 180);
        ASSERT_EQ(ObjectAccessor(camera), view.GetLockedCamera());
        const wxImage shown = Shown(view);
        ASSERT_TRUE(shown.IsOk());
        EXPECT_TRUE(Looks(ShownRed, ShownAt(shown, 120, 90))) << ShownAt(shown, 120, 90);
        EXPECT_LT(Difference(shown, Exported(shown)), 0.02);
        manager.DestroyAllViews();
        Delete(boxes);
        Delete({camera});
    }
}

// The free scene window shows the scene over its whole client area at the size it opens with and at
// every size it is given later: larger, smaller on both sides, smaller on one side only, and portrait,
// where the ground reaches the corners.
TEST_F(SceneViewScreenTest, TheFreeWindowShowsTheSceneAtEverySize) {
    Box("Ground", 30, 1, Point3(0, 0, 0), ShownGreen);
    scene.AddTargetCamera("Camera01", Point3(0, 0, 40), Point3(0, 0, 0));
    QuorvelSceneView& view = NewView(wxPoint(1940, 380), 240, 180);
    wxWindow* canvas = view.GetWindow()->GetCanvas();
    wxWindow* frame = wxGetTopLevelParent(canvas);
    const wxSize sizes[] = {{240, 180}, {400, 300}, {200, 260}, {400, 300}, {300, 200}, {200, 320}};
    for (const wxSize size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        frame->SetClientSize(size);
        ASSERT_TRUE(QuorvelTest::WaitUntilShownAtSize(canvas, size));

        const wxImage shown = Shown(view);
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(size, shown.GetSize());
        const Ogre::Image exported = Exported(shown);
        for (const wxPoint corner : {wxPoint(2, 2), wxPoint(size.x - 3, 2), wxPoint(2, size.y - 3), wxPoint(size.x - 3, size.y - 3)}) {
            const Ogre::ColourValue expected = exported.getColourAt(corner.x, corner.y, 0);
            EXPECT_TRUE(Looks(expected, ShownAt(shown, corner.x, corner.y)))
                << corner.x << ", " << corner.y << ": " << ShownAt(shown, corner.x, corner.y) << " in place of " << expected;
        }
        EXPECT_TRUE(Looks(ShownGreen, ShownAt(shown, size.x / 2, size.y / 2))) << ShownAt(shown, size.x / 2, size.y / 2);
        EXPECT_LT(Difference(shown, exported), 0.02);
    }
}

}  // namespace
