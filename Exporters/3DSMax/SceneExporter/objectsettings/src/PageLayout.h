#pragma once

namespace Quorvel {

// The spacing every page's layout uses: the border of each sizer item and the indent of the rows
// that belong to the row above them.
inline constexpr int PAGE_BORDER = 5;
inline constexpr int PAGE_INDENT = 20;

}  // namespace Quorvel
