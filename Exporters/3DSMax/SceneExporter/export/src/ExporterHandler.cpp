/*
 * Prepares the paths and settings of an export, runs the scene's shell commands around it, and
 * keeps the registry of handler factories. Initialize has to succeed before the commands run,
 * since it sets the paths their variables stand for. The order of the registry decides both the
 * dialog's filter list and the factory used when no extension fits. The wildcard text is built
 * from the registry on first request and cleared whenever a factory is added.
 */
#include "export/ExporterHandler.h"

#include <algorithm>

#include <wx/app.h>

#include "export/Exporter.h"
#include "export/ShellCommand.h"
#include "foundation/FilePaths.h"
#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

namespace {

struct Registry {
    // Plain pointers that the registry does not delete; the two registered here are static
    // instances.
    std::vector<ExporterHandlerFactory*> factories;
    // Empty means that it has yet to be built.
    wxString wildcard;
};

Registry& Factories()
{
    static Registry registry;
    return registry;
}

bool EndsWithNoCase(const wxString& text, const wxString& tail)
{
    return text.length() >= tail.length() && text.Right(tail.length()).CmpNoCase(tail) == 0;
}

// Lets both command lists, which the settings offer only as a count and a getter by index, share
// one loop.
template <typename Accessor>
std::vector<wxString> ReadCommands(int count, Accessor entry)
{
    std::vector<wxString> commands;
    for (int i = 0; i < count; ++i)
        commands.push_back(entry(i));
    return commands;
}

// The host goes on drawing and answering its windows while a command runs, as it would between two
// of its own messages; without a display there are none.
void ServeWindows()
{
    // With true, a call made while another Yield is already running returns quietly instead of
    // raising an assertion.
    if (wxTheApp && wxTheApp->IsGUI())
        wxTheApp->Yield(true);
}

}  // namespace

ExporterHandler::ExporterHandler() : maxDirectoryValue(ApplicationAccessor::GetMaxDirectory()) {}

ExporterHandler::~ExporterHandler() = default;

// Stores what the run needs and settles the export path. When false comes back, the command
// variables below have not been set, and RunHandler runs neither the commands nor the export.
bool ExporterHandler::Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene)
{
    filePath = path;
    fileName = wxFileName(path);
    outputDirectory = GetDirectory(path);
    exportSelected = selected;
    sceneSettings = scene;
    // The settings must be loaded before they are asked to resolve the directory.
    exportSettings.LoadFromScene(sceneSettings, 0);
    if (!exportSettings.ResolveExportDirectory(outputDirectory, filePath))
        return false;
    // Read only after ResolveExportDirectory, so the commands get the paths as they stand after
    // that call.
    exportFilePathValue = filePath;
    exportFileNameValue = GetFileName(filePath, true);
    // The host hands over an absolute path; a relative one given here names the same folder.
    exportDirectoryValue = GetDirectory(NormalizePath(filePath));
    return true;
}

void ExporterHandler::RunBeforeExportCommands()
{
    LogScope scope("ExporterHandler::RunBeforeExportCommands()");
    RunExportCommands(ReadCommands(sceneSettings.GetBeforeExportCommandsCount(),
                                   [this](int i) { return sceneSettings.GetBeforeExportCommands(i); }));
}

void ExporterHandler::RunAfterExportCommands()
{
    LogScope scope("ExporterHandler::RunAfterExportCommands()");
    RunExportCommands(ReadCommands(sceneSettings.GetAfterExportCommandsCount(),
                                   [this](int i) { return sceneSettings.GetAfterExportCommands(i); }));
}

// Runs the commands one after another. A command that does not start or ends with a status other
// than 0 is logged, but the later ones still run and the export does not fail because of it.
void ExporterHandler::RunExportCommands(const std::vector<wxString>& commands)
{
    LogScope scope("ExporterHandler::RunExportCommands(%d)", static_cast<int>(commands.size()));
    const CommandVariables variables = {{"$(MaxDir)", maxDirectoryValue},
                                        {"$(AppDir)", maxDirectoryValue},
                                        {"$(ExportDir)", exportDirectoryValue},
                                        {"$(ExportFilePath)", exportFilePathValue},
                                        {"$(ExportFileName)", exportFileNameValue}};
    for (const wxString& line : commands) {
        const wxString command = SubstituteCommandVariables(line, variables);
        LogMessage(LOG_DETAILED, "Executing command: %s", command.utf8_str().data());
        // A command may read the log of the export so far.
        QuorvelRenderer::GetInstance().FlushLog();
        // The watch passes the command's output on to the log and keeps the host's windows alive
        // while the command runs.
        ShellCommandWatch watch;
        watch.lines = [](const wxArrayString& output, const wxArrayString& errors) {
            LogList(LOG_NORMAL, output, "Output:");
            LogList(LOG_NORMAL, errors, "Errors:");
        };
        watch.waiting = ServeWindows;
        const ShellCommandResult result = RunShellCommand(command, variables, watch);
        // Tested first, because the exit status means something only for a command that started.
        if (!result.started)
            LogMessage(LOG_PROBLEM, "Could not start the command: %s", command.utf8_str().data());
        else if (result.exitStatus != 0)
            LogMessage(LOG_PROBLEM, "The command ended with status %d: %s", result.exitStatus,
                       command.utf8_str().data());
    }
}

