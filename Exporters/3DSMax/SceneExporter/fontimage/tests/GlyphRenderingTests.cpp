/*
 * Checks how character codes become glyph cells in a texture: which codes get a cell, where it
 * lies, how stroke, shadow and padding change it, and which error text a failed render gives. The
 * rendering tests start from DejaVuSettings, change the settings in question and render, mostly
 * through RenderGlyphsOf. Results are then read from the renderer's own fields, or from the
 * composed image through LayerAlphas and PixelsOf. The packing test instead fills those fields by
 * hand, so that its numbers depend on no font.
 */
#include "fontimage/FontImageRenderer.h"

#include "FontFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// Renders and returns the errors; the result is in rendered.
std::vector<std::string> RenderGlyphsOf(FontImageRenderer& renderer, const FontImageCreatorSettings& settings,
                                        bool& rendered)
{
    renderer.settings = settings;
    std::vector<std::string> errors;
    rendered = renderer.RenderGlyphs(errors);
    return errors;
}

// With an error text: the render fails with exactly that text. Without: whatever the render gives,
// it is one complaint at most and a texture within the limit.
void ExpectRenderOutcome(const FontImageCreatorSettings& settings, const char* error)
{
    FontImageRenderer renderer;
    bool rendered = true;
    const std::vector<std::string> errors = RenderGlyphsOf(renderer, settings, rendered);
    if (error) {
        EXPECT_FALSE(rendered);
        EXPECT_EQ(std::vector<std::string>{error}, errors);
    }
    // These limits hold for a failed render too: it must not leave a texture width above the
    // maximum behind.
    EXPECT_LE(errors.size(), 1u);
    EXPECT_LE(renderer.textureWidth, FontImageRenderer::MaxTextureSize);
}

// The glyph box of one code, rendered alone: width, height and top (taken from the packing).
struct GlyphBox {
    int width, height;
};
GlyphBox BoxOf(FontImageCreatorSettings settings, const char* code)
{
    // The settings are a copy, so the caller's code list stays as it was. With a single code, the
    // renderer's maximum glyph height is the height of that glyph.
    settings.characterCodes = {{code, ""}};
    FontImageRenderer renderer;
    bool rendered = false;
    RenderGlyphsOf(renderer, settings, rendered);
    EXPECT_TRUE(rendered);
    const PixelRectangle pixels = PixelsOf(renderer, ParseCharacterCode(code));
    return {pixels.x2 - pixels.x1, renderer.maxGlyphHeight};
}

// The first row, from the top, in which the cell of the code has any fill coverage.
int FirstInkRow(const FontImageRenderer& renderer, uint32_t code)
{
    // Rows count from the top of the packed rectangle, not of the texture, so results from renders
    // with different layouts can be compared. A cell without fill gives -1.
    const PixelRectangle cell = PixelsOf(renderer, code);
    const std::vector<uint8_t> fill = LayerAlphas(renderer, Fill);
    for (int y = cell.y1; y < cell.y2; ++y)
        for (int x = cell.x1; x < cell.x2; ++x)
            if (fill[size_t(y * renderer.textureWidth + x)] > 0)
                return y - cell.y1;
    return -1;
}

}  // namespace

