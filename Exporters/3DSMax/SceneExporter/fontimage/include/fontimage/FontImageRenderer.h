#pragma once

#include "fontimage/FontImageCreatorSettings.h"
#include "fontimage/FontImageOutputs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_Span_;

namespace Quorvel {

class ReplacingFile;

// A pixel being composed: red, green, blue, alpha.
struct FontImagePixel {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// One run of a rasterised outline; y counts upwards from the baseline, as FreeType gives it.
struct GlyphSpan {
    int32_t x = 0, y = 0, width = 0, coverage = 0;
};
using GlyphSpans = std::vector<GlyphSpan>;

// One glyph cut to its box: per layer the coverage (0 to 255) of each pixel, row-major top row
// first, empty when the layer produced no span for this glyph. A covered pixel has the layer's
// colour; an uncovered one is transparent black.
struct RenderedGlyph {
    uint32_t code = 0;
    int32_t width = 0, height = 0;
    int32_t top = 0;  // rows from the baseline up to the glyph's top
    std::vector<uint8_t> coverage[FontImageLayerCount];
};

// A glyph in its cell: where its top-left pixel lands in the texture.
struct PackedGlyph {
    RenderedGlyph glyph;
    int64_t left = 0, top = 0;
};

// A glyph's rectangle in fractions of the texture; u grows to the right, v downwards.
struct GlyphTexCoords {
    uint32_t code = 0;
    float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
};

struct CodeRange {
    uint32_t first = 0, last = 0;
};

// The gray-span callback for FreeType's outline renderer: appends each span to the GlyphSpans that
// user points at.
void CollectGlyphSpans(int y, int count, const FT_Span_* spans, void* user);

// Turns the settings into packed glyphs and a rectangle per code, then into output images and a
// font definition. The glyphs are composed straight into each output image, so a render needs
// little more memory than its images. The render state below is rebuilt by each render and stays
// valid until the next one. Errors are appended to the caller's list; nothing is shown.
class FontImageRenderer {
public:
    // The largest texture side a render may make: an image of four bytes a pixel takes 256 MiB.
    static constexpr int32_t MaxTextureSize = 8192;
    // The largest side of a previewed image: a larger texture is previewed at a fraction of its size.
    static constexpr int32_t MaxPreviewSize = 2048;

    FontImageCreatorSettings settings;

    int32_t channelCount = 0;   // 3 with any Rgb layer, else 1 with any Bw layer, else 0
    int32_t bytesPerPixel = 0;  // channelCount, plus 1 with alpha
    int32_t maxGlyphHeight = 0, maxGlyphWidth = 0;
    // The rows from the highest glyph top down to the lowest glyph bottom, which every cell holds:
    // tall capitals and descenders together need more than the tallest glyph alone.
    int32_t lineHeight = 0;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t renderedLayers = 0;  // bit n: layer n produced spans
    std::vector<PackedGlyph> packedGlyphs;  // in grid order
    int32_t glyphCount = 0, columns = 0, rows = 0;
    int32_t textureWidth = 0, textureHeight = 0;
    std::map<uint32_t, GlyphTexCoords> glyphTexCoords;

    bool IsLayerWanted(int layer, bool forFiles) const;
    bool Prepare(std::vector<CodeRange>& codeRanges, std::string& fontBytes,
                 std::vector<std::string>& errors);
    // Renders and packs; true when at least one glyph was rendered. A texture whose images would
    // not fit in the memory left is refused before its glyphs take any.
    bool RenderGlyphs(std::vector<std::string>& errors);
    // Sizes the texture, fills the rectangles, and moves the glyphs into their cells.
    void PackGlyphs(std::vector<RenderedGlyph>& glyphs);
    void AddGlyphTexCoords(uint32_t code, float u1, float v1, float u2, float v2);

    // One render into the outputs (emptied first); true when it met no error.
    bool Render(FontImageOutputs& outputs, bool forFiles);
    // The format of every output image; the behaviours of all three layers count.
    Ogre::PixelFormat GetPixelFormat() const;
    // The layers of the mask that were rendered, composed and converted to bytes; true when bytes
    // were produced. With a scale above 1 the image is the texture's every scale-th pixel in each
    // direction.
    bool ComposeImage(std::vector<uint8_t>& bytes, int32_t layerMask, int32_t scale = 1) const;
    // The fraction (1 for a whole image) at which a texture of the side is previewed.
    static int32_t PreviewScale(int64_t textureSide);
    void WriteFontDefinition(std::string& text, const std::string& imageFileName, const std::string& fontName) const;
    void WriteFontConfig(std::string& text, const std::string& imageFileName, const std::string& fontName) const;
    // Saves every image and the font definition, all of them or none: true when no error was added.
    bool SaveOutputs(FontImageOutputs& outputs) const;
    bool SaveImage(const std::string& fileName, const std::vector<uint8_t>& bytes, Ogre::PixelFormat format,
                   std::vector<std::string>& errors) const;
    // The image encoded and written whole beside its file, ready to replace it; null, with the error
    // added, when that failed.
    std::unique_ptr<ReplacingFile> WriteImage(const std::string& fileName, const std::vector<uint8_t>& bytes,
                                              Ogre::PixelFormat format, std::vector<std::string>& errors) const;

private:
    // A glyph pixel of one layer: its colour with the coverage as alpha, or transparent black.
    FontImagePixel LayerPixel(const RenderedGlyph& glyph, int layer, size_t index) const;
    // Writes the pixel's bytes in the image's format; returns the position after them.
    uint8_t* WritePixel(const FontImagePixel& pixel, uint8_t* out) const;
    // The active layers (behaviour set, and a stroke only with a width) as a mask.
    int32_t ActiveLayerMask() const;
    // The texture side the glyphs so far would need; 64-bit so huge cells cannot overflow.
    int64_t TextureSizeFor(int64_t count, int32_t glyphWidth, int64_t glyphHeight) const;
    // The bytes of the images a render makes for a texture of the side.
    int64_t ImageBytesFor(int64_t textureSide) const;

    // Whether the render under way is for files, which decides its images and their size.
    bool renderingForFiles = true;
};

}  // namespace Quorvel
