#pragma once

#include <string>

namespace Ogre {
class Root;
}  // namespace Ogre

namespace Quorvel {

// OGRE's own folder archive opens whatever a folder holds and walks a recursive folder wherever its
// links lead: a named pipe among the scripts or meshes waits for a writer for ever, a device is read
// until memory runs out, and a link to "/" (or a folder such as /proc) is walked without end. The
// folders of this archive type open regular files only (anything else is refused with a message
// saying it is not a regular file), give OGRE no other file to read as a script, and walk their
// sub-folders following no link out of the folder and visiting no folder twice.
extern const char* const RegularFileFolderType;

// Makes RegularFileFolderType known to the root's archive manager: called once for each root, right
// after it is made, before any folder is added to it.
void UseRegularFileFolders(Ogre::Root& root);

// The archive type a location is added with: RegularFileFolderType for a folder ("FileSystem", as
// scenes and settings name it), any other type as it is.
std::string ArchiveTypeOfLocation(const std::string& locationType);

// Whether an archive of the type is a folder: one of ours, or one added as OGRE's own "FileSystem".
bool IsFolderArchiveType(const std::string& archiveType);

}  // namespace Quorvel
