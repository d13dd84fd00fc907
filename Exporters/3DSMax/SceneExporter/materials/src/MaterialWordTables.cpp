/*
 * Builds the fixed word tables that pair what a user reads with what a material stores, and finds
 * rows in them. Within a table, row i of the display words belongs to row i of the stored words,
 * so both lists must keep the same length and order. Each accessor holds its table in a
 * function-local static: it is built on the first call and its address stays the same until the
 * program ends, which lets AllMaterialWordTables hand out pointers.
 */
#include "materials/MaterialWordTables.h"

#include <strings.h>

namespace Quorvel {

namespace {

// A table whose display and stored words are the same.
MaterialWordTable Same(const char* name, std::vector<std::string> words) { return {name, words, words}; }

// Gives the same rows after any first word, so the display and stored lists that PixelFormatWords
// builds from two calls differ in row 0 alone; L8 is row 1 in both. A format added here reaches
// both lists at the same index.
std::vector<std::string> PixelFormats(const char* first) {
    std::vector<std::string> words{first};
    for (const char* format :
         {"L8", "L16", "A8", "A4L4", "BYTE_LA", "R5G6B5", "B5G6R5", "R3G3B2", "A4R4G4B4", "A1R5G5B5", "R8G8B8",
          "B8G8R8", "A8R8G8B8", "A8B8G8R8", "B8G8R8A8", "R8G8B8A8", "X8R8G8B8", "X8B8G8R8", "A2R10G10B10",
          "A2B10G10R10", "FLOAT16_R", "FLOAT16_RGB", "FLOAT16_RGBA", "FLOAT32_R", "FLOAT32_RGB", "FLOAT32_RGBA",
          "FLOAT16_GR", "FLOAT32_GR", "DEPTH", "SHORT_RGBA", "SHORT_GR", "SHORT_RGB"})
        words.push_back(format);
    return words;
}

}  // namespace

// Searches in three steps: a match that ignores case, then the first row whose stored word is
// empty, then row 0. In BlendFactorWords "destinationcolor" gives row 2, while an unknown word
// finds no empty row there and gives 0, which is "One". The result therefore cannot tell a match
// on row 0 from no match.
int MaterialWordTable::SelectIndex(const std::string& word) const {
    for (int i = 0; i < Count(); ++i)
        if (strcasecmp(storedWords[i].c_str(), word.c_str()) == 0) return i;
    // This pass must wait until the whole table has been tried, or an empty row ahead of the real
    // match would win.
    for (int i = 0; i < Count(); ++i)
        if (storedWords[i].empty()) return i;
    return 0;
}

// Case counts here and there is no step for an empty row: in ShadingWords "Phong" gives 2 but
// "phong" gives 0, as does any word not in the table.
int MaterialWordTable::ExactIndex(std::string_view word) const {
    for (int i = 0; i < Count(); ++i)
        if (storedWords[i] == word) return i;
    return 0;
}

// Accepts any index: one below 0 or from Count() upward yields an empty string, so a combo's -1
// for no selection needs no check by the caller.
std::string MaterialWordTable::StoredWordAt(int index) const {
    return index >= 0 && index < Count() ? storedWords[index] : std::string();
}

const MaterialWordTable& ProcessingUnitWords() {
    static const MaterialWordTable table{"ProcessingUnitWords", {"Pixel", "Vertex"}, {"", "Vertex"}};
    return table;
}

const MaterialWordTable& BlendFactorWords() {
    // Abbreviated labels stand for full stored words: row 5 shows "Inv Src Color" but stores
    // "InverseSourceColor". Since lookups compare stored words, a label passed to SelectIndex
    // finds its row just where the two spellings agree, as with "Zero".
    static const MaterialWordTable table{
        "BlendFactorWords",
        {"One", "Zero", "Dest Color", "Source Color", "Inv Dest Color", "Inv Src Color", "Dest Alpha",
         "Source Alpha", "Inv Dest Alpha", "Inv Src Alpha"},
        {"One", "Zero", "DestinationColor", "SourceColor", "InverseDestinationColor", "InverseSourceColor",
         "DestinationAlpha", "SourceAlpha", "InverseDestinationAlpha", "InverseSourceAlpha"}};
    return table;
}

const MaterialWordTable& ShadingWords() {
    static const MaterialWordTable table = Same("ShadingWords", {"Flat", "Gouraud", "Phong"});
    return table;
}

const MaterialWordTable& CompareFunctionWords() {
    static const MaterialWordTable table{
        "CompareFunctionWords",
        {"Always Fail", "Always Pass", "Less", "Less Equal", "Equal", "Not Equal", "Greater Equal", "Greater"},
        {"AlwaysFail", "AlwaysPass", "Less", "LessEqual", "Equal", "NotEqual", "GreaterEqual", "Greater"}};
    return table;
}

const MaterialWordTable& HardwareCullingWords() {
    static const MaterialWordTable table{
        "HardwareCullingWords", {"None", "Clockwise", "Counter-clockwise"}, {"", "Clockwise", "CounterClockwise"}};
    return table;
}

const MaterialWordTable& SoftwareCullingWords() {
    static const MaterialWordTable table{"SoftwareCullingWords", {"None", "Back", "Front"}, {"", "Back", "Front"}};
    return table;
}

const MaterialWordTable& FogModeWords() {
    static const MaterialWordTable table{
        "FogModeWords", {"None", "Exp", "Exp2", "Linear"}, {"", "Exp", "Exp2", "Linear"}};
    return table;
}

const MaterialWordTable& LightTypeWords() {
    static const MaterialWordTable table{
        "LightTypeWords", {"All Types", "Point", "Directional", "Spot"}, {"", "Point", "Directional", "Spot"}};
    return table;
}

const MaterialWordTable& IlluminationStageWords() {
    static const MaterialWordTable table{
        "IlluminationStageWords", {"Auto", "Ambient", "Per Light", "Decal"}, {"", "Ambient", "PerLight", "Decal"}};
    return table;
}

const MaterialWordTable& PolygonModeWords() {
    static const MaterialWordTable table = Same("PolygonModeWords", {"Solid", "Wireframe", "Points"});
    return table;
}

const MaterialWordTable& IterationTypeWords() {
    // The stored word for "Per Light" is "OncePerLight" here and "PerLight" in
    // IterationPerLightTypeWords, so a word read from one table must not be looked up in the
    // other.
    static const MaterialWordTable table{
        "IterationTypeWords", {"Once", "Per Light", "# Iterations"}, {"", "OncePerLight", "IterationCount"}};
    return table;
}

const MaterialWordTable& IterationPerLightTypeWords() {
    static const MaterialWordTable table{"IterationPerLightTypeWords",
                                         {"All Lights", "Per Light", "Per # Lights"},
                                         {"", "PerLight", "PerLightCount"}};
    return table;
}

const MaterialWordTable& TextureTypeWords() {
    static const MaterialWordTable table = Same("TextureTypeWords", {"1D", "2D", "3D", "Cubic"});
    return table;
}

const MaterialWordTable& RenderTextureTypeWords() {
    // The words also occur in TextureTypeWords, but at other rows: "2D" is row 0 here and row 1
    // there, so a row index must not be carried between the two.
    static const MaterialWordTable table = Same("RenderTextureTypeWords", {"2D", "Cubic"});
    return table;
}

const MaterialWordTable& PixelFormatWords() {
    static const MaterialWordTable table{"PixelFormatWords", PixelFormats("Default"), PixelFormats("")};
    return table;
}

const MaterialWordTable& LayerBlendOperationWords() {
    // The blend rows lose the word "Blend" when stored: "Blend Manual" at row 12 becomes "Manual".
    // LayerBlendSourceWords stores "Manual" too, at row 4, so the stored word alone does not tell
    // which table it came from.
    static const MaterialWordTable table{
        "LayerBlendOperationWords",
        {"Source1", "Source2", "Modulate", "Modulate X 2", "Modulate X 4", "Add", "Add Signed", "Add Smooth",
         "Subtract", "Blend Diffuse Alpha", "Blend Texture Alpha", "Blend Current Alpha", "Blend Manual",
         "Dot Product", "Blend Diffuse Color"},
        {"Source1", "Source2", "Modulate", "ModulateX2", "ModulateX4", "Add", "AddSigned", "AddSmooth", "Subtract",
         "DiffuseAlpha", "TextureAlpha", "CurrentAlpha", "Manual", "DotProduct", "DiffuseColor"}};
    return table;
}

const MaterialWordTable& LayerBlendSourceWords() {
    static const MaterialWordTable table =
        Same("LayerBlendSourceWords", {"Current", "Texture", "Diffuse", "Specular", "Manual"});
    return table;
}

const MaterialWordTable& EnvironmentMappingWords() {
    static const MaterialWordTable table{"EnvironmentMappingWords",
                                         {"Off", "Planar", "Spherical", "Cubic Reflection", "Cubic Normal"},
                                         {"", "Planar", "Spherical", "CubicReflection", "CubicNormal"}};
    return table;
}

const MaterialWordTable& TextureAddressingModeWords() {
    static const MaterialWordTable table = Same("TextureAddressingModeWords", {"Wrap", "Mirror", "Clamp", "Border"});
    return table;
}

const MaterialWordTable& FilteringModeWords() {
    static const MaterialWordTable table{"FilteringModeWords",
                                         {"None", "Bilinear", "Trilinear", "Anisotropic"},
                                         {"", "Bilinear", "Trilinear", "Anisotropic"}};
    return table;
}

const MaterialWordTable& FilterTypeWords() {
    static const MaterialWordTable table{
        "FilterTypeWords", {"None", "Point", "Linear", "Anisotropic"}, {"", "Point", "Linear", "Anisotropic"}};
    return table;
}

const MaterialWordTable& MipFilterTypeWords() {
    static const MaterialWordTable table{"MipFilterTypeWords", {"None", "Point", "Linear"}, {"", "Point", "Linear"}};
    return table;
}

const MaterialWordTable& TransformTypeWords() {
    static const MaterialWordTable table{"TransformTypeWords",
                                         {"Scroll U", "Scroll V", "Scale U", "Scale V", "Rotate"},
                                         {"ScrollU", "ScrollV", "ScaleU", "ScaleV", "Rotate"}};
    return table;
}

const MaterialWordTable& WaveTypeWords() {
    static const MaterialWordTable table{"WaveTypeWords",
                                         {"Sine", "Triangle", "Square", "Sawtooth", "Inverse Saw"},
                                         {"Sine", "Triangle", "Square", "Sawtooth", "InverseSawtooth"}};
    return table;
}

const MaterialWordTable& CubicTextureTypeWords() {
    static const MaterialWordTable table{
        "CubicTextureTypeWords", {"Separate UV", "Combined UVW"}, {"SeparateUV", "CombinedUVW"}};
    return table;
}

// Taking the addresses builds each listed table on the first call. The list is kept by hand, so a
// new accessor stays out of it until it is added here.
const std::vector<const MaterialWordTable*>& AllMaterialWordTables() {
    static const std::vector<const MaterialWordTable*> tables{
        &ProcessingUnitWords(),       &BlendFactorWords(),        &ShadingWords(),
        &CompareFunctionWords(),      &HardwareCullingWords(),    &SoftwareCullingWords(),
        &FogModeWords(),              &LightTypeWords(),          &IlluminationStageWords(),
        &PolygonModeWords(),          &IterationTypeWords(),      &IterationPerLightTypeWords(),
        &TextureTypeWords(),          &RenderTextureTypeWords(),  &PixelFormatWords(),
        &LayerBlendOperationWords(),  &LayerBlendSourceWords(),   &EnvironmentMappingWords(),
        &TextureAddressingModeWords(), &FilteringModeWords(),     &FilterTypeWords(),
        &MipFilterTypeWords(),        &TransformTypeWords(),      &WaveTypeWords(),
        &CubicTextureTypeWords()};
    return tables;
}

}  // namespace Quorvel
