/*
 * Reads up to three dotted numbers from a text, compares versions part by part and writes them
 * back in their shortest form.
 */
#include <SceneLoader/StreamNumbers.h>
#include <SceneLoader/Version.h>

namespace Quorvel {

Version::Version(std::int32_t major, std::int32_t minor, std::int32_t patch)
    : major(major), minor(minor), patch(patch)
{
}

Version::Version(const Ogre::String& text)
{
    std::int32_t* parts[] = {&major, &minor, &patch};
    size_t position = 0;
    // Each part is read from its own start and ReadInt stops at the next point, so "1.beta.2"
    // gives 1, 0, 2. A fourth part is ignored.
    for (std::int32_t* part : parts)
    {
        if (position >= text.size())
        {
            break;
        }
        *part = StreamNumbers::ReadInt(text.substr(position));
        const size_t point = text.find('.', position);
        if (point == Ogre::String::npos)
        {
            break;
        }
        position = point + 1;
    }
}

// The parts are compared as numbers, so 1.10 comes after 1.8.
int Version::Compare(const Version& other) const
{
    if (major != other.major)
    {
        return major < other.major ? -1 : 1;
    }
    if (minor != other.minor)
    {
        return minor < other.minor ? -1 : 1;
    }
    if (patch != other.patch)
    {
        return patch < other.patch ? -1 : 1;
    }
    return 0;
}

Ogre::String Version::ToString() const
{
    const std::int32_t parts[] = {major, minor, patch};
    int last = 2;
    // Drops zeros from the end only: 1.8.0 shows as "1.8", 2.0.5 keeps its middle zero, and 0.0.0
    // still shows "0".
    while (last > 0 && parts[last] == 0)
    {
        --last;
    }
    Ogre::String text = std::to_string(parts[0]);
    for (int i = 1; i <= last; ++i)
    {
        text += "." + std::to_string(parts[i]);
    }
    return text;
}

}  // namespace Quorvel
