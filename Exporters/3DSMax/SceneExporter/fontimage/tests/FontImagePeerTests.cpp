/*
 * Checks the written fonts and images against other readers: OGRE's font manager and image codecs,
 * and FreeType's own rasterizer. Files are written to a temporary folder, read back through a
 * headless OGRE and compared with what the renderer holds in memory. The order of set-up matters:
 * the root comes first, then the codecs or the overlay system, and only then the resource folder
 * or the image. The coverage test needs no OGRE root and compares pixels directly.
 */
#include "fontimage/FontImageRenderer.h"

#include "FontFixtures.h"
#include "OgreCodecs/FreeImageFormats.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/OgreLogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <Overlay/OgreFont.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlaySystem.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// Decodes a file with the codec named by the text after its last dot, so a root with the image
// codecs must exist before the call.
Ogre::Image LoadImage(const std::string& path)
{
    // The stream object takes over this pointer and deletes the file when it closes, so it must
    // not be deleted here.
    std::ifstream* file = new std::ifstream(path, std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(file));
    Ogre::Image image;
    image.load(stream, path.substr(path.rfind('.') + 1));
    return image;
}

}  // namespace

TEST(FontImagePeers, OverlayFontManagerReadsTheDefinitionAsWritten)
{
    TemporaryFolder folder;
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    // Mixes decimal and hexadecimal codes, single codes and ranges. 0x7B is 123, which the range
    // from 33 to 126 already holds, so this also feeds in a duplicate. The file names with spaces
    // check the quoting in the definition.
    renderer.settings.characterCodes = {{"9", ""}, {"33", "126"}, {"0x7B", ""}, {"0x410", "0x415"}};
    WriteFontFiles(renderer, folder.Path(), "Dejavu Image.png", "Dejavu Sans 16.fontdef");

    HeadlessOgre ogre;
    // Creates the font manager, which has to exist before the folder is added, since it is what
    // parses the font definitions found there.
    auto overlays = std::make_unique<Ogre::OverlaySystem>();
    // Starts listening before the folder is parsed, so that a complaint about the definition's
    // syntax is caught.
    const QuorvelTest::OgreLogLines log;
    ogre.AddResourceFolder(folder.Path(), "FontPeer");
    EXPECT_EQ(std::vector<std::string>(), log.GetProblems());
    Ogre::FontPtr font = Ogre::FontManager::getSingleton().getByName("Dejavu Sans 16", "FontPeer");
    ASSERT_TRUE(font);
    EXPECT_EQ(Ogre::FT_IMAGE, font->getType());
    EXPECT_EQ("Dejavu Image.png", font->getSource());
    // An empty map would let the loop over the rectangles pass without comparing anything.
    ASSERT_FALSE(renderer.glyphTexCoords.empty());
    for (uint32_t code : {9u, 65u, 123u, 0x410u})
        ASSERT_EQ(1u, renderer.glyphTexCoords.count(code)) << code;
    for (const auto& [code, coords] : renderer.glyphTexCoords) {
        const Ogre::Font::UVRect& read = font->getGlyphTexCoords(code);
        // The definition holds six significant digits, so a coordinate up to 1 is off by at most
        // about 5e-7, for example 0.333333 for 0.3333333. The tolerance of 1e-6 leaves room for
        // that and for float rounding.
        EXPECT_NEAR(coords.u1, read.left, 1e-6) << code;
        EXPECT_NEAR(coords.v1, read.top, 1e-6) << code;
        EXPECT_NEAR(coords.u2, read.right, 1e-6) << code;
        EXPECT_NEAR(coords.v2, read.bottom, 1e-6) << code;
    }
    overlays.reset();
}

