#pragma once

#include <OgreString.h>

#include <cstdint>

namespace Quorvel {

// Reads the leading number of a text the way an input stream in the C locale does: leading white
// space is skipped, the first character that cannot continue the number ends it, and a text that
// does not begin with a number gives 0. Unlike Ogre::StringConverter, "010" is ten and "0x10" is 0.
// Values beyond the type's range are clamped to it.
namespace StreamNumbers {

float ReadReal(const Ogre::String& text);
std::int32_t ReadInt(const Ogre::String& text);
// A leading minus wraps around, as a stream does: "-1" is 4294967295.
std::uint32_t ReadUnsignedInt(const Ogre::String& text);

}  // namespace StreamNumbers
}  // namespace Quorvel
