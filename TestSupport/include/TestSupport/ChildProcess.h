#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace QuorvelTest {

// A program started by a test with an argument vector, never through a shell.
class ChildProcess {
public:
    struct Options {
        std::string workingDirectory;
        // NAME=value pairs added to (or replacing in) the test's own environment; a NAME alone
        // removes that variable.
        std::vector<std::string> environment;
        // Standard output goes to this file; empty leaves it to the test's own.
        std::string outputFile;
        // Standard error goes to this file; empty sends it where standard output goes.
        std::string errorFile;
        // A descriptor the child keeps open under the same number (for a server that reports on it).
        int inheritedDescriptor = -1;
        // A limit on the size of every file the program writes, as a full disk sets one; 0 for none.
        std::size_t fileSizeLimit = 0;
        // A limit on the program's address space (bytes), as "ulimit -v" sets one; 0 for none.
        std::size_t addressSpaceLimit = 0;
    };

    ChildProcess(const std::vector<std::string>& arguments, const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return id; }
    // The exit code; -1 when it did not end in time (it is then killed) or ended on a signal.
    int WaitForExit(double timeoutSeconds);
    bool Running();
    // Processor time (user + system) the process has used so far, in seconds.
    double ProcessorSeconds() const;

private:
    void Kill();

    pid_t id = -1;
    bool reaped = false;
    int exitCode = -1;
};

// Waits while the process runs until the condition holds; false when the process ended or the
// timeout passed without it.
bool WaitWhileRunning(ChildProcess& process, const std::function<bool()>& condition, double timeoutSeconds);

// Waits while the process runs until the file (its log, say) holds every one of the texts; false when
// the process ended or the timeout passed without them.
bool WaitForFileText(ChildProcess& process, const std::string& file, const std::vector<std::string>& texts,
                     double timeoutSeconds);

}  // namespace QuorvelTest
