/*
 * Tests the viewer through its public calls, its window's events and rendered frames, with a real
 * display and OGRE. The fixture works on the shared renderer and viewer, so TearDown brings back
 * settings that later tests depend on. Scene changes go through SetScene, which moves the update
 * counter and runs the step after a frame. Modal dialogs are driven by callbacks queued
 * beforehand, because the call that opens one does not return until it ends. The last test uses a
 * separate state without OGRE objects.
 */
#include "materialviewer/QuorvelMaterialViewer.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMaterialSerializer.h>
#include <OgreMesh.h>
#include <OgreScriptCompiler.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "MaterialViewerDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "WindowWalk.h"
#include "dialogs/ApplicationControls.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materialviewer/QuorvelMaterialViewerSettingsDialog.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"

namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::MaterialViewerDisplayEnvironment);

void ExpectNear(const Ogre::Vector3& expected, const Ogre::Vector3& actual, float tolerance = 1e-3f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
    EXPECT_NEAR(expected.z, actual.z, tolerance) << "z";
}

void ExpectNear(const Ogre::ColourValue& expected, const Ogre::ColourValue& actual) {
    // One step of an 8-bit channel is allowed, since the colours pass through pickers that store
    // bytes. Alpha is not compared.
    const float step = 1.0f / 255.0f;
    EXPECT_NEAR(expected.r, actual.r, step);
    EXPECT_NEAR(expected.g, actual.g, step);
    EXPECT_NEAR(expected.b, actual.b, step);
}

Ogre::ColourValue ToOgre(const AColor& colour) { return Ogre::ColourValue(colour.r, colour.g, colour.b); }

struct MaterialViewerTest : ::testing::Test {
    void SetUp() override {
        // A skipped setup leaves window null. TearDown still runs after a skip and uses that to do
        // nothing.
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !renderer.HasRenderSystem()) {
            GTEST_SKIP() << "needs a display (run under Xvfb)";
        }
        window = viewer.GetWindow();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(state.HasOgreResources());
    }
    void TearDown() override {
        if (!window) return;
        // Auto show must be on before the calls below, because CountedShow has no effect without
        // it.
        QuorvelGlobalSettings::GetInstance().materialViewAutoShow = true;
        while (viewer.GetShowCount() > 0) viewer.CountedHide();
        // A reopening left pending by a test would open the dialog in a later one, so a show and
        // hide pair uses it up.
        if (viewer.WillReopenSettings()) {
            viewer.CountedShow();
            viewer.CountedHide();
        }
        state.ClearViewedMaterial();
        // Objects, camera and lights are placed for a Y-up scene at scale 1 again.
        SetScene("y", 1.0f);
        state.objectIndex = 0;
        state.ShowPreviewObject();
        state.ResetObjectRotation();
        // Idle processing deletes the windows that a test has destroyed, since wxWidgets defers
        // that.
        wxTheApp->ProcessIdle();
    }

    // The scene's up axis and a scale factor, seen after the next frame.
    void SetScene(const char* upAxis, float wantedScale) {
        QuorvelSceneSettingsAccessor settings(true);
        settings.SetUpAxis(upAxis);
        // With a divisor of 1 the accessor gives the bare unit scale. Dividing that by the wanted
        // factor gives the divisor to set: a unit scale of 0.5 and a wanted scale of 2 need 0.25,
        // and 0.5 / 0.25 is 2.
        settings.SetSceneScaleDivide(1.0f);
        const float unitScale = settings.GetScaleFactor();
        settings.SetSceneScaleDivide(unitScale / wantedScale);
        // Without a moved counter ReadSceneSettings returns at once and the new values go unseen.
        settings.SetUpdateCounter(settings.GetUpdateCounter() + 1);
        // AfterRenderFrame is called directly, without the BeforeRenderFrame that would renew this
        // accessor.
        state.sceneSettings = settings;
        state.AfterRenderFrame();
    }

    // Builds the smallest convertible chain, a material with one technique that has one pass, and
    // puts it into the given material editor slot. The slot matters to tests that make it the
    // active one.
    QuorvelMaterial* PluginMaterial(int slot) {
        auto* material = new QuorvelMaterial();
        auto* technique = new QuorvelTechnique();
        material->SetSubTexmap(0, technique);
        technique->SetSubTexmap(0, new QuorvelPass());
        GetCOREInterface()->PutMtlToMtlEditor(material, slot);
        return material;
    }

    // Hands the event straight to the canvas handlers, so its effect is complete on return and no
    // real pointer is involved.
    void SendMouse(wxEventType type, const wxPoint& position, bool control = false, bool shift = false) {
        wxMouseEvent event(type);
        event.SetPosition(position);
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetEventObject(window->GetCanvas());
        window->GetCanvas()->ProcessWindowEvent(event);
    }

    MaxSdk::SceneFixture scene;
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    QuorvelMaterialViewer& viewer = QuorvelMaterialViewer::GetInstance();
    QuorvelMaterialViewerState& state = viewer.GetState();
    QuorvelMaterialViewerWindow* window = nullptr;
};

