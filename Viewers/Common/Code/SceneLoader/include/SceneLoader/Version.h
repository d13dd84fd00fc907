#pragma once

#include <OgreString.h>

#include <cstdint>

namespace Quorvel {

// A three-part version number as a scene carries it: "1.8" is 1.8.0.
class Version
{
public:
    Version() = default;
    Version(std::int32_t major, std::int32_t minor, std::int32_t patch);
    // Reads up to three decimal parts separated by "."; parts that are missing or not numbers are 0.
    explicit Version(const Ogre::String& text);

    // Negative, zero or positive as this version is lower than, equal to or higher than the other.
    int Compare(const Version& other) const;
    // Trailing zero parts are left out; 0.0.0 is "0".
    Ogre::String ToString() const;

    std::int32_t GetMajor() const { return major; }
    std::int32_t GetMinor() const { return minor; }
    std::int32_t GetPatch() const { return patch; }

    bool operator<(const Version& other) const { return Compare(other) < 0; }
    bool operator>(const Version& other) const { return Compare(other) > 0; }
    bool operator==(const Version& other) const { return Compare(other) == 0; }
    bool operator!=(const Version& other) const { return Compare(other) != 0; }

private:
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;
};

}  // namespace Quorvel
