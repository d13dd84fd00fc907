/*
 * Loads OGRE's two image codec plug-ins in the order that decides which one serves an extension.
 */
#include "OgreCodecs/FreeImageFormats.h"

#include <OgreCodec.h>
#include <OgreRoot.h>

#include <string>

namespace Quorvel {

void FreeWriteFormatsForFreeImage()
{
    // getCodec throws for an extension that has no codec, so registration is checked first.
    for (const char* extension : {"jpeg", "jpg", "tga", "bmp"})
        if (Ogre::Codec::isCodecRegistered(extension))
            Ogre::Codec::unregisterCodec(Ogre::Codec::getCodec(extension));
}

void LoadImageCodecs(Ogre::Root& root)
{
    std::string folder = QUORVEL_OGRE_PLUGIN_DIR;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    root.loadPlugin(folder + "Codec_STBI");
    FreeWriteFormatsForFreeImage();
    root.loadPlugin(folder + "Codec_FreeImage");
}

}  // namespace Quorvel
