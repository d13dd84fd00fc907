#include "plugin/ProgressLine.h"

#include <charconv>
#include <cmath>

namespace Quorvel {

namespace {

void AppendNumber(std::string& text, long number)
{
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace

const std::string& ProgressLine::Make(const wxString& name, float count, float fraction)
{
    text_.clear();
    if (name.empty())
        return text_;
    if (name != name_) {
        name_ = name;
        utf8Name_ = name.utf8_string();
    }
    text_.append("Exporting ").append(utf8Name_).push_back(' ');
    AppendNumber(text_, std::lround(count * fraction));
    text_.append(" of ");
    AppendNumber(text_, std::lround(count));
    return text_;
}

}  // namespace Quorvel
