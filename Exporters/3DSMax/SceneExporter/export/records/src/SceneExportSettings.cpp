/*
 * Holds the settings of one export, filled in three steps. Reset gives every field a default,
 * LoadFromScene overlays what the scene stores, and ResolveExportDirectory turns the directory
 * fields into usable paths and derives the material file path from them. Empty names and
 * directories in the scene leave the earlier values standing, so the order of the steps matters.
 */
#include "export/SceneExportSettings.h"

#include <wx/filefn.h>

#include <cmath>

#include "MaxSdk/Interface.h"
#include "export/ExportNaming.h"
#include "foundation/FilePaths.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// Stored directory texts may come from Windows; every directory the export writes ends with "/".
void StoreDirectory(wxString& field, wxString text)
{
    // An empty text keeps the field's present value instead of turning it into a lone "/".
    if (text.empty())
        return;
    text.Replace("\\", "/");
    field = AddTrailingSeparator(text);
}

int ByteOrderOf(const wxString& word)
{
    if (word.IsSameAs("big", false))
        return 1;
    if (word.IsSameAs("little", false))
        return 2;
    // Any other word, the empty one included, gives the same 0 that Reset stores.
    return 0;
}

}  // namespace

SceneExportSettings::SceneExportSettings()
{
    Reset();
}

void SceneExportSettings::Reset()
{
    evaluationTime = 0;
    sceneManager.clear();
    upAxisConversion = MaxUpAxisConversion();
    scaleFactor = 1.0f;
    unitsPerMeter = 1.0f;
    noMaterialName = "NoMaterial";
    tangentsAsTextureCoordinates = false;
    lodReductionIsVertexCount = false;
    lodReductionProportion = 0.2f;
    lodReductionVertexCount = 0;
    isOpenGL = false;
    byteOrder = 0;
    exportDirectory.clear();
    meshDirectory.clear();
    materialDirectory.clear();
    modelDirectory.clear();
    bitmapDirectory.clear();
    materialFilePath.clear();
}

void SceneExportSettings::LoadFromScene(QuorvelSceneSettingsAccessor sceneSettings, int flags)
{
    // Without this flag evaluationTime keeps the value it had, which is 0 after Reset.
    if (flags & USE_CURRENT_TIME)
        evaluationTime = GetCOREInterface()->GetTime();
    sceneManager = sceneSettings.GetSceneManager();
    upAxisConversion.SetUpAxis(sceneSettings.GetUpAxis().IsSameAs("z", false) ? 1 : 0);
    scaleFactor = sceneSettings.GetScaleFactor();
    wxString meters = "meters";
    const float masterScaleInMeters = ApplicationAccessor::GetMasterScale(meters);
    // With a scale factor of 1 and a master scale of 0.01 this gives 100; the test keeps a master
    // scale of zero from dividing.
    unitsPerMeter = masterScaleInMeters != 0.0f ? scaleFactor / masterScaleInMeters : scaleFactor;
    const wxString noMaterial = sceneSettings.GetNoMaterialName();
    if (!noMaterial.empty())
        noMaterialName = noMaterial;
    tangentsAsTextureCoordinates = sceneSettings.GetTangentBinormalSemantics().IsSameAs("tex0tex1", false);
    lodReductionIsVertexCount = sceneSettings.GetLODReductionType().IsSameAs("vertex", false);
    // The one stored amount is either a vertex count or a percentage, so 20 becomes 20 vertices or
    // the proportion 0.2. Only the matching field is written; the other keeps its earlier value.
    if (lodReductionIsVertexCount)
        lodReductionVertexCount = static_cast<int>(std::lround(sceneSettings.GetLODReductionAmount()));
    else
        lodReductionProportion = sceneSettings.GetLODReductionAmount() / 100.0f;
    isOpenGL = sceneSettings.IsOpenGLRenderSystem();
    byteOrder = ByteOrderOf(sceneSettings.GetByteOrder());
    if (!(flags & KEEP_SUBDIRECTORIES)) {
        StoreDirectory(meshDirectory, sceneSettings.GetMeshPath());
        StoreDirectory(materialDirectory, sceneSettings.GetMaterialPath());
        StoreDirectory(modelDirectory, sceneSettings.GetModelPath());
        StoreDirectory(bitmapDirectory, sceneSettings.GetBitmapPath());
    }
}

bool SceneExportSettings::ResolveExportDirectory(const wxString& directory, const wxString& outputFilePath)
{
    // Assigned before the check, so a failed call leaves the new exportDirectory in place while
    // the subdirectories and materialFilePath are still the old ones.
    exportDirectory = directory;
    if (!exportDirectory.empty() && !wxDirExists(EnsureDirectory(exportDirectory))) {
        LogMessage(LOG_PROBLEM, "Could not create the export directory %s", exportDirectory.utf8_str().data());
        return false;
    }
    // Each field is replaced by its resolved path. This has to precede the next statement, which
    // appends a file name directly to materialDirectory and relies on the trailing separator.
    for (wxString* subdirectory : {&meshDirectory, &materialDirectory, &modelDirectory, &bitmapDirectory})
        *subdirectory = AddTrailingSeparator(EnsureDirectory(exportDirectory, *subdirectory));
    materialFilePath = materialDirectory + MakeMaterialFileName(GetFileNameWithoutExtension(outputFilePath));
    return true;
}

}  // namespace Quorvel
