#pragma once

#include <OgreString.h>

#include <vector>

namespace Quorvel {

// The image formats a screenshot can be written in: those OGRE has a codec for now and that codec
// can encode. OGRE registers codecs for many formats it only reads (and FreeImage's writers of some
// fail silently), so the list is ours. Extensions are lower case, without the dot.
class ScreenshotFormats {
public:
    // PNG first, then the default extension (given with or without its dot), then the others.
    static std::vector<Ogre::String> GetExtensions(const Ogre::String& defaultExtension);
    static bool CanWrite(const Ogre::String& extension);
};

}  // namespace Quorvel