TEST(GlyphPacking, OneGlyphOfTenByTwelve)
{
    FontImageRenderer renderer;
    // These fields stand in for what RenderGlyphs would work out before packing: one glyph, its
    // size as the maximum, the fill as the only layer, and two bytes per pixel, one for colour and
    // one for alpha.
    renderer.glyphCount = 1;
    renderer.maxGlyphWidth = 10;
    renderer.maxGlyphHeight = 12;
    renderer.renderedLayers = 1 << Fill;
    renderer.channelCount = 1;
    renderer.bytesPerPixel = 2;
    std::vector<RenderedGlyph> glyphs(1);
    glyphs[0].code = 65;
    glyphs[0].width = 10;
    glyphs[0].height = 12;
    glyphs[0].top = 9;
    // One coverage byte per pixel: 10 x 12 = 120, all fully covered.
    glyphs[0].coverage[Fill].assign(120, 255);
    renderer.settings.layerColors[Fill].a = 0.5f;
    renderer.PackGlyphs(glyphs);

    // PackGlyphs takes the glyphs over and leaves the caller's list empty.
    EXPECT_TRUE(glyphs.empty());
    // The default padding of 2 on each side makes the cell 10 + 4 = 14 wide and 12 + 4 = 16 high.
    EXPECT_EQ(14, renderer.cellWidth);
    EXPECT_EQ(16, renderer.cellHeight);
    EXPECT_EQ(32, renderer.textureWidth);
    EXPECT_EQ(32, renderer.textureHeight);
    // Columns and rows count the cells that fit, not those in use: 32 / 14 gives 2 whole columns
    // and 32 / 16 gives 2 rows, though there is one glyph.
    EXPECT_EQ(2, renderer.columns);
    EXPECT_EQ(2, renderer.rows);
    const GlyphTexCoords& coords = renderer.glyphTexCoords.at(65);
    // The rectangle leaves the padding out: it runs from 2 / 32 = 0.0625 to (2 + 10) / 32 = 0.375
    // across, and to (2 + 12) / 32 = 0.4375 down.
    EXPECT_FLOAT_EQ(0.0625f, coords.u1);
    EXPECT_FLOAT_EQ(0.0625f, coords.v1);
    EXPECT_FLOAT_EQ(0.375f, coords.u2);
    EXPECT_FLOAT_EQ(0.4375f, coords.v2);
    // The glyph's top-left pixel lands at (2, 2); the alpha of the layer colour applies afterwards.
    const std::vector<uint8_t> alpha = LayerAlphas(renderer, Fill);
    ASSERT_EQ(size_t(32 * 32), alpha.size());
    // The index is y * 32 + x. The glyph covers columns 2 to 11 and rows 2 to 13, so the first and
    // last checks lie just outside it. Inside, 255 * 0.5 = 127.5 is cut to 127.
    EXPECT_EQ(0, alpha[1 * 32 + 2]);
    EXPECT_EQ(127, alpha[2 * 32 + 2]);
    EXPECT_EQ(127, alpha[13 * 32 + 11]);
    EXPECT_EQ(0, alpha[14 * 32 + 12]);
}

TEST(GlyphRendering, DefaultCodesAreThePrintableAsciiWithoutTheSpace)
{
    FontImageRenderer renderer;
    bool rendered = false;
    EXPECT_TRUE(RenderGlyphsOf(renderer, DejaVuSettings(), rendered).empty());
    ASSERT_TRUE(rendered);
    // Codes 33 to 126 make 126 - 33 + 1 = 94 glyphs.
    EXPECT_EQ(94, renderer.glyphCount);
    ASSERT_EQ(94u, renderer.glyphTexCoords.size());
    EXPECT_EQ(33u, renderer.glyphTexCoords.begin()->first);
    EXPECT_EQ(126u, renderer.glyphTexCoords.rbegin()->first);
    EXPECT_EQ(1 << Fill, renderer.renderedLayers);
    EXPECT_EQ(512, renderer.textureWidth);
    EXPECT_EQ(94u, renderer.packedGlyphs.size());
    EXPECT_EQ(0, renderer.maxGlyphWidth % 2);
    EXPECT_EQ(1, renderer.channelCount);
    EXPECT_EQ(2, renderer.bytesPerPixel);
}

