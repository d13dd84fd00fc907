#pragma once

#include <OgreGpuProgramParams.h>

#include <string>
#include <utility>
#include <vector>

namespace Quorvel {

// The stored numbering of OGRE's auto constants: 0 is none, 1 to 121 each stand for one OGRE type
// for good. Scenes keep these codes, so the table is by enumerator and never by OGRE's numbers.
constexpr int AutoConstantCodeCount = 121;

// The kind of extra value a code's auto constant takes.
enum class AutoConstantExtra { None, Integer, Real };

// index is a code minus 1. False, leaving type alone, outside 0 to 120.
bool ToAutoConstantType(Ogre::GpuProgramParameters::AutoConstantType& type, int index);
// The code of an OGRE type; 0 for the types that have none.
int FromAutoConstantType(Ogre::GpuProgramParameters::AutoConstantType type);
// Codes outside 1 to 121 take none.
AutoConstantExtra AutoConstantExtraOf(int code);

// OGRE's dictionary names by code (122 entries, entry 0 empty) and the 121 (code, name) pairs sorted
// by name; built on the first call.
struct AutoConstantNames {
    std::vector<std::string> byCode;
    std::vector<std::pair<int, std::string>> sorted;
};
const AutoConstantNames& GetAutoConstantNames();

}  // namespace Quorvel
