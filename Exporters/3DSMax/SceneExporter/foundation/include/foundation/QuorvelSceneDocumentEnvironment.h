#pragma once

#include <memory>
#include <vector>

#include <OgreColourValue.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

class QuorvelSceneDocument_Shadows;
class QuorvelSceneDocument_Sky;

// Clipping distances ("clipping"); nothing is written when near equals far.
class QuorvelSceneDocument_Clipping : public QuorvelSceneDocument_Item {
public:
    QuorvelSceneDocument_Clipping(QuorvelSceneDocument* document, float nearDistance, float farDistance);

    void Write(ExporterDocumentSet& documentSet) override;

    float nearDistance;
    float farDistance;
};

// Fog ("fog"); nothing is written for mode 0.
class QuorvelSceneDocument_Fog : public QuorvelSceneDocument_Item {
public:
    enum Mode { FOG_NONE = 0, FOG_EXPONENTIAL = 1, FOG_EXPONENTIAL_SQUARED = 2, FOG_LINEAR = 3 };

    QuorvelSceneDocument_Fog(QuorvelSceneDocument* document, int32_t mode, float expDensity, float linearStart,
                             float linearEnd, const Ogre::ColourValue& colour);

    void Write(ExporterDocumentSet& documentSet) override;

    int32_t mode;
    float expDensity;
    float linearStart;
    float linearEnd;
    Ogre::ColourValue colour;
};

// The scene's environment ("environment"): colours, clipping, fog, shadows and the skies.
class QuorvelSceneDocument_Environment : public QuorvelSceneDocument_Item {
public:
    explicit QuorvelSceneDocument_Environment(QuorvelSceneDocument* document);
    ~QuorvelSceneDocument_Environment() override;

    // Clipping, fog and shadows fill their slots, skies join the sky list, the rest are generic.
    void AddItem(QuorvelSceneDocument_Item* item) override;
    // Skies are written in ascending order of their order members, equal ones as added.
    void Write(ExporterDocumentSet& documentSet) override;

    void AddSky(QuorvelSceneDocument_Sky* sky);

    Ogre::ColourValue ambientColour = Ogre::ColourValue(0, 0, 0, 1);
    Ogre::ColourValue backgroundColour = Ogre::ColourValue(0, 0, 0, 1);
    std::unique_ptr<QuorvelSceneDocument_Clipping> clipping;
    std::unique_ptr<QuorvelSceneDocument_Fog> fog;
    std::unique_ptr<QuorvelSceneDocument_Shadows> shadows;
    std::vector<std::unique_ptr<QuorvelSceneDocument_Sky>> skies;
};

}  // namespace Quorvel
