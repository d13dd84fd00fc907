#pragma once

#include <string>
#include <vector>

#include "MaxSdk/IParamBlock2.h"

namespace Quorvel {

// Tabs that describe one list together must have one length. Scenes from elsewhere may not: each
// shorter tab is padded with default elements to the longest, so nothing stored is dropped, and one
// line goes to the log naming the owner. True when anything was padded.
bool PadParallelTabs(IParamBlock2* block, const std::vector<ParamID>& tabs, const std::string& owner);

}  // namespace Quorvel
