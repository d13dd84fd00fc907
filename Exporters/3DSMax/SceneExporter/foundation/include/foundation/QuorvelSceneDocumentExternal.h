#pragma once

#include <array>
#include <vector>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

// Something the scene names for the application to handle ("item" inside "externals"), with an
// optional bounding volume.
class QuorvelSceneDocument_External : public QuorvelSceneDocument_Item {
public:
    enum BoundingVolumeType { VOLUME_NONE, VOLUME_SPHERE, VOLUME_BOX, VOLUME_CYLINDER, VOLUME_CAPSULE, VOLUME_MESH };

    using Triangle = std::array<Ogre::Vector3, 3>;

    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    wxString type;
    wxString file;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    int32_t boundingVolumeType = VOLUME_NONE;
    float radius = 0;
    Ogre::Vector3 size = Ogre::Vector3::ZERO;  // x is also the height of a cylinder or capsule
    std::vector<Triangle> faces;
};

class QuorvelSceneDocument_Externals : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

}  // namespace Quorvel
