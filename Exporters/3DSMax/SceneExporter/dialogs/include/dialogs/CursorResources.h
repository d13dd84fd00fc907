#pragma once

#include <wx/cursor.h>
#include <wx/string.h>

namespace Quorvel {

// The plug-in's cursor resources, embedded in the library: "IDC_HIT", the pointer over something a
// click would select (hot spot at its top left corner). An unknown name gives an invalid cursor.
wxCursor LoadCursorResource(const wxString& name);

}  // namespace Quorvel
