#pragma once

#include <wx/datetime.h>
#include <wx/longlong.h>
#include <wx/string.h>

namespace Quorvel {

// "December 15, 2026 at 09:05:07 PM": the local time, with English month names and AM/PM whatever
// the process locale, so that logs read the same everywhere.
wxString FormatDateTime(const wxDateTime& time);

// A duration of milliseconds: "%.2f minutes" from one minute on (whole seconds only), "1 second",
// otherwise "%d seconds".
wxString FormatElapsedTime(wxLongLong milliseconds);

}  // namespace Quorvel
