#include "fontimage/FontImageRenderer.h"

#include "Files/RegularFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace Quorvel {

namespace {

const char kTextureTooLarge[] = "The font image would be larger than 8192 x 8192 pixels.";
const char kOutOfMemory[] = "There is not enough memory for the font image.";
const char kNoRoomForGlyphs[] = "The padding leaves no room for the glyphs.";
const char kNoVisibleGlyph[] = "None of the character codes has a visible glyph in the font.";

// Why a render drew no glyph: each range that holds no code, and blank codes when some were tried.
void ExplainNothingRendered(const std::vector<CodeRange>& codeRanges, std::vector<std::string>& errors)
{
    bool anyCode = false;
    for (const CodeRange& range : codeRanges) {
        if (range.first <= range.last) {
            anyCode = true;
            continue;
        }
        errors.push_back("The character range " + std::to_string(range.first) + " to " + std::to_string(range.last) +
                         " holds no code: its start is past its end.");
    }
    if (anyCode)
        errors.push_back(kNoVisibleGlyph);
}

// 26.6 fixed point to whole pixels, rounding down also for negative values.
int32_t FloorPixels(FT_Pos value)
{
    return static_cast<int32_t>(value >= 0 ? value / 64 : -((-value + 63) / 64));
}

void RenderOutline(FT_Library library, FT_Outline& outline, GlyphSpans& spans)
{
    FT_Raster_Params params = {};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    params.gray_spans = CollectGlyphSpans;
    params.user = &spans;
    FT_Outline_Render(library, &outline, &params);
}

// The outside border of the glyph grown by the stroke radius, which covers the fill area as well.
void RenderStroke(FT_Library library, FT_GlyphSlot slot, const FontImageCreatorSettings& settings, GlyphSpans& spans)
{
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0)
        return;
    FT_Stroker stroker = nullptr;
    if (glyph->format == FT_GLYPH_FORMAT_OUTLINE && FT_Stroker_New(library, &stroker) == 0) {
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(settings.strokeWidth) * 64,
                       static_cast<FT_Stroker_LineCap>(settings.lineCap),
                       static_cast<FT_Stroker_LineJoin>(settings.lineJoin), 0);
        if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            RenderOutline(library, reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, spans);
        FT_Stroker_Done(stroker);
    }
    FT_Done_Glyph(glyph);
}

// Owns the FreeType library (and with it the face) for one render.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() { initialised_ = FT_Init_FreeType(&library_) == 0; }
    ~FreeTypeLibrary()
    {
        if (initialised_)
            FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool IsValid() const { return initialised_; }
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
    bool initialised_ = false;
};

// Offsets beyond the texture limit give a box beyond it all the same; clamping keeps the span
// arithmetic inside 32 bits.
int32_t ClampOffset(int32_t offset)
{
    return std::clamp(offset, -FontImageRenderer::MaxTextureSize - 1, FontImageRenderer::MaxTextureSize + 1);
}

int32_t RoundUpToEven(int32_t value)
{
    return value + (value & 1);
}

// The bytes a process may still take: the system's available memory, and no more than the address
// space limit leaves.
int64_t AvailableMemory()
{
    int64_t available = std::numeric_limits<int64_t>::max();
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);)
        if (line.compare(0, 13, "MemAvailable:") == 0)
            available = std::stoll(line.substr(13)) * 1024;
    rlimit limit{};
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && (statm >> pages))
        available = std::min(available, int64_t(limit.rlim_cur) - pages * int64_t(sysconf(_SC_PAGESIZE)));
    return std::max<int64_t>(0, available);
}

std::string Megabytes(int64_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

std::string MemoryRefusal(int64_t needed, int64_t available)
{
    return "The font images would take " + Megabytes(needed) + " of memory, more than the " + Megabytes(available) +
           " available.";
}

}  // namespace