TEST(FontImagePeers, OgreLoadsTheImagesBack)
{
    TemporaryFolder folder;
    // Fill behaviour and alpha together give the four formats with 1, 2, 3 and 4 bytes per pixel.
    const struct {
        const char* name;
        ColorBehavior fill;
        bool alpha;
    } formats[] = {{"l8", ColorBehavior::Bw, false},
                   {"la", ColorBehavior::Bw, true},
                   {"rgb", ColorBehavior::Rgb, false},
                   {"rgba", ColorBehavior::Rgb, true}};
    std::vector<FontImageOutputImage> written;
    // One size serves for the images of every format, as the codes and the font are the same in
    // each render. The loading loop asserts it for width and height.
    int size = 0;
    // Saved with no root in the process: the tool makes a headless one with the codecs itself.
    for (const auto& format : formats) {
        for (const char* extension : {".png", ".tga"}) {
            FontImageRenderer renderer;
            renderer.settings = DejaVuSettings();
            renderer.settings.characterCodes = {{"65", "90"}};
            renderer.settings.colorBehaviors[Fill] = format.fill;
            // Three different components, so that swapped colour channels show up after loading.
            renderer.settings.layerColors[Fill] = {0.9f, 0.6f, 0.3f, 1.0f};
            renderer.settings.includeAlpha = format.alpha;
            // Leaves the combined image as the first entry, which is the one kept for comparison
            // below.
            renderer.settings.createLayerImages[Fill] = false;
            renderer.settings.combinedImageFileName = folder.File(std::string(format.name) + extension);
            FontImageOutputs outputs;
            ASSERT_TRUE(renderer.Render(outputs, true));
            ASSERT_TRUE(renderer.SaveOutputs(outputs)) << outputs.errors[0];
            written.push_back(outputs.images[0]);
            size = renderer.textureWidth;
        }
    }

    // Made only after the last save, because a root that exists earlier would be used for saving
    // and the headless one would go untested.
    HeadlessOgre ogre;
    LoadImageCodecs(ogre.Root());
    for (const FontImageOutputImage& image : written) {
        SCOPED_TRACE(image.fileName);
        const Ogre::Image loaded = LoadImage(image.fileName);
        ASSERT_EQ(uint32_t(size), loaded.getWidth());
        ASSERT_EQ(uint32_t(size), loaded.getHeight());
        // PNG must come back in the same format and byte for byte, so no tolerance applies and the
        // comparison by colour below is skipped.
        if (image.fileName.find(".png") != std::string::npos) {
            EXPECT_EQ(image.pixelFormat, loaded.getFormat());
            ASSERT_EQ(image.data.size(), loaded.getSize());
            EXPECT_TRUE(std::equal(image.data.begin(), image.data.end(), loaded.getData()));
            continue;
        }
        // FreeImage converts TGA (luminance with alpha comes back as A8R8G8B8): the colours count.
        const size_t bytesPerPixel = Ogre::PixelUtil::getNumElemBytes(image.pixelFormat);
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Rows follow each other without padding, so the pixel's offset is its index times
                // the bytes per pixel.
                const uint8_t* pixel = &image.data[(size_t(y) * size + x) * bytesPerPixel];
                const bool luminance = bytesPerPixel <= 2;
                const bool hasAlpha = bytesPerPixel == 2 || bytesPerPixel == 4;
                // Spreads the stored pixel to four channels: luminance is repeated for red, green
                // and blue, and a missing alpha counts as 255. A luminance-alpha pixel of 229 and
                // 128 is expected as 229, 229, 229, 128.
                const int expected[4] = {pixel[0], luminance ? pixel[0] : pixel[1], luminance ? pixel[0] : pixel[2],
                                         hasAlpha ? pixel[bytesPerPixel - 1] : 255};
                const Ogre::ColourValue colour = loaded.getColourAt(x, y, 0);
                const float actual[4] = {colour.r, colour.g, colour.b, colour.a};
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(int(std::lround(actual[c] * 255)) - expected[c]));
            }
        // One step of 255 is allowed for the way through floats and back.
        EXPECT_LE(worst, 1);
    }
}

