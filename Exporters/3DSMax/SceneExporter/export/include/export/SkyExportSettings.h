#pragma once

#include "foundation/QuorvelSceneDocumentExternal.h"
#include "foundation/QuorvelSceneDocumentSky.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class GeometryStateSubmesh;
class QuorvelMaterialAccessor;
class QuorvelSceneExporterContext;

// Whether the plug-in material can texture a sky box: it has techniques, each with passes, each with
// texture units, and every unit is a cube texture with its file named (or all six faces named).
bool IsSkyBoxMaterial(const QuorvelMaterialAccessor& material);

// The environment's skies and the scene's external items, filled from a host node and its settings.
// Skies take no name, id or user data; their sizes come from the host primitive when it is one and
// from the node's bounds otherwise.
class SkyBoxExportSettings : public QuorvelSceneDocument_SkyBox {
public:
    using QuorvelSceneDocument_SkyBox::QuorvelSceneDocument_SkyBox;
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class SkyDomeExportSettings : public QuorvelSceneDocument_SkyDome {
public:
    using QuorvelSceneDocument_SkyDome::QuorvelSceneDocument_SkyDome;
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class SkyPlaneExportSettings : public QuorvelSceneDocument_SkyPlane {
public:
    using QuorvelSceneDocument_SkyPlane::QuorvelSceneDocument_SkyPlane;
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
};

class ExternalObjectExportSettings : public QuorvelSceneDocument_External {
public:
    using QuorvelSceneDocument_External::QuorvelSceneDocument_External;
    // Type, file, transform and the first bounding volume the node's object gives: sphere, box,
    // cylinder, capsule, then its triangles.
    void Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings, QuorvelSceneExporterContext& context);
    // One triangle per three entries of the submesh's index list.
    static void CollectFaces(std::vector<Triangle>& faces, const GeometryStateSubmesh& submesh);
};

}  // namespace Quorvel
