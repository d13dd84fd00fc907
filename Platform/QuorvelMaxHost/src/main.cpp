#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "MaxHost/HostSession.h"
#include "MaxHost/MaterialBrowserWindow.h"
#include "MaxHost/NativeDialogWindow.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Win32.h"
#include "WaitForWindows.h"

namespace {

const char kUsage[] =
    "usage: QuorvelMaxHost <plug-in library> [--dir <id>=<folder>] [--scene <host scene file>] <step>...\n"
    "       QuorvelMaxHost --help | -h\n"
    "Loads the plug-in and starts it as the host does, opens the scene, runs the steps in the order given\n"
    "and shuts down. The steps:\n"
    "  --action <name or id>            runs an action of the plug-in's action tables\n"
    "  --call <function>[=<arg>,...]    calls a script function; its result goes on a line of its own\n"
    "  --export <file>                  exports the scene through the export class of the file's extension\n"
    "  --export-selected <file>         exports the selected objects the same way\n"
    "  --select <name>[,<name>...]      selects the named nodes in that order (an empty list selects none)\n"
    "  --time <ticks>                   makes the time the current one (4800 ticks a second)\n"
    "  --merge <host scene file>        merges the file's nodes into the scene\n"
    "  --save <host scene file>         saves the scene\n"
    "  --reset                          resets the scene, as File > Reset\n"
    "  --new                            replaces the scene by an empty one, as File > New\n"
    "  --viewport <type name>           opens an extended viewport of the plug-in's type of that name\n"
    "  --wait                           after the steps, runs the windows they opened until none is shown\n"
    "--dir sets a host folder before the plug-in starts: 20 the program folder (by default this program's\n"
    "folder when it is writable, else $XDG_CONFIG_HOME/Quorvel), 4 the help folder (its \"help\" folder),\n"
    "32 the project folder (the working folder).\n"
    "Warnings the plug-in logs are printed on standard error, one line each. Exits with 1 when the\n"
    "plug-in, the scene or a step cannot be used (an export that logged an error failed), and with 2 for\n"
    "a command line it does not understand.\n";

enum class StepKind { Action, Call, Export, ExportSelected, Select, Time, Merge, Save, Reset, New, Viewport };

struct Step {
    StepKind kind;
    std::string argument;
};

// The command-line options that make steps, and whether each takes an argument.
struct Option {
    const char* name;
    StepKind kind;
    bool takesArgument;
};
const Option kStepOptions[] = {{"--action", StepKind::Action, true},
                               {"--call", StepKind::Call, true},
                               {"--export", StepKind::Export, true},
                               {"--export-selected", StepKind::ExportSelected, true},
                               {"--select", StepKind::Select, true},
                               {"--time", StepKind::Time, true},
                               {"--merge", StepKind::Merge, true},
                               {"--save", StepKind::Save, true},
                               {"--reset", StepKind::Reset, false},
                               {"--new", StepKind::New, false},
                               {"--viewport", StepKind::Viewport, true}};

// The threads the toolkit and the display's software renderer start (one a core) would each reserve an
// allocation arena of 64 MiB of address space: under an address-space limit ("ulimit -v") a thread or the
// renderer's start then failed, ending the program on a signal. A few shared arenas serve the host as
// well; the plug-in's renderer asks for the same before it starts.
const int kAllocationArenas = 4;

// Runs what opens, merges or exports a file; a file too large for the memory left fails it with a
// message naming the file, as any other failure does.
template <typename Work>
bool WithinMemory(const std::string& file, std::string& error, Work work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        error = file + ": needs more memory than is left";
        return false;
    }
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "QuorvelMaxHost: %s\n", message.c_str());
    return 1;
}

