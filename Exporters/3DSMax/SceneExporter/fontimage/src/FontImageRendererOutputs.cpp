#include "fontimage/FontImageRenderer.h"

#include "ImageCodecRoot.h"
#include "Files/ReplacingFile.h"

#include <OgreException.h>
#include <OgreImage.h>
#include <OgreString.h>

#include <algorithm>
#include <cstdio>
#include <locale>
#include <memory>
#include <sstream>

namespace Quorvel {

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Lays the source over the destination with the source alpha given.
FontImagePixel Over(const FontImagePixel& source, const FontImagePixel& destination, float alpha)
{
    return {Clamp01(alpha * source.r + (1.0f - alpha) * destination.r),
            Clamp01(alpha * source.g + (1.0f - alpha) * destination.g),
            Clamp01(alpha * source.b + (1.0f - alpha) * destination.b), Clamp01(alpha + destination.a)};
}

// One pixel of the selected layers (count of them): a single layer as it is, the stroke alone as its
// ring outside the fill; several laid over the drop shadow, the stroke's ring last; fill and stroke
// without a shadow as the fill over the whole stroke.
FontImagePixel ComposePixel(const FontImagePixel (&layers)[FontImageLayerCount], float fillCoverage,
                            const bool (&selected)[FontImageLayerCount], int count)
{
    const float ring = Clamp01(layers[Stroke].a - fillCoverage);
    if (count == 1) {
        if (!selected[Stroke])
            return layers[selected[Fill] ? Fill : DropShadow];
        FontImagePixel stroke = layers[Stroke];
        stroke.a = ring;
        return stroke;
    }
    if (!selected[DropShadow])
        return Over(layers[Fill], layers[Stroke], layers[Fill].a);
    FontImagePixel result = layers[DropShadow];
    if (selected[Fill])
        result = Over(layers[Fill], result, layers[Fill].a);
    if (selected[Stroke])
        result = Over(layers[Stroke], result, ring);
    return result;
}

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(Clamp01(value) * 255.0f);
}

