/*
 * Tests what the renderer puts out, from single composed pixels through Render to the files that
 * SaveOutputs writes. The composition tests fill in a renderer by hand, so their expected bytes
 * follow from colours and coverage alone; others start from DejaVuSettings and render a real font.
 * Images, errors and the font definition text travel in one FontImageOutputs, which Render fills
 * and SaveOutputs then reads. A test that saves therefore renders first with the same object.
 */
#include "fontimage/FontImageRenderer.h"

#include "FontFixtures.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// A renderer holding one packed glyph of 2 x 1 pixels set by hand, as a render leaves it: the first
// pixel covered in every layer, the second in the stroke and the shadow only.
FontImageRenderer TwoPixelRenderer(int32_t channels, bool alpha)
{
    FontImageRenderer renderer;
    renderer.textureWidth = 2;
    renderer.textureHeight = 1;
    renderer.channelCount = channels;
    renderer.settings.includeAlpha = alpha;
    // One byte for each colour channel and one for alpha, so the tests cover 1 to 4 bytes per
    // pixel. It has to agree with channelCount and includeAlpha, since no render is run here to
    // work it out.
    renderer.bytesPerPixel = channels + (alpha ? 1 : 0);
    // Bit n stands for layer n, as in the masks 1 << Fill, 1 << Stroke and 1 << DropShadow, so 7
    // marks the three layers as rendered. ComposeImage refuses a mask with a layer that is not
    // marked.
    renderer.renderedLayers = 7;
    // The layers differ in both colour and alpha, so blending them in another order changes the
    // expected bytes.
    renderer.settings.layerColors[Fill] = {1.0f, 0.5f, 0.25f, 0.5f};
    renderer.settings.layerColors[Stroke] = {0.0f, 1.0f, 0.0f, 0.75f};
    renderer.settings.layerColors[DropShadow] = {0.0f, 0.0f, 1.0f, 1.0f};
    PackedGlyph packed;
    packed.glyph.width = 2;
    packed.glyph.height = 1;
    packed.glyph.coverage[Fill] = {255, 0};
    packed.glyph.coverage[Stroke] = {255, 255};
    packed.glyph.coverage[DropShadow] = {255, 255};
    renderer.packedGlyphs.push_back(packed);
    return renderer;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failed composition the caller's comparison fails as well.
std::vector<uint8_t> Compose(const FontImageRenderer& renderer, int32_t mask)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(renderer.ComposeImage(bytes, mask));
    return bytes;
}

}  // namespace

TEST(FontImageOutputs, PixelFormatCountsAllThreeLayers)
{
    // The widest layer sets the channels for the whole image: Bw with Rgb gives three, and alpha
    // adds one more. With no layer the format is unknown, even when alpha is asked for.
    const struct {
        ColorBehavior fill, stroke, shadow;
        bool alpha;
        Ogre::PixelFormat format;
    } cases[] = {
        {ColorBehavior::Bw, ColorBehavior::None, ColorBehavior::None, true, Ogre::PF_BYTE_LA},
        {ColorBehavior::Bw, ColorBehavior::None, ColorBehavior::None, false, Ogre::PF_L8},
        {ColorBehavior::Bw, ColorBehavior::Rgb, ColorBehavior::None, true, Ogre::PF_BYTE_RGBA},
        {ColorBehavior::None, ColorBehavior::None, ColorBehavior::Rgb, false, Ogre::PF_BYTE_RGB},
        {ColorBehavior::None, ColorBehavior::None, ColorBehavior::None, true, Ogre::PF_UNKNOWN},
    };
    for (const auto& entry : cases) {
        FontImageRenderer renderer;
        renderer.settings.colorBehaviors[Fill] = entry.fill;
        renderer.settings.colorBehaviors[Stroke] = entry.stroke;
        renderer.settings.colorBehaviors[DropShadow] = entry.shadow;
        renderer.settings.includeAlpha = entry.alpha;
        EXPECT_EQ(entry.format, renderer.GetPixelFormat());
    }
}

