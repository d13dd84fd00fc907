#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxStaticBoxSizer;
class wxStaticText;
class wxWindow;

namespace Quorvel {

// The pieces every scene page is laid out with.

// A titled group box and its sizer.
wxStaticBoxSizer* PageGroup(wxWindow* page, const wxString& label, int orientation = wxVERTICAL);
// A label in the host's text colours.
wxStaticText* PageLabel(wxWindow* page, const wxString& text);

}  // namespace Quorvel
