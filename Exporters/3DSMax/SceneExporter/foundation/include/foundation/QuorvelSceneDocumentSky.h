#pragma once

#include <memory>

#include <OgrePlane.h>
#include <OgreQuaternion.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

class DataElement;
class QuorvelSceneDocument_NodeAnimations;

// The base of the skies: material, rotation and rotation-only node animations.
class QuorvelSceneDocument_Sky : public QuorvelSceneDocument_Item {
public:
    explicit QuorvelSceneDocument_Sky(QuorvelSceneDocument* document);
    ~QuorvelSceneDocument_Sky() override;

    // Node animations go to the animations container, the rest among the generic children.
    void AddItem(QuorvelSceneDocument_Item* item) override;

    // The sky's "animations" with only the rotation of every key (the other parts are cleared for
    // good, as a sky can only turn).
    void WriteAnimations(ExporterDocumentSet& documentSet);

    std::unique_ptr<QuorvelSceneDocument_NodeAnimations> animations;
    wxString materialName;
    Ogre::Quaternion rotation = Ogre::Quaternion(0, 0, 0, 0);

protected:
    // The parts every sky starts with: user data, "material", "rotation" and "enable".
    void WriteCommonStart(ExporterDocumentSet& documentSet, DataElement& element, bool enable);
};

class QuorvelSceneDocument_SkyBox : public QuorvelSceneDocument_Sky {
public:
    using QuorvelSceneDocument_Sky::QuorvelSceneDocument_Sky;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    float distance = 5000;
    bool enable = true;
    bool drawFirst = true;
};

class QuorvelSceneDocument_SkyDome : public QuorvelSceneDocument_Sky {
public:
    using QuorvelSceneDocument_Sky::QuorvelSceneDocument_Sky;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    int32_t xSegments = 1;
    int32_t ySegments = 1;
    float curvature = 0;
    float tiling = 1;
    float distance = 4000;
    bool enable = true;
    bool drawFirst = true;
};

class QuorvelSceneDocument_SkyPlane : public QuorvelSceneDocument_Sky {
public:
    using QuorvelSceneDocument_Sky::QuorvelSceneDocument_Sky;

    wxString GetTypeName() const override;
    void Write(ExporterDocumentSet& documentSet) override;

    Ogre::Plane plane = Ogre::Plane(Ogre::Vector3::ZERO, 0);
    int32_t xSegments = 1;
    int32_t ySegments = 1;
    float scale = 1;
    float bow = 0;
    float tiling = 10;
    bool enable = true;
    bool drawFirst = true;
};

// "xSegments" and "ySegments", both only when both are greater than 0.
void WriteSegments(DataElement& element, int32_t xSegments, int32_t ySegments);

}  // namespace Quorvel
