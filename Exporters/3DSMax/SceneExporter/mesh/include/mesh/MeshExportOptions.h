#pragma once

#include <OgrePrerequisites.h>
#include <wx/string.h>

#include <cstdint>
#include <set>
#include <vector>

#include "export/ExportableMeshSettings.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class QuorvelSceneSettingsAccessor;

// The kinds of animation data a submesh carries, as a bit set.
enum MeshAnimationKind : std::uint32_t {
    MESH_ANIMATION_SKELETON = 1,
    MESH_ANIMATION_POSE = 2,
    MESH_ANIMATION_MORPH = 4,
};

// What one mesh export gathers and writes. The geometry state loads it; every submesh keeps a copy.
class MeshExportOptions {
public:
    enum PrimitiveType { PRIMITIVE_NONE = 0, PRIMITIVE_TRIANGLE_LIST = 1, PRIMITIVE_POINT_LIST = 2, PRIMITIVE_LINE_LIST = 3 };

    // The export's form: with the mesh's level-of-detail choices.
    void LoadForExport(ObjectAccessor object, QuorvelObjectSettingsAccessor objectSettings,
                       const ExportableMeshSettings& meshSettings, QuorvelSceneSettingsAccessor sceneSettings);
    // The live view's form: no levels of detail.
    void LoadForView(ObjectAccessor object, QuorvelObjectSettingsAccessor objectSettings,
                     QuorvelSceneSettingsAccessor sceneSettings);
    // Resolves every object setting against the scene's (0 off, 1 on, anything else the scene's value),
    // detecting the primitive type from the node's object when the setting names none.
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor objectSettings,
              const ExportableMeshSettings* meshSettings, QuorvelSceneSettingsAccessor sceneSettings);

    // Whether a source submesh with these options may join a target submesh with this record.
    bool IsMergeCompatible(const MeshExportOptions& source) const;
    // Whether two submeshes' options export the same mesh, their animation settings included.
    static bool IsEqual(const MeshExportOptions& x, const MeshExportOptions& y);

    QuorvelObjectSettingsAccessor objectSettings;
    int primitiveType = PRIMITIVE_NONE;
    bool exportVertexColors = false;
    bool hasVertexColors = false;
    bool has2DTextureCoordinates = false;
    bool generateNormals = false;
    bool exportAnimatedNormals = false;
    bool generateTangents = false;
    bool generateBinormals = false;
    bool storeTangentParityInW = false;
    bool splitMirroredTangents = false;
    bool splitRotatedTangents = false;
    bool generateLod = false;
    std::vector<Ogre::Real> lodDistances;
    std::vector<LodObject> lodObjects;
    std::set<wxString> morphTargetNames;
    std::set<ObjectAccessor> boneObjects;
    std::vector<std::uint16_t> textureCoordinateDimensions;
    bool hasUnskinnedVertices = false;
    std::uint32_t animationKinds = 0;

private:
    // The options that decide the vertex layout, compared alike by merging and by reuse.
    bool SameVertexLayout(const MeshExportOptions& other) const;
};

// The resolution of a tri-state object setting: 0 off, 1 on, any other value the scene's choice.
bool ResolveTriState(int objectValue, bool sceneValue);

// The primitive a node exports as: "points" or "lines" (ignoring case) as the word says; otherwise lines
// for a shape, triangles for an object that converts to a triangle mesh, none for anything else.
int ResolvePrimitiveType(const wxString& primitiveWord, ObjectAccessor object);

}  // namespace Quorvel