TEST(GlyphRendering, CodeListsDecideTheCells)
{
    const struct {
        const char* name;
        std::vector<CharacterCodeEntry> codes;
        // The cells rendered, which can outnumber the rectangles: a repeated code has several
        // cells but one entry in the map. The rectangles are listed in ascending order, as the map
        // yields them.
        int glyphs;
        std::vector<uint32_t> rectangles;
    } cases[] = {
        {"a blank closes up", {{"64", "66"}, {"32", ""}}, 3, {64, 65, 66}},
        {"a code twice takes two cells", {{"65", ""}, {"64", "66"}}, 4, {64, 65, 66}},
        {"a reversed range renders nothing", {{"70", "65"}, {"0x41", "0x41"}}, 1, {65}},
        {"hexadecimal and decimal forms", {{"041", "h42"}, {"0X43", "67"}}, 3, {65, 66, 67}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        FontImageCreatorSettings settings = DejaVuSettings();
        settings.characterCodes = entry.codes;
        FontImageRenderer renderer;
        bool rendered = false;
        RenderGlyphsOf(renderer, settings, rendered);
        EXPECT_TRUE(rendered);
        EXPECT_EQ(entry.glyphs, renderer.glyphCount);
        std::vector<uint32_t> codes;
        for (const auto& [code, coords] : renderer.glyphTexCoords)
            codes.push_back(code);
        EXPECT_EQ(entry.rectangles, codes);
    }
    // The later cell of a code listed twice is the one kept.
    FontImageCreatorSettings settings = DejaVuSettings();
    // The cells come in list order: 65, 64, 65, 66. The second 65 is the third cell, so its left
    // edge is 2 * cellWidth plus the left padding of 2. This holds while all four cells fit in the
    // first row.
    settings.characterCodes = {{"65", ""}, {"64", "66"}};
    FontImageRenderer renderer;
    bool rendered = false;
    RenderGlyphsOf(renderer, settings, rendered);
    EXPECT_FLOAT_EQ(2.0f / renderer.textureWidth + float(2 * renderer.cellWidth) / renderer.textureWidth,
                    renderer.glyphTexCoords.at(65).u1);
}

TEST(GlyphRendering, ARenderOfNoGlyphSaysWhy)
{
    // A list holding only a reversed range gives the range error alone. The error about blank
    // glyphs joins it only when some code was really tried, and then comes second.
    const std::string reversed = "The character range 70 to 65 holds no code: its start is past its end.";
    const std::string blank = "None of the character codes has a visible glyph in the font.";
    const struct {
        std::vector<CharacterCodeEntry> codes;
        std::vector<std::string> errors;
    } cases[] = {
        {{{"70", "65"}}, {reversed}},
        {{{"32", ""}, {"0xA0", ""}}, {blank}},
        {{{"70", "65"}, {"32", ""}}, {reversed, blank}},
    };
    for (const auto& entry : cases) {
        FontImageRenderer renderer;
        renderer.settings = DejaVuSettings();
        renderer.settings.characterCodes = entry.codes;
        FontImageOutputs outputs;
        EXPECT_FALSE(renderer.Render(outputs, false));
        EXPECT_EQ(entry.errors, outputs.errors);
        EXPECT_TRUE(renderer.glyphTexCoords.empty());
    }
}

TEST(GlyphRendering, StrokeAndShadowGrowTheGlyphBox)
{
    FontImageCreatorSettings plain = DejaVuSettings();
    const GlyphBox fill = BoxOf(plain, "72");

    FontImageCreatorSettings stroked = plain;
    stroked.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    stroked.strokeWidth = 2;
    const GlyphBox stroke = BoxOf(stroked, "72");
    // A stroke of 2 adds 2 pixels on the left and 2 on the right, 4 in all; the tolerance of 1
    // allows for rounding of the outline.
    EXPECT_NEAR(fill.width + 4, stroke.width, 1);

    FontImageCreatorSettings shadowed = plain;
    shadowed.colorBehaviors[DropShadow] = ColorBehavior::Bw;
    shadowed.characterCodes = {{"72", ""}};
    FontImageRenderer renderer;
    bool rendered = false;
    RenderGlyphsOf(renderer, shadowed, rendered);
    // The default shadow offset makes the box one pixel wider than the fill alone.
    EXPECT_EQ(fill.width + 1, PixelsOf(renderer, 72).x2 - PixelsOf(renderer, 72).x1);
    EXPECT_EQ((1 << Fill) | (1 << DropShadow), renderer.renderedLayers);
    const int shadowTop = FirstInkRow(renderer, 72);

    shadowed.dropShadowOffsetX = 0;
    // A negative Y offset moves the shadow up. The box then starts 2 rows above the fill, so the
    // first fill row moves down by 2 within the cell.
    shadowed.dropShadowOffsetY = -2;
    RenderGlyphsOf(renderer, shadowed, rendered);
    EXPECT_EQ(shadowTop + 2, FirstInkRow(renderer, 72)) << "the shadow above raises the glyph's top by 2";
}

TEST(GlyphRendering, WithoutAStrokeWidthTheShadowCopiesTheFill)
{
    FontImageCreatorSettings settings = DejaVuSettings();
    settings.characterCodes = {{"79", ""}};
    settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    // A stroke that is switched on but has no width is not rendered as a layer, so its bit is
    // missing below. With no offset either, the shadow must match the fill pixel for pixel.
    settings.strokeWidth = 0;
    settings.colorBehaviors[DropShadow] = ColorBehavior::Rgb;
    settings.dropShadowOffsetX = 0;
    settings.dropShadowOffsetY = 0;
    FontImageRenderer renderer;
    bool rendered = false;
    RenderGlyphsOf(renderer, settings, rendered);
    EXPECT_EQ((1 << Fill) | (1 << DropShadow), renderer.renderedLayers);
    EXPECT_EQ(LayerAlphas(renderer, Fill), LayerAlphas(renderer, DropShadow));
}

TEST(GlyphRendering, FontFileProblemsGiveTheirTexts)
{
    TemporaryFolder folder;
    folder.Write("empty.ttf", "");
    folder.Write("text.ttf", "this is not a font");
    const std::string font = ReadFile(DejaVuSansPath());
    folder.Write("truncated.ttf", font.substr(0, font.size() / 3));
    folder.Write("header.ttf", font.substr(0, 64));
    // The fixed seed gives the same bytes on every run. The noise and the damaged font draw from
    // this one generator in turn, so changing the noise's length changes the damage as well.
    std::mt19937 random(29);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    folder.Write("random.ttf", noise);
    std::string damaged = font;
    // The first 200 bytes stay intact so that the file still begins like a font; after that every
    // 97th byte is replaced.
    for (size_t i = 200; i < damaged.size(); i += 97)
        damaged[i] = static_cast<char>(random());
    folder.Write("damaged.ttf", damaged);

    const struct {
        std::string file;
        // A null error accepts either outcome, within the limits ExpectRenderOutcome checks.
        const char* error;
    } cases[] = {{"", "You must specify a font file."},
                 {folder.File("missing.ttf"), "Failed to open font file."},
                 {folder.Path(), "Failed to open font file."},
                 {folder.File("empty.ttf"), "The font file was empty."},
                 {folder.File("text.ttf"), "Failed to generate font face."},
                 {folder.File("header.ttf"), "Failed to generate font face."},
                 {folder.File("random.ttf"), "Failed to generate font face."},
                 {folder.File("truncated.ttf"), nullptr},
                 {folder.File("damaged.ttf"), nullptr}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.file);
        FontImageCreatorSettings settings = DejaVuSettings();
        settings.fontFileName = entry.file;
        settings.characterCodes = {{"0", "300"}};
        // A damaged font may render some glyphs or none, but never more than one complaint.
        ExpectRenderOutcome(settings, entry.error);
    }
}

