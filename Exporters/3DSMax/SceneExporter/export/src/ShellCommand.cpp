#include "export/ShellCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace Quorvel {

namespace {

// A file the command writes its output into, unlinked at once: a job the command leaves running
// may go on writing to it without holding the caller, and without dying on a closed pipe.
class CaptureFile {
public:
    CaptureFile()
    {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder && *folder ? folder : "/tmp") + "/quorvel-command-XXXXXX";
        descriptor_ = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor_ >= 0)
            unlink(name.c_str());
    }
    ~CaptureFile()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int Get() const { return descriptor_; }

    // The whole lines written since the last call; once the command has finished, an unfinished last
    // line counts as a line.
    wxArrayString TakeLines(bool finished)
    {
        char chunk[4096];
        for (;;) {
            const ssize_t count = pread(descriptor_, chunk, sizeof chunk, offset_);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            unread_.append(chunk, size_t(count));
            offset_ += count;
        }
        wxArrayString lines;
        std::string::size_type start = 0, end;
        while ((end = unread_.find('\n', start)) != std::string::npos) {
            lines.Add(wxString::FromUTF8(unread_.data() + start, end - start));
            start = end + 1;
        }
        unread_.erase(0, start);
        if (finished && !unread_.empty()) {
            lines.Add(wxString::FromUTF8(unread_.data(), unread_.size()));
            unread_.clear();
        }
        return lines;
    }

private:
    int descriptor_ = -1;
    off_t offset_ = 0;
    std::string unread_;
};

// The program's environment with each variable's value under its own name, replacing any variable
// of that name the program had.
std::vector<std::string> CommandEnvironment(const CommandVariables& variables)
{
    std::vector<std::string> added;
    for (const auto& [name, value] : variables)
        added.push_back((GetCommandVariableEnvironmentName(name) + "=").utf8_string() + value.utf8_string());
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        bool replaced = false;
        for (const std::string& own : added)
            replaced = replaced || (equals != std::string::npos && own.compare(0, equals + 1, text, 0, equals + 1) == 0);
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// How often a running command's streams are read and the watcher called, in microseconds.
const useconds_t WatchInterval = 10000;

}  // namespace

ShellCommandResult RunShellCommand(const wxString& command, const CommandVariables& variables,
                                   const ShellCommandWatch& watch)
{
    ShellCommandResult result;
    CaptureFile output, errors;
    if (output.Get() < 0 || errors.Get() < 0)
        return result;
    std::vector<std::string> environment = CommandEnvironment(variables);
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Get(), 1);
    posix_spawn_file_actions_adddup2(&actions, errors.Get(), 2);
    const std::string script = command.utf8_string();
    char shell[] = "/bin/sh", option[] = "-c";
    char* arguments[] = {shell, option, const_cast<char*>(script.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, arguments, environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    result.started = true;
    // The lines go to the watcher as they come, output before errors within each look.
    const auto take = [&](bool finished) {
        const wxArrayString outputLines = output.TakeLines(finished), errorLines = errors.TakeLines(finished);
        if (watch.lines && (!outputLines.empty() || !errorLines.empty()))
            watch.lines(outputLines, errorLines);
        for (const wxString& line : outputLines)
            result.output.Add(line);
        for (const wxString& line : errorLines)
            result.errors.Add(line);
    };
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended < 0 && errno == EINTR)
            continue;
        if (ended != 0)
            break;
        take(false);
        if (watch.waiting)
            watch.waiting();
        usleep(WatchInterval);
    }
    take(true);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace Quorvel
