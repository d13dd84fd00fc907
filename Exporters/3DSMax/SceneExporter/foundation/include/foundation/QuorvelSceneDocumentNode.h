#pragma once

#include <memory>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

class QuorvelSceneDocument_NodeAnimations;

// A scene node ("node"). Its movable objects are written first, then its animations, then its
// generic children: the child nodes and the track target. A node exported as a model is the root
// element of a document of its own, the .model file that other nodes instance through "modelFile".
class QuorvelSceneDocument_Node : public QuorvelSceneDocument_Item {
public:
    // Visibility states.
    enum Visibility { VISIBILITY_UNSET, VISIBILITY_VISIBLE, VISIBILITY_HIDDEN, VISIBILITY_TREE_VISIBLE,
                      VISIBILITY_TREE_HIDDEN };

    explicit QuorvelSceneDocument_Node(QuorvelSceneDocument* document);
    ~QuorvelSceneDocument_Node() override;

    wxString GetTypeName() const override;
    // Movable objects go to AddMovableObject, node animations to the animations container, anything
    // else among the generic children.
    void AddItem(QuorvelSceneDocument_Item* item) override;
    void Write(ExporterDocumentSet& documentSet) override;

    // Takes ownership of the object (null is ignored) and becomes its parent.
    void AddMovableObject(QuorvelSceneDocument_Item* item);

    // The model flag is set and there is a model file name.
    bool IsModel() const;
    // A model whose own document is in the set and still empty, so it is written there.
    bool HasModelDocument(const ExporterDocumentSet& documentSet) const;

    bool modelFlag = false;
    // A model node's own file name, or the model file an ordinary node instances.
    wxString modelFileName;
    int32_t visibility = VISIBILITY_UNSET;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    std::unique_ptr<QuorvelSceneDocument_NodeAnimations> animations;
    Items movableObjects;  // in the order added
};

// The "nodes" element; its generic children are the scene's top nodes.
class QuorvelSceneDocument_Nodes : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    // "nodes" holding the generic children, then further nodes kept elsewhere (the container may be
    // null when only those exist).
    static void Write(ExporterDocumentSet& documentSet, QuorvelSceneDocument_Nodes* nodes,
                      const std::vector<QuorvelSceneDocument_Node*>& moreNodes);
};

// The node a node automatically tracks ("trackTarget").
class QuorvelSceneDocument_TrackTarget : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString nodeName;
    Ogre::Vector3 localDirection = Ogre::Vector3::NEGATIVE_UNIT_Z;
};

// Reorders the generic children of the item and of every node below it so that each node a track
// target names is written before that track target: OGRE's own scene reader looks the target up
// when it meets "trackTarget". Otherwise the order added stays (of nodes that track each other in a
// ring, one must come after the track target that names it).
void OrderTrackedNodesFirst(QuorvelSceneDocument_Item& item);

}  // namespace Quorvel
