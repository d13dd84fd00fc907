/*
 * Writes the geometry containers of a scene (entities, static and instanced groups, terrain) as
 * nested elements. Each Write opens its element first and keeps it open while attributes and
 * nested items are written, because WriteAttributes takes the current element from the document
 * set. Static and instanced groups both go through WriteGroup and differ there only in element
 * name and batch count. AddItem sends the group's entities to a container of their own, which
 * WriteGroup writes last.
 */
#include "foundation/QuorvelSceneDocumentGeometry.h"

#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocumentEntity.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

void QuorvelSceneDocument_StaticAndInstancedGeometryEntity::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Entity);
    element->SetAttribute(SceneVocabulary::MeshFile, meshFile);
    WriteSubentities(*element, subentityMaterials);
    WriteTransform(*element, position, rotation, scale);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_Entities::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Entities);
    WriteChildren(documentSet);
}

QuorvelSceneDocument_GeometryGroup::~QuorvelSceneDocument_GeometryGroup() = default;

void QuorvelSceneDocument_GeometryGroup::AddItem(QuorvelSceneDocument_Item* item)
{
    // The cast also fails for a null item, which then reaches AddChild and is ignored there.
    if (dynamic_cast<QuorvelSceneDocument_StaticAndInstancedGeometryEntity*>(item))
        AddToContainer(entities, item, document);
    else
        AddChild(item);
}

void QuorvelSceneDocument_GeometryGroup::WriteGroup(ExporterDocumentSet& documentSet, const wxString& elementName,
                                                     int32_t batchCount)
{
    SceneElementScope element(documentSet, elementName);
    element->SetAttribute(SceneVocabulary::Visible, visible);
    // Static geometry passes 0 and so gets no batch count. An instanced group with 12 batches
    // writes 12, one with 0 or less omits the attribute.
    if (batchCount > 0)
        element->SetAttribute(SceneVocabulary::BatchCount, static_cast<int>(batchCount));
    element->AddVector3Element(SceneVocabulary::Origin, origin);
    element->AddVector3Element(SceneVocabulary::Dimensions, dimensions);
    WriteAttributes(documentSet, GEOMETRY_ATTRIBUTES);
    // Without a container nothing is written for entities, not even an empty element.
    if (entities)
        entities->Write(documentSet);
}

void QuorvelSceneDocument_StaticGeometry::Write(ExporterDocumentSet& documentSet)
{
    WriteGroup(documentSet, SceneVocabulary::StaticGeometry, 0);
}

void QuorvelSceneDocument_InstancedGeometry::Write(ExporterDocumentSet& documentSet)
{
    WriteGroup(documentSet, SceneVocabulary::InstancedGeometry, batchCount);
}

void QuorvelSceneDocument_StaticGeometries::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::StaticGeometries);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_InstancedGeometries::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::InstancedGeometries);
    WriteChildren(documentSet);
}

// WriteUserData needs a type name that isn't empty, so without this override the terrain's user
// data would be skipped.
wxString QuorvelSceneDocument_Terrain::GetTypeName() const
{
    return SceneVocabulary::Terrain;
}

void QuorvelSceneDocument_Terrain::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Terrain);
    WriteAttributes(documentSet, WRITE_USER_DATA | WRITE_RENDER_QUEUE);
    element->SetAttribute(SceneVocabulary::DataFile, dataFile);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
