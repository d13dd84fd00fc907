#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel {

// The three layers of a font image, used as indices of the per-layer settings and images.
enum FontImageLayer : int32_t { Fill = 0, Stroke = 1, DropShadow = 2 };
constexpr int FontImageLayerCount = 3;

// Whether and how a layer takes part: off, colour, or luminance.
enum class ColorBehavior : int32_t { None = 0, Rgb = 1, Bw = 2 };

struct FontImageColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// One entry of the code list, kept exactly as typed: one code when the end is empty or equal to the
// start, otherwise the inclusive range. The texts are parsed only when rendering.
struct CharacterCodeEntry {
    std::string start;
    std::string end;
    bool operator==(const CharacterCodeEntry& other) const { return start == other.start && end == other.end; }
};

// Everything one run of the font image tool needs; a plain value.
struct FontImageCreatorSettings {
    std::string fontFileName;
    int32_t fontSize = 16;
    int32_t fontResolution = 96;
    int32_t strokeWidth = 1;
    int32_t lineCap = 1;   // FreeType stroker: butt 0, round 1, square 2
    int32_t lineJoin = 0;  // FreeType stroker: round 0, bevel 1, miter 2
    int32_t dropShadowOffsetX = 1;
    int32_t dropShadowOffsetY = 1;
    FontImageColor layerColors[FontImageLayerCount] = {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    ColorBehavior colorBehaviors[FontImageLayerCount] = {ColorBehavior::Bw, ColorBehavior::None, ColorBehavior::None};
    bool includeAlpha = true;
    int32_t paddingTop = 0, paddingBottom = 0, paddingRight = 0, paddingLeft = 0;
    // Empty means the codes 33 to 126.
    std::vector<CharacterCodeEntry> characterCodes;
    bool createCombinedImage = true;
    std::string combinedImageFileName;
    bool createLayerImages[FontImageLayerCount] = {true, false, false};
    std::string layerImageFileNames[FontImageLayerCount];
    bool createFontDefinition = false;
    // A name ending in ".cfg" selects the configuration form.
    std::string fontDefinitionFileName;

    // Replaces the whole record by the defaults, then by what the settings file holds. False, with
    // the defaults left, when the file cannot be read, is not well-formed XML or has no root element.
    bool Load(const wxString& path);
    // Writes the record as a settings file through a replacing file, so a failed write leaves any
    // earlier file as it was. False when it could not be written.
    bool Save(const wxString& path) const;
};

// The settings every Load starts from; never changed after start-up.
extern const FontImageCreatorSettings DefaultFontImageCreatorSettings;

// The code one text of a CharacterCodeEntry denotes: empty gives 0; "0x"/"0X" and then a text that
// begins with "0", "h" or "H" are hexadecimal after the prefix; anything else is decimal with leading
// blanks and a sign allowed, read up to the first non-digit, taken as unsigned 32-bit (wrapping).
uint32_t ParseCharacterCode(const std::string& text);
// Hexadecimal digits of either case, read up to the first other character; none gives 0.
uint32_t ParseHexCharacterCode(const std::string& digits);
// A signed 32-bit decimal integer read the way of ParseCharacterCode's decimal form.
int32_t ParseSettingsInteger(const std::string& text);

}  // namespace Quorvel
