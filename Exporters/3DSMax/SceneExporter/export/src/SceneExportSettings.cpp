/*
 * Sets the export defaults in Reset, which the constructor also runs, so a new object and a reset
 * one hold the same values; a field missing from Reset would keep its old value there.
 */
#include "export/SceneExportSettings.h"

namespace Quorvel {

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

}  // namespace Quorvel
