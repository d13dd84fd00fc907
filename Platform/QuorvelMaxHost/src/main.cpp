#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MaxHost/HostSession.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: QuorvelMaxHost <plug-in library> [--scene <host scene file>] [--export <file>]\n"
                 "                      [--export-selected <file>]\n"
                 "Loads the plug-in, starts it as the host does, opens the scene, runs the exports in order\n"
                 "and shuts down.\n");
}

struct Action {
    std::string file;
    bool selectedOnly;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    std::vector<Action> actions;
    std::string sceneFile;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc && sceneFile.empty()) {
            sceneFile = argv[++i];
            continue;
        }
        bool selected = std::strcmp(argv[i], "--export-selected") == 0;
        if ((std::strcmp(argv[i], "--export") == 0 || selected) && i + 1 < argc) {
            actions.push_back({argv[++i], selected});
            continue;
        }
        std::fprintf(stderr, "QuorvelMaxHost: unknown or incomplete action '%s'\n", argv[i]);
        Usage();
        return 2;
    }
    HostSession session;
    std::string error;
    if (!session.Start(argv[1], error)) {
        std::fprintf(stderr, "QuorvelMaxHost: %s\n", error.c_str());
        return 1;
    }
    int result = 0;
    if (!sceneFile.empty() && !session.OpenScene(sceneFile, error)) {
        std::fprintf(stderr, "QuorvelMaxHost: %s\n", error.c_str());
        actions.clear();
        result = 1;
    }
    for (const Action& action : actions) {
        if (!session.Export(action.file, action.selectedOnly, error)) {
            std::fprintf(stderr, "QuorvelMaxHost: %s\n", error.c_str());
            result = 1;
            break;
        }
    }
    session.Shutdown();
    return result;
}
