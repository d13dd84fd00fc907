#include "export/ExporterHandler.h"
#include "export/QuorvelSceneExporterContext.h"

namespace Quorvel {

namespace {

// The export proper of both handlers: one context over the handler's settings, run once.
bool RunExportContext(ExporterHandler& handler)
{
    QuorvelSceneExporterContext context(&handler, handler.sceneSettings, handler.exportSettings, 0);
    return context.RunExport(handler.filePath, handler.exportSelected);
}

}  // namespace

bool QuorvelSceneExporterHandler::RunExport()
{
    return RunExportContext(*this);
}

bool QuorvelMeshExporterHandler::RunExport()
{
    return RunExportContext(*this);
}

bool QuorvelMeshExporterHandler::Initialize(const wxString& path, bool selected, QuorvelSceneSettingsAccessor scene)
{
    mergedGeometry = nullptr;
    primaryObject = autoLodObject = manualLodObject = nullptr;
    return ExporterHandler::Initialize(path, selected, scene);
}

}  // namespace Quorvel
