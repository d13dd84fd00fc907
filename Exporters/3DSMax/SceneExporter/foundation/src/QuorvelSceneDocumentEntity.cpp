/*
 * Writes an entity with its mesh, materials per submesh and the objects attached to its bones. The
 * nesting follows the calls: the entity writes its attachment container, which writes its
 * children, and each attachment writes its bone, its transform and then its own children.
 */
#include "foundation/QuorvelSceneDocumentEntity.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

QuorvelSceneDocument_Entity::~QuorvelSceneDocument_Entity() = default;

void QuorvelSceneDocument_Entity::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Entity);
    WriteAttributes(documentSet, ENTITY_ATTRIBUTES);
    element->SetAttribute(SceneVocabulary::MeshFile, meshFile);
    // Averaging counts as the default, so a missing attribute means BLEND_AVERAGE.
    if (skeletonAnimationBlendMode != BLEND_AVERAGE)
        WriteSkeletonAnimationBlendMode(*element, skeletonAnimationBlendMode);
    WriteSubentities(*element, subentityMaterials);
    if (boneAttachments)
        boneAttachments->Write(documentSet);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_BoneAttachments::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::BoneAttachments);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_BoneAttachment::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::BoneAttachment);
    if (!name.empty())
        element->SetAttribute(SceneVocabulary::Name, name);
    element->SetAttribute(SceneVocabulary::Bone, boneName);
    WriteTransform(*element, position, rotation, scale);
    WriteChildren(documentSet);
}

// The position in the list is the submesh index, so callers must keep a place for each submesh,
// even one with an empty name. Two names give indices 0 and 1, and an empty list writes no
// element.
void WriteSubentities(DataElement& element, const std::vector<wxString>& materialNames)
{
    if (materialNames.empty())
        return;
    auto subentities = element.AddElement(SceneVocabulary::Subentities);
    for (size_t index = 0; index < materialNames.size(); ++index) {
        auto subentity = subentities->AddElement(SceneVocabulary::Subentity);
        subentity->SetAttribute(SceneVocabulary::Index, static_cast<unsigned int>(index));
        subentity->SetAttribute(SceneVocabulary::MaterialName, materialNames[index]);
    }
}

}  // namespace Quorvel
