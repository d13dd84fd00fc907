/*
 * Reads the named constants of an OGRE GPU program into a sorted list with type codes and default
 * values, and packs shader parameter values to and from flat arrays. TypeRows drives both: a type
 * code selects a row, and the row gives the matrix shape and the constant buffer to read.
 * ListNamedGpuConstants walks OGRE's definitions, splits some arrays into elements, and either
 * maps an automatic constant or reads the default through ReadGpuConstantValue.
 */
#include "materials/NamedGpuConstants.h"

#include <algorithm>
#include <cmath>

#include "materials/GpuAutoConstants.h"

namespace Quorvel {

namespace {

// One stored type code: OGRE's type, the packing shape and how its default is read.
enum class ReadAs { Floats, Ints, Zeros };

// Vectors and samplers count as one row, so a GCT_FLOAT3 is 1 by 3 and the same row-and-column
// loops serve every type.
struct TypeRow {
    Ogre::GpuConstantType type;
    int rows, columns;
    ReadAs read;
};

// Row k describes code k + 1. Codes are stored in scenes, so they map to OGRE by enumerator.
const TypeRow TypeRows[] = {
    {Ogre::GCT_FLOAT1, 1, 1, ReadAs::Floats},         {Ogre::GCT_FLOAT2, 1, 2, ReadAs::Floats},
    {Ogre::GCT_FLOAT3, 1, 3, ReadAs::Floats},         {Ogre::GCT_FLOAT4, 1, 4, ReadAs::Floats},
    {Ogre::GCT_SAMPLER1D, 1, 1, ReadAs::Ints},        {Ogre::GCT_SAMPLER2D, 1, 1, ReadAs::Ints},
    {Ogre::GCT_SAMPLER3D, 1, 1, ReadAs::Ints},        {Ogre::GCT_SAMPLERCUBE, 1, 1, ReadAs::Ints},
    {Ogre::GCT_SAMPLER1DSHADOW, 1, 1, ReadAs::Zeros}, {Ogre::GCT_SAMPLER2DSHADOW, 1, 1, ReadAs::Zeros},
    {Ogre::GCT_MATRIX_2X2, 2, 2, ReadAs::Floats},     {Ogre::GCT_MATRIX_2X3, 2, 3, ReadAs::Floats},
    {Ogre::GCT_MATRIX_2X4, 2, 4, ReadAs::Floats},     {Ogre::GCT_MATRIX_3X2, 3, 2, ReadAs::Floats},
    {Ogre::GCT_MATRIX_3X3, 3, 3, ReadAs::Floats},     {Ogre::GCT_MATRIX_3X4, 3, 4, ReadAs::Floats},
    {Ogre::GCT_MATRIX_4X2, 4, 2, ReadAs::Floats},     {Ogre::GCT_MATRIX_4X3, 4, 3, ReadAs::Floats},
    {Ogre::GCT_MATRIX_4X4, 4, 4, ReadAs::Floats},     {Ogre::GCT_INT1, 1, 1, ReadAs::Ints},
    {Ogre::GCT_INT2, 1, 2, ReadAs::Ints},             {Ogre::GCT_INT3, 1, 3, ReadAs::Ints},
    {Ogre::GCT_INT4, 1, 4, ReadAs::Ints}};
constexpr int TypeCodeCount = sizeof(TypeRows) / sizeof(TypeRows[0]);

// Code 0 and any code beyond the table give null, which callers treat as a type without elements;
// code 1 is the first row, GCT_FLOAT1.
const TypeRow* RowOf(int code) { return code >= 1 && code <= TypeCodeCount ? &TypeRows[code - 1] : nullptr; }

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2 and
// -2.
int RoundHalfAway(float f) { return static_cast<int>(std::lround(f)); }

bool ContainsArrayWord(std::string name) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values;
    // name is a copy, so the caller's string keeps its case.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name.find("array") != std::string::npos;
}

}  // namespace

int ToGpuConstantTypeCode(Ogre::GpuConstantType type) {
    for (int k = 0; k < TypeCodeCount; ++k)
        if (TypeRows[k].type == type) return k + 1;
    return 0;
}

int GetGpuConstantElementCount(int code) {
    const TypeRow* row = RowOf(code);
    return row ? row->rows * row->columns : 0;
}

// Writes row by row: a GCT_MATRIX_2X3 value yields six floats, with row 1 starting at index 3. An
// unknown code leaves out empty.
void PackGpuConstantFloats(const ShaderParameterValue& value, int code, std::vector<float>& out) {
    out.clear();
    if (const TypeRow* row = RowOf(code))
        for (int r = 0; r < row->rows; ++r)
            for (int c = 0; c < row->columns; ++c) out.push_back(value.At(r, c));
}

void PackGpuConstantInts(const ShaderParameterValue& value, int code, std::vector<int>& out) {
    out.clear();
    if (const TypeRow* row = RowOf(code))
        for (int r = 0; r < row->rows; ++r)
            for (int c = 0; c < row->columns; ++c) out.push_back(RoundHalfAway(value.At(r, c)));
}

