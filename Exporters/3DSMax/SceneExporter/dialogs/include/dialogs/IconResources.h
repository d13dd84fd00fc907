#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

namespace Quorvel {

// The plug-in's icon resources, embedded in the library: "IDI_QUORVEL". An unknown name gives an
// invalid icon.
wxIcon LoadIconResource(const wxString& name);
// The plug-in's bitmap resources: "IDB_ABOUT_LOGO" (320 by 100). An unknown name gives an invalid bitmap.
wxBitmap LoadBitmapResource(const wxString& name);

}  // namespace Quorvel
