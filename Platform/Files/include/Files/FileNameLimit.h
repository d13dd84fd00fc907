#pragma once

#include <climits>
#include <cstddef>

namespace Quorvel {

// The most bytes one file name (a path's last part) may have on the file systems this system writes to.
constexpr std::size_t LongestFileName = NAME_MAX;

}  // namespace Quorvel
