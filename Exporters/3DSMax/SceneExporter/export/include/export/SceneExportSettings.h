#pragma once

#include <wx/string.h>

#include "MaxSdk/TimeValue.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

// The flat copy of the scene settings that one export reads again and again, so that its stages do
// not go back to the scene's parameter blocks for every object. Directory texts end with a separator
// whenever they are not empty.
struct SceneExportSettings {
    SceneExportSettings();
    // Every field back to its value before any scene was read.
    void Reset();

    TimeValue evaluationTime;
    wxString sceneManager;
    MaxUpAxisConversion upAxisConversion;
    // Every exported position and translation is multiplied by it.
    float scaleFactor;
    float unitsPerMeter;
    // The material name of faces without a material.
    wxString noMaterialName;
    // Tangents and binormals go to texture coordinate sets instead of their own semantics.
    bool tangentsAsTextureCoordinates;
    bool lodReductionIsVertexCount;
    float lodReductionProportion;
    int lodReductionVertexCount;
    bool isOpenGL;
    // OGRE's serializer byte orders: 0 native, 1 big, 2 little.
    int byteOrder;
    wxString exportDirectory;
    wxString meshDirectory;
    wxString materialDirectory;
    wxString modelDirectory;
    wxString bitmapDirectory;
    wxString materialFilePath;
};

}  // namespace Quorvel
