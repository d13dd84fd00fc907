/*
 * Runs the Environment page beside an open scene view, where it is live: an edit reaches the
 * settings at once and raises the update counter, except for the shadow texture size and count,
 * which wait for a button. The fixture opens the view before it makes the page, and the tests then
 * drive the page's controls and look at the settings, the rendered viewport or an exported scene
 * loaded back into OGRE. The scene view manager and renderer are singletons shared by the tests,
 * so each test must remove its views.
 */
#include "scenesettings/SceneSettingsDialog_EnvironmentPage.h"

#include "EnvironmentPageControls.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneViewDisplayHost.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "renderer/QuorvelRenderer.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <wx/app.h>
#include <wx/dialog.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::SceneViewDisplayEnvironment);

using Page = SceneSettingsDialog_EnvironmentPage;

// The page made while a scene view is open.
class EnvironmentPageLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a display or render system no view can be opened. Skipping here also skips the
        // test body, but TearDown still runs, so it has to cope with no view having been made.
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !QuorvelRenderer::GetInstance().HasRenderSystem())
            GTEST_SKIP() << "needs a display (run under Xvfb)";
        // The view must exist before the page is made, since an open view is what makes the page
        // live.
        view = manager.CreateView(SCENE_VIEW_FREE, nullptr, 10, 10, 200, 150, false);
        page = new Page(&dialog, settings, wxSize(485, 614));
        page->LoadSettings();
    }
    void TearDown() override
    {
        // The manager outlives the fixture, so a view left here would still be open for the next
        // test.
        manager.DestroyAllViews();
        // An idle pass lets wx delete the objects whose destruction it has put off, as no event
        // loop runs between tests.
        wxTheApp->ProcessIdle();
    }

    // Members are destroyed in reverse order: the dialog goes first and takes its child page with
    // it, while the settings and the scene still exist.
    MaxSdk::SceneFixture scene;
    QuorvelSceneSettingsAccessor settings{true};
    wxDialog dialog{nullptr, wxID_ANY, "Scene Settings"};
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    QuorvelSceneView* view = nullptr;
    Page* page = nullptr;
};

