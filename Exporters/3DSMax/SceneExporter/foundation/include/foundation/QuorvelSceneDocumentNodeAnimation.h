#pragma once

#include <cstdint>
#include <vector>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

// One key of a node animation; only the parts named by the presence flags are written.
struct DocumentKeyframe {
    enum Presence : uint8_t { HAS_TRANSLATION = 0x1, HAS_ROTATION = 0x2, HAS_SCALE = 0x4 };

    float time = 0;  // seconds
    Ogre::Vector3 translation = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    uint8_t presence = 0;
};

// A node animation ("animation"); its name is the animation name.
class QuorvelSceneDocument_NodeAnimation : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    bool enable = false;
    bool loop = false;
    int32_t interpolationMode = 0;          // 0 linear, otherwise spline
    int32_t rotationInterpolationMode = 0;  // 0 linear, otherwise spherical
    std::vector<DocumentKeyframe> keyframes;
};

// The "animations" of a node or a sky; its generic children are the node animations.
class QuorvelSceneDocument_NodeAnimations : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    // Keeps only the rotation of every key, as skies cannot move or scale.
    void KeepOnlyRotationKeys();
};

}  // namespace Quorvel
