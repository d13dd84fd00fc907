#pragma once

#include "TestSupport/ChildProcess.h"
#include "PrivateXServer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace QuorvelTest {

// One start of the real QuorvelViewer on a private X server. The program is copied into the run's
// folder, so the log and the other files it keeps beside itself belong to this run alone; the folder
// is also its working directory, where screenshots and the controls file go. Message boxes are
// written to the program's output instead of shown.
class ViewerRun {
public:
    // The private X server's screen.
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;

    explicit ViewerRun(const std::string& folder);
    ~ViewerRun();
    ViewerRun(const ViewerRun&) = delete;
    ViewerRun& operator=(const ViewerRun&) = delete;

    // Makes the run's folder one the viewer cannot write and gives it the state and configuration
    // folders below userHome (made writable for it). Call before Start; the log is then looked for
    // in the state folder.
    void UseUnwritableFolder(const std::string& userHome);
    // Limits the viewer's address space (bytes), as "ulimit -v" does. Call before Start.
    void LimitAddressSpace(std::size_t bytes) { addressSpaceLimit = bytes; }
    void Start(const std::vector<std::string>& arguments);
    // Waits until the log holds the text; false after the timeout.
    bool WaitForLog(const std::string& text, double timeoutSeconds) const;
    // The number of the last frame whose "Update" the probe script beside the file told the log of
    // ("frame <n>"); 0 before the first.
    int LastReportedFrame() const;
    // Waits until the log tells of that frame; false after the timeout or when the viewer ended.
    bool WaitForFrame(int frame, double timeoutSeconds) const;
    // Synthetic key presses and mouse clicks, as QuorvelFakeInput takes them; waits until all are sent.
    bool SendInput(const std::vector<std::string>& inputs);
    // Processor time the viewer uses while the test waits the given time.
    double ProcessorSecondsOver(double seconds) const;
    // The exit code; -1 when the viewer had to be killed after the timeout.
    int WaitForExit(double timeoutSeconds);

    std::string LogFile() const { return logFolder + "QuorvelViewer.log"; }
    std::string LogText() const;
    // Standard output and error of the viewer.
    std::string OutputText() const;
    const std::string& DisplayName() const { return server.DisplayName(); }

private:
    std::string folder;
    std::string logFolder;
    std::vector<std::string> environment;
    std::size_t addressSpaceLimit = 0;
    // Started as this user instead of the test's own (root writes to any folder).
    std::string user;
    PrivateXServer server;
    std::unique_ptr<ChildProcess> viewer;
};

}  // namespace QuorvelTest
