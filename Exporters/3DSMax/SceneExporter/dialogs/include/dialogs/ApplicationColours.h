#pragma once

class wxWindow;

namespace Quorvel {

// The host's window background (its colour 0), read at every call so new windows follow the scheme.
void ApplyApplicationColours(wxWindow* window);
// The host's text-entry colours: background colour 7, text colour 12.
void ApplyApplicationTextColours(wxWindow* window);

}  // namespace Quorvel