TEST_F(MaterialViewerTest, ShowAndHideCountOnceAgainstTheRenderersEnableCount) {
    struct Step {
        const char* action;
        int showCount;
        int enabled;
        bool shown;
    };
    // Each row holds the action, the expected show count, the renderer's enable count above its
    // starting value, and whether the frame is visible. A repeated show stays at 1 and a repeated
    // hide at 0. Once auto show is off, a show changes nothing.
    const std::vector<Step> steps = {
        {"show", 1, 1, true},          {"show", 1, 1, true},       {"hide", 0, 0, false},
        {"hide", 0, 0, false},         {"show", 1, 1, true},       {"close box", 0, 0, false},
        {"close box", 0, 0, false},    {"show", 1, 1, true},       {"hide", 0, 0, false},
        {"auto show off", 0, 0, false}, {"show", 0, 0, false},     {"hide", 0, 0, false},
    };
    // The count is compared with its starting value, because the renderer is shared and need not
    // start at zero.
    const int enabledBefore = renderer.GetEnableCount();
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "show") viewer.CountedShow();
        if (action == "hide") viewer.CountedHide();
        if (action == "close box") window->Close();
        if (action == "auto show off") QuorvelGlobalSettings::GetInstance().materialViewAutoShow = false;
        EXPECT_EQ(step.showCount, viewer.GetShowCount()) << action;
        EXPECT_EQ(enabledBefore + step.enabled, renderer.GetEnableCount()) << action;
        EXPECT_EQ(step.shown, window->IsShown()) << action;
        // The close box hides; the frame itself stays.
        EXPECT_EQ(window, viewer.GetWindow()) << action;
    }
}

TEST_F(MaterialViewerTest, AWindowMadeLaterStartsWhereTheViewerWasLastHidden) {
    viewer.CountedShow();
    window->SetSize(40, 60, 260, 280);
    wxTheApp->ProcessIdle();
    const wxRect placed = window->GetRect();
    viewer.CountedHide();
    // The second window has its own state without OGRE resources and no close listener. Its
    // rectangle can therefore come just from the placement stored when the first window was
    // hidden.
    QuorvelMaterialViewerState other;
    auto* later = new QuorvelMaterialViewerWindow(nullptr, &other);
    EXPECT_EQ(placed, later->GetRect());
    later->Destroy();
}

TEST_F(MaterialViewerTest, HidingEndsTheSettingsDialogAndTheNextShowReopensItThroughThePendingEvent) {
    wxWindow* host = window->GetHostWindow();
    ASSERT_NE(nullptr, host);
    viewer.CountedShow();
    bool modalBeforeHide = false;
    bool hostDisabledWhileOpen = false;
    // The callback is queued before the dialog opens and runs in the dialog's own event loop. It
    // records the state while the dialog is open and then hides the viewer, which ends the dialog.
    wxTheApp->CallAfter([&] {
        modalBeforeHide = window->GetSettingsDialog()->IsModal();
        hostDisabledWhileOpen = !host->IsEnabled();
        viewer.CountedHide();
    });
    wxCommandEvent command(wxEVT_MENU, QuorvelMaterialViewerWindow::EditSettingsId);
    // This call blocks in the modal dialog and returns after the callback has hidden the viewer.
    window->ProcessWindowEvent(command);
    QuorvelMaterialViewerSettingsDialog* dialog = window->GetSettingsDialog();
    EXPECT_TRUE(modalBeforeHide);
    EXPECT_TRUE(hostDisabledWhileOpen);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(host->IsEnabled());
    EXPECT_TRUE(viewer.WillReopenSettings());

    viewer.CountedShow();
    // Not inside the call: the dialog runs once the event loop delivers the pending event.
    EXPECT_FALSE(dialog->IsShown());
    bool reopened = false;
    wxTheApp->CallAfter([&] {
        reopened = dialog->IsModal();
        // "Close" ends it as the close box would.
        wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(close);
    });
    // Delivering the window's pending event opens the dialog, whose loop then runs the callback
    // queued above.
    window->GetEventHandler()->ProcessPendingEvents();
    EXPECT_TRUE(reopened);
    // The same dialog object comes back, so it was kept and not built anew.
    EXPECT_EQ(dialog, window->GetSettingsDialog());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(host->IsEnabled());
    viewer.CountedHide();
    // The dialog was closed before this hide, so there is nothing to reopen.
    EXPECT_FALSE(viewer.WillReopenSettings());
}