void CollectGlyphSpans(int y, int count, const FT_Span_* spans, void* user)
{
    GlyphSpans& list = *static_cast<GlyphSpans*>(user);
    for (int i = 0; i < count; ++i)
        list.push_back({spans[i].x, y, spans[i].len, spans[i].coverage});
}

bool FontImageRenderer::IsLayerWanted(int layer, bool forFiles) const
{
    if (settings.colorBehaviors[layer] == ColorBehavior::None)
        return false;
    if (forFiles)
        return settings.createLayerImages[layer] && !settings.layerImageFileNames[layer].empty();
    return layer != Stroke || settings.strokeWidth > 0;
}

bool FontImageRenderer::Prepare(std::vector<CodeRange>& codeRanges, std::string& fontBytes,
                                std::vector<std::string>& errors)
{
    glyphTexCoords.clear();
    packedGlyphs.clear();
    maxGlyphHeight = maxGlyphWidth = lineHeight = glyphCount = renderedLayers = channelCount = 0;
    textureWidth = textureHeight = columns = rows = cellWidth = cellHeight = 0;

    bool anyRgb = false, anyBw = false;
    for (ColorBehavior behavior : settings.colorBehaviors) {
        anyRgb = anyRgb || behavior == ColorBehavior::Rgb;
        anyBw = anyBw || behavior == ColorBehavior::Bw;
    }
    channelCount = anyRgb ? 3 : anyBw ? 1 : 0;
    bytesPerPixel = channelCount + (settings.includeAlpha ? 1 : 0);
    if (bytesPerPixel == 0)
        return false;

    codeRanges.clear();
    if (settings.characterCodes.empty())
        codeRanges.push_back({33, 126});
    for (const CharacterCodeEntry& entry : settings.characterCodes) {
        const uint32_t first = ParseCharacterCode(entry.start);
        const bool single = entry.end.empty() || entry.end == entry.start;
        codeRanges.push_back({first, single ? first : ParseCharacterCode(entry.end)});
    }

    if (settings.fontFileName.empty()) {
        errors.push_back("You must specify a font file.");
        return false;
    }
    // A folder opens but cannot be read: that, too, is a file that could not be opened. A named pipe
    // (which would wait for a writer) or a device (read until memory runs out) is named for what it is.
    std::string reason;
    if (!ReadRegularFile(settings.fontFileName, fontBytes, reason)) {
        errors.push_back(reason == NotRegularFileReason
                             ? "Failed to open font file. " + settings.fontFileName + " " + reason + "."
                             : std::string("Failed to open font file."));
        return false;
    }
    if (fontBytes.empty()) {
        errors.push_back("The font file was empty.");
        return false;
    }
    return true;
}

int64_t FontImageRenderer::TextureSizeFor(int64_t count, int32_t glyphWidth, int64_t glyphHeight) const
{
    const int64_t width = int64_t(settings.paddingLeft) + settings.paddingRight + RoundUpToEven(glyphWidth) + 4;
    const int64_t height = int64_t(settings.paddingBottom) + settings.paddingTop + glyphHeight + (glyphHeight & 1) + 4;
    if (width <= 0 || height <= 0)
        return 0;
    const double product = static_cast<double>(count) * static_cast<double>(width) * static_cast<double>(height);
    const int64_t n = static_cast<int64_t>(std::sqrt(static_cast<float>(product))) + std::max(width, height);
    int64_t size = 1;
    while (size < n)
        size *= 2;
    return size;
}