// Clears first, so cells outside the type's shape stay 0. The caller must supply at least as many
// floats as GetGpuConstantElementCount gives for the code.
void UnpackGpuConstantFloats(int code, const float* packed, ShaderParameterValue& value) {
    value.v.fill(0.0f);
    if (const TypeRow* row = RowOf(code))
        for (int r = 0; r < row->rows; ++r)
            for (int c = 0; c < row->columns; ++c) value.At(r, c) = *packed++;
}

void UnpackGpuConstantInts(int code, const int* packed, ShaderParameterValue& value) {
    value.v.fill(0.0f);
    if (const TypeRow* row = RowOf(code))
        for (int r = 0; r < row->rows; ++r)
            for (int c = 0; c < row->columns; ++c) value.At(r, c) = static_cast<float>(*packed++);
}

void ReadGpuConstantValue(ShaderParameterValue& value, int typeCode, size_t physicalIndex,
                          const Ogre::GpuProgramParameters& parameters) {
    value.v.fill(0.0f);
    const TypeRow* row = RowOf(typeCode);
    if (!row) return;
    size_t count = size_t(GetGpuConstantElementCount(typeCode));
    // The bounds test has to come before the pointer is taken: four floats at index 8 need a list
    // of at least 12. Out of range, or for a Zeros type, the value keeps the zeros set above.
    if (row->read == ReadAs::Floats && physicalIndex + count <= parameters.getFloatConstantList().size())
        UnpackGpuConstantFloats(typeCode, parameters.getFloatPointer(physicalIndex), value);
    else if (row->read == ReadAs::Ints && physicalIndex + count <= parameters.getIntConstantList().size())
        UnpackGpuConstantInts(typeCode, parameters.getIntPointer(physicalIndex), value);
}

bool ListNamedGpuConstants(std::vector<NamedGpuConstant>& list, const Ogre::GpuProgramPtr& program) {
    list.clear();
    if (!program) return false;
    return ListNamedGpuConstants(list, program->createParameters());
}

bool ListNamedGpuConstants(std::vector<NamedGpuConstant>& list, const Ogre::GpuProgramParametersSharedPtr& params) {
    list.clear();
    if (!params || !params->hasNamedParameters()) return false;
    const Ogre::GpuNamedConstants& named = params->getConstantDefinitions();
    list.reserve(named.map.size());
    for (const auto& entry : named.map) {
        const std::string& name = entry.first;
        const Ogre::GpuConstantDefinition& def = entry.second;
        // Names with a bracket are OGRE's per-element aliases of an array; the array's own entry
        // covers them, so taking them too would give duplicates.
        if (name.find('[') != std::string::npos) continue;
        int code = ToGpuConstantTypeCode(def.constType);
        bool hasArrayWord = ContainsArrayWord(name);
        // Size 3 under "lights" becomes lights[0] to lights[2], while size 3 under "BoneArray"
        // stays one entry with arrayFlag set.
        bool expand = def.arraySize >= 2 && !hasArrayWord;
        bool arrayFlag = def.arraySize >= 2 && hasArrayWord;
        size_t entries = expand ? def.arraySize : 1;
        for (size_t k = 0; k < entries; ++k) {
            NamedGpuConstant constant;
            constant.name = expand ? name + "[" + std::to_string(k) + "]" : name;
            constant.typeCode = code;
            constant.arrayFlag = arrayFlag;
            ShaderParameterValue& value = constant.defaultValue;
            // OGRE knows an element's name only when it made an alias for it.
            const Ogre::GpuProgramParameters::AutoConstantEntry* autoEntry =
                params->_findNamedConstantDefinition(constant.name, false) ? params->findAutoConstantEntry(constant.name)
                                                                           : nullptr;
            // An array kept whole takes this branch even without an automatic entry in OGRE, so no
            // default is read for it.
            if (arrayFlag || autoEntry) {
                value.source = 2;
                if (autoEntry) {
                    value.autoCode = FromAutoConstantType(autoEntry->paramType);
                    AutoConstantExtra extra = AutoConstantExtraOf(value.autoCode);
                    if (extra == AutoConstantExtra::Integer) value.extraInt = std::int64_t(autoEntry->data);
                    if (extra == AutoConstantExtra::Real) value.extraReal = autoEntry->fData;
                }
            } else {
                value.source = 1;
                // Each element reads its own place, not the array's first one.
                size_t elementSize = def.elementSize ? def.elementSize : size_t(GetGpuConstantElementCount(code));
                // With an elementSize of 4 and a physicalIndex of 20, element 2 reads from index
                // 28.
                ReadGpuConstantValue(value, code, def.physicalIndex + k * elementSize, *params);
                value.autoCode = 35;
            }
            list.push_back(constant);
        }
    }
    // Names compare as plain text, so lights[10] comes before lights[2].
    std::sort(list.begin(), list.end(), [](const NamedGpuConstant& a, const NamedGpuConstant& b) { return a.name < b.name; });
    return !list.empty();
}

}  // namespace Quorvel
