#pragma once

#include <wx/string.h>

namespace Quorvel {

// What an animation sampling entry stores: the seconds between samples, whichever way the user typed
// them. Type 0 takes the text as seconds between samples, type 1 as samples per second; text that is
// no positive finite number (empty, "abc", "0", "-1", "1e999", "nan"), and any other type, give 0.25.
float SampleIntervalFromText(int type, const wxString& text);

}  // namespace Quorvel
