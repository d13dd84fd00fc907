/*
 * Gives the font image tests a common font and settings, a way to render and save font files, and
 * readers that turn a renderer's result into alpha bytes and whole pixel rectangles. The readers
 * need a renderer that has already packed its glyphs.
 */
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QuorvelTest {

std::string DejaVuSansPath()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Quorvel::FontImageCreatorSettings DejaVuSettings()
{
    Quorvel::FontImageCreatorSettings settings;
    settings.fontFileName = DejaVuSansPath();
    return settings;
}

void WriteFontFiles(Quorvel::FontImageRenderer& renderer, const std::string& folder, const std::string& imageName,
                    const std::string& definitionName)
{
    // The names are joined without a separator, so the folder must already end with one.
    renderer.settings.combinedImageFileName = folder + imageName;
    renderer.settings.createFontDefinition = true;
    renderer.settings.fontDefinitionFileName = folder + definitionName;
    Quorvel::FontImageOutputs outputs;
    EXPECT_TRUE(renderer.Render(outputs, true));
    EXPECT_TRUE(renderer.SaveOutputs(outputs)) << (outputs.errors.empty() ? "" : outputs.errors[0]);
}

std::vector<uint8_t> LayerAlphas(const Quorvel::FontImageRenderer& renderer, int layer)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(renderer.ComposeImage(bytes, 1 << layer));
    EXPECT_TRUE(renderer.settings.includeAlpha);
    std::vector<uint8_t> alphas;
    // Alpha is the last byte of each pixel: with 2 bytes per pixel this reads bytes 1, 3, 5 and so
    // on.
    for (size_t i = size_t(renderer.bytesPerPixel) - 1; i < bytes.size(); i += size_t(renderer.bytesPerPixel))
        alphas.push_back(bytes[i]);
    return alphas;
}

PixelRectangle PixelsOf(const Quorvel::FontImageRenderer& renderer, uint32_t code)
{
    // A code without a rectangle, such as a blank, makes at() throw.
    const Quorvel::GlyphTexCoords& coords = renderer.glyphTexCoords.at(code);
    // Rounds because a fraction such as 12 / 32 times the size may land just below the whole
    // pixel, which a plain cast would cut to the one before.
    const auto pixel = [](float fraction, int size) { return static_cast<int>(std::lround(fraction * size)); };
    return {pixel(coords.u1, renderer.textureWidth), pixel(coords.v1, renderer.textureHeight),
            pixel(coords.u2, renderer.textureWidth), pixel(coords.v2, renderer.textureHeight)};
}

}  // namespace QuorvelTest