TEST_F(MaterialViewerTest, CameraLightAndObjectsFollowTheUpAxisAndScale) {
    struct Case {
        const char* upAxis;
        float scale;
        Ogre::Vector3 camera;
        Ogre::Vector3 light;
        Ogre::Vector3 planeNormal;
    };
    // With Z up a host point keeps its coordinates; with Y up (x, y, z) becomes (x, z, -y). The
    // light's (200, 150, -200) thus becomes (200, -200, -150), and the camera's (0, -150, 0)
    // becomes (0, 0, 150). The empty text behaves like "y", and "Z" shows that case is ignored.
    const std::vector<Case> cases = {
        {"y", 1.0f, {0, 0, 150}, {200, -200, -150}, {0, 0, 1}},
        {"", 1.0f, {0, 0, 150}, {200, -200, -150}, {0, 0, 1}},
        {"Z", 1.0f, {0, -150, 0}, {200, 150, -200}, {0, -1, 0}},
        {"z", 2.0f, {0, -300, 0}, {400, 300, -400}, {0, -1, 0}},
        {"y", 2.0f, {0, 0, 300}, {400, -400, -300}, {0, 0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("up axis '") + test.upAxis + "' scale " + std::to_string(test.scale));
        SetScene(test.upAxis, test.scale);
        Ogre::SceneNode* cameraNode = state.camera.camera->getParentSceneNode();
        ExpectNear(test.camera, cameraNode->_getDerivedPosition());
        // The camera looks at the origin with the scene's up axis up.
        ExpectNear(-test.camera.normalisedCopy(), state.camera.camera->getDerivedDirection());
        const MaterialViewerLight& light = state.lights.front();
        ExpectNear(test.light, light.node->_getDerivedPosition());
        // It shines away from the origin, so it lights the faces turned towards the opposite point.
        ExpectNear(test.light.normalisedCopy(), light.light->getDerivedDirection());
        // The sphere is measured by its radius and the cube by its side, both growing with the
        // scale. The sphere gets a wider tolerance, one percent of the radius.
        EXPECT_NEAR(50.0f * test.scale, state.previewEntities[0]->getMesh()->getBoundingSphereRadius(), 0.5f * test.scale);
        EXPECT_NEAR(70.0f * test.scale, state.previewEntities[1]->getMesh()->getBounds().getSize().x, 0.01f);
        // OGRE pads a plane's bounds.
        EXPECT_NEAR(100.0f * test.scale, state.previewEntities[2]->getMesh()->getBounds().getSize().x, 3.0f * test.scale);
        // The plane is flat along its normal, which faces the camera.
        ExpectNear(Ogre::Vector3::ZERO, state.previewEntities[2]->getMesh()->getBounds().getSize() * test.planeNormal);
        EXPECT_FLOAT_EQ(test.scale, state.connector.scale);
    }
}

TEST_F(MaterialViewerTest, SceneSettingsAreReadOnlyWhenTheUpdateCounterMoves) {
    SetScene("y", 1.0f);
    QuorvelSceneSettingsAccessor settings(true);
    settings.SetUpAxis("z");
    // The up axis was changed without moving the counter, so the viewer must still use the old
    // one.
    state.AfterRenderFrame();
    EXPECT_EQ(0, state.conversion.upAxis);
    Ogre::Entity* sphere = state.previewEntities[0];
    settings.SetUpAxis("y");
    settings.SetUpdateCounter(settings.GetUpdateCounter() + 1);
    state.AfterRenderFrame();
    // A moved counter with the same values rebuilds nothing.
    EXPECT_EQ(sphere, state.previewEntities[0]);
}

TEST_F(MaterialViewerTest, ColourModesLinkTheViewerToTheSceneSettings) {
    using Bits = QuorvelMaterialViewerSettingsDialog;
    struct Case {
        bool background;
        ViewerColourMode mode;
        bool pickerEnabled;
        bool viewerTakesScene;
        bool sceneTakesPicker;
    };
    // The last three columns say whether the picker can be used, whether the viewer shows the
    // scene's colour, and whether the scene receives the picker's colour. Both colours run through
    // the same three modes.
    const std::vector<Case> cases = {
        {true, Separate, true, false, false},  {true, CopyFromSceneSettings, false, true, false},
        {true, CopyToSceneSettings, true, false, true}, {false, Separate, true, false, false},
        {false, CopyFromSceneSettings, false, true, false}, {false, CopyToSceneSettings, true, false, true},
    };
    // The scene's colour and the picked red differ in every channel, so a check cannot pass with
    // the wrong source.
    const Ogre::ColourValue sceneColour(0.2f, 0.4f, 0.6f);
    const Ogre::ColourValue picked(1.0f, 0.0f, 0.0f);
    auto* dialog = new QuorvelMaterialViewerSettingsDialog(window);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.background ? "background" : "ambient") + " mode " + std::to_string(test.mode));
        QuorvelSceneSettingsAccessor settings(true);
        const AColor scene(sceneColour.r, sceneColour.g, sceneColour.b);
        settings.SetBackgroundColorSync(0);
        settings.SetBackgroundColor(scene);
        settings.SetAmbientLightColorSync(0);
        settings.SetAmbientLightColor(scene);
        state.sceneSettings = settings;
        wxColourPickerCtrl* picker = test.background ? dialog->GetBackgroundPicker() : dialog->GetAmbientPicker();
        wxChoice* mode = test.background ? dialog->GetBackgroundModeChoice() : dialog->GetAmbientModeChoice();
        picker->SetColour(*wxRED);
        // The mode's number is used as the choice's index, so the entries must stand in the order
        // of the enumeration.
        mode->SetSelection(test.mode);
        dialog->ApplySettings(test.background ? Bits::BackgroundModeSetting : Bits::AmbientModeSetting);
        const Ogre::ColourValue used = test.background ? state.GetSceneBackgroundColour() : state.GetAmbientColour();
        ExpectNear(test.viewerTakesScene ? sceneColour : picked, used);
        EXPECT_EQ(test.pickerEnabled, picker->IsEnabled());
        // The picker has to show the colour in use, also when it is disabled and the colour comes
        // from the scene.
        ExpectNear(used, Ogre::ColourValue(picker->GetColour().Red() / 255.0f, picker->GetColour().Green() / 255.0f,
                                           picker->GetColour().Blue() / 255.0f));
        const AColor stored = test.background ? settings.GetBackgroundColor() : settings.GetAmbientLightColor();
        ExpectNear(test.sceneTakesPicker ? picked : sceneColour, ToOgre(stored));
        // Back to the viewer's own colour: it keeps what it showed.
        mode->SetSelection(Separate);
        dialog->ApplySettings(test.background ? Bits::BackgroundModeSetting : Bits::AmbientModeSetting);
        EXPECT_TRUE(picker->IsEnabled());
        ExpectNear(used, test.background ? state.backgroundColour : state.ambientColour);
    }
    // The colours reach OGRE at the next frame.
    state.BeforeRenderFrame();
    ExpectNear(state.backgroundColour, state.viewport->getBackgroundColour());
    ExpectNear(state.ambientColour, state.sceneManager->getAmbientLight());
    dialog->Destroy();
}

