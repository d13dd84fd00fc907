/*
 * Decides which image formats can be offered for screenshots: those in a fixed list whose OGRE
 * codec is also registered at run time.
 */
#include "WinViewer/ScreenshotFormats.h"

#include <OgreCodec.h>

#include <algorithm>

namespace Quorvel {

namespace {

// What the viewers' codecs encode: STBI writes PNG, FreeImage the others.
const char* const WrittenExtensions[] = {"png", "jpg", "jpeg", "bmp", "tga"};

}  // namespace

bool ScreenshotFormats::CanWrite(const Ogre::String& extension)
{
    // The comparison is case-sensitive, so "PNG" is not found; GetExtensions lowers the case
    // before it asks.
    return std::find(std::begin(WrittenExtensions), std::end(WrittenExtensions), extension) !=
               std::end(WrittenExtensions) &&
           Ogre::Codec::isCodecRegistered(extension);
}

std::vector<Ogre::String> ScreenshotFormats::GetExtensions(const Ogre::String& defaultExtension)
{
    Ogre::String preferred = defaultExtension.empty() || defaultExtension[0] != '.' ? defaultExtension
                                                                                    : defaultExtension.substr(1);
    Ogre::StringUtil::toLowerCase(preferred);
    std::vector<Ogre::String> extensions;
    // PNG leads, the preferred format follows, and the rest keep the table's order without
    // repeats. With every codec registered, ".TGA" gives png, tga, jpg, jpeg, bmp.
    for (const Ogre::String& first : {Ogre::String("png"), preferred})
        if (CanWrite(first) && std::find(extensions.begin(), extensions.end(), first) == extensions.end())
            extensions.push_back(first);
    for (const char* extension : WrittenExtensions)
        if (CanWrite(extension) && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    return extensions;
}

}  // namespace Quorvel
