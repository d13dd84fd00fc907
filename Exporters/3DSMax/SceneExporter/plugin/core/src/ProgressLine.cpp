#include "plugin/ProgressLine.h"

#include <charconv>
#include <cmath>

namespace Quorvel {

void ProgressLine::Make(const wxString& name, float count, float fraction)
{
    text_.clear();
    line_.clear();
    if (name.empty())
        return;
    if (name != name_) {
        name_ = name;
        utf8Name_ = name.utf8_string();
    }
    text_.append("Exporting ").append(utf8Name_);
    line_.append(L"Exporting ").append(name_);
    AppendAscii(" ");
    AppendNumber(std::lround(count * fraction));
    AppendAscii(" of ");
    AppendNumber(std::lround(count));
}

void ProgressLine::AppendAscii(const char* text)
{
    text_.append(text);
    for (; *text != '\0'; ++text)
        line_.append(1, static_cast<wchar_t>(*text));
}

void ProgressLine::AppendNumber(long number)
{
    char digits[24];
    *std::to_chars(digits, digits + sizeof digits - 1, number).ptr = '\0';
    AppendAscii(digits);
}

}  // namespace Quorvel
