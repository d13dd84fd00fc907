#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MaxHost/HostSession.h"
#include "WaitForWindows.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: QuorvelMaxHost <plug-in library> [--scene <host scene file>] [--action <name or id>]\n"
                 "                      [--call <function>[=<argument>,...]] [--export <file>]\n"
                 "                      [--export-selected <file>] [--wait] ...\n"
                 "Loads the plug-in and starts it as the host does, opens the scene, runs the actions, script\n"
                 "function calls (each result on its own line) and exports in the order given, and shuts down;\n"
                 "with --wait it first runs the event loop until no window is shown.\n"
                 "Exits with 1 when the plug-in, the scene or a step cannot be used, and with 2 for a command\n"
                 "line it does not understand.\n");
}

enum class StepKind { Action, Call, Export, ExportSelected };

struct Step {
    StepKind kind;
    std::string argument;
};

// The command-line options that take one argument, and the step each makes.
struct Option {
    const char* name;
    StepKind kind;
};
const Option kStepOptions[] = {{"--action", StepKind::Action},
                               {"--call", StepKind::Call},
                               {"--export", StepKind::Export},
                               {"--export-selected", StepKind::ExportSelected}};

int Fail(const std::string& message) {
    std::fprintf(stderr, "QuorvelMaxHost: %s\n", message.c_str());
    return 1;
}

bool Run(HostSession& session, const Step& step, std::string& error) {
    if (step.kind == StepKind::Action) return session.RunAction(step.argument, error);
    if (step.kind == StepKind::Call) {
        std::string result;
        if (!session.CallFunction(step.argument, result, error)) return false;
        if (!result.empty()) std::printf("%s\n", result.c_str());
        return true;
    }
    return session.Export(step.argument, step.kind == StepKind::ExportSelected, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    std::vector<Step> steps;
    std::string sceneFile;
    bool wait = false;
    for (int i = 2; i < argc; ++i) {
        bool known = std::strcmp(argv[i], "--wait") == 0;
        wait = wait || known;
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc && sceneFile.empty()) {
            sceneFile = argv[++i];
            known = true;
        }
        for (const Option& option : kStepOptions) {
            if (known || std::strcmp(argv[i], option.name) != 0 || i + 1 >= argc) continue;
            steps.push_back({option.kind, argv[++i]});
            known = true;
        }
        if (!known) {
            std::fprintf(stderr, "QuorvelMaxHost: unknown or incomplete option '%s'\n", argv[i]);
            Usage();
            return 2;
        }
    }
    HostSession session;
    std::string error;
    if (!session.Start(argv[1], error)) return Fail(error);
    int result = 0;
    if (!sceneFile.empty() && !session.OpenScene(sceneFile, error)) {
        result = Fail(error);
        steps.clear();
    }
    for (const Step& step : steps) {
        if (!Run(session, step, error)) {
            result = Fail(error);
            break;
        }
    }
    if (wait && result == 0) WaitWhileWindowsShown();
    session.Shutdown();
    return result;
}
