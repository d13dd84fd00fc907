#pragma once

#include <utility>
#include <vector>

#include "export/BillboardCollection.h"
#include "foundation/QuorvelSceneDocumentBillboardSet.h"
#include "foundation/QuorvelSceneDocumentCamera.h"
#include "foundation/QuorvelSceneDocumentLight.h"
#include "foundation/QuorvelSceneDocumentPlane.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ExportableObject;
struct SceneExportSettings;
class QuorvelSceneExporterContext;

// The scene items of cameras, lights, planes and billboard sets, filled from a host node and its
// settings. The export and the scene views both make them, so Load gives the same values in both.
class CameraExportSettings : public QuorvelSceneDocument_Camera {
public:
    using QuorvelSceneDocument_Camera::QuorvelSceneDocument_Camera;
    // The vertical field of view for a 4:3 view, clip distances and orthographic window.
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class LightExportSettings : public QuorvelSceneDocument_Light {
public:
    using QuorvelSceneDocument_Light::QuorvelSceneDocument_Light;
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class PlaneExportSettings : public QuorvelSceneDocument_Plane {
public:
    using QuorvelSceneDocument_Plane::QuorvelSceneDocument_Plane;
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class BillboardSetExportSettingsBase {};

class BillboardSetExportSettings : public BillboardSetExportSettingsBase, public QuorvelSceneDocument_BillboardSet {
public:
    using QuorvelSceneDocument_BillboardSet::QuorvelSceneDocument_BillboardSet;

    // During an export: the billboards are the set's billboard descendants in the exportable tree.
    void Load(ExportableObject& object, QuorvelSceneExporterContext& context);
    // For a bare host node: the billboards are found among the node's children.
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
    void LoadSettings(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                      const std::vector<BillboardEntry>& billboards, QuorvelSceneExporterContext& context);
    void LoadBillboards(ObjectAccessor object, const std::vector<BillboardEntry>& billboards,
                        QuorvelSceneExporterContext& context);
};

// The vertical field of view of a horizontal one for the 1.333 aspect the views assume.
float VerticalFieldOfView(float horizontal);
// OGRE's light type of a host light state's type: spot, directional or point.
int LightTypeOfHostLight(int hostType);
// The exported up axis, or the alternate axis when the normal is within 0.99 of it.
Ogre::Vector3 PlaneUpVector(const Ogre::Vector3& normal, int upAxis);
// The billboard type (0 point ... 4 perpendicularSelf) of the word, ignoring case; 0 for others.
int ParseBillboardType(const wxString& word);
// 1 for "texCoord" (ignoring case), else 0.
int ParseBillboardRotationType(const wxString& word);
// The object setting Tiling (u, v), each component that is (nearly) 0 read as 1.
std::pair<float, float> ReadTiling(const QuorvelObjectSettingsAccessor& settings);
// Registers the node's host material for the export and gives its exported name.
wxString ExportNodeMaterial(ObjectAccessor object, QuorvelSceneExporterContext& context);
// The plane primitive's segments, else those counted in the node's geometry; false, with both 0,
// when neither gives them.
bool FindPlaneSegments(int& xSegments, int& ySegments, ObjectAccessor object, const SceneExportSettings& settings);
// A host direction in export axes: (x, z, -y) for Y-up output; a zero vector stays as it is.
Ogre::Vector3 ConvertDirection(const Point3& direction, int upAxis);

}  // namespace Quorvel
