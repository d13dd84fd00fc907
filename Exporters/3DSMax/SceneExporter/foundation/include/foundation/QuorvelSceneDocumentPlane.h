/*
 * Two renderable scene items, a generated plane mesh and a particle system, kept as plain public
 * fields that a caller fills and Write then puts into the document set.
 */
#pragma once

#include <OgrePlane.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

// A plane mesh made at load time ("plane").
class QuorvelSceneDocument_Plane : public QuorvelSceneDocument_RenderableMovableObject {
public:
    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;

    void Write(ExporterDocumentSet& documentSet) override;

    // The default normal has zero length and so gives no direction. Ogre::Plane negates the
    // constant passed beside a normal: Plane(UNIT_Y, 5) stores d = -5.
    Ogre::Plane plane = Ogre::Plane(Ogre::Vector3::ZERO, 0);
    Ogre::Vector3 upVector = Ogre::Vector3::ZERO;
    float width = 0;
    float height = 0;
    int32_t xSegments = 0;
    int32_t ySegments = 0;
    int32_t textureCoordinateSets = 1;
    float uTile = 1;
    float vTile = 1;
    wxString material;
    bool normals = true;
    bool movablePlane = true;
};

// A particle system of a template ("particleSystem").
class QuorvelSceneDocument_ParticleSystem : public QuorvelSceneDocument_RenderableMovableObject {
public:
    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString file;  // the particle system template
};

}  // namespace Quorvel
