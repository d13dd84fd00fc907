#include <wx/filedlg.h>

#include "UserPrompts/UserPrompts.h"
#include "dialogs/ProgressDialog.h"
#include "export/ExportInProgress.h"
#include "export/ExportRunLog.h"
#include "export/SceneExportSettings.h"
#include "foundation/FilePaths.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporter.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/ApplicationWindow.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// The script the user names, or empty when the choice was cancelled. The host waits disabled only
// while the chooser is open; the progress window holds it from then on, until Close.
wxString ChooseMaterialScript()
{
    const wxApplicationWindow host(true);
    FilePrompt::Request request;
    request.parent = host.GetWindow();
    request.message = "Choose File";
    request.wildcard = "Ogre Material (*.material)|*.material";
    request.style = wxFD_SAVE;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    return answer.result == wxID_OK ? answer.path : wxString();
}

}  // namespace

void MaterialExporter::ExportMaterialsWithDialog(std::vector<MaterialReference> materials, int flags)
{
    const ScopedRendererPause pause("MaterialExporter::ExportMaterialsWithDialog()");
    const wxString path = ChooseMaterialScript();
    if (path.empty())
        return;
    // It deletes itself when closed; without a display the export runs all the same.
    if (ProgressDialog::CanBeShown()) {
        auto* dialog = new ProgressDialog("Quorvel Material Exporter", GetDefaultLogLevel(), "Exporting materials");
        dialog->Show(true);
    }
    {
        const ExportInProgress inProgress;
        const ExportRunLog runLog;
        const QuorvelSceneSettingsAccessor scene(true);
        SceneExportSettings settings;
        settings.Reset();
        settings.LoadFromScene(scene, SceneExportSettings::KEEP_SUBDIRECTORIES);
        settings.materialFilePath = path;
        settings.materialDirectory = GetDirectory(path);

        MaterialSet set;
        std::vector<MaterialReference> expanded;
        for (const MaterialReference& entry : materials) {
            entry.GetMaterials(expanded);
            for (const MaterialReference& reference : expanded) set.insert(reference);
        }
        MaterialExporter exporter;
        exporter.rootProgress.AddListener(&exporter);
        exporter.progress = exporter.rootProgress.AddCalculator("material");
        exporter.Export(set, scene, settings, flags);
        runLog.Finished();
    }
    if (ProgressDialog::activeDialog)
        ProgressDialog::activeDialog->Finish("Export finished");
}

}  // namespace Quorvel
