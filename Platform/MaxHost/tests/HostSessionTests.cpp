/*
 * Drives HostSession inside the test process: Start with a plug-in library, then scenes and
 * exports, then Shutdown, judged by the error text and by the log the test plug-in writes. The
 * session works on state shared by the whole process, such as the class directory, the core
 * interface and the wx application, so tests also check what is left there after Shutdown. The
 * plug-in takes its settings from environment variables, which have to be set before Start because
 * the attach is already logged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "MaxHost/HostSession.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

const std::string kPlugin = QUORVEL_BINARY_DIR "/Platform/MaxHostTestPlugin/libMaxHostTestPlugin.so";
const std::string kNotAPlugin = QUORVEL_BINARY_DIR "/Platform/MaxSdk/libMaxSdk.so";

// A file that cannot be opened gives an empty list, and a line break at the end of the file adds
// no empty entry.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class HostSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = folder.Path() + "/plugin.log";
        // The plug-in is loaded into this very process, so the variable is set here and removed
        // again in TearDown.
        setenv("QUORVEL_TEST_PLUGIN_LOG", log.c_str(), 1);
    }
    void TearDown() override { unsetenv("QUORVEL_TEST_PLUGIN_LOG"); }
    QuorvelTest::TemporaryFolder folder;
    std::string log;
};

TEST_F(HostSessionTest, StartsExportsAndShutsDownInTheHostsOrder) {
    // Declared before the session, the scene is destroyed after it.
    MaxSdk::SceneFixture scene;
    INode* node = scene.AddNode("Box01", new BoxObject());
    scene.SetPosition(node, Point3(1, 2, 3));
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.Start(kPlugin, error)) << error;
    EXPECT_EQ("Quorvel test plug-in", session.Description());
    EXPECT_EQ(2, session.ClassCount());
    EXPECT_EQ(0x2AF81900u, session.Version());
    EXPECT_EQ(0u, session.AutoDefer());
    EXPECT_NE(nullptr, session.GlobalUtility());
    // No wx application runs in this process, so the host has no main window.
    EXPECT_EQ(nullptr, GetCOREInterface()->GetMAXHWnd());
    EXPECT_NE(nullptr, GetClassDirectory().FindClass(SCENE_EXPORT_CLASS_ID, Class_ID(0x5B6E7102, 0x1F3A7102)));

    // The ending is in capitals on purpose: the export class must be found without regard to case.
    std::string output = folder.Path() + "/scene.NODES";
    ASSERT_TRUE(session.Export(output, false, error)) << error;
    EXPECT_EQ((std::vector<std::string>{"Box01 1 2 3"}), Lines(output));
    // The log expected below has a single export line, so this export is refused before any export
    // class runs.
    EXPECT_FALSE(session.Export(folder.Path() + "/scene.mesh", false, error));
    EXPECT_NE(std::string::npos, error.find("'mesh'"));

    session.Shutdown();
    // The classes found after Start belong to the plug-in's library, so none may stay listed once
    // it is unloaded.
    EXPECT_EQ(0, GetClassDirectory().Count());
    EXPECT_EQ((std::vector<std::string>{"attach", "start", "export quiet", "notification 73", "stop", "deleted", "detach"}),
              Lines(log));
}

TEST_F(HostSessionTest, OpensAHostSceneFileAndExportsIt) {
    std::string scene = folder.Path() + "/scene.xml";
    std::ofstream(scene) << "<hostScene><node name='Lamp'><transform position='4 5 6'/></node></hostScene>";
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.Start(kPlugin, error)) << error;
    ASSERT_TRUE(session.OpenScene(scene, error)) << error;
    std::string output = folder.Path() + "/out.nodes";
    ASSERT_TRUE(session.Export(output, true, error)) << error;
    EXPECT_EQ((std::vector<std::string>{"Lamp 4 5 6"}), Lines(output));
    EXPECT_FALSE(session.OpenScene(folder.Path() + "/none.xml", error));
    session.Shutdown();
    // Index 2 is the line after attach and start; the true passed to Export is what adds
    // "selected".
    EXPECT_EQ("export quiet selected", Lines(log)[2]);
}

TEST_F(HostSessionTest, AUtilityThatAsksNotToBeKeptIsDeletedAtOnce) {
    setenv("QUORVEL_TEST_PLUGIN_UNLOAD", "1", 1);
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.Start(kPlugin, error)) << error;
    unsetenv("QUORVEL_TEST_PLUGIN_UNLOAD");
    EXPECT_EQ(nullptr, session.GlobalUtility());
    session.Shutdown();
    // No notification and no stop appear, since no utility is left to receive them at Shutdown.
    EXPECT_EQ((std::vector<std::string>{"attach", "start", "deleted", "detach"}), Lines(log));
}

// An application the process already runs (here the test's own) carries the host's main window: the
// plug-in's attach then starts no second one, and its detach ends nothing.
TEST_F(HostSessionTest, BuildsTheMainWindowOnTheApplicationAlreadyRunning) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the main window needs an X display";
    // wxEntryStart uses the application instance that is already set, so this has to come first.
    wxApp::SetInstance(new wxApp());
    static char name[] = "HostSessionTests";
    char* arguments[] = {name, nullptr};
    int count = 1;
    ASSERT_TRUE(wxEntryStart(count, arguments));
    // Kept to show after Shutdown that the same application is still in place.
    wxAppConsole* application = wxTheApp;
    setenv("QUORVEL_TEST_PLUGIN_WX", "1", 1);
    HostSession session;
    std::string error;
    // The result is kept so that the variable is removed before the assertion, which returns from
    // the test when it fails.
    bool started = session.Start(kPlugin, error);
    unsetenv("QUORVEL_TEST_PLUGIN_WX");
    ASSERT_TRUE(started) << error;

    HWND handle = GetCOREInterface()->GetMAXHWnd();
    auto* frame = dynamic_cast<wxFrame*>(MaxSdk::WindowOf(handle));
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("QuorvelMaxHost", frame->GetTitle());
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(handle, session.GlobalUtility()->MaxWnd());

    session.Shutdown();
    EXPECT_EQ(nullptr, GetCOREInterface()->GetMAXHWnd());
    // wx lists a top-level window until it is really deleted, so an empty list shows that the
    // frame is not merely waiting for its deletion.
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
    EXPECT_EQ(application, wxTheApp);
    EXPECT_EQ((std::vector<std::string>{"attach", "wx already running", "start with main window", "notification 73",
                                        "stop", "deleted", "detach"}),
              Lines(log));
    // The test started wx itself and so ends it, after the session has let go of its window.
    wxEntryCleanup();
}

TEST_F(HostSessionTest, RefusesLibrariesThatAreNoPlugIns) {
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {"missing file", "/nonexistent/plugin.so", "cannot load the plug-in library"},
        {"library without entry points", kNotAPlugin, "lacks the entry point LibDescription"},
    };
    for (const Case& c : cases) {
        HostSession session;
        std::string error;
        EXPECT_FALSE(session.Start(c.path, error)) << c.what;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << c.what << ": " << error;
        // ClassCount may be asked after a failed Start and then answers 0.
        EXPECT_EQ(0, session.ClassCount());
    }
}

}  // namespace
