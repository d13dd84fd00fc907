#pragma once

#include <vector>

class INode;

namespace MaxSdk {

// The nodes the viewports show, depth first below the root: each that has an object and is not hidden.
std::vector<INode*> DisplayedNodes(INode* root);

}  // namespace MaxSdk
