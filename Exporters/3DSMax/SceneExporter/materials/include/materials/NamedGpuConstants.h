#pragma once

#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel {

// How one GPU program parameter is fed: a manual value (up to a 4x4 matrix, row-major) or an auto
// constant with its extra value. source: 1 manual, 2 auto, 0 neither.
struct ShaderParameterValue {
    std::array<float, 16> v{};
    int autoCode = 0;
    // Integer extras as integers, real extras as the float; 0 for auto constants without one.
    std::int64_t extraInt = 0;
    float extraReal = 0.0f;
    int source = 1;

    float At(int row, int column) const { return v[row * 4 + column]; }
    float& At(int row, int column) { return v[row * 4 + column]; }
};

// One parameter of a program as listed for the shader rollups: an element of an expanded array is
// named name[k]; an array fed whole by an auto constant keeps its own name with arrayFlag set.
struct NamedGpuConstant {
    std::string name;
    int typeCode = 0;
    ShaderParameterValue defaultValue;
    bool arrayFlag = false;
};

// The stored type codes 1 to 23 name OGRE's constant types by enumerator; 0 for any other.
int ToGpuConstantTypeCode(Ogre::GpuConstantType type);
// Scalars of a code (0 for an unknown code).
int GetGpuConstantElementCount(int code);

// Packing between the 4x4 value and OGRE's storage: a code's rows of its columns, back to back.
void PackGpuConstantFloats(const ShaderParameterValue& value, int code, std::vector<float>& out);
// Each value rounded half away from zero.
void PackGpuConstantInts(const ShaderParameterValue& value, int code, std::vector<int>& out);
void UnpackGpuConstantFloats(int code, const float* packed, ShaderParameterValue& value);
void UnpackGpuConstantInts(int code, const int* packed, ShaderParameterValue& value);

// The value of a constant as the parameters hold it, read at the given physical index; zeros for
// the types that are not read.
void ReadGpuConstantValue(ShaderParameterValue& value, int typeCode, size_t physicalIndex,
                          const Ogre::GpuProgramParameters& parameters);

// The program's named constants, sorted by name, with their defaults and auto bindings; false when
// the list is empty (no program, no constants).
bool ListNamedGpuConstants(std::vector<NamedGpuConstant>& list, const Ogre::GpuProgramPtr& program);
// The same over a parameters object (the program's createParameters).
bool ListNamedGpuConstants(std::vector<NamedGpuConstant>& list, const Ogre::GpuProgramParametersSharedPtr& params);

}  // namespace Quorvel
