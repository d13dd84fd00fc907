#include "plugin/ProgressLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace Quorvel {

void ProgressLine::Make(const std::string& name, float count, float fraction)
{
    text_.clear();
    if (name.empty())
        return;
    // " <done> of <total>" is made on the stack and appended at once; a long takes at most 20 characters.
    char counts[48] = " ";
    char* out = std::to_chars(counts + 1, counts + 21, std::lround(count * fraction)).ptr;
    out = std::copy_n(" of ", 4, out);
    out = std::to_chars(out, std::end(counts), std::lround(count)).ptr;
    text_.append("Exporting ").append(name).append(counts, out);
}

}  // namespace Quorvel