std::string Coordinate(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// OGRE's script compiler cuts a bare word at its first blank, so a name holding one is quoted.
std::string ScriptWord(const std::string& text)
{
    return text.find_first_of(" \t") == std::string::npos ? text : "\"" + text + "\"";
}

std::string WithoutDirectory(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithFileName(const char* format, const std::string& fileName)
{
    const int length = std::snprintf(nullptr, 0, format, fileName.c_str());
    std::string text(size_t(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, fileName.c_str());
    return text;
}

// The bytes written beside the file and completed, ready to replace it; null, with the failure and the
// system's reason added to the errors, when that failed.
std::unique_ptr<ReplacingFile> WriteCompleted(const std::string& fileName, const std::string& bytes,
                                              const std::string& failure, std::vector<std::string>& errors)
{
    auto file = std::make_unique<ReplacingFile>(fileName);
    if (file->Write(bytes) && file->Complete())
        return file;
    const std::string reason = file->GetFailureReason();
    errors.push_back(reason.empty() ? failure : failure + " " + reason + ".");
    return nullptr;
}

}  // namespace

std::string FontImageOutputs::GetImageFileName() const
{
    for (int32_t kind = FontImageOutputImage::CombinedKind; kind < FontImageLayerCount; ++kind)
        for (const FontImageOutputImage& image : images)
            if (image.kind == kind && !image.fileName.empty())
                return image.fileName;
    return std::string();
}

int32_t FontImageRenderer::ActiveLayerMask() const
{
    int32_t mask = 0;
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        if (settings.colorBehaviors[layer] != ColorBehavior::None && (layer != Stroke || settings.strokeWidth > 0))
            mask |= 1 << layer;
    return mask;
}

Ogre::PixelFormat FontImageRenderer::GetPixelFormat() const
{
    const auto any = [this](ColorBehavior wanted) {
        return std::find(std::begin(settings.colorBehaviors), std::end(settings.colorBehaviors), wanted) !=
               std::end(settings.colorBehaviors);
    };
    if (any(ColorBehavior::Rgb))
        return settings.includeAlpha ? Ogre::PF_BYTE_RGBA : Ogre::PF_BYTE_RGB;
    if (any(ColorBehavior::Bw))
        return settings.includeAlpha ? Ogre::PF_BYTE_LA : Ogre::PF_L8;
    return Ogre::PF_UNKNOWN;
}

bool FontImageRenderer::ComposeImage(std::vector<uint8_t>& bytes, int32_t layerMask, int32_t scale) const
{
    bytes.clear();
    bool selected[FontImageLayerCount] = {};
    int count = 0;
    for (int layer = 0; layer < FontImageLayerCount; ++layer) {
        selected[layer] = (layerMask & renderedLayers & (1 << layer)) != 0;
        count += selected[layer] ? 1 : 0;
    }
    if (count == 0 || bytesPerPixel <= 0 || scale < 1)
        return false;

    // Every composition of transparent black layers gives zero bytes, so only the glyph boxes are
    // composed; a later glyph's box replaces what an earlier one left there.
    const int64_t width = textureWidth / scale, height = textureHeight / scale;
    bytes.assign(size_t(width) * size_t(height) * size_t(bytesPerPixel), 0);
    for (const PackedGlyph& packed : packedGlyphs) {
        const RenderedGlyph& glyph = packed.glyph;
        // A glyph that reaches past the image (far below the baseline, or negative padding) loses
        // the pixels outside it.
        int64_t firstColumn = std::max<int64_t>(0, -packed.left);
        firstColumn += (scale - (packed.left + firstColumn) % scale) % scale;
        const int64_t lastColumn = std::min<int64_t>(glyph.width, width * scale - packed.left);
        for (int64_t row = 0; row < glyph.height && firstColumn < lastColumn; ++row) {
            const int64_t targetRow = packed.top + row;
            if (targetRow < 0 || targetRow >= height * scale || targetRow % scale != 0)
                continue;
            uint8_t* out = &bytes[size_t(targetRow / scale * width + (packed.left + firstColumn) / scale) *
                                  size_t(bytesPerPixel)];
            for (int64_t column = firstColumn; column < lastColumn; column += scale) {
                const size_t index = size_t(row * glyph.width + column);
                FontImagePixel pixels[FontImageLayerCount];
                for (int layer = 0; layer < FontImageLayerCount; ++layer)
                    pixels[layer] = LayerPixel(glyph, layer, index);
                const float fillCoverage = glyph.coverage[Fill].empty() ? 0.0f : glyph.coverage[Fill][index] / 255.0f;
                out = WritePixel(ComposePixel(pixels, fillCoverage, selected, count), out);
            }
        }
    }
    return true;
}

int32_t FontImageRenderer::PreviewScale(int64_t textureSide)
{
    return int32_t(std::max<int64_t>(1, (textureSide + MaxPreviewSize - 1) / MaxPreviewSize));
}

int64_t FontImageRenderer::ImageBytesFor(int64_t textureSide) const
{
    const int64_t side = textureSide / (renderingForFiles ? 1 : PreviewScale(textureSide));
    int64_t images = settings.createCombinedImage && (!renderingForFiles || !settings.combinedImageFileName.empty());
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        images += IsLayerWanted(layer, renderingForFiles) ? 1 : 0;
    return side * side * bytesPerPixel * images;
}

FontImagePixel FontImageRenderer::LayerPixel(const RenderedGlyph& glyph, int layer, size_t index) const
{
    const uint8_t coverage = glyph.coverage[layer].empty() ? 0 : glyph.coverage[layer][index];
    if (coverage == 0)
        return FontImagePixel();
    const FontImageColor& color = settings.layerColors[layer];
    return {color.r, color.g, color.b, static_cast<float>(coverage) / 255.0f * color.a};
}

uint8_t* FontImageRenderer::WritePixel(const FontImagePixel& pixel, uint8_t* out) const
{
    const float components[3] = {pixel.r, pixel.g, pixel.b};
    for (int c = 0; c < channelCount; ++c)
        *out++ = settings.includeAlpha ? ToByte(components[c]) : ToByte(Clamp01(pixel.a) * Clamp01(components[c]));
    if (settings.includeAlpha)
        *out++ = ToByte(pixel.a);
    return out;
}

void FontImageRenderer::WriteFontDefinition(std::string& text, const std::string& imageFileName,
                                            const std::string& fontName) const
{
    text += "font " + ScriptWord(fontName) + "\n";
    text += "{\n";
    text += "\ttype image\n";
    text += "\tsource " + ScriptWord(WithoutDirectory(imageFileName)) + "\n";
    // Decimal codes without a leading zero: OGRE reads "u065" as octal.
    for (const auto& [code, coords] : glyphTexCoords)
        text += "\tglyph u" + std::to_string(code) + " " + Coordinate(coords.u1) + " " + Coordinate(coords.v1) + " " +
                Coordinate(coords.u2) + " " + Coordinate(coords.v2) + "\n";
    text += "}\n";
}

void FontImageRenderer::WriteFontConfig(std::string& text, const std::string& imageFileName,
                                        const std::string& fontName) const
{
    text += "[Info]\n";
    text += "fontName=" + fontName + "\n";
    text += "imageFileName=" + WithoutDirectory(imageFileName) + "\n";
    text += "\n";
    text += "[Glyphs]\n";
    for (const auto& [code, coords] : glyphTexCoords)
        text += std::to_string(code) + "=" + Coordinate(coords.u1) + "," + Coordinate(coords.v1) + "," +
                Coordinate(coords.u2) + "," + Coordinate(coords.v2) + "\n";
}

bool FontImageRenderer::Render(FontImageOutputs& outputs, bool forFiles)
{
    outputs.images.clear();
    outputs.fontDefinitionPath.clear();
    outputs.fontDefinitionText.clear();
    outputs.errors.clear();

    const int32_t activeLayers = ActiveLayerMask();
    if (!settings.createCombinedImage && activeLayers == 0) {
        outputs.errors.push_back("No fill or stroke rendering outputs specified.");
        return false;
    }
    const bool combinedWanted = settings.createCombinedImage && (!forFiles || !settings.combinedImageFileName.empty());
    if (forFiles) {
        bool anyFile = combinedWanted;
        for (int layer = 0; layer < FontImageLayerCount; ++layer)
            anyFile = anyFile || IsLayerWanted(layer, true);
        if (!anyFile) {
            outputs.errors.push_back("No output files specified.");
            return false;
        }
    }
    renderingForFiles = forFiles;
    if (!RenderGlyphs(outputs.errors))
        return false;

    const Ogre::PixelFormat format = GetPixelFormat();
    // A preview shows no more than a person can see; the files get every pixel.
    const int32_t scale = forFiles ? 1 : PreviewScale(std::max(textureWidth, textureHeight));
    const auto addImage = [&](int32_t kind, const std::string& fileName, int32_t mask) {
        FontImageOutputImage image;
        image.kind = kind;
        image.fileName = fileName;
        image.pixelFormat = format;
        image.width = textureWidth / scale;
        image.height = textureHeight / scale;
        ComposeImage(image.data, mask, scale);
        outputs.images.push_back(std::move(image));
    };
    if (combinedWanted)
        addImage(FontImageOutputImage::CombinedKind, settings.combinedImageFileName, activeLayers);
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        if (IsLayerWanted(layer, forFiles))
            addImage(layer, settings.layerImageFileNames[layer], 1 << layer);

    if (settings.createFontDefinition && !settings.fontDefinitionFileName.empty()) {
        outputs.fontDefinitionPath = settings.fontDefinitionFileName;
        const std::string fontName = WithoutExtension(WithoutDirectory(outputs.fontDefinitionPath));
        const std::string imageFileName = outputs.GetImageFileName();
        if (EndsWith(outputs.fontDefinitionPath, ".cfg"))
            WriteFontConfig(outputs.fontDefinitionText, imageFileName, fontName);
        else
            WriteFontDefinition(outputs.fontDefinitionText, imageFileName, fontName);
    }
    if (outputs.images.empty() && outputs.fontDefinitionText.empty())
        outputs.errors.push_back("Nothing was rendered.");
    return outputs.errors.empty();
}

bool FontImageRenderer::SaveImage(const std::string& fileName, const std::vector<uint8_t>& bytes,
                                  Ogre::PixelFormat format, std::vector<std::string>& errors) const
{
    std::unique_ptr<ReplacingFile> file = WriteImage(fileName, bytes, format, errors);
    return file && file->Rename();
}

std::unique_ptr<ReplacingFile> FontImageRenderer::WriteImage(const std::string& fileName,
                                                             const std::vector<uint8_t>& bytes,
                                                             Ogre::PixelFormat format,
                                                             std::vector<std::string>& errors) const
{
    if (fileName.empty()) {
        errors.push_back("Failed to save image. No file name specified.");
        return nullptr;
    }
    if (bytes.empty()) {
        errors.push_back(WithFileName("Failed to save image to %s. No image data to save.", fileName));
        return nullptr;
    }
    if (format == Ogre::PF_UNKNOWN) {
        errors.push_back(WithFileName("Failed to save image to %s. Unknown pixel format.", fileName));
        return nullptr;
    }
    // The codecs outlive the handler: an exception thrown inside a codec module must not outlast it.
    std::unique_ptr<ImageCodecRoot> codecs;
    std::string encoded;
    try {
        codecs = std::make_unique<ImageCodecRoot>();
        Ogre::Image image;
        // The image only borrows the bytes while it is encoded and never writes them.
        image.loadDynamicImage(const_cast<uint8_t*>(bytes.data()), uint32_t(textureWidth), uint32_t(textureHeight), 1,
                               format);
        Ogre::String base, extension;
        Ogre::StringUtil::splitBaseFilename(fileName, base, extension);
        encoded = image.encode(extension)->getAsString();
    } catch (const Ogre::Exception& exception) {
        errors.push_back(WithFileName("Failed to save image to %s. ", fileName) + exception.getDescription());
        return nullptr;
    }
    // The codecs' own file writing is unchecked: a full disk would leave a cut-short image in place of the
    // earlier one and report nothing.
    return WriteCompleted(fileName, encoded, WithFileName("Failed to save image to %s.", fileName), errors);
}

bool FontImageRenderer::SaveOutputs(FontImageOutputs& outputs) const
{
    // Every file is written whole beside its target first; only when all of them were does any replace
    // its target, so a font definition never points into an image of another render.
    std::vector<std::unique_ptr<ReplacingFile>> written;
    for (const FontImageOutputImage& image : outputs.images)
        written.push_back(WriteImage(image.fileName, image.data, image.pixelFormat, outputs.errors));
    if (!outputs.fontDefinitionText.empty())
        written.push_back(WriteCompleted(outputs.fontDefinitionPath, outputs.fontDefinitionText,
                                         WithFileName("Failed to save font definition to %s.", outputs.fontDefinitionPath),
                                         outputs.errors));
    if (!outputs.errors.empty())
        return false;
    for (const std::unique_ptr<ReplacingFile>& file : written)
        if (file && !file->Rename())
            outputs.errors.push_back(WithFileName("Failed to save %s. ", file->GetTargetPath()) +
                                     file->GetFailureReason() + ".");
    return outputs.errors.empty();
}

}  // namespace Quorvel
