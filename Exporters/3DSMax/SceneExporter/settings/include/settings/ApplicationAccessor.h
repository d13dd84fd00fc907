#pragma once

#include <wx/string.h>

namespace Quorvel {

// The host program's services as the exporter sees them. Only the directory queries live here so far.
class ApplicationAccessor {
public:
    ApplicationAccessor() = delete;

    // The host program directory, ending with a separator; empty when the host reports none.
    static wxString GetMaxDirectory();
    // The same folder as GetMaxDirectory; the debug log goes there.
    static wxString GetMaxDirectoryPath();
    // The host's project directory, ending with a separator; empty when the host reports none.
    static wxString GetProjectDirectory();
};

}  // namespace Quorvel
