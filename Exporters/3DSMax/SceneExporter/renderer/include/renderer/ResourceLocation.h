#pragma once

#include <wx/string.h>

namespace Quorvel {

// One resource location as scenes and the external viewer exchange it.
struct ResourceLocation {
    enum Type { ZipArchive = 0, Directory = 1 };
    int type = Directory;
    // A path, possibly relative to a base directory.
    wxString name;
    bool recursive = false;
};

}  // namespace Quorvel
