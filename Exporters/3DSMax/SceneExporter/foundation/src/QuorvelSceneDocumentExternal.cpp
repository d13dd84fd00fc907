/*
 * Writes external items, each with its type, file, bounding volume and transform, inside a common
 * container element. The shape of the bounding volume decides which of the item's size, radius and
 * faces are written; the others are ignored.
 */
#include "foundation/QuorvelSceneDocumentExternal.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/SceneValueWriters.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

void WriteBoundingVolume(DataElement& element, const QuorvelSceneDocument_External& external)
{
    using External = QuorvelSceneDocument_External;
    const int32_t volumeType = external.boundingVolumeType;
    // The check relies on the sphere being the lowest volume value and the mesh the highest. A new
    // type needs to lie between them and have a case below, or its element would be written empty.
    if (volumeType < External::VOLUME_SPHERE || volumeType > External::VOLUME_MESH)
        return;
    auto volume = element.AddElement(SceneVocabulary::BoundingVolume);
    switch (volumeType) {
    case External::VOLUME_SPHERE:
        volume->SetAttribute(SceneVocabulary::Type, "sphere");
        volume->SetAttribute(SceneVocabulary::Radius, external.radius, 6);
        break;
    case External::VOLUME_BOX:
        volume->SetAttribute(SceneVocabulary::Type, "box");
        volume->AddVector3Element(SceneVocabulary::Size, external.size);
        break;
    // Both shapes take their height from the x component of size; y and z are not used.
    case External::VOLUME_CYLINDER:
    case External::VOLUME_CAPSULE:
        volume->SetAttribute(SceneVocabulary::Type, volumeType == External::VOLUME_CYLINDER ? "cylinder" : "capsule");
        volume->SetAttribute(SceneVocabulary::Height, external.size.x, 6);
        volume->SetAttribute(SceneVocabulary::Radius, external.radius, 6);
        break;
    case External::VOLUME_MESH: {
        volume->SetAttribute(SceneVocabulary::Type, "mesh");
        // The count comes from the same list as the loop below, so it matches the number of face
        // elements.
        volume->SetAttribute(SceneVocabulary::FaceCount, static_cast<unsigned int>(external.faces.size()));
        auto faces = volume->AddElement(SceneVocabulary::Faces);
        // Each face carries its three corners in full instead of indices into shared points, so a
        // box of 12 triangles writes 36 vectors.
        for (const External::Triangle& triangle : external.faces) {
            auto face = faces->AddElement(SceneVocabulary::Face);
            face->AddVector3Element(SceneVocabulary::V1, triangle[0]);
            face->AddVector3Element(SceneVocabulary::V2, triangle[1]);
            face->AddVector3Element(SceneVocabulary::V3, triangle[2]);
        }
        break;
    }
    }
}

}  // namespace

wxString QuorvelSceneDocument_External::GetTypeName() const
{
    return SceneVocabulary::External;
}

// The type and file are left out when empty, but the transform is passed on for every item. The
// bounding volume helper adds nothing for a type outside its range.
void QuorvelSceneDocument_External::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Item);
    WriteAttributes(documentSet, WRITE_NAME | WRITE_USER_DATA | WRITE_NOTE_TRACKS);
    if (!type.empty())
        element->SetAttribute(SceneVocabulary::Type, type);
    if (!file.empty())
        element->AddElement(SceneVocabulary::File)->SetAttribute(SceneVocabulary::Name, file);
    WriteBoundingVolume(*element, *this);
    WriteTransform(*element, position, rotation, scale);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_Externals::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Externals);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
