/*
 * Opens the sample rig, turns on the export of meshes, materials and bitmaps, and exports it in
 * one of two ways. One drives a handler directly and answers the names of the files written, seen
 * from outside through inotify; the other goes through the exporter's full run with a command
 * after it and answers the final status.
 */
#include "SampleRigExport.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "MaxSdk/HostSceneFile.h"
#include "export/DetectableObjectType.h"
#include "export/Exporter.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "foundation/FilePaths.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelExportTest {

using namespace Quorvel;

namespace {

// Cuts the data folder at its last "/Exporters/": "/src/Exporters/x/data" leads to "/src/samples/"
// and the file.
std::string SamplePath(const std::string& file)
{
    const std::string data = QUORVEL_TEST_DATA_DIR;
    return data.substr(0, data.rfind("/Exporters/")) + "/samples/" + file;
}

// The files finished in the watched folders, in the order the kernel saw them close or arrive.
class WrittenFiles {
public:
    // Without IN_NONBLOCK, the read in Names would wait for ever once the queued events are used
    // up.
    WrittenFiles() : fd_(inotify_init1(IN_NONBLOCK)) {}
    ~WrittenFiles() { close(fd_); }
    // A watch covers one folder and not those below it, so each subfolder gets its own. Folders
    // created after this call are not watched.
    void Watch(const std::string& folder)
    {
        inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_directory())
                inotify_add_watch(fd_, entry.path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    // Each file once, at its last event: a file counts when it lands under its own name.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        // Events are read in place through a cast pointer, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // The name comes without its folder, so files of the same name in two folders
                // count as one.
                const std::string name = event->len ? event->name : "";
                // Writers land their files through hidden temporaries (".name.tmp").
                const bool temporary = name.empty() || name[0] == '.';
                if (!temporary) {
                    // Moves a repeated name to the end: events for a, b, a give b, a.
                    names.erase(std::remove(names.begin(), names.end(), name), names.end());
                    names.push_back(name);
                }
                // An event is followed by len bytes of name, padding included, so the step to the
                // next one varies.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

}  // namespace

namespace {

QuorvelSceneSettingsAccessor OpenSampleRig()
{
    DetectableObjectType::RegisterTypes();
    SceneSettingsType::RegisterTypes();
    std::string error;
    EXPECT_TRUE(MaxSdk::OpenScene(SamplePath("SampleRig.hostscene"), error)) << error;
    // Taken only after the scene is open, as the settings belong to the scene.
    QuorvelSceneSettingsAccessor scene(true);
    scene.SetExportMeshes(true);
    scene.SetExportTextMeshes(true);
    scene.SetExportBinaryMeshes(true);
    scene.SetExportMaterials(true);
    scene.SetCopyBitmaps(true);
    return scene;
}

}  // namespace

std::vector<std::string> ExportSampleRig(const std::string& file, bool meshExport)
{
    QuorvelSceneSettingsAccessor scene = OpenSampleRig();
    QuorvelSceneExporterHandler sceneHandler;
    QuorvelMeshExporterHandler meshHandler;
    ExporterHandler& handler = meshExport ? static_cast<ExporterHandler&>(meshHandler) : sceneHandler;
    EXPECT_TRUE(handler.Initialize(file, false, scene));
    // Watching starts between Initialize and RunExport, so only files from the export itself
    // count. The kernel queues the events meanwhile, and Names reads them afterwards.
    WrittenFiles written;
    written.Watch(GetDirectory(file).ToStdString());
    EXPECT_TRUE(handler.RunExport());
    return written.Names();
}

// The result of the run is not checked here; a failure shows in the status text returned.
std::string RunSampleRigExport(const std::string& file, const std::string& afterExportCommand)
{
    QuorvelSceneSettingsAccessor scene = OpenSampleRig();
    scene.AddAfterExportCommands(afterExportCommand);
    Exporter::RunHandler(&QuorvelSceneExporterHandlerFactory::GetInstance(), file, false, scene);
    return Exporter::lastStatus.ToStdString();
}

}  // namespace QuorvelExportTest
