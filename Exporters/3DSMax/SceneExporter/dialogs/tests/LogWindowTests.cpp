/*
 * Checks a log window in its two modes: following Ogre's messages as they are logged, and watching
 * a file on disk. The following tests fix the clock so that whole stamped lines can be compared,
 * and create the log manager, or the renderer that brings one, before the window that listens to
 * it. The monitoring test needs a running event loop, because it waits for the window to notice
 * that the file has grown.
 */
#include "dialogs/ApplicationControls.h"
#include "dialogs/LogFileDialog.h"
#include "renderer/QuorvelRenderer.h"

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <OGRE/OgreLogManager.h>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Every line stamped 09:05:03 while it lives.
class FixedLogClock {
public:
    FixedLogClock()
    {
        // The clock belongs to the dialog class and not to one window, so the destructor must hand
        // back nullptr or later tests would get the fixed time too.
        QuorvelLogFileDialog::SetClock([] { return wxDateTime(16, wxDateTime::Dec, 2026, 9, 5, 3); });
    }
    ~FixedLogClock() { QuorvelLogFileDialog::SetClock(nullptr); }
};

// Runs the event loop until the condition holds or five seconds have passed.
bool DispatchUntil(const std::function<bool()>& condition)
{
    // A steady clock keeps the five seconds right even if the system time is changed meanwhile.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (!condition() && std::chrono::steady_clock::now() < limit) {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        // Waits at most 10 ms for an event, so the condition is tested again soon even when
        // nothing arrives.
        loop.DispatchTimeout(10);
    }
    // Asked once more, so a condition met during the last pass still counts although the time has
    // run out.
    return condition();
}

TEST(LogWindow, StampsEachLineOfOgresDefaultLogWithTheLocalTime)
{
    FixedLogClock clock;
    Ogre::LogManager logs;
    // The flags make this the default log, without debugger output and without a file.
    logs.createLog("window.log", true, false, true);
    // No file exists at this path, so the expected text can come only from the messages logged
    // below.
    QuorvelLogFileDialog window(nullptr, "/nonexistent/window.log", QuorvelLogFileDialog::FollowOgreLog);
    logs.logMessage("Texture: wood.dds");
    logs.logMessage("Error: no such file", Ogre::LML_CRITICAL);
    EXPECT_EQ("09:05:03: Texture: wood.dds\n09:05:03: Error: no such file\n", window.GetLogText()->GetValue());
}

// The renderer's log holds its lines back from the file for a moment: the window opened on the file
// shows those logged just before it opened, then follows those logged while it is open.
TEST(LogWindow, ShowsTheRenderersLinesLoggedBeforeItOpenedAndWhileItIsOpen)
{
    FixedLogClock clock;
    TemporaryFolder folder;
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    {
        // Without a display the root runs headless, which is all the log needs.
        const char* display = std::getenv("DISPLAY");
        // Copied because unsetenv may invalidate the pointer that getenv returned.
        const std::string kept = display ? display : "";
        unsetenv("DISPLAY");
        ASSERT_TRUE(renderer.Initialize(RendererFull));
        if (display)
            setenv("DISPLAY", kept.c_str(), 1);
    }
    Ogre::LogManager::getSingleton().logMessage("Exporting mesh 1 of 2");
    {
        QuorvelLogFileDialog window(nullptr, renderer.GetLogFileName(), QuorvelLogFileDialog::FollowOgreLog);
        Ogre::LogManager::getSingleton().logMessage("Exporting mesh 2 of 2");
        const wxString text = window.GetLogText()->GetValue();
        // The earlier line is matched from the colon on, leaving its time open; the later one must
        // carry the fixed time and come last.
        EXPECT_TRUE(text.Contains(": Exporting mesh 1 of 2\n")) << text;
        EXPECT_TRUE(text.EndsWith("\n09:05:03: Exporting mesh 2 of 2\n")) << text;
    }
    // The window's block has ended by now, so the window is gone before the renderer shuts down.
    renderer.Shutdown(RendererFull);
    MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
}

TEST(LogWindow, KeepsTheOrderOfLinesLoggedOnOtherThreads)
{
    FixedLogClock clock;
    Ogre::LogManager logs;
    logs.createLog("threads.log", true, false, true);
    QuorvelLogFileDialog window(nullptr, "/nonexistent/threads.log", QuorvelLogFileDialog::FollowOgreLog);
    std::thread worker([&] { logs.logMessage("from a worker"); });
    // Joining before the next message makes the order definite: the worker's line is logged first.
    worker.join();
    logs.logMessage("from the user-interface thread");
    // Gives lines that were queued for the user-interface thread the chance to arrive before the
    // text is read.
    WxTestApplication::DispatchPending();
    EXPECT_EQ("09:05:03: from a worker\n09:05:03: from the user-interface thread\n", window.GetLogText()->GetValue());
}

TEST(LogWindow, AMonitoringWindowReloadsTheFileWhenItChanges)
{
    TemporaryFolder folder;
    const wxString file = folder.File("monitored.log");
    folder.Write("monitored.log", "first\n");
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    QuorvelLogFileDialog window(nullptr, file, QuorvelLogFileDialog::MonitorFile);
    EXPECT_EQ("first\n", window.GetLogText()->GetValue());
    window.Show();
    {
        // The block closes the file, which flushes the line to disk before the wait begins.
        wxFFile log(file, "a");
        log.Write("second\n");
    }
    EXPECT_TRUE(DispatchUntil([&] { return window.GetLogText()->GetValue() == "first\nsecond\n"; }))
        << window.GetLogText()->GetValue();

    // Hidden, it waits; shown again, it reads what came meanwhile.
    window.Hide();
    {
        wxFFile log(file, "a");
        log.Write("third\n");
    }
    WxTestApplication::DispatchPending();
    window.Show();
    // Checked without dispatching events in between, so Show itself has to bring in the third
    // line.
    EXPECT_EQ("first\nsecond\nthird\n", window.GetLogText()->GetValue());
}

}  // namespace
