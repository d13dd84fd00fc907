// Opens arbitrary bytes as a host scene file in a host that started the plug-in once, as the host
// program does, then exports the scene, its meshes and the selection of one node the input chooses,
// without a display, into a folder of the run's own; the scene is reset after every input. Each input
// must end in files or logged errors; anything else is a fault.
#include <ftw.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInputFile.h"
#include "MaxHost/HostSession.h"
#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"

// A scene's before- and after-export commands are text of the input: none of them may run. The
// export starts them through posix_spawn, which this program's own definition answers for.
extern "C" int posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                           char* const[], char* const[]) {
    return EPERM;
}

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

// Removes the folder's contents, or the folder itself too.
void Empty(const std::string& folder, bool removeFolder) {
    nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    if (!removeFolder) mkdir(folder.c_str(), 0700);
}

// The run's folder in TMPDIR: the program folder the plug-in keeps its log and settings in, and the
// folder the exports write to.
class RunFolder {
public:
    RunFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvel-export-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        mkdir(Program().c_str(), 0700);
        mkdir(Output().c_str(), 0700);
    }
    ~RunFolder() { Empty(path, true); }
    std::string Program() const { return path + "/program"; }
    std::string Output() const { return path + "/out"; }

private:
    std::string path;
};

void CollectNodes(INode* node, std::vector<INode*>& nodes) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        nodes.push_back(node->GetChildNode(i));
        CollectNodes(node->GetChildNode(i), nodes);
    }
}

// The node an input chooses: the same bytes always choose the same one.
INode* ChosenNode(const std::uint8_t* data, std::size_t size) {
    std::vector<INode*> nodes;
    CollectNodes(GetCOREInterface()->GetRootNode(), nodes);
    if (nodes.empty()) return nullptr;
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return nodes[hash % nodes.size()];
}

// The plug-in, started once for the process without a display and with nobody at the host.
struct ExportHost {
    ExportHost() {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        MaxSdk::SetUnattended(true);
        HostSession::SetDefaultDirectories(folder.Program());
        std::string error;
        if (!session.Start(QUORVEL_PLUGIN_LIBRARY, error)) {
            std::fprintf(stderr, "the plug-in did not start: %s\n", error.c_str());
            std::abort();
        }
    }
    RunFolder folder;
    HostSession session;
};

ExportHost* host = nullptr;

// The plug-in shuts down and unloads before the services it built end, as in the host program.
void ShutDown() {
    delete host;
    host = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QuorvelTest::FuzzInputFile input("export", ".hostscene");
    if (!host) host = new ExportHost();
    std::string error;
    const std::string out = host->folder.Output() + "/";
    if (host->session.OpenScene(input.Write(data, size), error)) {
        host->session.Export(out + "scene.scene", false, error);
        host->session.Export(out + "meshes.mesh", false, error);
        if (INode* node = ChosenNode(data, size)) {
            GetCOREInterface()->SelectNode(node);
            host->session.Export(out + "selected.scene", true, error);
        }
    }
    // Every input starts from the same host: an empty scene, no files, and nothing recorded.
    host->session.ResetScene();
    Empty(host->folder.Output(), false);
    GetCOREInterface()->Log()->Clear();
    MaxSdk::Recorder().Clear();
    // Registered once the first input has built the plug-in's services, so that it runs before they end.
    static const bool shutDownAtExit = std::atexit(ShutDown) == 0;
    (void)shutDownAtExit;
    return 0;
}