bool FontImageRenderer::RenderGlyphs(std::vector<std::string>& errors)
{
    std::vector<CodeRange> codeRanges;
    std::string fontBytes;
    if (!Prepare(codeRanges, fontBytes, errors))
        return false;

    std::vector<RenderedGlyph> glyphs;
    try {
        FreeTypeLibrary library;
        FT_Face face = nullptr;
        if (!library.IsValid() ||
            FT_New_Memory_Face(library.Get(), reinterpret_cast<const FT_Byte*>(fontBytes.data()),
                               static_cast<FT_Long>(fontBytes.size()), 0, &face) != 0) {
            errors.push_back("Failed to generate font face.");
            return false;
        }
        if (FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(settings.fontSize) * 64, 0,
                             static_cast<FT_UInt>(settings.fontResolution),
                             static_cast<FT_UInt>(settings.fontResolution)) != 0) {
            errors.push_back("Failed to set font face size.");
            return false;
        }

        const bool strokeWanted = IsLayerWanted(Stroke, false);
        const bool shadowWanted = IsLayerWanted(DropShadow, false);
        const int32_t offsetX = ClampOffset(settings.dropShadowOffsetX);
        const int32_t offsetY = ClampOffset(settings.dropShadowOffsetY);
        const int32_t shadowRaise = settings.dropShadowOffsetY < 0 ? -offsetY : 0;
        const int64_t availableMemory = AvailableMemory();
        GlyphSpans spans[FontImageLayerCount];
        // The highest top and the lowest bottom so far, relative to the baseline.
        int64_t lineTop = std::numeric_limits<int32_t>::min(), lineBottom = std::numeric_limits<int32_t>::max();

        for (const CodeRange& range : codeRanges) {
            for (uint64_t code = range.first; code <= range.last; ++code) {
                if (FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(code)), FT_LOAD_NO_BITMAP) != 0 ||
                    face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
                    continue;
                for (GlyphSpans& list : spans)
                    list.clear();
                RenderOutline(library.Get(), face->glyph->outline, spans[Fill]);
                if (spans[Fill].empty())
                    continue;
                const int32_t top = FloorPixels(face->glyph->metrics.horiBearingY);
                if (strokeWanted)
                    RenderStroke(library.Get(), face->glyph, settings, spans[Stroke]);
                if (shadowWanted) {
                    spans[DropShadow] = spans[Stroke].empty() ? spans[Fill] : spans[Stroke];
                    for (GlyphSpan& span : spans[DropShadow]) {
                        span.x += offsetX;
                        span.y -= offsetY;
                    }
                }

                int64_t xmin = spans[Fill][0].x, xmax = xmin, ymin = spans[Fill][0].y, ymax = ymin;
                for (const GlyphSpans& list : spans)
                    for (const GlyphSpan& span : list) {
                        xmin = std::min<int64_t>(xmin, span.x);
                        xmax = std::max<int64_t>(xmax, int64_t(span.x) + span.width - 1);
                        ymin = std::min<int64_t>(ymin, span.y);
                        ymax = std::max<int64_t>(ymax, span.y);
                    }
                // Checked before the glyph's pixels exist, so neither a huge glyph nor a huge range
                // takes memory the texture could never hold.
                const int64_t glyphTop = int64_t(top) + shadowRaise, glyphBottom = glyphTop - (ymax - ymin + 1);
                const int64_t line = std::max(lineTop, glyphTop) - std::min(lineBottom, glyphBottom);
                if (xmax - xmin + 1 > MaxTextureSize || line > MaxTextureSize) {
                    errors.push_back(kTextureTooLarge);
                    return false;
                }
                const int64_t size = TextureSizeFor(
                    int64_t(glyphCount) + 1, std::max<int32_t>(maxGlyphWidth, int32_t(xmax - xmin + 1)), line);
                if (size == 0 || size > MaxTextureSize) {
                    errors.push_back(size == 0 ? kNoRoomForGlyphs : kTextureTooLarge);
                    return false;
                }
                if (ImageBytesFor(size) > availableMemory) {
                    errors.push_back(MemoryRefusal(ImageBytesFor(size), availableMemory));
                    return false;
                }

                RenderedGlyph glyph;
                glyph.code = static_cast<uint32_t>(code);
                glyph.width = static_cast<int32_t>(xmax - xmin + 1);
                glyph.height = static_cast<int32_t>(ymax - ymin + 1);
                glyph.top = top + shadowRaise;
                for (int layer = 0; layer < FontImageLayerCount; ++layer) {
                    if (spans[layer].empty())
                        continue;
                    renderedLayers |= 1 << layer;
                    std::vector<uint8_t>& coverage = glyph.coverage[layer];
                    coverage.assign(size_t(glyph.width) * size_t(glyph.height), 0);
                    for (const GlyphSpan& span : spans[layer]) {
                        const int64_t row = glyph.height - 1 - (span.y - ymin);
                        std::fill_n(&coverage[size_t(row) * size_t(glyph.width) + size_t(span.x - xmin)], span.width,
                                    static_cast<uint8_t>(span.coverage));
                    }
                }
                lineTop = std::max(lineTop, glyphTop);
                lineBottom = std::min(lineBottom, glyphBottom);
                glyphs.push_back(std::move(glyph));
                ++glyphCount;
                maxGlyphWidth = std::max(maxGlyphWidth, glyphs.back().width);
                maxGlyphHeight = std::max(maxGlyphHeight, glyphs.back().height);
            }
        }
        PackGlyphs(glyphs);
        if (glyphCount == 0)
            ExplainNothingRendered(codeRanges, errors);
    } catch (const std::bad_alloc&) {
        errors.push_back(kOutOfMemory);
        std::vector<PackedGlyph>().swap(packedGlyphs);
        return false;
    }
    return glyphCount > 0;
}