TEST_F(MaterialViewerTest, ObjectSchemeAndLightEditsApplyAtOnce) {
    using Bits = QuorvelMaterialViewerSettingsDialog;
    auto* dialog = new QuorvelMaterialViewerSettingsDialog(window);
    // Setting a selection or a picker's colour from code sends no event in wxWidgets, so
    // ApplySettings is called for it.
    dialog->GetObjectChoice()->SetSelection(2);
    dialog->ApplySettings(Bits::ObjectSetting);
    EXPECT_FALSE(state.previewEntities[0]->getVisible());
    EXPECT_FALSE(state.previewEntities[1]->getVisible());
    EXPECT_TRUE(state.previewEntities[2]->getVisible());
    // SetValue on a text control does send a text event, so the scheme applies without a further
    // call.
    dialog->GetSchemeText()->SetValue("Glow");
    EXPECT_EQ("Glow", state.viewport->getMaterialScheme());
    dialog->GetSchemeText()->SetValue("");
    EXPECT_EQ(Ogre::MaterialManager::DEFAULT_SCHEME_NAME, state.viewport->getMaterialScheme());
    dialog->GetDiffusePicker()->SetColour(wxColour(0, 255, 0));
    dialog->ApplySettings(Bits::DiffuseSetting);
    ExpectNear(Ogre::ColourValue(0, 1, 0), state.lights.front().light->getDiffuseColour());
    // TearDown does not reset light colours, so the green is replaced by a grey here.
    dialog->GetDiffusePicker()->SetColour(wxColour(178, 178, 178));
    dialog->ApplySettings(Bits::DiffuseSetting);
    dialog->Destroy();
}

