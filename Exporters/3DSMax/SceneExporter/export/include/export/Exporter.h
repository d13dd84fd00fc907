#pragma once

#include <wx/string.h>

#include <functional>

#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class ExporterHandlerFactory;

// The road of an export from the user's request to the end of the handler's stages.
class Exporter {
public:
    Exporter() = delete;

    // Called with the exported file after a successful export that allowed prompts; the plug-in
    // starts the external viewer there when its settings ask for it.
    using AfterExportAction = std::function<void(const wxString& file)>;
    static void SetAfterExportAction(AfterExportAction action);

    // The target is the scene's default scene file when it asks for one, else the save dialog's choice.
    // False when the dialog was cancelled or the export failed.
    static bool ExportWithFileDialog(bool exportSelected);
    // Exports to the file (or, for an empty name, to the default scene file when the scene asks for one)
    // with the given factory; false when nothing was exported or the export failed.
    static bool ExportToFile(const wxString& file, bool exportSelected, ExporterHandlerFactory* factory,
                             bool allowPrompts);
    // Pauses the renderer, chooses the factory (from the name when null), makes the name end in the
    // matched extension and runs the handler.
    static bool Export(const wxString& file, bool exportSelected, QuorvelSceneSettingsAccessor sceneSettings,
                       bool suppressPrompts, ExporterHandlerFactory* factory);
    // Runs the handler's stages in their fixed order; true when every stage up to the after-export
    // commands was reached. A stage that throws ends the run as a failed stage.
    static bool RunHandler(ExporterHandlerFactory* factory, const wxString& file, bool exportSelected,
                           QuorvelSceneSettingsAccessor sceneSettings);

    // The target of the latest run that reached Export, successful or not.
    static wxString lastExportedFile;
    // The status text of the latest run of RunHandler.
    static wxString lastStatus;
};

}  // namespace Quorvel
