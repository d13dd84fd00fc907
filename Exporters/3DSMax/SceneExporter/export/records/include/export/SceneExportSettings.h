#pragma once

#include <wx/string.h>

#include "MaxSdk/TimeValue.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

class QuorvelSceneSettingsAccessor;

// The flat copy of the scene settings that one export reads again and again, so that its stages do
// not go back to the scene's parameter blocks for every object. Directory texts end with a separator
// whenever they are not empty.
struct SceneExportSettings {
    SceneExportSettings();
    // What LoadFromScene leaves out or adds.
    enum LoadFlags {
        KEEP_SUBDIRECTORIES = 1,  // the four sub-directories stay as they are
        USE_CURRENT_TIME = 2      // evaluationTime becomes the host's current animation time
    };

    // Every field back to its value before any scene was read.
    void Reset();
    // Copies the scene's settings in; texts the fields do not know select their first value.
    void LoadFromScene(QuorvelSceneSettingsAccessor sceneSettings, int flags);
    // The export goes into the directory (created with its parents when missing); the sub-directories
    // are joined below it unless absolute and created, and the material file is named after the output
    // file. False, with a problem line naming it, only when the export directory cannot be created.
    bool ResolveExportDirectory(const wxString& directory, const wxString& outputFilePath);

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