TEST(FontImagePeers, FillCoverageMatchesFreeTypesOwnRendering)
{
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    std::vector<std::string> errors;
    // Renders the glyphs without composing an image, as only the raw coverage is compared.
    ASSERT_TRUE(renderer.RenderGlyphs(errors));

    FT_Library library;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face;
    ASSERT_EQ(0, FT_New_Face(library, DejaVuSansPath().c_str(), 0, &face));
    // The size is in 1/64 points, and the height of 0 means the same as the width. 16 points at 96
    // dpi are 16 * 96 / 72 = 21.33 pixels, which must match the renderer's settings or the glyphs
    // differ in size.
    ASSERT_EQ(0, FT_Set_Char_Size(face, 16 * 64, 0, 96, 96));
    int pixels = 0, differing = 0, worst = 0;
    const std::vector<uint8_t> fill = LayerAlphas(renderer, Fill);
    for (const auto& [code, coords] : renderer.glyphTexCoords) {
        // Leaves out bitmaps embedded in the font, so that the outline is rasterized. The face has
        // a single glyph slot, so the bitmap below holds only until the next load.
        ASSERT_EQ(0, FT_Load_Char(face, code, FT_LOAD_NO_BITMAP));
        ASSERT_EQ(0, FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL));
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // Both images aligned at the top-left of their ink.
        int bitmapLeft = int(bitmap.width), bitmapTop = int(bitmap.rows);
        for (int y = 0; y < int(bitmap.rows); ++y)
            for (int x = 0; x < int(bitmap.width); ++x)
                if (bitmap.buffer[y * bitmap.pitch + x]) {
                    bitmapLeft = std::min(bitmapLeft, x);
                    bitmapTop = std::min(bitmapTop, y);
                }
        // The coordinates are fractions of the texture. Rounding rather than truncating gives back
        // the whole pixel when the float lies slightly below it.
        const int cellX = int(std::lround(coords.u1 * renderer.textureWidth));
        const int cellY = int(std::lround(coords.v1 * renderer.textureHeight));
        const int cellWidth = renderer.cellWidth - 4, cellHeight = renderer.cellHeight - 4;
        // Takes positions relative to the start of the glyph's rectangle and returns the fill's
        // byte at that place in the texture.
        const auto coverage = [&](int x, int y) { return int(fill[size_t((cellY + y) * renderer.textureWidth + cellX + x)]); };
        int cellLeft = cellWidth, cellTop = cellHeight;
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                if (coverage(x, y)) {
                    cellLeft = std::min(cellLeft, x);
                    cellTop = std::min(cellTop, y);
                }
        // Walks the bitmap from its first inked column and row. With bitmapTop 1 and 10 rows, y
        // runs from 0 to 8.
        for (int y = 0; y + bitmapTop < int(bitmap.rows); ++y)
            for (int x = 0; x + bitmapLeft < int(bitmap.width); ++x) {
                const int expected = bitmap.buffer[(y + bitmapTop) * bitmap.pitch + x + bitmapLeft];
                // Positions past the searched area count as 0, so ink that the cell cuts off shows
                // as a difference instead of being read from a neighbour.
                const bool inside = x + cellLeft < cellWidth && y + cellTop < cellHeight;
                const int actual = inside ? coverage(x + cellLeft, y + cellTop) : 0;
                ++pixels;
                differing += actual != expected ? 1 : 0;
                worst = std::max(worst, std::abs(actual - expected));
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Guards against passing because hardly anything was compared, for example after a change to
    // the character codes.
    EXPECT_GT(pixels, 10000);
    EXPECT_LE(worst, 3) << differing << " of " << pixels << " pixels differ";
    // Printed on success as well, so that a growing difference can be seen before it reaches the
    // limit.
    std::printf("%d of %d pixels differ, by at most %d\n", differing, pixels, worst);
}

namespace {

// The pixels of an image with any alpha.
int InkedPixels(const Ogre::PixelBox& box, int x1, int y1, int x2, int y2)
{
    // x2 and y2 are exclusive, so rectangles that only touch do not count a pixel twice.
    int inked = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            inked += box.getColourAt(size_t(x), size_t(y), 0).a > 0 ? 1 : 0;
    return inked;
}

// The ink of one code rendered alone with the same settings.
int InkOfGlyphAlone(FontImageCreatorSettings settings, uint32_t code)
{
    // The settings come in by value, so replacing the codes here leaves the caller's renderer as
    // it was. Stroke, shadow and size stay the same, which makes the two counts comparable.
    settings.characterCodes = {{std::to_string(code), ""}};
    FontImageRenderer renderer;
    renderer.settings = settings;
    FontImageOutputs outputs;
    // A count of 0 makes the caller's comparison fail, since the glyph does have ink in the shared
    // texture.
    if (!renderer.Render(outputs, false))
        return 0;
    const FontImageOutputImage& image = outputs.images.front();
    // Wraps the composed bytes without copying them, so the box is valid only while outputs lives.
    // The constructor takes a pointer to non-const data, hence the cast; the pixels are only read.
    const Ogre::PixelBox box(uint32_t(renderer.textureWidth), uint32_t(renderer.textureHeight), 1, image.pixelFormat,
                             const_cast<uint8_t*>(image.data.data()));
    return InkedPixels(box, 0, 0, renderer.textureWidth, renderer.textureHeight);
}

}  // namespace

// Tall accented capitals beside descenders, with stroke and drop shadow: as OGRE's font manager reads
// the rectangles, each holds its whole glyph and nothing of another, and no ink lies outside them.
TEST(FontImagePeers, EveryGlyphLiesWholeInsideItsOwnRectangle)
{
    const struct {
        const char* font;
        std::vector<CharacterCodeEntry> codes;
    } sets[] = {
        {"DejaVuSans.ttf", {{"32", "255"}}},
        {"DejaVuSerif.ttf", {{"32", "126"}, {"0x100", "0x105"}}},
    };
    HeadlessOgre ogre;
    LoadImageCodecs(ogre.Root());
    auto overlays = std::make_unique<Ogre::OverlaySystem>();
    // Gives each of the six runs its own font name and resource group, Coverage0 to Coverage5, so
    // that looking up a font cannot return one from an earlier run.
    int group = 0;
    for (const auto& set : sets) {
        for (int size : {11, 16, 24}) {
            SCOPED_TRACE(std::string(set.font) + " at " + std::to_string(size));
            TemporaryFolder folder;
            FontImageRenderer renderer;
            renderer.settings = DejaVuSettings();
            renderer.settings.fontFileName = "/usr/share/fonts/truetype/dejavu/" + std::string(set.font);
            renderer.settings.fontSize = size;
            renderer.settings.characterCodes = set.codes;
            // Stroke and shadow spread ink beyond the fill's outline, which is where a rectangle
            // measured from the fill alone would cut a glyph off.
            renderer.settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
            renderer.settings.strokeWidth = 1;
            renderer.settings.colorBehaviors[DropShadow] = ColorBehavior::Bw;
            renderer.settings.createLayerImages[Fill] = false;
            const std::string name = "Coverage" + std::to_string(group);
            WriteFontFiles(renderer, folder.Path(), name + ".png", name + ".fontdef");
            // Counts up only here, after the name was built, so the font and its group share one
            // number.
            const std::string resources = "Coverage" + std::to_string(group++);
            ogre.AddResourceFolder(folder.Path(), resources);
            const Ogre::FontPtr font = Ogre::FontManager::getSingleton().getByName(name, resources);
            ASSERT_TRUE(font);
            const Ogre::Image image = LoadImage(folder.File(name + ".png"));
            const Ogre::PixelBox box = image.getPixelBox();
            const int width = int(image.getWidth()), height = int(image.getHeight());

            // Each pixel's rectangle, by the index of its code; -1 outside every rectangle.
            std::vector<int> owner(size_t(width) * size_t(height), -1);
            std::vector<uint32_t> codes;
            int overlapping = 0, lacking = 0;
            // Takes the rectangles from the font manager and not from the renderer's map, so the
            // check includes what writing and parsing do to the coordinates.
            for (const auto& [code, coords] : renderer.glyphTexCoords) {
                const Ogre::Font::UVRect& rect = font->getGlyphTexCoords(code);
                const int x1 = int(std::lround(rect.left * width)), x2 = int(std::lround(rect.right * width));
                const int y1 = int(std::lround(rect.top * height)), y2 = int(std::lround(rect.bottom * height));
                for (int y = y1; y < y2; ++y)
                    for (int x = x1; x < x2; ++x) {
                        int& pixel = owner[size_t(y) * size_t(width) + size_t(x)];
                        // A pixel that already has an index belongs to an earlier code's
                        // rectangle, so it counts as an overlap before the current index replaces
                        // it.
                        overlapping += pixel >= 0 ? 1 : 0;
                        // The index this code gets from the push_back at the end of the loop body,
                        // which therefore has to stay after the marking.
                        pixel = int(codes.size());
                    }
                const int inked = InkedPixels(box, x1, y1, x2, y2);
                // Renders the code by itself as the reference. A glyph cut off by its rectangle
                // has fewer inked pixels than this, and one with a neighbour's ink in it has more.
                const int alone = InkOfGlyphAlone(renderer.settings, code);
                lacking += inked != alone ? 1 : 0;
                // A rectangle must hold some ink, so codes that draw nothing, such as the space in
                // the first set, must not have one in the map.
                EXPECT_GT(inked, 0) << "code " << code;
                EXPECT_EQ(alone, inked) << "code " << code;
                codes.push_back(code);
            }
            // Ink without an owner would be lost to a reader that draws by the rectangles, even if
            // the counts for each code agreed.
            int outside = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    outside += owner[size_t(y) * size_t(width) + size_t(x)] < 0 &&
                                       box.getColourAt(size_t(x), size_t(y), 0).a > 0
                                   ? 1
                                   : 0;
            EXPECT_EQ(0, overlapping);
            EXPECT_EQ(0, outside) << "inked pixels outside every rectangle";
            EXPECT_EQ(0, lacking) << "rectangles whose ink differs from the glyph's own";
        }
    }
    // The overlay system has to go before the root. On an early return the reverse order of
    // declaration takes care of it.
    overlays.reset();
}