TEST_F(MaterialViewerTest, DraggingTurnsTheObjectAndMovesTheLight) {
    const wxSize size = window->GetClientSize();
    const wxPoint centre(size.x / 2, size.y / 2);
    // At the centre both offsets are zero, which puts the light exactly on the anchor. The press
    // alone is enough to move it.
    SendMouse(wxEVT_RIGHT_DOWN, centre);
    // The light sits at the anchor in host coordinates; Y up places it on the scene's -Z.
    ExpectNear(Ogre::Vector3(0, 150, 0), state.lights.front().position);
    ExpectNear(Ogre::Vector3(0, 0, -150), state.lights.front().node->_getDerivedPosition());
    // The other button is ignored while a drag runs.
    SendMouse(wxEVT_LEFT_DOWN, centre);
    EXPECT_EQ(QuorvelMaterialViewerWindow::MoveLightDrag, window->GetDragMode());
    // The right edge is an offset of about 1, so x becomes about -400. The tolerance covers an odd
    // width, where the integer centre lies half a pixel off: a width of 231 gives about -401.7.
    SendMouse(wxEVT_MOTION, wxPoint(size.x, centre.y));
    EXPECT_NEAR(-400.0f, state.lights.front().position.x, 400.0f * 2.0f / size.x);
    SendMouse(wxEVT_RIGHT_UP, centre);
    EXPECT_EQ(QuorvelMaterialViewerWindow::NoDrag, window->GetDragMode());

    struct Case {
        bool control, shift;
        Ogre::Vector3 axis;
    };
    // A motion of (30, 20) pixels at 0.01 radian each would turn 0.3 about Z and 0.2 about X.
    // Control must leave the 0.2 about X and Shift the 0.3 about Z.
    for (const Case& test : {Case{true, false, Ogre::Vector3::UNIT_X}, Case{false, true, Ogre::Vector3::UNIT_Z}}) {
        // The orientation accumulates over drags, so each case starts from none.
        state.ResetObjectRotation();
        SendMouse(wxEVT_LEFT_DOWN, centre);
        SendMouse(wxEVT_MOTION, centre + wxPoint(30, 20), test.control, test.shift);
        SendMouse(wxEVT_LEFT_UP, centre);
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        state.orientation.ToAngleAxis(angle, axis);
        EXPECT_NEAR((test.control ? 0.2f : 0.3f), angle.valueRadians(), 1e-4f);
        ExpectNear(test.axis, axis);
    }
    wxCommandEvent reset(wxEVT_MENU, QuorvelMaterialViewerWindow::ResetObjectRotationId);
    window->ProcessWindowEvent(reset);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, state.orientation);
}

TEST_F(MaterialViewerTest, ARestartRebuildsOnlyTheOgreSceneAndKeepsTheWindowShown) {
    viewer.CountedShow();
    const int enabled = renderer.GetEnableCount();
    // The rotation and the light get values unlike their defaults, so that the checks below can
    // tell what was reset from what was kept.
    state.RotateObject(wxPoint(10, 0), wxPoint(0, 0), false, false);
    state.lights.front().position = Ogre::Vector3(10, 150, 20);
    renderer.Shutdown(RendererRestart);
    EXPECT_FALSE(state.HasOgreResources());
    ASSERT_TRUE(renderer.Initialize(RendererRestart));
    EXPECT_TRUE(state.HasOgreResources());
    EXPECT_EQ(window, viewer.GetWindow());
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(enabled, renderer.GetEnableCount());
    EXPECT_EQ(1, viewer.GetShowCount());
    // The rotation belongs to what a restart resets, while the light keeps its position and no
    // second light is added.
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, state.orientation);
    ExpectNear(Ogre::Vector3(10, 150, 20), state.lights.front().position);
    EXPECT_EQ(1u, state.lights.size());
}

