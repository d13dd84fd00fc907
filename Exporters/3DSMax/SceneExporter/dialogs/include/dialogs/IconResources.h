#pragma once

#include <wx/icon.h>
#include <wx/string.h>

namespace Quorvel {

// The plug-in's icon resources, embedded in the library: "IDI_QUORVEL". An unknown name gives an
// invalid icon.
wxIcon LoadIconResource(const wxString& name);

}  // namespace Quorvel