wxString ExporterHandlerFactory::GetExtension(int index) const
{
    wxString extension;
    GetExtension(index, extension, nullptr);
    return extension;
}

// Empties the registry first, so a repeated call does not pile up entries. The scene factory goes
// in first and is therefore the fallback in FindFactory.
void ExporterHandlerFactory::RegisterFactories()
{
    Registry& registry = Factories();
    registry.factories.clear();
    registry.wildcard.clear();
    AddFactory(&QuorvelSceneExporterHandlerFactory::GetInstance());
    AddFactory(&QuorvelMeshExporterHandlerFactory::GetInstance());
}

void ExporterHandlerFactory::AddFactory(ExporterHandlerFactory* factory)
{
    Registry& registry = Factories();
    // The same factory twice would show its file types twice in the dialog and shift the filter
    // positions.
    if (std::find(registry.factories.begin(), registry.factories.end(), factory) != registry.factories.end())
        return;
    registry.factories.push_back(factory);
    // The cached text no longer covers every factory, so the next request has to build it again.
    registry.wildcard.clear();
}

const std::vector<ExporterHandlerFactory*>& ExporterHandlerFactory::GetFactories()
{
    return Factories().factories;
}

// Builds the filter text once. For extensions a and b described as First and Second, the loop
// gives "First (*.a)|*.a|Second (*.b)|*.b|", and the last bar is then removed because it would end
// in an empty filter.
const wxString& ExporterHandlerFactory::GetFileDialogWildcard()
{
    Registry& registry = Factories();
    if (registry.wildcard.empty() && !registry.factories.empty()) {
        for (const ExporterHandlerFactory* factory : registry.factories) {
            for (int i = 0; i < factory->GetExtensionCount(); ++i) {
                wxString extension, description;
                factory->GetExtension(i, extension, &description);
                registry.wildcard += wxString::Format("%s (*.%s)|*.%s|", description, extension, extension);
            }
        }
        registry.wildcard.RemoveLast();
    }
    return registry.wildcard;
}

// Picks the factory whose extension, with its dot, ends the name. If none does, the first
// registered one is returned with index -1, which tells Export to add no extension. The result is
// null only when nothing is registered.
ExporterHandlerFactory* ExporterHandlerFactory::FindFactory(const wxString& name, int* index)
{
    ExporterHandlerFactory* found = nullptr;
    int foundIndex = -1;
    for (ExporterHandlerFactory* factory : GetFactories()) {
        for (int i = 0; i < factory->GetExtensionCount(); ++i) {
            if (EndsWithNoCase(name, "." + factory->GetExtension(i))) {
                found = factory;
                foundIndex = i;
                // Leaves only the inner loop, so if two factories share an extension the one
                // registered later wins.
                break;
            }
        }
    }
    if (!found && !GetFactories().empty())
        found = GetFactories().front();
    if (index)
        *index = foundIndex;
    return found;
}

// Counts extensions across all factories in the same order as the wildcard text, so the result is
// the dialog's filter index. If the first factory has two extensions and the file fits the first
// one of the second factory, the result is 2.
int ExporterHandlerFactory::GetFilterIndex()
{
    const wxString& last = Exporter::lastExportedFile;
    int position = 0;
    for (const ExporterHandlerFactory* factory : GetFactories()) {
        for (int i = 0; i < factory->GetExtensionCount(); ++i, ++position) {
            if (EndsWithNoCase(last, factory->GetExtension(i)))
                return position;
        }
    }
    return -1;
}

// One instance for the whole program; its address stays valid, so the registry may keep it, and
// AddFactory can spot it by address.
QuorvelSceneExporterHandlerFactory& QuorvelSceneExporterHandlerFactory::GetInstance()
{
    static QuorvelSceneExporterHandlerFactory factory;
    return factory;
}

QuorvelMeshExporterHandlerFactory& QuorvelMeshExporterHandlerFactory::GetInstance()
{
    static QuorvelMeshExporterHandlerFactory factory;
    return factory;
}

}  // namespace Quorvel