TEST_F(MaterialViewerTest, TheViewerFollowsTheLastEditedMaterialAndTheEditorsSlotAfterOpening) {
    QuorvelMaterial* first = PluginMaterial(0);
    QuorvelMaterial* second = PluginMaterial(1);
    QuorvelMaterialMessage message;
    // A message about the second material makes it the viewed one, although the first is in the
    // editor as well.
    message.material = second;
    viewer.OnMaterialMessage(message);
    EXPECT_EQ(second, state.GetViewedMaterial());
    // Loading a scene drops the viewed material at its start and takes the one in the active slot
    // at its end.
    viewer.OnBeginLoadScene();
    EXPECT_EQ(nullptr, state.GetViewedMaterial());
    GetCOREInterface7()->SetActiveMtlSlot(0);
    viewer.OnEndLoadScene();
    EXPECT_EQ(first, state.GetViewedMaterial());
    // A standard material in the active slot leaves the viewer showing nothing.
    viewer.OnBeginLoadScene();
    GetCOREInterface()->PutMtlToMtlEditor(new StdMat(), 2);
    GetCOREInterface7()->SetActiveMtlSlot(2);
    viewer.OnEndLoadScene();
    EXPECT_EQ(nullptr, state.GetViewedMaterial());
    // With nothing viewed, the OGRE material still has a technique for the preview objects.
    EXPECT_EQ(1u, state.material->getNumTechniques());
    // The active slot is set back, so a later scene load does not meet the standard material.
    GetCOREInterface7()->SetActiveMtlSlot(0);
}

// Registers itself on construction and leaves on destruction, so it gathers the problem lines
// logged during its own scope.
struct ProblemLines : LogListener {
    ProblemLines() : LogListener(LOG_PROBLEM) { AddLogListener(this); }
    ~ProblemLines() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.utf8_string()); }
    std::vector<std::string> lines;
};

// A screenshot OGRE cannot write is one problem line with its path; the frame goes on and the path is cleared.
TEST_F(MaterialViewerTest, AScreenshotThatCannotBeWrittenIsReportedAndCleared) {
    viewer.CountedShow();
    // The two paths fail for different reasons: the first has an extension without an encoder, the
    // second a folder that does not exist.
    for (const std::string path : {wxFileName::GetTempDir().utf8_string() + "/QuorvelMaterialViewerShot.unknown",
                                   std::string("/nonexistent-folder/QuorvelMaterialViewerShot.png")}) {
        // A new listener for each path makes the expected count exactly one.
        ProblemLines problems;
        {
            // The path is set under the lock, as the window's command does it.
            wxCriticalSectionLocker lock(state.screenshotLock);
            state.pendingScreenshot = wxString::FromUTF8(path);
        }
        EXPECT_NO_THROW(renderer.RenderFrame()) << path;
        EXPECT_TRUE(state.pendingScreenshot.empty()) << path;
        ASSERT_EQ(1u, problems.lines.size()) << path;
        EXPECT_NE(std::string::npos, problems.lines.front().find(path)) << problems.lines.front();
    }
}

// The screenshot command asks for a file with the renderer paused; the picture follows the next frame.
TEST_F(MaterialViewerTest, TheScreenshotCommandWritesTheChosenFileAfterTheNextFrame) {
    viewer.CountedShow();
    const std::string path = wxFileName::GetTempDir().utf8_string() + "/QuorvelMaterialViewerCommand.png";
    // A file left from an earlier run would make the checks for its absence and presence
    // meaningless.
    std::remove(path.c_str());
    // The start value of -1 cannot come from the renderer, so a prompt that is not shown fails the
    // check.
    int pausesWhileAsked = -1;
    // Cancel comes first, because the path chosen with OK stays pending until the frame below.
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        FilePrompt::SetHandler([&](const FilePrompt::Request&) {
            pausesWhileAsked = renderer.GetPauseCount();
            return FilePrompt::Answer{answer, wxString::FromUTF8(path)};
        });
        wxCommandEvent command(wxEVT_MENU, QuorvelMaterialViewerWindow::SaveScreenshotId);
        window->ProcessWindowEvent(command);
        EXPECT_EQ(1, pausesWhileAsked);
        EXPECT_EQ(answer == wxID_OK, state.pendingScreenshot == wxString::FromUTF8(path));
    }
    // The handler refers to local variables, so it is removed before they go out of scope.
    FilePrompt::SetHandler(nullptr);
    EXPECT_EQ(0, renderer.GetPauseCount());
    EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(path)));
    renderer.RenderFrame();
    EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(path)));
    std::remove(path.c_str());
}

