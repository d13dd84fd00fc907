/*
 * Writes planes and particle systems as scene elements. Both open their element, add the shared
 * attributes through a flag set, then their own values, and finish with their children. Optional
 * plane values are left out when they are unset, so the file doesn't carry zero sizes or empty
 * names.
 */
#include "foundation/QuorvelSceneDocumentPlane.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

void QuorvelSceneDocument_Plane::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Plane);
    WriteAttributes(documentSet, ENTITY_ATTRIBUTES);
    element->AddVector3Element(SceneVocabulary::Normal, plane.normal);
    // The file holds the distance along the normal (normal . p = distance); OGRE's plane keeps its
    // negation. Subtracting from 0 keeps a zero distance from reading "-0".
    element->SetAttribute(SceneVocabulary::Distance, 0.0f - plane.d, 6);
    element->AddVector3Element(SceneVocabulary::UpVector, upVector);
    // Width and height are useful only as a pair: 10 by 0 writes neither of them.
    if (width > 0 && height > 0) {
        element->SetAttribute(SceneVocabulary::Width, width, 6);
        element->SetAttribute(SceneVocabulary::Height, height, 6);
    }
    // The segment counts follow the same rule, so 4 by 0 is left out entirely rather than written
    // in part.
    if (xSegments > 0 && ySegments > 0) {
        element->SetAttribute(SceneVocabulary::XSegments, static_cast<int>(xSegments));
        element->SetAttribute(SceneVocabulary::YSegments, static_cast<int>(ySegments));
    }
    element->SetAttribute(SceneVocabulary::NumTexCoordSets, static_cast<int>(textureCoordinateSets));
    element->SetAttribute(SceneVocabulary::UTile, uTile, 6);
    element->SetAttribute(SceneVocabulary::VTile, vTile, 6);
    // An empty material name is omitted instead of being written as an empty attribute.
    if (!material.empty())
        element->SetAttribute(SceneVocabulary::Material, material);
    element->SetAttribute(SceneVocabulary::Normals, normals);
    element->SetAttribute(SceneVocabulary::MovablePlane, movablePlane);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_ParticleSystem::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ParticleSystem);
    // The particle system's element must already be open here, since the attributes go to the
    // current element.
    WriteAttributes(documentSet, PARTICLE_SYSTEM_ATTRIBUTES);
    element->SetAttribute(SceneVocabulary::File, file);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
