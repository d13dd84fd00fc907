/*
 * Converts flags to text with one flag per line and back: a line of digits is a bit number, other
 * text is a name.
 */
#include "objectsettings/FlagLines.h"

#include <algorithm>
#include <climits>

#include "foundation/TextConversions.h"

namespace Quorvel {

namespace {

// Only ASCII digits count, so "-1" is a name. An empty line would pass, but ParseFlagLines skips
// those.
bool AllDigits(const wxString& line)
{
    return std::all_of(line.begin(), line.end(), [](wxUniChar c) { return c.GetValue() >= '0' && c.GetValue() <= '9'; });
}

// The decimal value of a digit line, or -1 when it exceeds what an int holds.
long long DigitValue(const wxString& line)
{
    long long value = 0;
    for (wxUniChar c : line) {
        value = value * 10 + (static_cast<long long>(c.GetValue()) - '0');
        // Checking after each digit keeps the long long itself from overflowing.
        if (value > INT_MAX)
            return -1;
    }
    return value;
}

}  // namespace

wxString FormatFlagLines(const std::vector<NamedFlag>& flags)
{
    wxString text;
    for (const NamedFlag& flag : flags) {
        // The name wins over the bit; a flag with neither gets no line.
        if (!flag.name.empty())
            text += flag.name + "\n";
        else if (flag.bit != -1)
            text += wxString::Format("%d\n", flag.bit);
    }
    return text;
}

std::vector<NamedFlag> ParseFlagLines(const wxString& text)
{
    std::vector<wxString> lines;
    SplitString(lines, text, "\n", SPLIT_TRIM | SPLIT_SKIP_EMPTY);
    std::vector<NamedFlag> flags;
    for (const wxString& line : lines) {
        NamedFlag flag;
        if (AllDigits(line)) {
            const long long value = DigitValue(line);
            if (value < 0)
                continue;
            flag.bit = static_cast<int>(value);
        } else {
            flag.name = line;
            flag.bit = -1;
        }
        // Repeats are dropped and first positions kept: "5" and "05" leave a single bit 5.
        if (std::find(flags.begin(), flags.end(), flag) == flags.end())
            flags.push_back(flag);
    }
    return flags;
}

}  // namespace Quorvel