// The settings dialog first sits just above the viewer, left-aligned; without room above it is centred.
TEST_F(MaterialViewerTest, TheSettingsDialogFirstSitsJustAboveTheViewer) {
    // The window is placed 400 down to leave room for the dialog above it.
    window->SetSize(100, 400, 230, 250);
    auto* dialog = new QuorvelMaterialViewerSettingsDialog(window);
    // Its size is the least; it grows to what this toolkit's controls need.
    const wxSize size = dialog->GetSize();
    EXPECT_GE(size.x, 318);
    EXPECT_GE(size.y, 239);
    // The left edges match, and the dialog's bottom edge is 5 pixels above the viewer. A dialog
    // 239 high would sit at y = 156.
    EXPECT_EQ(wxPoint(100, 400 - size.y - 5), dialog->GetPosition());
    dialog->Destroy();
}

// The settings dialog as the viewer's "Edit Settings..." command opens it, at its default size, with
// both colours in each mode: every label, picker and choice whole, and "Close" in sight.
class MaterialViewerSettingsLayout : public MaterialViewerTest, public ::testing::WithParamInterface<ViewerColourMode> {
protected:
    // The colour modes live in the shared state and the base TearDown does not reset them, so they
    // go back to Separate here first.
    void TearDown() override {
        state.backgroundMode = Separate;
        state.SetAmbientColourMode(Separate);
        MaterialViewerTest::TearDown();
    }
};

// The mode's value is the index, so the names must follow the enumeration's order. GoogleTest
// appends them to the test names, where they must be unique and free of spaces.
std::string ModeName(const ::testing::TestParamInfo<ViewerColourMode>& info) {
    const char* const names[] = {"Separate", "CopyFromSceneSettings", "CopyToSceneSettings"};
    return names[info.param];
}

TEST_P(MaterialViewerSettingsLayout, ShowsEveryControlAndTextAtItsDefaultSize) {
    // The modes are set before the dialog opens, so that it shows them from the start.
    state.backgroundMode = GetParam();
    state.SetAmbientColourMode(GetParam());
    viewer.CountedShow();
    std::vector<std::string> problems;
    // The callback must close the dialog itself, or the menu command below would not return.
    QuorvelTest::ModalDialogAnswer answer([&](wxDialog* dialog) {
        const std::string mode = ModeName(::testing::TestParamInfo<ViewerColourMode>(GetParam(), 0));
        problems = QuorvelTest::WalkWindow(dialog, dialog->GetTitle().utf8_string() + " " + mode);
        wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(close);
    });
    wxCommandEvent command(wxEVT_MENU, QuorvelMaterialViewerWindow::EditSettingsId);
    window->ProcessWindowEvent(command);
    // Without this check a dialog that never opened would leave the problem list empty and the
    // test would pass.
    EXPECT_EQ(1, answer.TimesShown());
    EXPECT_EQ("", QuorvelTest::JoinLines(problems));
}

INSTANTIATE_TEST_SUITE_P(ColourModes, MaterialViewerSettingsLayout,
                         ::testing::Values(Separate, CopyFromSceneSettings, CopyToSceneSettings), ModeName);

// Collects the script compiler's errors as text, so that a failing test can show the first one.
struct CompileErrors : Ogre::ScriptCompilerListener {
    std::vector<std::string> errors;
    void handleError(Ogre::ScriptCompiler*, Ogre::uint32 code, const Ogre::String& file, int line,
                     const Ogre::String& message) override {
        errors.push_back(file + ":" + std::to_string(line) + " " + std::to_string(code) + " " + message);
    }
};

