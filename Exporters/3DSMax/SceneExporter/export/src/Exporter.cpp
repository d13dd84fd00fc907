/*
 * Runs one export from the choice of a target file to the closing status. Both entry points settle
 * the target, from the scene's default, a dialog or the caller, and pass it to Export, which picks
 * a handler factory by the file's ending and lets RunHandler drive the handler. The target is
 * stored as the last exported file before Finish runs, because Finish reads it from there.
 * Failures come back as false.
 */
#include "export/Exporter.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <exception>
#include <memory>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/ProgressDialog.h"
#include "export/ExportInProgress.h"
#include "export/ExportRunLog.h"
#include "export/ExporterHandler.h"
#include "foundation/FilePaths.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/ScopedRendererPause.h"

namespace Quorvel {

// Also gives the file dialog its starting folder, name and filter.
wxString Exporter::lastExportedFile;
wxString Exporter::lastStatus;

namespace {

// The action lives inside a function so that it exists at its first use, whatever the order in
// which static objects are set up.
Exporter::AfterExportAction& AfterExport()
{
    static Exporter::AfterExportAction action;
    return action;
}

// The scene's default scene file when the scene asks for one and its directory exists or could be
// made; empty otherwise. A default that names only a directory counts as none.
wxString DefaultSceneTarget(const QuorvelSceneSettingsAccessor& sceneSettings)
{
    if (!sceneSettings.GetExportToDefaultSceneFile() || sceneSettings.GetDefaultSceneFileName().empty())
        return wxString();
    const wxString file = sceneSettings.GetResolvedBaseDirectory3();
    if (file.empty() || wxDirExists(file))
        return wxString();
    // A bare file name has no directory part and passes without anything being made.
    const wxString directory = GetDirectory(file);
    if (!directory.empty() && !wxDirExists(EnsureDirectory(directory)))
        return wxString();
    return file;
}

// Runs the action only after a successful export with prompts allowed, and only if the file is
// really on disk. An empty action is skipped, since calling one would throw.
void Finish(bool result, bool promptsAllowed)
{
    if (result && promptsAllowed && wxFileExists(Exporter::lastExportedFile) && AfterExport())
        AfterExport()(Exporter::lastExportedFile);
}

}  // namespace

void Exporter::SetAfterExportAction(AfterExportAction action)
{
    AfterExport() = std::move(action);
}

bool Exporter::ExportWithFileDialog(bool exportSelected)
{
    QuorvelSceneSettingsAccessor sceneSettings(true);
    wxString target = DefaultSceneTarget(sceneSettings);
    if (target.empty()) {
        // The dialog belongs to the host's main window, which waits disabled while it is open.
        HWND mainWindow = GetCOREInterface()->GetMAXHWnd();
        FilePrompt::Request request;
        request.parent = MaxSdk::WindowOf(mainWindow);
        request.message = "Choose File";
        request.directory = GetDirectory(lastExportedFile);
        request.fileName = GetFileName(lastExportedFile);
        request.wildcard = ExporterHandlerFactory::GetFileDialogWildcard();
        request.style = wxFD_SAVE;
        const int filter = ExporterHandlerFactory::GetFilterIndex();
        // GetFilterIndex gives -1 when no known extension fits the last file; the dialog then
        // starts at its first filter.
        request.filterIndex = !lastExportedFile.empty() && filter != -1 ? filter : 0;
        EnableWindow(mainWindow, FALSE);
        const FilePrompt::Answer answer = FilePrompt::Show(request);
        SetActiveWindow(mainWindow);
        EnableWindow(mainWindow, TRUE);
        if (answer.result != wxID_OK)
            return false;
        target = answer.path;
    }
    const bool result = Export(target, exportSelected, sceneSettings, false, nullptr);
    // Stored whether or not the export succeeded, so the next dialog opens at the same place after
    // a failure. A cancelled dialog returns earlier and leaves the old value.
    lastExportedFile = target;
    Finish(result, true);
    return result;
}

// Exports without a file dialog. An empty file name stands for the scene's default target, and
// without one the call returns false. A null factory lets Export choose by file ending.
bool Exporter::ExportToFile(const wxString& file, bool exportSelected, ExporterHandlerFactory* factory,
                            bool allowPrompts)
{
    QuorvelSceneSettingsAccessor sceneSettings(true);
    wxString target;
    if (!file.empty()) {
        const wxString directory = GetDirectory(file);
        if (!directory.empty() && !wxDirExists(EnsureDirectory(directory))) {
            LogFailureMessage("The folder '%s' of the export cannot be made.", directory.utf8_str().data());
            return false;
        }
        target = file;
    } else {
        target = DefaultSceneTarget(sceneSettings);
        if (target.empty())
            return false;
    }
    const bool result = Export(target, exportSelected, sceneSettings, !allowPrompts, factory);
    lastExportedFile = target;
    Finish(result, allowPrompts);
    return result;
}

bool Exporter::Export(const wxString& file, bool exportSelected, QuorvelSceneSettingsAccessor sceneSettings,
                      bool suppressPrompts, ExporterHandlerFactory* factory)
{
    // Held until Export returns, so the pause spans the handler's whole run.
    ScopedRendererPause pause("Exporter::Export");
    int index = -1;
    if (factory) {
        // The first extension that ends the file name wins, ignoring case. If none does, index
        // stays -1 and the name is used as it was given, still with the caller's factory.
        for (int i = 0; i < factory->GetExtensionCount() && index < 0; ++i) {
            const wxString extension = factory->GetExtension(i);
            if (file.length() >= extension.length() && file.Right(extension.length()).CmpNoCase(extension) == 0)
                index = i;
        }
    } else {
        factory = ExporterHandlerFactory::FindFactory(file, &index);
    }
    if (!factory)
        return false;
    wxString target = file;
    if (index >= 0)
        EnsureExtension(target, factory->GetExtension(index));
    // Without a display there is no dialog; the run goes on all the same.
    // It deletes itself when closed.
    if (ProgressDialog::CanBeShown()) {
        auto* dialog = new ProgressDialog(factory->GetName() + " Exporter", GetDefaultLogLevel(),
                                          "Exporting scene");
        dialog->Show(true);
    }
    return RunHandler(factory, target, exportSelected, sceneSettings);
}

// Takes a handler through its stages: create, initialize, commands before, export, commands after.
// The variable status names the current stage, and a stage that returns false is reported the same
// way as one that throws.
bool Exporter::RunHandler(ExporterHandlerFactory* factory, const wxString& file, bool exportSelected,
                          QuorvelSceneSettingsAccessor sceneSettings)
{
    bool succeeded = false;
    // Declared before the flag so that the flag is cleared before the handler goes.
    std::unique_ptr<ExporterHandler> handler;
    ExportInProgress inProgress;
    const ExportRunLog runLog;
    // A stage that throws fails as that stage; nothing reaches the host.
    const char* status = "Error initializing exporter";
    try {
        handler.reset(factory->CreateHandler());
        if (handler->Initialize(file, exportSelected, sceneSettings)) {
            // Set before the commands run, so an exception from them or from the export itself is
            // logged as a running error, not an initializing one.
            status = "Error running exporter";
            handler->RunBeforeExportCommands();
            if (handler->RunExport()) {
                // Reached only when RunExport succeeds. If these commands throw, succeeded is
                // still false and the run counts as failed.
                handler->RunAfterExportCommands();
                succeeded = true;
            }
        }
    } catch (const std::exception& error) {
        LogFailureMessage("%s: %s", status, error.what());
    } catch (...) {
        LogFailureMessage("%s: unknown error", status);
    }
    lastStatus = succeeded ? "Export finished" : status;
    runLog.Finished();
    // Without a display no dialog was made, and the user may have closed it during the run, so the
    // pointer is tested here.
    if (ProgressDialog::activeDialog)
        ProgressDialog::activeDialog->Finish(lastStatus);
    return succeeded;
}

}  // namespace Quorvel
