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

enum class Quoting { BARE, SINGLE, DOUBLE };

// Reads a command as the shell does, far enough to know the quoting around every position, and
// writes each variable as a reference that keeps its value one literal word there.
class CommandRewriter {
public:
    CommandRewriter(const wxString& text, const CommandVariables& variables) : text_(text), variables_(variables) {}

    wxString Rewrite()
    {
        size_t i = 0;
        return Command(i, false);
    }

private:
    bool At(size_t i, const char* prefix) const { return text_.compare(i, std::strlen(prefix), prefix) == 0; }

    // Appends the reference for a variable that starts at i and steps over it; false when none does.
    bool TakeVariable(size_t& i, Quoting quoting, wxString& out) const
    {
        for (const auto& variable : variables_) {
            const wxString& name = variable.first;
            if (text_.compare(i, name.length(), name) != 0)
                continue;
            const wxString expansion = "${" + GetCommandVariableEnvironmentName(name) + "}";
            switch (quoting) {
            case Quoting::BARE:
                out += "\"" + expansion + "\"";
                break;
            case Quoting::DOUBLE:
                out += expansion;
                break;
            case Quoting::SINGLE:
                out += "'\"" + expansion + "\"'";
                break;
            }
            i += name.length();
            return true;
        }
        return false;
    }

    // Unquoted text to the end, or inside "$(" up to (not past) its closing parenthesis.
    wxString Command(size_t& i, bool substitution)
    {
        wxString out;
        int depth = 0;
        bool wordStart = true;
        while (i < text_.length()) {
            if (TakeVariable(i, Quoting::BARE, out)) {
                wordStart = false;
                continue;
            }
            const wxUniChar c = text_[i];
            if (c == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (c == '\'') {
                out += SingleQuoted(i);
            } else if (c == '"') {
                out += DoubleQuoted(i);
            } else if (c == '`') {
                out += Backquoted(i, false);
            } else if (At(i, "$(")) {
                out += Substitution(i);
            } else if (c == '#' && wordStart) {
                // A comment: quotes in it quote nothing.
                const size_t end = text_.find('\n', i);
                const size_t stop = end == wxString::npos ? text_.length() : end;
                out += text_.Mid(i, stop - i);
                i = stop;
                continue;
            } else {
                if (c == ')' && substitution && depth == 0)
                    return out;
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                out += c;
                ++i;
                wordStart = wxString(" \t\n;&|()<>").Find(c) != wxNOT_FOUND;
                continue;
            }
            wordStart = false;
        }
        return out;
    }

    wxString SingleQuoted(size_t& i)
    {
        wxString out = "'";
        ++i;
        while (i < text_.length() && text_[i] != '\'') {
            if (!TakeVariable(i, Quoting::SINGLE, out))
                out += text_[i++];
        }
        Close(i, '\'', out);
        return out;
    }

    wxString DoubleQuoted(size_t& i)
    {
        wxString out = "\"";
        ++i;
        while (i < text_.length() && text_[i] != '"') {
            if (TakeVariable(i, Quoting::DOUBLE, out))
                continue;
            if (text_[i] == '\\') {
                out += text_.Mid(i, 2);
                i += 2;
            } else if (text_[i] == '`') {
                out += Backquoted(i, true);
            } else if (At(i, "$(")) {
                out += Substitution(i);
            } else {
                out += text_[i++];
            }
        }
        Close(i, '"', out);
        return out;
    }

    wxString Substitution(size_t& i)
    {
        i += 2;
        wxString out = "$(" + Command(i, true);
        Close(i, ')', out);
        return out;
    }

    // The shell reads a backquoted command again after taking the backslashes off "\$", "\`", "\\"
    // (and "\"" inside double quotes): that inner command is rewritten on its own and escaped back.
    wxString Backquoted(size_t& i, bool insideDoubleQuotes)
    {
        const auto escaped = [insideDoubleQuotes](wxUniChar c) {
            return c == '\\' || c == '`' || (insideDoubleQuotes && c == '"');
        };
        wxString inner;
        for (++i; i < text_.length() && text_[i] != '`'; ++i) {
            if (text_[i] == '\\' && i + 1 < text_.length() && (text_[i + 1] == '$' || escaped(text_[i + 1])))
                ++i;
            inner += text_[i];
        }
        wxString out = "`";
        for (wxUniChar c : CommandRewriter(inner, variables_).Rewrite()) {
            if (escaped(c))
                out += '\\';
            out += c;
        }
        Close(i, '`', out);
        return out;
    }

    // Appends the closing character when the text has it (an unclosed quote stays unclosed).
    void Close(size_t& i, wxUniChar closing, wxString& out) const
    {
        if (i < text_.length()) {
            out += closing;
            ++i;
        }
    }

    const wxString& text_;
    const CommandVariables& variables_;
};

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

    // The lines written so far; an unfinished last line counts as a line.
    wxArrayString ReadLines() const
    {
        std::string text;
        char chunk[4096];
        for (off_t offset = 0;;) {
            const ssize_t count = pread(descriptor_, chunk, sizeof chunk, offset);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            text.append(chunk, size_t(count));
            offset += count;
        }
        wxArrayString lines;
        std::string::size_type start = 0, end;
        while ((end = text.find('\n', start)) != std::string::npos) {
            lines.Add(wxString::FromUTF8(text.data() + start, end - start));
            start = end + 1;
        }
        if (start < text.size())
            lines.Add(wxString::FromUTF8(text.data() + start, text.size() - start));
        return lines;
    }

private:
    int descriptor_ = -1;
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

}  // namespace

wxString GetCommandVariableEnvironmentName(const wxString& variable)
{
    wxString name = variable;
    if (name.StartsWith("$(") && name.EndsWith(")"))
        name = name.Mid(2, name.length() - 3);
    return "QUORVEL_" + name;
}

wxString SubstituteCommandVariables(const wxString& command, const CommandVariables& variables)
{
    return CommandRewriter(command, variables).Rewrite();
}

ShellCommandResult RunShellCommand(const wxString& command, const CommandVariables& variables)
{
    ShellCommandResult result;
    const CaptureFile output, errors;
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
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.started = true;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = output.ReadLines();
    result.errors = errors.ReadLines();
    return result;
}

}  // namespace Quorvel