TEST_F(MaterialViewerTest, TheDefaultLightBrightensTheSpheresTopLeftAndTheMaterialIsOneOgreCompiles) {
    QuorvelMaterial* material = PluginMaterial(0);
    state.SetViewedMaterial(material);
    viewer.CountedShow();
    // The client area is made square before the frame, so the samples below lie symmetrically
    // around the sphere's centre.
    window->SetClientSize(200, 200);
    wxTheApp->ProcessIdle();
    const std::string path = (wxFileName::GetTempDir() + "/QuorvelMaterialViewerShot.png").utf8_string();
    {
        wxCriticalSectionLocker lock(state.screenshotLock);
        state.pendingScreenshot = wxString::FromUTF8(path);
    }
    renderer.RenderFrame();
    EXPECT_TRUE(state.pendingScreenshot.empty());
    Ogre::Image image;
    image.load(Ogre::Root::getSingleton().openFileStream(path), "png");
    std::remove(path.c_str());
    const int w = static_cast<int>(image.getWidth()), h = static_cast<int>(image.getHeight());
    // The samples lie a sixth of the shorter side from the centre, on the diagonal. For a picture
    // of 200 by 200 that is 33 pixels, so the points are (67, 67) and (133, 133), both on the
    // sphere.
    const int offset = std::min(w, h) / 6;
    const Ogre::ColourValue topLeft = image.getColourAt(w / 2 - offset, h / 2 - offset, 0);
    const Ogre::ColourValue bottomRight = image.getColourAt(w / 2 + offset, h / 2 + offset, 0);
    // The sums run from 0 to 3, so the upper left must be clearly brighter, by more than 0.3 over
    // the three channels.
    EXPECT_GT(topLeft.r + topLeft.g + topLeft.b, bottomRight.r + bottomRight.g + bottomRight.b + 0.3f);

    // The viewer's material is the conversion of the plug-in material; OGRE's compiler reads it back.
    Ogre::MaterialSerializer serializer;
    // The export uses another name, so that reading it back does not collide with the viewer's own
    // material.
    serializer.queueForExport(state.material, false, false, "__QuorvelMaterialViewerMaterialCopy");
    CompileErrors listener;
    // The listener is a local object, so it is set just for the parse and taken away right after
    // it.
    Ogre::ScriptCompilerManager::getSingleton().setListener(&listener);
    std::string script = serializer.getQueuedAsString();
    // The stream reads the string's own memory and is told not to free it, so the string must
    // outlive the parse.
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("viewer.material", &script[0], script.size(), false, true));
    Ogre::MaterialManager::getSingleton().parseScript(stream, "QuorvelMaterialViewerState");
    Ogre::ScriptCompilerManager::getSingleton().setListener(nullptr);
    EXPECT_TRUE(listener.errors.empty()) << listener.errors.front();
    Ogre::MaterialPtr copy = Ogre::MaterialManager::getSingleton().getByName("__QuorvelMaterialViewerMaterialCopy",
                                                                             "QuorvelMaterialViewerState");
    ASSERT_TRUE(copy);
    EXPECT_EQ(state.material->getNumTechniques(), copy->getNumTechniques());
    // The copy is removed, because the material manager is shared with the other tests.
    Ogre::MaterialManager::getSingleton().remove(copy);
}

// Without OGRE objects every edit changes only the members.
TEST(MaterialViewerWithoutOgre, EditsChangeOnlyTheMembers) {
    if (!QuorvelTest::SceneViewDisplayHost::HasDisplay()) GTEST_SKIP() << "needs a display (run under Xvfb)";
    QuorvelMaterialViewerState state;
    auto* window = new QuorvelMaterialViewerWindow(nullptr, &state);
    state.SetScheme("Glow");
    state.RotateObject(wxPoint(5, 5), wxPoint(0, 0), false, false);
    state.ShowPreviewObject();
    state.RebuildPreviewObjects();
    state.BeforeRenderFrame();
    state.AfterRenderFrame();
    // There is no render window, so this returns before it touches an OGRE manager.
    state.DestroyOgreResources();
    // The list of lights is still empty, since no OGRE resources were created, and MoveLight
    // returns at its index check.
    window->MoveLight(wxPoint(1, 1));
    // An empty client area has no centre: the light stays where it is.
    state.lights.emplace_back();
    window->SetClientSize(wxSize(0, 0));
    // A toolkit may refuse an empty client area, so the check runs just where the size was really
    // reached.
    if (window->GetClientSize().x == 0 || window->GetClientSize().y == 0) {
        window->MoveLight(wxPoint(1, 1));
        EXPECT_EQ(Ogre::Vector3::ZERO, state.lights.front().position);
    }
    auto* dialog = new QuorvelMaterialViewerSettingsDialog(window);
    // The value sets the low eight bits, so several settings are applied in one call.
    dialog->ApplySettings(255);
    wxCommandEvent reset(wxEVT_MENU, QuorvelMaterialViewerWindow::ResetObjectRotationId);
    window->ProcessWindowEvent(reset);
    EXPECT_EQ("Glow", state.GetScheme());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, state.orientation);
    EXPECT_FALSE(state.HasOgreResources());
    // The window holds a plain pointer to the state. Destroying it and running idle processing
    // here deletes it while the state still exists.
    window->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
