/*
 * Turns a point in time and a duration into English text for display, whatever the user's
 * language.
 */
#include "dialogs/TimeFormatting.h"

namespace Quorvel {

namespace {

// Indexed by wxDateTime::Month, which counts January as 0.
const char* const MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

wxString FormatDateTime(const wxDateTime& time)
{
    const wxDateTime::Tm tm = time.GetTm(wxDateTime::Local);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = tm.hour % 12 == 0 ? 12 : tm.hour % 12;
    return wxString::Format("%s %02d, %d at %02d:%02d:%02d %s", MONTH_NAMES[tm.mon], tm.mday, tm.year, hour12,
                            tm.min, tm.sec, tm.hour < 12 ? "AM" : "PM");
}

wxString FormatElapsedTime(wxLongLong milliseconds)
{
    // Division truncates, so 1999 ms counts as 1 second.
    const wxLongLong seconds = milliseconds / 1000;
    const wxLongLong minutes = seconds / 60;
    if (minutes != 0) {
        // For 90500 ms this leaves 30 whole seconds after 1 minute, shown as 1.50 minutes.
        const wxLongLong restSeconds = (milliseconds - minutes * 60000) / 1000;
        const double value = minutes.ToDouble() + restSeconds.ToDouble() / 60.0;
        return wxString::FromCDouble(value, 2) + " minutes";
    }
    if (seconds == 1)
        return "1 second";
    return wxString::Format("%lld seconds", static_cast<long long>(seconds.GetValue()));
}

}  // namespace Quorvel