bool Run(HostSession& session, const Step& step, std::string& error) {
    switch (step.kind) {
        case StepKind::Action: return session.RunAction(step.argument, error);
        case StepKind::Call: {
            std::string result;
            if (!session.CallFunction(step.argument, result, error)) return false;
            if (!result.empty()) std::printf("%s\n", result.c_str());
            return true;
        }
        case StepKind::Export:
        case StepKind::ExportSelected: return session.Export(step.argument, step.kind == StepKind::ExportSelected, error);
        case StepKind::Select: return session.Select(step.argument, error);
        case StepKind::Time: return session.SetTime(step.argument, error);
        case StepKind::Merge: return session.MergeScene(step.argument, error);
        case StepKind::Save: return session.SaveScene(step.argument, error);
        case StepKind::Reset: session.ResetScene(); return true;
        case StepKind::New: session.NewScene(); return true;
        case StepKind::Viewport: return session.OpenViewport(step.argument, error);
    }
    return false;
}

// The folder holding this program, where the host keeps what lives "in the program folder".
std::string ProgramFolder(const char* argument) {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = length > 0 ? std::string(buffer, std::size_t(length)) : std::string(argument);
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool AsksForHelp(const char* argument) { return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0; }

int PrintHelp() {
    std::fputs(kUsage, stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, kAllocationArenas);
    if (argc >= 2 && AsksForHelp(argv[1])) return PrintHelp();
    // The plug-in library comes first: an option in its place is one the host does not know.
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2) std::fprintf(stderr, "QuorvelMaxHost: unknown option '%s'\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<Step> steps;
    std::vector<std::string> directories;
    std::string sceneFile;
    bool wait = false;
    for (int i = 2; i < argc; ++i) {
        if (AsksForHelp(argv[i])) return PrintHelp();
        bool known = std::strcmp(argv[i], "--wait") == 0;
        wait = wait || known;
        bool hasArgument = i + 1 < argc;
        if (!known && std::strcmp(argv[i], "--scene") == 0 && hasArgument && sceneFile.empty()) {
            sceneFile = argv[++i];
            known = true;
        } else if (std::strcmp(argv[i], "--dir") == 0 && hasArgument) {
            directories.push_back(argv[++i]);
            known = true;
        }
        for (const Option& option : kStepOptions) {
            if (known || std::strcmp(argv[i], option.name) != 0 || (option.takesArgument && !hasArgument)) continue;
            steps.push_back({option.kind, option.takesArgument ? argv[++i] : ""});
            known = true;
        }
        if (!known) {
            std::fprintf(stderr, "QuorvelMaxHost: unknown or incomplete option '%s'\n", argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::string error;
    HostSession::SetDefaultDirectories(ProgramFolder(argv[0]));
    for (const std::string& directory : directories) {
        if (!HostSession::SetDirectory(directory, error)) {
            std::fprintf(stderr, "QuorvelMaxHost: %s\n", error.c_str());
            return 2;
        }
    }
    // No person sits at this program: prompts are printed and take their default answers.
    MaxSdk::SetUnattended(true);
    MaxSdk::HostProgressLine().SetOutput(stderr, isatty(STDERR_FILENO) != 0);
    HostSession session;
    if (!session.Start(argv[1], error)) return Fail(error);
    int result = 0;
    if (!sceneFile.empty() &&
        !WithinMemory(sceneFile, error, [&] { return session.OpenScene(sceneFile, error); })) {
        result = Fail(error);
        steps.clear();
    }
    // A folder the command line names wins over the one the opened scene keeps.
    for (const std::string& directory : directories) HostSession::SetDirectory(directory, error);
    for (const Step& step : steps) {
        // The native dialog of an action or script function the command line asks for is shown to
        // the person at the display; no other step, an export least of all, waits on one.
        const bool asked = step.kind == StepKind::Action || step.kind == StepKind::Call;
        if (asked && session.HasMainWindow()) {
            MaxSdk::SetDialogPresenter(NativeDialogWindow::ShowModally);
            MaxSdk::SetMaterialBrowser(MaterialBrowserWindow::Browse);
        }
        const bool ran = WithinMemory(step.argument, error, [&] { return Run(session, step, error); });
        MaxSdk::SetDialogPresenter(nullptr);
        MaxSdk::SetMaterialBrowser(nullptr);
        if (!ran) {
            result = Fail(error);
            break;
        }
    }
    if (wait && result == 0) WaitWhileWindowsShown();
    session.Shutdown();
    return result;
}
