#pragma once

#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

// An OGRE render-to-texture target described as a texture map: size, format, type, camera, what is
// shown and hidden while it renders. It renders nothing in the host.
class QuorvelRenderTexture : public QuorvelMaterialClass<Texmap> {
public:
    enum Param : ParamID {
        ExclusiveObjects = 0, HiddenObjects, Width, Height, PixelFormat, TextureType, Camera, ClearEveryFrame,
        AutoUpdate, BackgroundColorSource, BackgroundColor, Scheme, RenderObject, HideRenderObjectDuringRender
    };

    explicit QuorvelRenderTexture(bool loading = false);
    static ClassDesc2& Descriptor();

    Class_ID ClassID() override { return QuorvelRenderTextureClassID; }
    void GetClassName(TSTR& name) override { name = "Quorvel Render Texture"; }
    void Reset() override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    std::string GetPixelFormat() const;
    void SetPixelFormat(const std::string& word, TimeValue t = 0);
    std::string GetTextureType() const;
    void SetTextureType(const std::string& word, TimeValue t = 0);
    std::string GetScheme() const;

    void SendMessage(QuorvelMaterialMessage& message) override;
    int ChangeCode(ParamID id) const override;
    bool IsBeingCreated() const { return beingCreated_; }

protected:
    void BlockMessage(RefMessage message) override;

private:
    bool beingCreated_ = false;
};

}  // namespace Quorvel
