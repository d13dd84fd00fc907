/*
 * Turns indexed items into text with a newline after each one, and splits such text back into
 * trimmed lines, leaving out the empty ones.
 */
#include "scenesettings/TextLines.h"

#include "foundation/TextConversions.h"

namespace Quorvel {

wxString JoinLines(int count, const std::function<wxString(int index)>& item)
{
    wxString text;
    for (int index = 0; index < count; ++index)
        text << item(index) << "\n";
    return text;
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    SplitString(lines, text, "\n", SPLIT_TRIM | SPLIT_SKIP_EMPTY);
    return lines;
}

}  // namespace Quorvel
