#pragma once

#include <memory>
#include <vector>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

class QuorvelSceneDocument_BoneAttachments;

// An entity of a mesh ("entity"), with the objects attached to its bones.
class QuorvelSceneDocument_Entity : public QuorvelSceneDocument_RenderableMovableObject {
public:
    enum SkeletonAnimationBlendMode { BLEND_AVERAGE = 0, BLEND_CUMULATIVE = 1 };

    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;
    ~QuorvelSceneDocument_Entity() override;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString meshFile;
    std::vector<wxString> subentityMaterials;  // one per submesh, in submesh order
    int32_t skeletonAnimationBlendMode = BLEND_AVERAGE;
    // Set by the export on the first bone attachment, which it then adds to the container.
    std::unique_ptr<QuorvelSceneDocument_BoneAttachments> boneAttachments;
};

// The "boneAttachments" of an entity; its generic children are the bone attachments.
class QuorvelSceneDocument_BoneAttachments : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

// A bone of an entity with the movable objects attached to it (its generic children).
class QuorvelSceneDocument_BoneAttachment : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString boneName;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
};

// Writes "subentities" with one "subentity" (index, material name) per name, when there are any;
// entities in nodes and in geometry groups share this form.
void WriteSubentities(DataElement& element, const std::vector<wxString>& materialNames);

}  // namespace Quorvel
