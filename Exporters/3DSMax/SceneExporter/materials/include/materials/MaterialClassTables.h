#pragma once

#include <vector>

#include "MaxSdk/ClassDesc.h"

namespace Quorvel {

// The kinds of rollup control a parameter is declared with, as the parameter maps will build them.
enum class MaterialControl : int {
    None = 0, CheckBox, IntSpinner, FloatSpinner, WorldSpinner, ColorSwatch, Edit, TexmapButton, BitmapButton,
    NodePick, RadioButtons, NodeList, ProcCombo
};

// One automatic rollup of a block, in declaration order (not always map id order).
struct MaterialRollup {
    int mapId;
    int dialogTemplate;
    int title;
    const char* titleText;
    const char* procedure;
};

// The five descriptors, in the order the library builds them: material, pass, render texture,
// technique, texture unit.
const std::vector<ClassDesc2*>& MaterialClassDescriptors();
// The rollups of a class's block.
const std::vector<MaterialRollup>& MaterialRollupsOf(const Class_ID& classId);

}  // namespace Quorvel
