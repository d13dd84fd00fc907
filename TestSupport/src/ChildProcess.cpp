/*
 * Starts a program with fork and execv, lets a test wait for its exit or for a condition, and
 * kills it at destruction if it is still there. The forked copy applies the options to itself
 * before it becomes the program, so the test's own directory and environment stay as they were.
 * Running() collects the exit status without blocking and the waits poll it; once it or Kill() has
 * reaped the process, `reaped` keeps both from using an id the system may have given away.
 */
#include "TestSupport/ChildProcess.h"

#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace QuorvelTest {

namespace {
const auto PollInterval = std::chrono::milliseconds(20);

void RedirectInto(const std::string& file, int descriptor)
{
    const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened < 0)
        _exit(126);
    dup2(opened, descriptor);
    close(opened);
}

bool HoldsAll(const std::string& file, const std::vector<std::string>& texts)
{
    const std::string contents = ReadFile(file);
    for (const std::string& text : texts) {
        if (contents.find(text) == std::string::npos)
            return false;
    }
    return true;
}

[[noreturn]] void BecomeChild(const std::vector<std::string>& arguments, const ChildProcess::Options& options,
                              pid_t test)
{
    // A test that ends without its destructors (an X error handler calls exit, a crash, ctest's kill at
    // the timeout) must not leave the program running: it would hold the test's output open, and ctest
    // would wait for it until the timeout.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test)
        _exit(126);
    // Comes before the redirections, so relative output and error paths are resolved in the new
    // directory.
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
        _exit(126);
    // Split at the first "=": "A=b=c" sets A to "b=c", "A=" sets it to empty text, and a plain "A"
    // removes it.
    for (const std::string& variable : options.environment) {
        const std::size_t equals = variable.find('=');
        if (equals == std::string::npos)
            unsetenv(variable.c_str());
        else
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    if (!options.outputFile.empty())
        RedirectInto(options.outputFile, STDOUT_FILENO);
    // Without an error file of its own, stderr shares stdout's open file and offset, so neither
    // overwrites the other.
    if (!options.errorFile.empty())
        RedirectInto(options.errorFile, STDERR_FILENO);
    else if (!options.outputFile.empty())
        dup2(STDOUT_FILENO, STDERR_FILENO);
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    // Clears close-on-exec, so the program finds the descriptor open under the same number.
    if (options.inheritedDescriptor >= 0)
        fcntl(options.inheritedDescriptor, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Set last, so that it holds for the program's own writes only; exec keeps it.
    std::optional<FileSizeLimit> limit;
    if (options.fileSizeLimit > 0)
        limit.emplace(options.fileSizeLimit);
    const rlimit addressSpace{options.addressSpaceLimit, options.addressSpaceLimit};
    if (options.addressSpaceLimit > 0 && setrlimit(RLIMIT_AS, &addressSpace) != 0)
        _exit(126);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the test.
    _exit(127);
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Options& options)
{
    // Taken before the fork, so the child can tell whether the test died before the death signal
    // was set.
    const pid_t test = getpid();
    id = fork();
    if (id < 0)
        throw std::runtime_error("cannot start " + arguments.front());
    if (id == 0)
        BecomeChild(arguments, options, test);
}

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Running()
{
    if (reaped)
        return false;
    int status = 0;
    if (waitpid(id, &status, WNOHANG) != id)
        return true;
    reaped = true;
    // A program ended by a signal has no exit code and counts as -1, as one killed here does.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int ChildProcess::WaitForExit(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return exitCode;
}

void ChildProcess::Kill()
{
    if (reaped || id <= 0)
        return;
    kill(id, SIGKILL);
    // Blocks until the killed process is gone, so it leaves no zombie.
    waitpid(id, nullptr, 0);
    reaped = true;
    exitCode = -1;
}

double ChildProcess::ProcessorSeconds() const
{
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields after it are plain numbers.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    // Skips ") " to start at the state; the loop then drops fields 3 to 13. With 100 ticks a
    // second, 150 user and 50 system ticks give 2.0.
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    // utime and stime are the 14th and 15th fields; the state (3rd) is the first after the name.
    for (int index = 3; index < 14; ++index)
        fields >> field;
    unsigned long long userTicks = 0;
    unsigned long long systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return double(userTicks + systemTicks) / double(sysconf(_SC_CLK_TCK));
}

bool WaitWhileRunning(ChildProcess& process, const std::function<bool()>& condition, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        // Asked once more, since the program may have met the condition just before it ended.
        if (std::chrono::steady_clock::now() > deadline || !process.Running())
            return condition();
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

bool WaitForFileText(ChildProcess& process, const std::string& file, const std::vector<std::string>& texts,
                     double timeoutSeconds)
{
    return WaitWhileRunning(process, [&] { return HoldsAll(file, texts); }, timeoutSeconds);
}

}  // namespace QuorvelTest