TEST(FontImageOutputs, ComposedBytes)
{
    // Bytes are truncated, not rounded: the fill's 0.5 becomes 127 from 127.5 and its 0.25 becomes
    // 63 from 63.75. With all three layers the second pixel is blue shadow under a stroke ring of
    // alpha 0.75, so green is 0.75 * 255 = 191 and blue 0.25 * 255 = 63. In the first pixel the
    // fill covers half of the shadow: blue is 0.25 * 0.5 + 0.5 = 0.625, which gives 159.
    const FontImageRenderer rgba = TwoPixelRenderer(3, true);
    // One layer: fill and shadow as they are (components clamped before they become bytes); the
    // stroke keeps only its ring outside the fill.
    EXPECT_EQ((std::vector<uint8_t>{255, 127, 63, 127, 0, 0, 0, 0}), Compose(rgba, 1 << Fill));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255}), Compose(rgba, 1 << DropShadow));
    // The fill covers the first pixel fully, so the ring has alpha 0 there while the stroke's
    // colour stays in the bytes. The second pixel has no fill and gets 0.75 * 255 = 191.
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 191}), Compose(rgba, 1 << Stroke));
    // Fill and stroke without a shadow: the fill over the whole stroke.
    EXPECT_EQ((std::vector<uint8_t>{127, 191, 31, 255, 0, 255, 0, 191}), Compose(rgba, (1 << Fill) | (1 << Stroke)));
    // All three: the shadow, the fill over it, the stroke's ring over that.
    EXPECT_EQ((std::vector<uint8_t>{127, 63, 159, 255, 0, 191, 63, 255}), Compose(rgba, 7));
    // Fill over shadow alone.
    EXPECT_EQ((std::vector<uint8_t>{127, 63, 159, 255, 0, 0, 255, 255}),
              Compose(rgba, (1 << Fill) | (1 << DropShadow)));

    // Without alpha the glyphs lie on black; luminance takes the red component.
    EXPECT_EQ((std::vector<uint8_t>{127, 0}), Compose(TwoPixelRenderer(1, false), 1 << Fill));
    // With an alpha channel the colour is not multiplied by the alpha: red stays 255 beside alpha
    // 127. Without one, as in the next case, it is: green becomes 0.5 * 0.5 * 255 = 63.
    EXPECT_EQ((std::vector<uint8_t>{255, 127, 0, 0}), Compose(TwoPixelRenderer(1, true), 1 << Fill));
    EXPECT_EQ((std::vector<uint8_t>{127, 63, 31, 0, 0, 0}), Compose(TwoPixelRenderer(3, false), 1 << Fill));

    // Starts with one byte in the vector, so the last check shows that a refused composition
    // empties it rather than leaving old data.
    std::vector<uint8_t> bytes = {1};
    FontImageRenderer unrendered = TwoPixelRenderer(3, true);
    unrendered.renderedLayers = 1 << Fill;
    EXPECT_FALSE(unrendered.ComposeImage(bytes, 1 << Stroke));
    EXPECT_TRUE(bytes.empty());
}

TEST(FontImageOutputs, DefaultsGiveLuminanceAlphaImages)
{
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    FontImageOutputs outputs;
    // The message looks into the error list only when it has an entry, as outputs.errors[0] on an
    // empty list would be undefined.
    ASSERT_TRUE(renderer.Render(outputs, false)) << (outputs.errors.empty() ? "" : outputs.errors[0]);
    ASSERT_EQ(2u, outputs.images.size());
    EXPECT_EQ(FontImageOutputImage::CombinedKind, outputs.images[0].kind);
    EXPECT_EQ(Fill, outputs.images[1].kind);
    for (const FontImageOutputImage& image : outputs.images) {
        EXPECT_EQ(Ogre::PF_BYTE_LA, image.pixelFormat);
        ASSERT_EQ(size_t(renderer.textureWidth * renderer.textureHeight * 2), image.data.size());
        // Counts the pixels with alpha above 0. Without the lower bound below, an entirely blank
        // texture would pass the checks in the loop.
        size_t inked = 0;
        // Steps by two bytes: luminance at i, alpha at i + 1.
        for (size_t i = 0; i < image.data.size(); i += 2) {
            // Luminance is the fill's red wherever it has coverage; a coverage byte of 0 can still
            // stand for a faint one, as the bytes are truncated.
            ASSERT_TRUE(image.data[i] == 255 || (image.data[i] == 0 && image.data[i + 1] == 0)) << i;
            inked += image.data[i + 1] > 0 ? 1 : 0;
        }
        EXPECT_GT(inked, 1000u);
    }
    // Only the fill is rendered here, so combining the layers must give the same bytes as the
    // fill's own image.
    EXPECT_EQ(outputs.images[0].data, outputs.images[1].data);
    EXPECT_TRUE(outputs.fontDefinitionText.empty());
}

