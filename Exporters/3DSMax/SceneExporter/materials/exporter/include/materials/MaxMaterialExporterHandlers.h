#pragma once

#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include "materials/MaterialExporterHandler.h"

class Texmap;

namespace Quorvel {

// The host's own materials, converted by fixed mappings onto the first pass of the first technique.
class MaxBaseMaterialExporterHandler : public MaterialExporterHandler {
public:
    bool RunExport(std::ostream& out) override;
    using MaterialExporterHandler::RunExport;

    // Adds a texture unit for a host Bitmap map: its file, alpha blending, addressing and UV
    // transform; false, changing nothing, for any other map.
    bool AddBitmapTexture(Texmap* map, Ogre::Pass& pass);

protected:
    // The first pass of the first technique, made when missing.
    static Ogre::Pass& FirstPass(Ogre::Material& ogreMaterial);
};

// Standard materials (2, 0) and (3, 0): colours, shininess, two-sided, wire, faceted, diffuse map.
class StandardMaterialsExporterHandler : public MaxBaseMaterialExporterHandler {
public:
    using MaxBaseMaterialExporterHandler::RunExport;
    void RunExport(Ogre::Material& ogreMaterial) override;
};

// The three V-Ray-class materials, read by parameter names: diffuse colour, one texture, glossiness.
class VRayMaterialsExporterHandler : public MaxBaseMaterialExporterHandler {
public:
    using MaxBaseMaterialExporterHandler::RunExport;
    void RunExport(Ogre::Material& ogreMaterial) override;
};

// M = T(0.5, 0.5) Rz(angle) T(-0.5, -0.5) T(u, v) S(1/uScale, 1/vScale); scales below 0.0001 in
// magnitude count as 1.
void SetTextureTransformFromMaxUV(Ogre::TextureUnitState& unit, float uScale, float vScale, float angle, float uOffset,
                                  float vOffset);

}  // namespace Quorvel
