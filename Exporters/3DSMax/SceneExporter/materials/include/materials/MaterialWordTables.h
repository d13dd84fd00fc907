#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// One enum-like parameter's vocabulary: the words a combo shows and, index for index, the words the
// parameter block stores. An empty stored word stands for OGRE's default.
struct MaterialWordTable {
    const char* name;
    std::vector<std::string> displayWords;
    std::vector<std::string> storedWords;

    int Count() const { return static_cast<int>(storedWords.size()); }
    // The index a combo shows for a stored word: the first stored word equal to it ignoring case, else
    // the first empty stored word, else 0.
    int SelectIndex(const std::string& word) const;
    // The stored word at a combo index; empty outside the table.
    std::string StoredWordAt(int index) const;
    // The number a stored word stands for where the exact word counts, as in the waveform tabs: its
    // index when it equals a stored word exactly, else 0.
    int ExactIndex(std::string_view word) const;
};

const MaterialWordTable& ProcessingUnitWords();
const MaterialWordTable& BlendFactorWords();
const MaterialWordTable& ShadingWords();
const MaterialWordTable& CompareFunctionWords();
const MaterialWordTable& HardwareCullingWords();
const MaterialWordTable& SoftwareCullingWords();
const MaterialWordTable& FogModeWords();
const MaterialWordTable& LightTypeWords();
const MaterialWordTable& IlluminationStageWords();
const MaterialWordTable& PolygonModeWords();
const MaterialWordTable& IterationTypeWords();
const MaterialWordTable& IterationPerLightTypeWords();
const MaterialWordTable& TextureTypeWords();
const MaterialWordTable& RenderTextureTypeWords();
const MaterialWordTable& PixelFormatWords();
const MaterialWordTable& LayerBlendOperationWords();
const MaterialWordTable& LayerBlendSourceWords();
const MaterialWordTable& EnvironmentMappingWords();
const MaterialWordTable& TextureAddressingModeWords();
const MaterialWordTable& FilteringModeWords();
const MaterialWordTable& FilterTypeWords();
const MaterialWordTable& MipFilterTypeWords();
const MaterialWordTable& TransformTypeWords();
const MaterialWordTable& WaveTypeWords();
const MaterialWordTable& CubicTextureTypeWords();

// All 25 tables, in the order above.
const std::vector<const MaterialWordTable*>& AllMaterialWordTables();

}  // namespace Quorvel