TEST(FontImageOutputs, RenderChecksInOrder)
{
    // Some cases break more than one thing to pin down which check comes first. The first and the
    // third also clear the font name, yet the missing font is not reported, so the checks on
    // layers and on output files must stay ahead of the one on the font.
    const struct {
        const char* name;
        std::function<void(FontImageCreatorSettings&)> change;
        bool forFiles;
        std::vector<std::string> errors;
    } cases[] = {
        {"nothing active",
         [](FontImageCreatorSettings& s) {
             s.colorBehaviors[Fill] = ColorBehavior::None;
             s.createCombinedImage = false;
             s.fontFileName.clear();
         },
         true,
         {"No fill or stroke rendering outputs specified."}},
        {"a stroke without width is not active",
         [](FontImageCreatorSettings& s) {
             s.colorBehaviors[Fill] = ColorBehavior::None;
             s.colorBehaviors[Stroke] = ColorBehavior::Rgb;
             s.strokeWidth = 0;
             s.createCombinedImage = false;
         },
         false,
         {"No fill or stroke rendering outputs specified."}},
        {"only a font definition named",
         [](FontImageCreatorSettings& s) {
             // A font definition describes an image, so naming only the definition does not count
             // as naming an output file.
             s.createFontDefinition = true;
             s.fontDefinitionFileName = "/tmp/x.fontdef";
             s.combinedImageFileName.clear();
             s.fontFileName.clear();
         },
         true,
         {"No output files specified."}},
        {"no font", [](FontImageCreatorSettings& s) { s.fontFileName.clear(); }, false, {"You must specify a font file."}},
        {"only blanks",
         [](FontImageCreatorSettings& s) {
             // An entry with an empty second text is a single code, here the space. The font
             // loads, but nothing is left to draw.
             s.characterCodes = {{"32", ""}};
             s.createCombinedImage = false;
         },
         false,
         {"None of the character codes has a visible glyph in the font."}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        FontImageRenderer renderer;
        renderer.settings = DejaVuSettings();
        // Gives the cases a named image file to begin with, so that a case checking for file names
        // has to clear it. It must be set before entry.change, which may override it.
        renderer.settings.combinedImageFileName = "/tmp/never-written.png";
        entry.change(renderer.settings);
        FontImageOutputs outputs;
        // An error left from an earlier run must be gone afterwards: the comparison is with the
        // full list, so Render has to clear it even when it fails.
        outputs.errors = {"from before"};
        EXPECT_FALSE(renderer.Render(outputs, entry.forFiles));
        EXPECT_EQ(entry.errors, outputs.errors);
        EXPECT_TRUE(outputs.images.empty());
    }
}

TEST(FontImageOutputs, WhatEachRenderProduces)
{
    // All layers off with the combined image on: the image stays without bytes, and saving says so.
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    // The combined image stays enabled, and that alone lets Render succeed; the same settings with
    // createCombinedImage off fail with an error about missing outputs.
    renderer.settings.colorBehaviors[Fill] = ColorBehavior::None;
    renderer.settings.combinedImageFileName = "/tmp/empty.png";
    FontImageOutputs outputs;
    EXPECT_TRUE(renderer.Render(outputs, true));
    ASSERT_EQ(1u, outputs.images.size());
    EXPECT_TRUE(outputs.images[0].data.empty());
    EXPECT_EQ(Ogre::PF_UNKNOWN, outputs.images[0].pixelFormat);
    EXPECT_FALSE(renderer.SaveOutputs(outputs));
    EXPECT_EQ(std::vector<std::string>{"Failed to save image to /tmp/empty.png. No image data to save."},
              outputs.errors);

    // Stroke Rgb with fill Bw: every image is RGBA, the fill image too; only named files with files.
    renderer.settings = DejaVuSettings();
    // One Rgb layer widens the format for the images of the other layers too, so they share one
    // format and differ only in their bytes.
    renderer.settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    renderer.settings.createLayerImages[Stroke] = true;
    renderer.settings.layerImageFileNames[Stroke] = "/tmp/stroke.png";
    EXPECT_TRUE(renderer.Render(outputs, false));
    // The combined image, the fill and the stroke.
    ASSERT_EQ(3u, outputs.images.size());
    for (const FontImageOutputImage& image : outputs.images) {
        EXPECT_EQ(Ogre::PF_BYTE_RGBA, image.pixelFormat);
        EXPECT_EQ(size_t(renderer.textureWidth * renderer.textureHeight * 4), image.data.size());
    }
    // The same settings rendered for files: the combined and the fill image have no file name and
    // are left out, so the stroke's image is now the first one.
    EXPECT_TRUE(renderer.Render(outputs, true));
    ASSERT_EQ(1u, outputs.images.size());
    EXPECT_EQ(Stroke, outputs.images[0].kind);
    EXPECT_EQ("/tmp/stroke.png", outputs.GetImageFileName());
}

// The tool window renders again with one renderer, which keeps its images' memory between renders:
// nothing of a larger render before may show in a smaller one.
TEST(FontImageOutputs, ARenderAfterALargerOneEqualsAFreshRenderersRender)
{
    // The large settings exceed the small ones in font size, number of codes, stroke width and
    // layers. Pixels, glyphs or layer bits left over from the first render would then show up in
    // the second.
    FontImageCreatorSettings large = DejaVuSettings();
    large.fontSize = 32;
    large.characterCodes = {{"32", "255"}};
    large.strokeWidth = 2;
    large.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    large.colorBehaviors[DropShadow] = ColorBehavior::Bw;
    FontImageCreatorSettings small = DejaVuSettings();
    small.strokeWidth = 1;
    small.colorBehaviors[Stroke] = ColorBehavior::Rgb;

    FontImageRenderer reused;
    FontImageOutputs outputs;
    reused.settings = large;
    ASSERT_TRUE(reused.Render(outputs, false));
    reused.settings = small;
    ASSERT_TRUE(reused.Render(outputs, false));

    FontImageRenderer fresh;
    fresh.settings = small;
    FontImageOutputs freshOutputs;
    ASSERT_TRUE(fresh.Render(freshOutputs, false));
    // Checks the premise of the test: if the small settings ever needed a texture of 1024 or more,
    // the comparison could pass without a change in size.
    ASSERT_LT(fresh.textureWidth, 1024) << "the second render must be the smaller one";
    EXPECT_EQ(reused.textureWidth, fresh.textureWidth);
    // The large render also had a drop shadow, so a layer bit that is not reset would differ here.
    EXPECT_EQ(reused.renderedLayers, fresh.renderedLayers);
    ASSERT_EQ(outputs.images.size(), freshOutputs.images.size());
    for (size_t i = 0; i < outputs.images.size(); ++i)
        EXPECT_EQ(outputs.images[i].data, freshOutputs.images[i].data) << "image " << i;
}

TEST(FontImageOutputs, FontDefinitionForms)
{
    FontImageRenderer renderer;
    // The codes are added as 65, 123, 9 but expected as 9, 65, 123: the writers go by code and not
    // by the order of adding.
    renderer.AddGlyphTexCoords(65, 0.0625f, 0.0625f, 0.375f, 0.4375f);
    // Values chosen for the number format, which has six significant digits: 0.000001 is written
    // as 1e-06, 1.0 as 1, and 0.3333333 in the next line as 0.333333.
    renderer.AddGlyphTexCoords(123, 0.1f, 0.5f, 1.0f, 0.000001f);
    renderer.AddGlyphTexCoords(9, 0.5f, 0.25f, 0.75f, 0.3333333f);
    std::string text;
    // Only the last part of the image path is written. The config form below checks the same for a
    // path with backslashes.
    renderer.WriteFontDefinition(text, "/images/font.png", "Arial");
    EXPECT_EQ("font Arial\n{\n\ttype image\n\tsource font.png\n"
              "\tglyph u9 0.5 0.25 0.75 0.333333\n"
              "\tglyph u65 0.0625 0.0625 0.375 0.4375\n"
              "\tglyph u123 0.1 0.5 1 1e-06\n}\n",
              text);
    text.clear();
    renderer.WriteFontConfig(text, "C:\\images\\font.png", "Arial");
    EXPECT_EQ("[Info]\nfontName=Arial\nimageFileName=font.png\n\n[Glyphs]\n9=0.5,0.25,0.75,0.333333\n"
              "65=0.0625,0.0625,0.375,0.4375\n123=0.1,0.5,1,1e-06\n",
              text);
    text.clear();
    // A font name with a space is put in quotes, and an empty image path leaves an empty source.
    // The comparison stops at the first glyph line, as the glyphs are checked above.
    renderer.WriteFontDefinition(text, "", "My Font");
    EXPECT_EQ("font \"My Font\"\n{\n\ttype image\n\tsource \n", text.substr(0, text.find("\tglyph")));

    // The extension picks the form, and its case matters: .cfg gives the config form, while .CFG
    // falls to the font definition like any other. The name after "font" is the path's file name
    // without extension, not the name of the rendered font.
    const struct {
        const char* path;
        const char* firstLine;
    } forms[] = {{"/fonts/Arial.cfg", "[Info]"}, {"/fonts/Arial.CFG", "font Arial"}, {"Arial.fontdef", "font Arial"}};
    for (const auto& form : forms) {
        FontImageRenderer full;
        full.settings = DejaVuSettings();
        full.settings.characterCodes = {{"65", ""}};
        full.settings.createFontDefinition = true;
        full.settings.fontDefinitionFileName = form.path;
        FontImageOutputs outputs;
        ASSERT_TRUE(full.Render(outputs, false));
        EXPECT_EQ(form.path, outputs.fontDefinitionPath);
        EXPECT_EQ(form.firstLine, outputs.fontDefinitionText.substr(0, outputs.fontDefinitionText.find('\n')));
    }
}

// OGRE's image codecs do not check their writes: a disk that fills while the image is saved again must
// fail the save and leave the earlier image as it was.
TEST(FontImageOutputs, AFullDiskFailsTheSaveAndLeavesTheEarlierImageWhole)
{
    TemporaryFolder folder;
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    renderer.settings.combinedImageFileName = folder.File("combined.png");
    FontImageOutputs outputs;
    ASSERT_TRUE(renderer.Render(outputs, true));
    ASSERT_TRUE(renderer.SaveOutputs(outputs)) << outputs.errors[0];
    // Kept in memory, as the second save goes to the same path.
    const std::string earlier = ReadFile(folder.File("combined.png"));
    bool saved = true;
    {
        // Half of the image's size lets the write begin and then stop partway. The inner block
        // ends the limit's lifetime before the checks run and the file is read again.
        const FileSizeLimit fullDisk(earlier.size() / 2);
        saved = renderer.SaveOutputs(outputs);
    }
    EXPECT_FALSE(saved);
    // The text after the path is the system's message for a write over the size limit, so the
    // cause has to survive until the error is put together.
    EXPECT_EQ(std::vector<std::string>{"Failed to save image to " + folder.File("combined.png") + ". File too large."},
              outputs.errors);
    EXPECT_EQ(earlier, ReadFile(folder.File("combined.png")));
}

TEST(FontImageOutputs, SavingReportsEveryFailure)
{
    TemporaryFolder folder;
    FontImageRenderer renderer;
    renderer.settings = DejaVuSettings();
    renderer.settings.characterCodes = {{"65", "70"}};
    renderer.settings.combinedImageFileName = folder.File("combined.png");
    renderer.settings.createFontDefinition = true;
    // The folder does not exist, so the definition cannot be written although the combined image
    // could be.
    renderer.settings.fontDefinitionFileName = folder.File("no/folder/Font.fontdef");
    FontImageOutputs outputs;
    ASSERT_TRUE(renderer.Render(outputs, true));
    // Three images that fail for different reasons are added after the good one: no file name, an
    // unknown pixel format, and an extension without a codec. The two data bytes of the first two
    // do not fit a texture, but these are refused for the other reasons.
    outputs.images.push_back({Fill, "", Ogre::PF_BYTE_LA, {1, 2}});
    outputs.images.push_back({Fill, folder.File("unknown.png"), Ogre::PF_UNKNOWN, {1, 2}});
    // Uses the pixels of the good image, so that only the extension is at fault. The new entry is
    // built with its own copy of them before push_back can move the vector's elements.
    outputs.images.push_back({Fill, folder.File("image.nosuchformat"), Ogre::PF_BYTE_LA, outputs.images[0].data});
    EXPECT_FALSE(renderer.SaveOutputs(outputs));
    // The errors follow the order of the images, with the font definition last. One failure does
    // not stop the others from being tried and reported.
    ASSERT_EQ(4u, outputs.errors.size());
    EXPECT_EQ("Failed to save image. No file name specified.", outputs.errors[0]);
    EXPECT_EQ("Failed to save image to " + folder.File("unknown.png") + ". Unknown pixel format.", outputs.errors[1]);
    // The reason for an unsupported extension is not pinned to a wording: the message must start
    // with this prefix and, by the next check, have something after it.
    EXPECT_EQ(0u, outputs.errors[2].find("Failed to save image to " + folder.File("image.nosuchformat") + ". "));
    EXPECT_GT(outputs.errors[2].size(), ("Failed to save image to " + folder.File("image.nosuchformat") + ". ").size());
    EXPECT_EQ("Failed to save font definition to " + folder.File("no/folder/Font.fontdef") +
                  ". No such file or directory.",
              outputs.errors[3]);
    // The images go with their font definition or not at all.
    EXPECT_TRUE(ReadFile(folder.File("combined.png")).empty());
}
