#pragma once

#include <OgrePixelFormat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel {

// One output image as bytes: PF_L8 (luminance), PF_BYTE_LA (luminance, alpha), PF_BYTE_RGB or
// PF_BYTE_RGBA (bytes in red, green, blue, alpha order), PF_UNKNOWN when no layer is active.
struct FontImageOutputImage {
    static constexpr int32_t CombinedKind = -1;
    int32_t kind = CombinedKind;  // or the FontImageLayer of a single layer
    std::string fileName;         // empty for a preview
    Ogre::PixelFormat pixelFormat = Ogre::PF_UNKNOWN;
    std::vector<uint8_t> data;    // width x height x bytes per pixel, top row first
    // The image's own size: the texture's, or a fraction of it for the preview of a large texture.
    int32_t width = 0, height = 0;
};

// The results of one render: the images (combined first, then fill, stroke, drop shadow), the font
// definition and every problem met, in order.
struct FontImageOutputs {
    std::vector<FontImageOutputImage> images;
    std::string fontDefinitionPath;
    std::string fontDefinitionText;
    std::vector<std::string> errors;

    // The first non-empty file name among the images, by kind: combined, fill, stroke, drop shadow.
    std::string GetImageFileName() const;
};

}  // namespace Quorvel
