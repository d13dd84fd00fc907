#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace Quorvel {

extern const char kFontImageErrorCaption[];  // "Quorvel Font Image Creator Error"
extern const char kFontImageCaption[];       // "Quorvel Font Image Creator"

// The messages of a failed render in one box over the parent, one a line; "Unknown error." for none.
void ShowFontImageErrors(const std::vector<std::string>& messages, wxWindow* parent);

}  // namespace Quorvel
