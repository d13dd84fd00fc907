#pragma once

#include <wx/string.h>

namespace Quorvel {

// Keeps OGRE in step with the open scene's settings and finds the files behind the renderer's
// resources.
class QuorvelResourceManager {
public:
    static QuorvelResourceManager& GetInstance();

    // The file behind a resource of the renderer's group "Quorvel". A resource in a directory gives
    // that file's path. A resource in an archive is written into a folder only this process may read
    // (created once per process, mode 0700) under its bare name, as a new file of mode 0600, and
    // extracted says so; names holding "/", "\" or ".." are never extracted. False for a resource of
    // another group or none, or when the file could not be written; then name is left as it was.
    static bool FindResourceFile(wxString& name, bool& extracted);

private:
    QuorvelResourceManager() = default;
};

}  // namespace Quorvel
