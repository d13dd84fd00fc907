/*
 * Builds the command line for an external viewer from the global and scene settings, and starts a
 * program so that it runs on apart from the host. The first argument is the program's path, which
 * StartDetachedProgram hands to execv, so the list one function returns fits the other. Resource
 * locations go in only when they exist on disk, and once each.
 */
#include "plugin/ExternalViewer.h"

#include <wx/filefn.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/FilePaths.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

bool PathExists(const wxString& path) { return wxFileExists(path) || wxDirExists(path); }

// The arguments with the locations passed so far: each location goes once.
class ViewerArguments {
public:
    // Keeps a reference to the caller's list, which has to outlive this object.
    explicit ViewerArguments(std::vector<std::string>& arguments) : m_arguments(arguments) {}
    void AddLocation(const char* option, const wxString& path) {
        // A folder written with and without its trailing separator is one location.
        const wxString location = RemoveTrailingSeparator(path);
        // The existence test comes first, so a missing path is neither passed nor remembered. The
        // set then refuses a repeat: "/a/b/" after "/a/b" adds nothing.
        if (!PathExists(path) || !m_passed.insert(location).second) return;
        m_arguments.push_back(option);
        m_arguments.push_back(location.utf8_string());
    }

private:
    std::vector<std::string>& m_arguments;
    std::set<wxString> m_passed;
};

}  // namespace

std::vector<std::string> BuildExternalViewerArguments(const wxString& file) {
    const QuorvelGlobalSettings& global = QuorvelGlobalSettings::GetInstance();
    const char* program = global.externalViewer == QuorvelGlobalSettings::PlainViewer ? "QuorvelViewer" : "QuorvelWinViewer";
    // The program's name is appended without a separator, so the directory path has to end with
    // one.
    std::vector<std::string> arguments = {(ApplicationAccessor::GetMaxDirectoryPath() + program).utf8_string()};
    QuorvelSceneSettingsAccessor scene(true);
    const wxString renderSystem = QuorvelRenderer::GetInstance().FindRenderSystemName(scene.GetRenderSystem());
    if (!renderSystem.empty()) {
        arguments.push_back("-RenderSystem");
        arguments.push_back(renderSystem.utf8_string());
    }
    arguments.push_back("-KeepLogFile");
    if (scene.GetUpAxis().IsSameAs("z", false)) arguments.push_back("-zUp");
    // Without a file there is no folder to resolve the export paths against, so the viewer gets
    // the general options alone.
    if (file.empty()) return arguments;

    ViewerArguments locations(arguments);
    const wxString base = JoinPath(GetDirectory(file), scene.GetExportPath());
    for (const wxString& path : {scene.GetBitmapPath(), scene.GetMaterialPath(), scene.GetMeshPath(), scene.GetModelPath()}) {
        if (!path.empty()) locations.AddLocation("-d", JoinPath(base, path));
    }
    const wxString resourceBase = scene.GetResolvedBaseDirectory();
    std::vector<ResourceLocation> resourceLocations;
    QuorvelRenderer::GetInstance().ListResourceDirectories(resourceLocations);
    std::vector<ResourceLocation> sceneLocations;
    scene.GetResourceLocations(sceneLocations);
    // The renderer's directories stay ahead of the scene's, and a location found in both keeps its
    // earlier place.
    resourceLocations.insert(resourceLocations.end(), sceneLocations.begin(), sceneLocations.end());
    for (const ResourceLocation& location : resourceLocations) {
        locations.AddLocation(location.isDirectory ? "-d" : "-z", JoinPath(resourceBase, location.path));
    }
    arguments.push_back("-NoStartupFileDialog");
    arguments.push_back(file.utf8_string());
    return arguments;
}

bool StartDetachedProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    // The pointers refer into the caller's strings, which stay unchanged until execv has taken
    // them.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The intermediate child starts the program and ends at once; the program is then the init
    // process's child, and nothing of it is left for the host to reap.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t program = fork();
        if (program == 0) {
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves out the exit handlers and buffered
            // output that the fork copied from the host.
            _exit(127);
        }
        _exit(program < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    // True means that the second fork worked; whether execv then found the program is not reported
    // here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Quorvel