TEST(GlyphRendering, OversizedRendersStopWithAnError)
{
    // The cases keep pointers into this string, so it has to outlive the loop over them.
    const std::string tooLarge = "The font image would be larger than 8192 x 8192 pixels.";
    const struct {
        const char* name;
        std::function<void(FontImageCreatorSettings&)> change;
        const char* error;
    } cases[] = {
        // Wide cells reach the limit after a few thousand codes instead of a hundred thousand.
        {"every code there is",
         [](FontImageCreatorSettings& s) {
             // The end of the range is the largest 32-bit code, so a 32-bit counter could not step
             // past it. With 2000 pixels of padding, at most four cells fit across 8192.
             s.characterCodes = {{"0", "0xFFFFFFFF"}};
             s.paddingRight = 2000;
         },
         tooLarge.c_str()},
        {"a huge size", [](FontImageCreatorSettings& s) { s.fontSize = 100000; }, nullptr},
        {"a huge padding", [](FontImageCreatorSettings& s) { s.paddingLeft = 2147483647; }, tooLarge.c_str()},
        {"a padding leaving no room", [](FontImageCreatorSettings& s) { s.paddingTop = -1000; },
         "The padding leaves no room for the glyphs."},
        {"a huge shadow offset",
         [](FontImageCreatorSettings& s) {
             s.colorBehaviors[DropShadow] = ColorBehavior::Bw;
             // The smallest int, written as a subtraction because 2147483648 does not fit an int
             // literal. Its absolute value does not fit an int either.
             s.dropShadowOffsetX = -2147483647 - 1;
         },
         tooLarge.c_str()},
        {"a huge stroke",
         [](FontImageCreatorSettings& s) {
             s.colorBehaviors[Stroke] = ColorBehavior::Bw;
             s.strokeWidth = 2147483647;
         },
         nullptr},
        {"a zero size and resolution",
         [](FontImageCreatorSettings& s) {
             s.fontSize = 0;
             s.fontResolution = 0;
         },
         nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        FontImageCreatorSettings settings = DejaVuSettings();
        entry.change(settings);
        ExpectRenderOutcome(settings, entry.error);
    }
}

TEST(GlyphRendering, NegativePaddingDropsThePixelsOutsideTheImage)
{
    FontImageCreatorSettings settings = DejaVuSettings();
    // With -6 on both sides, the glyphs of the first cell begin at x = -6 and y = -6, outside the
    // image. Those pixels must be skipped, and composing must still give one alpha per texture
    // pixel.
    settings.paddingLeft = -6;
    settings.paddingTop = -6;
    FontImageRenderer renderer;
    bool rendered = false;
    EXPECT_TRUE(RenderGlyphsOf(renderer, settings, rendered).empty());
    EXPECT_TRUE(rendered);
    EXPECT_EQ(size_t(renderer.textureWidth) * size_t(renderer.textureHeight), LayerAlphas(renderer, Fill).size());
}
