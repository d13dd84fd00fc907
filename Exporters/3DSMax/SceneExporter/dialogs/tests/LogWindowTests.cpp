#include "dialogs/ApplicationControls.h"
#include "dialogs/LogFileDialog.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <OGRE/OgreLogManager.h>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>

#include <chrono>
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
        QuorvelLogFileDialog::SetClock([] { return wxDateTime(16, wxDateTime::Dec, 2026, 9, 5, 3); });
    }
    ~FixedLogClock() { QuorvelLogFileDialog::SetClock(nullptr); }
};

// Runs the event loop until the condition holds or five seconds have passed.
bool DispatchUntil(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (!condition() && std::chrono::steady_clock::now() < limit) {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        loop.DispatchTimeout(10);
    }
    return condition();
}

TEST(LogWindow, StampsEachLineOfOgresDefaultLogWithTheLocalTime)
{
    FixedLogClock clock;
    Ogre::LogManager logs;
    logs.createLog("window.log", true, false, true);
    QuorvelLogFileDialog window(nullptr, "/nonexistent/window.log", QuorvelLogFileDialog::FollowOgreLog);
    logs.logMessage("Texture: wood.dds");
    logs.logMessage("Error: no such file", Ogre::LML_CRITICAL);
    EXPECT_EQ("09:05:03: Texture: wood.dds\n09:05:03: Error: no such file\n", window.GetLogText()->GetValue());
}

TEST(LogWindow, KeepsTheOrderOfLinesLoggedOnOtherThreads)
{
    FixedLogClock clock;
    Ogre::LogManager logs;
    logs.createLog("threads.log", true, false, true);
    QuorvelLogFileDialog window(nullptr, "/nonexistent/threads.log", QuorvelLogFileDialog::FollowOgreLog);
    std::thread worker([&] { logs.logMessage("from a worker"); });
    worker.join();
    logs.logMessage("from the user-interface thread");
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
    EXPECT_EQ("first\nsecond\nthird\n", window.GetLogText()->GetValue());
}

}  // namespace
