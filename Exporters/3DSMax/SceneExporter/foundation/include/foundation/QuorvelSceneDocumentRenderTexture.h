#pragma once

#include <vector>

#include <OgreColourValue.h>
#include <OgreVector.h>

#include "foundation/QuorvelSceneDocumentItem.h"

namespace Quorvel {

// The texture unit of a material pass that shows a render texture.
struct RenderTextureMaterial {
    wxString materialName;
    int32_t techniqueIndex = 0;
    int32_t passIndex = 0;
    int32_t textureUnitIndex = 0;
};

// A render texture ("renderTexture"); its name is the item's name. Neither user data nor generic
// children are written.
class QuorvelSceneDocument_RenderTexture : public QuorvelSceneDocument_Item {
public:
    enum TextureType { TEXTURE_1D = 1, TEXTURE_2D = 2, TEXTURE_3D = 3, TEXTURE_CUBE = 4 };

    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;

    float width = 0;
    float height = 0;
    // A stored pixel format number (SceneWords::PIXEL_FORMATS), not the running OGRE's enum value.
    int32_t pixelFormat = 0;
    int32_t textureType = TEXTURE_2D;
    wxString cameraName;
    wxString scheme;
    bool clearEveryFrame = true;
    bool autoUpdate = true;
    bool hideRenderObject = true;
    Ogre::ColourValue backgroundColour = Ogre::ColourValue(0, 0, 0, 1);
    wxString renderObjectName;
    Ogre::Vector4 renderPlane = Ogre::Vector4::ZERO;  // normal x, y, z and distance d
    std::vector<RenderTextureMaterial> materials;
    std::vector<wxString> hiddenObjects;
    std::vector<wxString> exclusiveObjects;
};

class QuorvelSceneDocument_RenderTextures : public QuorvelSceneDocument_Item {
public:
    using QuorvelSceneDocument_Item::QuorvelSceneDocument_Item;

    void Write(ExporterDocumentSet& documentSet) override;
};

}  // namespace Quorvel
