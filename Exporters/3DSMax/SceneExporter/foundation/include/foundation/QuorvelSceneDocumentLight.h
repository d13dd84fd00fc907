#pragma once

#include <OgreColourValue.h>

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

// A light ("light"); angles in radians.
class QuorvelSceneDocument_Light : public QuorvelSceneDocument_MovableObject {
public:
    enum LightType { POINT_LIGHT = 0, DIRECTIONAL_LIGHT = 1, SPOT_LIGHT = 2 };

    using QuorvelSceneDocument_MovableObject::QuorvelSceneDocument_MovableObject;

    void Write(ExporterDocumentSet& documentSet) override;

    bool visible = false;
    int32_t lightType = DIRECTIONAL_LIGHT;
    bool castShadows = false;
    float power = 1;
    Ogre::ColourValue diffuseColour = Ogre::ColourValue(0, 0, 0, 1);
    Ogre::ColourValue specularColour = Ogre::ColourValue(1, 1, 1, 1);
    float attenuationRange = 10000;
    float attenuationConstant = 1;
    float attenuationLinear = 0;
    // Written with ten significant digits: held in double precision so that the text shows the
    // host's value (0.0001 stays "0.0001") rather than its nearest float.
    double attenuationQuadratic = 0;
    float spotInnerAngle = 0;
    float spotOuterAngle = 0;
};

}  // namespace Quorvel
