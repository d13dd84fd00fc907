#pragma once

#include <memory>
#include <vector>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

// An entity batched by a static or instanced geometry group ("entity" inside "entities").
class QuorvelSceneDocument_StaticAndInstancedGeometryEntity : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString meshFile;
    std::vector<wxString> subentityMaterials;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
};

// The "entities" of a geometry group.
class QuorvelSceneDocument_Entities : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

// What static and instanced geometry groups share: the batched entities, visibility and region.
// Generic children of a group are kept but never written.
class QuorvelSceneDocument_GeometryGroup : public QuorvelSceneDocument_RenderableMovableObject {
public:
    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;
    ~QuorvelSceneDocument_GeometryGroup() override;

    // Geometry entities go to the entities container, created on first use.
    void AddItem(QuorvelSceneDocument_Item* item) override;

    std::unique_ptr<QuorvelSceneDocument_Entities> entities;
    bool visible = true;
    Ogre::Vector3 origin = Ogre::Vector3::ZERO;
    Ogre::Vector3 dimensions = Ogre::Vector3::ZERO;

protected:
    // The group's element; the batch count is written when greater than 0.
    void WriteGroup(ExporterDocumentSet& documentSet, const wxString& elementName, int32_t batchCount);
};

class QuorvelSceneDocument_StaticGeometry : public QuorvelSceneDocument_GeometryGroup {
public:
    using QuorvelSceneDocument_GeometryGroup::QuorvelSceneDocument_GeometryGroup;

    void Write(ExporterDocumentSet& documentSet) override;
};

class QuorvelSceneDocument_InstancedGeometry : public QuorvelSceneDocument_GeometryGroup {
public:
    using QuorvelSceneDocument_GeometryGroup::QuorvelSceneDocument_GeometryGroup;

    void Write(ExporterDocumentSet& documentSet) override;

    int32_t batchCount = 0;
};

class QuorvelSceneDocument_StaticGeometries : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

class QuorvelSceneDocument_InstancedGeometries : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

// Terrain from a data file ("terrain").
class QuorvelSceneDocument_Terrain : public QuorvelSceneDocument_RenderableMovableObject {
public:
    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    wxString dataFile;
};

}  // namespace Quorvel
