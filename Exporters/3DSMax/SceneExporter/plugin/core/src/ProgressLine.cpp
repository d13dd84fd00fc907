#include "plugin/ProgressLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace Quorvel {

namespace {

// Half away from zero, as std::lround rounds, without a call into the maths library: in a long export
// each line follows other work, and every further library a line calls into costs it cache misses.
long RoundToLong(float value)
{
    const double exact = value;
    return static_cast<long>(exact < 0 ? exact - 0.5 : exact + 0.5);
}

}  // namespace

void ProgressLine::Make(const std::string& name, float count, float fraction)
{
    text_.clear();
    if (name.empty())
        return;
    // " <done> of <total>" is made on the stack and appended at once; a long takes at most 20 characters.
    char counts[48] = " ";
    char* out = std::to_chars(counts + 1, counts + 21, RoundToLong(count * fraction)).ptr;
    out = std::copy_n(" of ", 4, out);
    out = std::to_chars(out, std::end(counts), RoundToLong(count)).ptr;
    // Appended by length, the way the other two parts are: the iterator-range append is another function.
    text_.append("Exporting ").append(name).append(counts, static_cast<std::size_t>(out - counts));
}

}  // namespace Quorvel