void FontImageRenderer::AddGlyphTexCoords(uint32_t code, float u1, float v1, float u2, float v2)
{
    glyphTexCoords[code] = {code, u1, v1, u2, v2};
}

void FontImageRenderer::PackGlyphs(std::vector<RenderedGlyph>& glyphs)
{
    // Glyphs share one baseline in a row, so a cell holds from the highest top to the lowest bottom.
    int32_t baselineTop = std::numeric_limits<int32_t>::min(), lowestBottom = std::numeric_limits<int32_t>::max();
    for (const RenderedGlyph& glyph : glyphs) {
        baselineTop = std::max(baselineTop, glyph.top);
        lowestBottom = std::min(lowestBottom, glyph.top - glyph.height);
    }
    maxGlyphWidth = RoundUpToEven(maxGlyphWidth);
    maxGlyphHeight = RoundUpToEven(maxGlyphHeight);
    lineHeight = glyphs.empty() ? maxGlyphHeight : RoundUpToEven(std::max(maxGlyphHeight, baselineTop - lowestBottom));
    cellWidth = settings.paddingLeft + settings.paddingRight + maxGlyphWidth + 4;
    cellHeight = settings.paddingBottom + settings.paddingTop + lineHeight + 4;
    const int32_t size = static_cast<int32_t>(TextureSizeFor(glyphCount, maxGlyphWidth, lineHeight));
    textureWidth = textureHeight = size;
    columns = cellWidth > 0 ? size / cellWidth : 0;
    rows = cellHeight > 0 ? size / cellHeight : 0;
    if (glyphs.empty() || columns == 0) {
        glyphs.clear();
        return;
    }

    const float width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    packedGlyphs.reserve(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int32_t x0 = int32_t(i % size_t(columns)) * cellWidth + 2;
        const int32_t y0 = int32_t(i / size_t(columns)) * cellHeight + 2;
        PackedGlyph packed;
        packed.glyph = std::move(glyphs[i]);
        const RenderedGlyph& glyph = packed.glyph;
        AddGlyphTexCoords(glyph.code, x0 / width, y0 / height,
                          (x0 + settings.paddingLeft + glyph.width + settings.paddingRight) / width,
                          (y0 + settings.paddingTop + lineHeight + settings.paddingBottom) / height);
        packed.left = int64_t(x0) + settings.paddingLeft;
        packed.top = int64_t(y0) + settings.paddingTop + (int64_t(baselineTop) - glyph.top);
        packedGlyphs.push_back(std::move(packed));
    }
    glyphs.clear();
}

}  // namespace Quorvel
