/*
 * Runs the renderer on a real display through one start, three restarts and a full stop, checking
 * the render system it picks, the hidden window behind it and the order of the frame callbacks. It
 * is one long test around one wx application, which must be up before Initialize and may be torn
 * down only after the last Shutdown. Log lines are collected in narrow scopes so that a count
 * belongs to a single start, and frame listeners write into a shared list that shows their order.
 */
#include "renderer/QuorvelRenderer.h"

#include <gtest/gtest.h>

#include <OgrePlugin.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MaxSdk/Interface.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/HiddenRenderWindow.h"

namespace {

using namespace Quorvel;

struct FrameRecorder : RenderFrameListener {
    FrameRecorder(std::vector<std::string>& calls, std::string name) : calls(calls), name(name) {}
    void BeforeRenderFrame() override { calls.push_back(name + " before"); }
    void AfterRenderFrame() override { calls.push_back(name + " after"); }
    void AfterSwapBuffers() override { calls.push_back(name + " swapped"); }
    std::vector<std::string>& calls;
    std::string name;
};

// The level-2 lines that hold the text.
struct NormalLines : LogListener {
    explicit NormalLines(const char* text) : LogListener(LOG_NORMAL), text(text) { AddLogListener(this); }
    ~NormalLines() override { RemoveLogListener(this); }
    void Log(int level, const wxString& line) override {
        // The level is compared exactly, so a line of another level that holds the same text is
        // not counted.
        if (level == LOG_NORMAL && line.Contains(text)) lines.push_back(line.utf8_string());
    }
    // Kept as a pointer, so the text must outlive the listener; the callers pass literals.
    const char* text;
    std::vector<std::string> lines;
};

// Needs a root with a render system, so it cannot be used headless.
std::vector<std::string> RenderTargetNames() {
    std::vector<std::string> names;
    auto targets = Ogre::Root::getSingleton().getRenderSystem()->getRenderTargetIterator();
    while (targets.hasMoreElements()) names.push_back(targets.getNext()->getName());
    return names;
}

// With a display the renderer runs OGRE's GL render system with its hidden window. The wx
// application lives for this test only, so the other tests of this program keep running headless.
TEST(RendererWithDisplay, StartsRestartsThreeTimesAndStopsWithTheHiddenWindowFirst) {
    const char* display = std::getenv("DISPLAY");
    // Skipped before wx is touched, so without a display the program's other tests are not
    // affected.
    if (!display || !*display) GTEST_SKIP() << "needs a display (run under Xvfb)";
    // Writable and closed by a null pointer, as argv is; the count does not include the null.
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    // wxEntryStart uses the instance set here. No main loop is run, so CallOnInit is called by
    // hand, and wxEntryCleanup at the end deletes the application.
    wxApp::SetInstance(new wxApp());
    ASSERT_TRUE(wxEntryStart(count, arguments));
    wxTheApp->CallOnInit();

    // The host draws its viewports through OpenGL: said once per start, and OpenGL stays offered.
    GetCOREInterface7()->SetViewportDrivers({"Software", "Mesa OpenGL 4.5"});
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    {
        NormalLines openGL("viewports draw through OpenGL");
        ASSERT_TRUE(renderer.Initialize(RendererFull));
        EXPECT_EQ(1u, openGL.lines.size());
    }
    ASSERT_TRUE(renderer.HasRenderSystem());
    EXPECT_EQ((std::vector<wxString>{"OpenGL Rendering Subsystem"}), renderer.GetRenderSystemNames());
    std::vector<wxString> installed;
    for (Ogre::Plugin* plugin : Ogre::Root::getSingleton().getInstalledPlugins()) installed.push_back(plugin->getName());
    // Compares names and order, so the renderer's list has to follow OGRE's own.
    EXPECT_EQ(installed, renderer.GetPluginNames());
    for (const char* plugin : {"GL RenderSystem", "ParticleFX", "Octree Scene Manager"}) {
        EXPECT_NE(installed.end(), std::find(installed.begin(), installed.end(), wxString(plugin))) << plugin;
    }

    const wxWindow* hiddenWindow = nullptr;
    // Round 0 looks at the root started above; rounds 1 to 3 restart it first.
    for (int start = 0; start < 4; ++start) {
        if (start > 0) {
            renderer.Shutdown(RendererRestart);
            NormalLines lines("is not available");
            // A scene made on Windows may ask for Direct3D: OpenGL, with one line saying so.
            ASSERT_TRUE(renderer.Initialize(RendererRestart, start == 1 ? "Direct3D9 Rendering Subsystem" : ""))
                << "restart " << start;
            EXPECT_EQ(start == 1 ? 1u : 0u, lines.lines.size());
            EXPECT_EQ("OpenGL Rendering Subsystem", renderer.GetRenderSystemName());
        }
        // Exactly one target: a second window created by a restart would show up here.
        EXPECT_EQ((std::vector<std::string>{"HiddenRenderWindowRenderWindow"}), RenderTargetNames());
        Ogre::RenderWindow* window = renderer.GetHiddenRenderWindow();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(100u, window->getWidth());
        EXPECT_EQ(100u, window->getHeight());
        // The same never shown wx window carries every root's render window.
        const wxWindow* shown = nullptr;
        for (wxWindow* top : wxTopLevelWindows) {
            for (wxWindow* child : top->GetChildren()) {
                // The hidden window is found by its wx name among the children of the top-level
                // windows.
                if (child->GetName() == "panel") shown = child;
            }
        }
        ASSERT_NE(nullptr, shown);
        EXPECT_FALSE(shown->IsShown());
        if (start == 0) hiddenWindow = shown;
        // The pointer noted in round 0 has to come back after each restart, so a restart must
        // leave the wx window alone and renew only OGRE's render window on it.
        EXPECT_EQ(hiddenWindow, shown);
    }

    std::vector<std::string> calls;
    FrameRecorder first(calls, "first"), second(calls, "second");
    renderer.AddRenderFrameListener(&first);
    renderer.AddRenderFrameListener(&second);
    // Unlike a dependent, a frame listener added twice is called twice per frame, in the places
    // where it was added.
    renderer.AddRenderFrameListener(&first);
    renderer.RenderFrame();
    // One removal takes out both entries, so the second frame reaches "second" alone.
    renderer.RemoveRenderFrameListener(&first);
    renderer.RenderFrame();
    renderer.RemoveRenderFrameListener(&second);
    // Each frame makes three rounds over the listeners: before, after and swapped, each finished
    // for the whole list before the next begins.
    EXPECT_EQ((std::vector<std::string>{"first before", "second before", "first before", "first after", "second after",
                                        "first after", "first swapped", "second swapped", "first swapped",
                                        "second before", "second after", "second swapped"}),
              calls);

    renderer.CountedEnableRenderer();
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod());
    renderer.CountedDisableRenderer();
    // The full stop comes before wxEntryCleanup, so OGRE lets go of its render window while wx is
    // still up.
    renderer.Shutdown(RendererFull);
    EXPECT_FALSE(renderer.IsInitialized());
    wxEntryCleanup();
}

}  // namespace
