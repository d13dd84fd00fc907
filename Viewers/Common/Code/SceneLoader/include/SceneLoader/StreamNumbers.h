#pragma once

#include <OgreString.h>

#include <cstdint>
#include <string_view>

namespace Quorvel {

// Reads the leading number of a text the way an input stream in the C locale does: leading white
// space is skipped, the first character that cannot continue the number ends it, and a text that
// does not begin with a number gives 0. Unlike Ogre::StringConverter, "010" is ten and "0x10" is 0.
// Values beyond the type's range are clamped to it. The text is viewed, not copied, so an attribute
// value is read where it lies.
namespace StreamNumbers {

float ReadReal(std::string_view text);
std::int32_t ReadInt(std::string_view text);
// A leading minus wraps around, as a stream does: "-1" is 4294967295.
std::uint32_t ReadUnsignedInt(std::string_view text);

}  // namespace StreamNumbers
}  // namespace Quorvel
