#include "export/ShellCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace Quorvel {

namespace {

enum class Quoting { NONE, SINGLE, DOUBLE };

wxString QuoteValue(const wxString& value, Quoting quoting)
{
    wxString quoted;
    switch (quoting) {
    case Quoting::NONE:
        quoted = value;
        quoted.Replace("'", "'\\''");
        return "'" + quoted + "'";
    case Quoting::SINGLE:
        quoted = value;
        quoted.Replace("'", "'\\''");
        return quoted;
    case Quoting::DOUBLE:
        for (wxUniChar c : value) {
            if (c == '$' || c == '`' || c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        return quoted;
    }
    return quoted;
}

// Splits the bytes read so far into lines; an unfinished last line stays in the buffer.
void TakeLines(std::string& buffer, wxArrayString& lines, bool finished)
{
    std::string::size_type start = 0, end;
    while ((end = buffer.find('\n', start)) != std::string::npos) {
        lines.Add(wxString::FromUTF8(buffer.data() + start, end - start));
        start = end + 1;
    }
    buffer.erase(0, start);
    if (finished && !buffer.empty()) {
        lines.Add(wxString::FromUTF8(buffer));
        buffer.clear();
    }
}

}  // namespace

wxString SubstituteCommandVariables(const wxString& command, const CommandVariables& variables)
{
    wxString result;
    Quoting quoting = Quoting::NONE;
    for (size_t i = 0; i < command.length();) {
        bool replaced = false;
        for (const auto& [name, value] : variables) {
            if (command.compare(i, name.length(), name) == 0) {
                result += QuoteValue(value, quoting);
                i += name.length();
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        const wxUniChar c = command[i];
        result += c;
        ++i;
        if (c == '\\' && quoting != Quoting::SINGLE && i < command.length()) {
            result += command[i++];
        } else if (c == '\'' && quoting != Quoting::DOUBLE) {
            quoting = quoting == Quoting::SINGLE ? Quoting::NONE : Quoting::SINGLE;
        } else if (c == '"' && quoting != Quoting::SINGLE) {
            quoting = quoting == Quoting::DOUBLE ? Quoting::NONE : Quoting::DOUBLE;
        }
    }
    return result;
}

ShellCommandResult RunShellCommand(const wxString& command)
{
    ShellCommandResult result;
    int outputPipe[2], errorPipe[2];
    if (pipe2(outputPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        close(outputPipe[0]);
        close(outputPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    const std::string script = command.utf8_string();
    char shell[] = "/bin/sh", option[] = "-c";
    char* arguments[] = {shell, option, const_cast<char*>(script.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outputPipe[1]);
    close(errorPipe[1]);

    std::string buffers[2];
    wxArrayString* lines[2] = {&result.output, &result.errors};
    pollfd streams[2] = {{outputPipe[0], POLLIN, 0}, {errorPipe[0], POLLIN, 0}};
    int open = spawned == 0 ? 2 : 0;
    while (open > 0) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int s = 0; s < 2; ++s) {
            if (streams[s].fd < 0 || !(streams[s].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char chunk[4096];
            const ssize_t count = read(streams[s].fd, chunk, sizeof chunk);
            if (count > 0) {
                buffers[s].append(chunk, count);
                TakeLines(buffers[s], *lines[s], false);
            } else if (count == 0 || errno != EINTR) {
                streams[s].fd = -1;
                --open;
            }
        }
    }
    close(outputPipe[0]);
    close(errorPipe[0]);
    for (int s = 0; s < 2; ++s)
        TakeLines(buffers[s], *lines[s], true);
    if (spawned != 0)
        return result;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.started = true;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace Quorvel
