/*
 * Holds the shadow settings of a scene and the interchangeable set-ups of the shadow camera. The
 * shadows item owns at most one set-up, through a base class pointer, so each kind brings its own
 * fields and its own Write, and the owner need not know which kind it has. Texture settings are a
 * separate optional part, and a set-up has an effect on the output only when they are present.
 */
#pragma once

#include <memory>

#include <OgreColourValue.h>
#include <OgrePlane.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

// The shadow texture settings of a shadow technique.
struct ShadowTextureSettings {
    bool useDepthTexture = false;
    int32_t size = 0;
    int32_t count = 0;
    float offset = 0;
    float fadeStart = 0;
    float fadeEnd = 0;
    wxString shadowCasterMaterial;
    wxString shadowReceiverMaterial;
};

// The scene's shadows ("shadows"); nothing is written without a technique.
class QuorvelSceneDocument_Shadows : public QuorvelSceneDocument_Item {
public:
    // Being explicit, it stops a bare document pointer from turning into a shadows item by
    // implicit conversion.
    explicit QuorvelSceneDocument_Shadows(QuorvelSceneDocument* document);
    ~QuorvelSceneDocument_Shadows() override;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString technique;  // a shadow technique word of the scene settings, written unchanged
    bool selfShadow = true;
    float farDistance = 0;
    Ogre::ColourValue shadowColour = Ogre::ColourValue(0, 0, 0, 1);
    // Written only together with shadow texture settings.
    std::unique_ptr<QuorvelSceneDocument_Item> cameraSetup;
    // Null by default, which also keeps an assigned cameraSetup out of the output; set both to
    // have the camera set-up written.
    std::unique_ptr<ShadowTextureSettings> textureSettings;
};

class QuorvelSceneDocument_ShadowCameraSetup_Uniform : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;
    void Write(ExporterDocumentSet& documentSet) override;
};

class QuorvelSceneDocument_ShadowCameraSetup_UniformFocused : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;
    void Write(ExporterDocumentSet& documentSet) override;

    bool useAggressiveFocusRegion = true;
};

class QuorvelSceneDocument_ShadowCameraSetup_LISPSM : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;
    void Write(ExporterDocumentSet& documentSet) override;

    bool useAggressiveFocusRegion = true;
    bool useSimpleOptimalAdjust = true;
    float optimalAdjustFactor = 0.1f;
    float lightDirectionThreshold = 0.451026f;
};

class QuorvelSceneDocument_ShadowCameraSetup_PSSM : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;
    void Write(ExporterDocumentSet& documentSet) override;

    bool useAggressiveFocusRegion = true;
    // The number of depth ranges; with the defaults, three of them share the distances from 100 to
    // 100000.
    int32_t splitCount = 3;
    float splitNearDistance = 100;
    float splitFarDistance = 100000;
    float splitReduction = 0.95f;
    float splitPadding = 1;
};

class QuorvelSceneDocument_ShadowCameraSetup_PlaneOptimal : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;
    void Write(ExporterDocumentSet& documentSet) override;

    // The zero normal of the default gives no direction, so this set-up needs a real plane
    // assigned.
    Ogre::Plane plane = Ogre::Plane(Ogre::Vector3::ZERO, 0);
};

}  // namespace Quorvel
