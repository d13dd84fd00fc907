/*
 * Runs a copy of the viewer as a child process on its own X server and lets a test drive and
 * observe it. Settings such as the unwritable folder and the address space limit are only stored
 * until Start builds the command and environment from them. After that, input goes in through a
 * helper program on the same display, and results are read back from the log and output files.
 * Waiting and measuring use the viewer's process object, so they need Start first.
 */
#include "ViewerRun.h"

#include "TestSupport/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace QuorvelTest {

namespace {
const std::string ProgramFolder = std::string(QUORVEL_BINARY_DIR) + "/bin/";
const char* const ViewerName = "QuorvelViewer";
const char* const FakeInputName = "QuorvelFakeInput";
const char* const OutputName = "viewer-output.txt";
// Between two synthetic inputs, a person's pace; a test that needs each press seen in a frame of its
// own waits for the frames between them.
const char* const InputSpacingSeconds = "0.2";
const double InputTimeoutSeconds = 60;
}  // namespace

// The folder must end in a slash, because file names are appended to it directly.
ViewerRun::ViewerRun(const std::string& folder) : folder(folder), logFolder(folder), server(ScreenWidth, ScreenHeight)
{
    std::filesystem::copy_file(ProgramFolder + ViewerName, folder + ViewerName,
                               std::filesystem::copy_options::overwrite_existing);
}

ViewerRun::~ViewerRun()
{
    // The viewer's process object goes first, while its display still exists; the server member is
    // destroyed only after this body.
    viewer.reset();
    // The folder's owner removes it afterwards.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

void ViewerRun::UseUnwritableFolder(const std::string& userHome)
{
    namespace fs = std::filesystem;
    // The test's own folders are private to it; the viewer must reach into them as another user.
    // The output file is made while the folder can still be written.
    std::ofstream(folder + OutputName).close();
    // Without an option, permissions replaces the whole mode, so every write bit is cleared while
    // reading and running the copied program stay possible for other users.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(userHome, fs::perms::all);
    environment = {"XDG_STATE_HOME=" + userHome + "state", "XDG_CONFIG_HOME=" + userHome + "config"};
    logFolder = userHome + "state/Quorvel/";
    if (::geteuid() == 0)
        user = "nobody";
}

void ViewerRun::Start(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command;
    // setpriv replaces itself with the program after "--", so the process being watched, timed and
    // waited for is the viewer itself.
    if (!user.empty())
        command = {"/usr/bin/setpriv", "--reuid=" + user, "--regid=nogroup", "--clear-groups", "--"};
    command.push_back(folder + ViewerName);
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess::Options options;
    options.workingDirectory = folder;
    options.environment = {"DISPLAY=" + DisplayName(), "GDK_BACKEND=x11", "QUORVEL_MESSAGE_BOXES=log"};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.outputFile = folder + OutputName;
    options.addressSpaceLimit = addressSpaceLimit;
    viewer.reset(new ChildProcess(command, options));
}

bool ViewerRun::WaitForLog(const std::string& text, double timeoutSeconds) const
{
    return WaitForFileText(*viewer, LogFile(), {text}, timeoutSeconds);
}

bool ViewerRun::SendInput(const std::vector<std::string>& inputs)
{
    std::vector<std::string> command{ProgramFolder + FakeInputName, "0", InputSpacingSeconds};
    command.insert(command.end(), inputs.begin(), inputs.end());
    ChildProcess::Options options;
    options.environment = {"DISPLAY=" + DisplayName()};
    // Blocks until the helper has ended; a nonzero exit code or a timeout gives false.
    ChildProcess input(command, options);
    return input.WaitForExit(InputTimeoutSeconds) == 0;
}

int ViewerRun::LastReportedFrame() const
{
    const std::string log = LogText();
    const std::string marker = "Script message: frame ";
    // The search runs from the end, so the newest report wins: with "frame 7" and later "frame 12"
    // in the log, atoi starts just after the marker and gives 12.
    const std::size_t at = log.rfind(marker);
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + marker.size());
}

bool ViewerRun::WaitForFrame(int frame, double timeoutSeconds) const
{
    // Later frames count too, since several may be logged between two checks.
    return WaitWhileRunning(*viewer, [&] { return LastReportedFrame() >= frame; }, timeoutSeconds);
}

double ViewerRun::ProcessorSecondsOver(double seconds) const
{
    // The result is the difference of two readings, so start-up cost is left out: 1.5 before and
    // 1.9 after gives 0.4.
    const double before = viewer->ProcessorSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return viewer->ProcessorSeconds() - before;
}

int ViewerRun::WaitForExit(double timeoutSeconds)
{
    return viewer->WaitForExit(timeoutSeconds);
}

std::string ViewerRun::LogText() const
{
    return ReadFile(LogFile());
}

std::string ViewerRun::OutputText() const
{
    return ReadFile(folder + OutputName);
}

}  // namespace QuorvelTest
