#pragma once

namespace Ogre {
class Root;
}  // namespace Ogre

namespace Quorvel {

// STBI registers every image extension it reads but writes only PNG, and FreeImage serves only the
// extensions still free when it starts. Called between loading Codec_STBI and Codec_FreeImage, this
// unregisters JPG, TGA and BMP so that FreeImage takes them and they can be written; reading them
// works with either codec.
void FreeWriteFormatsForFreeImage();

// Loads Codec_STBI and Codec_FreeImage into the root from OGRE's plug-in folder, FreeImage taking
// the formats STBI cannot write. An OGRE exception names a module that could not be loaded.
void LoadImageCodecs(Ogre::Root& root);

}  // namespace Quorvel
