#pragma once

#include <wx/string.h>

namespace Quorvel {

// What an animation sampling entry stores: the seconds between samples, whichever way the user typed
// them. Type 0 takes the text as seconds between samples, type 1 as samples per second; text that is
// no positive finite number (empty, "abc", "0", "-1", "1e999", "nan"), and any other type, give 0.25.
float SampleIntervalFromText(int type, const wxString& text);
// What a settings page hands its sampling setter for the box's text: the leading number, read
// stream-style; 0 (the global setting applies) for text without one, for a negative, infinite or
// NaN number, and, under type 1, for a rate whose inverse is not finite.
float SamplingValueFromText(int type, const wxString& text);

}  // namespace Quorvel
