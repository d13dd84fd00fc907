#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/QuorvelObjectSettings.h"

namespace Quorvel {

// The query and visibility flags of a node as the General page shows them, one flag per line: an
// alias by its name, an unnamed flag by its bit in decimal. A name the scene no longer defines keeps
// its line, so saving does not lose it; an unnamed flag without a bit (-1) has no line.
wxString FormatFlagLines(const std::vector<NamedFlag>& flags);

// The flags of a text: lines trimmed, empty ones skipped; a line of decimal digits is a bit by value
// (a number beyond what a flag entry stores is dropped), any other line an alias name with the bit -1.
// Names compare exactly, numbers by value; the first of each keeps its place.
std::vector<NamedFlag> ParseFlagLines(const wxString& text);

}  // namespace Quorvel
