#pragma once

#include "foundation/QuorvelSceneDocumentItem.h"
#include "foundation/SceneValueWriters.h"

namespace Quorvel {

// The base of the items that become OGRE movable objects.
class QuorvelSceneDocument_MovableObject : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    wxString GetTypeName() const override;
};

// A movable object that renders: flags, render queue, shadows, buffer usages, custom parameters.
class QuorvelSceneDocument_RenderableMovableObject : public QuorvelSceneDocument_MovableObject {
public:
    // The sets the renderable item writers pass to WriteAttributes.
    static const unsigned ENTITY_ATTRIBUTES = WRITE_NAME | WRITE_ID | WRITE_USER_DATA | WRITE_QUERY_VISIBILITY_FLAGS |
                                              WRITE_VISIBLE | WRITE_RENDER_QUEUE | WRITE_RENDERING_DISTANCE |
                                              WRITE_CUSTOM_PARAMETERS | WRITE_CAST_SHADOWS |
                                              WRITE_RECEIVE_SHADOWS | WRITE_BUFFER_USAGE;
    static const unsigned PARTICLE_SYSTEM_ATTRIBUTES = ENTITY_ATTRIBUTES & ~WRITE_BUFFER_USAGE;
    static const unsigned GEOMETRY_ATTRIBUTES =
        WRITE_NAME | WRITE_RENDER_QUEUE | WRITE_RENDERING_DISTANCE | WRITE_CAST_SHADOWS;

    // Visibility states.
    enum Visibility { VISIBILITY_UNSET = 0, VISIBILITY_VISIBLE = 1, VISIBILITY_HIDDEN = 2 };

    using QuorvelSceneDocument_MovableObject::QuorvelSceneDocument_MovableObject;

    // The base's sets first, then the renderable ones in flag order.
    void WriteAttributes(ExporterDocumentSet& documentSet, unsigned flags) override;

    unsigned int queryFlags = 0;
    unsigned int visibilityFlags = 0;
    int32_t visibility = VISIBILITY_UNSET;
    int32_t renderQueue = 50;         // OGRE's main queue; negative means none
    int32_t renderQueueOffset = 0;    // added to the queue group id
    float renderingDistance = 0;      // 0 means not set
    bool castShadows = true;
    bool receiveShadows = true;
    int32_t vertexBufferUsage = 1;    // OGRE hardware buffer usage, 1 static
    bool vertexBufferShadowed = true;
    int32_t indexBufferUsage = 1;
    bool indexBufferShadowed = true;
    std::vector<DocumentCustomParameter> customParameters;
};

}  // namespace Quorvel