// Each case makes one edit on the same page, so the edits add up from case to case. The counter is
// read afresh before each one and must go up by exactly one: a second raise for the same edit
// fails just as a missing one does.
TEST_F(EnvironmentPageLive, EachEditWritesAtOnceAndRaisesTheCounterByOne)
{
    ASSERT_TRUE(page->IsLive());
    EXPECT_TRUE(page->FindWindow(Page::ID_UPDATE_VIEWPORTS)->IsShown());
    // The choices are made by position: entry 2 of the fog modes is "exp" and entry 3 of the
    // techniques is "textureModulative". The threshold is typed in degrees and stored in radians,
    // so 90 becomes 90 * pi / 180 = 1.5708, compared with a small tolerance because of rounding.
    const struct {
        const char* edit;
        void (*make)(wxWindow* page);
        bool (*stored)(const QuorvelSceneSettingsAccessor& settings);
    } cases[] = {
        {"near", [](wxWindow* p) { Spin(p, Page::ID_NEAR, 12.5); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetEnvironmentNear() == 12.5f; }},
        {"ambient", [](wxWindow* p) { PickColour(p, Page::ID_AMBIENT_COLOUR, *wxRED); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetAmbientLightColor() == AColor(1, 0, 0, 1); }},
        {"fog mode", [](wxWindow* p) { Choose(p, Page::ID_FOG_MODE, 2); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetFogMode() == "exp"; }},
        {"fog end", [](wxWindow* p) { Spin(p, Page::ID_FOG_END, 0.5); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetFogEnd() == 0.5f; }},
        {"technique", [](wxWindow* p) { Choose(p, Page::ID_SHADOW_TECHNIQUE, 3); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetShadowTechnique() == "textureModulative"; }},
        {"self shadow", [](wxWindow* p) { Check(p, Page::ID_SELF_SHADOW, false); },
         [](const QuorvelSceneSettingsAccessor& s) { return !s.GetSelfShadow(); }},
        {"depth texture", [](wxWindow* p) { Check(p, Page::ID_DEPTH_TEXTURE, true); },
         [](const QuorvelSceneSettingsAccessor& s) { return s.GetShadowUseDepthTexture(); }},
        {"threshold", [](wxWindow* p) { Spin(p, Page::ID_THRESHOLD, 90.0); },
         [](const QuorvelSceneSettingsAccessor& s) { return std::abs(s.GetShadowLightDirectionThreshold() - 1.5708f) < 1e-4f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const int counter = settings.GetUpdateCounter();
        c.make(page);
        EXPECT_TRUE(c.stored(settings));
        EXPECT_EQ(counter + 1, settings.GetUpdateCounter());
    }

    // The dialog raises the counter once after all its pages have saved.
    const int counter = settings.GetUpdateCounter();
    // Every edit is already stored, but a save must still leave the counter alone, or the dialog's
    // own raise would come on top of it.
    page->SaveSettings();
    EXPECT_EQ(counter, settings.GetUpdateCounter());
}

// Two edits stay pending as bits of one mask while the settings keep 1 texture of size 512.
// Pressing the button stores both, raises the counter once for the pair, clears the mask and
// disables the button again.
TEST_F(EnvironmentPageLive, TextureSizeAndCountWaitForUpdateViewports)
{
    wxWindow* update = page->FindWindow(Page::ID_UPDATE_VIEWPORTS);
    EXPECT_FALSE(update->IsEnabled());
    const int counter = settings.GetUpdateCounter();
    Spin(page, Page::ID_TEXTURE_COUNT, 2);
    Spin(page, Page::ID_TEXTURE_SIZE, 256);
    EXPECT_EQ(1, settings.GetShadowTextureCount());
    EXPECT_EQ(512, settings.GetShadowTextureSize());
    EXPECT_EQ(counter, settings.GetUpdateCounter());
    EXPECT_TRUE(update->IsEnabled());
    EXPECT_EQ(Page::Bit(Page::ID_TEXTURE_SIZE) | Page::Bit(Page::ID_TEXTURE_COUNT), page->GetPendingChanges());

    QuorvelTest::PressButton(page, Page::ID_UPDATE_VIEWPORTS);
    EXPECT_EQ(2, settings.GetShadowTextureCount());
    EXPECT_EQ(256, settings.GetShadowTextureSize());
    EXPECT_EQ(counter + 1, settings.GetUpdateCounter());
    EXPECT_FALSE(update->IsEnabled());
    EXPECT_EQ(0u, page->GetPendingChanges());
}

TEST_F(EnvironmentPageLive, AnEditReachesTheViewAtItsNextFrame)
{
    settings.SetBackgroundColorSync(0);
    // This first frame brings the view up to date with the earlier settings, so that the next one
    // has only the new colour to pick up.
    QuorvelRenderer::GetInstance().RenderFrame();
    PickColour(page, Page::ID_BACKGROUND_COLOUR, *wxBLUE);
    // The edit itself draws nothing. The viewport is checked only after this frame, which is when
    // the view takes over the changed settings.
    QuorvelRenderer::GetInstance().RenderFrame();
    EXPECT_EQ(Ogre::ColourValue::Blue, view->GetViewport()->getBackgroundColour());
}

// What the page stores is what the export writes and our loader gives to OGRE.
TEST_F(EnvironmentPageLive, OurLoaderReadsTheExportedColoursFogAndShadows)
{
    SceneSettingsType::RegisterTypes();
    PickColour(page, Page::ID_BACKGROUND_COLOUR, *wxBLUE);
    PickColour(page, Page::ID_AMBIENT_COLOUR, *wxRED);
    // Entry 2 is "exp", a mode that uses the density rather than a start and end, so the density
    // set next matters to the result.
    Choose(page, Page::ID_FOG_MODE, 2);
    Spin(page, Page::ID_FOG_DENSITY, 0.25);
    PickColour(page, Page::ID_FOG_COLOUR, *wxGREEN);
    Choose(page, Page::ID_SHADOW_TECHNIQUE, 3);
    Spin(page, Page::ID_TEXTURE_COUNT, 2);
    // The colours, fog and technique were stored as they were edited, but a live page holds the
    // texture count back until it is told to apply it.
    page->SaveSettings();

    QuorvelTest::TemporaryFolder folder;
    QuorvelSceneExporterHandler handler;
    ASSERT_TRUE(handler.Initialize(folder.File("environment.scene"), false, settings));
    ASSERT_TRUE(handler.RunExport());

    // A scene manager of its own keeps the loaded ambient light, fog and shadows apart from those
    // of the open view.
    Ogre::SceneManager* sceneManager = Ogre::Root::getSingleton().createSceneManager();
    {
        // The inner block ends the loaded scene's life before the scene manager it was loaded into
        // is destroyed.
        QuorvelScene loaded;
        loaded.Load(folder.File("environment.scene"), static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager,
                    nullptr, nullptr, Ogre::RGN_DEFAULT);
        EXPECT_EQ(Ogre::ColourValue::Blue, loaded.GetBackgroundColor());
        EXPECT_EQ(Ogre::ColourValue::Red, sceneManager->getAmbientLight());
        EXPECT_EQ(Ogre::FOG_EXP, sceneManager->getFogMode());
        EXPECT_FLOAT_EQ(0.25f, sceneManager->getFogDensity());
        EXPECT_EQ(Ogre::ColourValue::Green, sceneManager->getFogColour());
        EXPECT_EQ(Ogre::SHADOWTYPE_TEXTURE_MODULATIVE, sceneManager->getShadowTechnique());
    }
    Ogre::Root::getSingleton().destroySceneManager(sceneManager);
}

}  // namespace
