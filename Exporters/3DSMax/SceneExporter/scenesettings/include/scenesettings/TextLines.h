#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

namespace Quorvel {

// The multi-line entries of the scene settings pages: a list shows one item per line, each line
// ending with a line break, and is read back line by line, trimmed, without empty lines.
wxString JoinLines(int count, const std::function<wxString(int index)>& item);
std::vector<wxString> SplitLines(const wxString& text);

}  // namespace Quorvel
