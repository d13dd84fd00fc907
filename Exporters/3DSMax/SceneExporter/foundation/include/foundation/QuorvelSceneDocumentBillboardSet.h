#pragma once

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentMovableObject.h"

namespace Quorvel {

// A billboard set ("billboardSet"); its generic children are its billboards.
class QuorvelSceneDocument_BillboardSet : public QuorvelSceneDocument_RenderableMovableObject {
public:
    using QuorvelSceneDocument_RenderableMovableObject::QuorvelSceneDocument_RenderableMovableObject;

    void Write(ExporterDocumentSet& documentSet) override;

    wxString material;
    float defaultWidth = 0;
    float defaultHeight = 0;
    int32_t billboardType = 0;          // point
    int32_t billboardOrigin = 4;        // center
    int32_t billboardRotationType = 1;  // texture coordinates
    Ogre::Vector3 commonDirection = Ogre::Vector3::ZERO;
    Ogre::Vector3 commonUpVector = Ogre::Vector3::ZERO;
    int32_t poolSize = 0;
    bool autoExtendPool = true;
    bool cullIndividually = false;
    bool sort = false;
    bool accurateFacing = false;
};

// One billboard of a set ("billboard"); its id is written, its name is not.
class QuorvelSceneDocument_Billboard : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    float width = 0;
    float height = 0;
    Ogre::FloatRect textureCoordinates = Ogre::FloatRect(0, 0, 0, 0);
    float rotation = 0;  // radians
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::ColourValue colour = Ogre::ColourValue::White;
};

}  // namespace Quorvel
