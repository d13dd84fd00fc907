#pragma once

#include <vector>

#include "MaxSdk/TimeValue.h"

class INode;

// Tells the viewports that a node's transform or stack changed, so they show it anew (the plug-in
// passes the time and 0). The host program's viewports redraw every node anyway; each call is
// recorded for the tests.
struct DisplayedNodeChange {
    INode* node;
    TimeValue time;
    int flags;
};
void NodeDisplayChanged(INode* node, TimeValue t, int flags);
const std::vector<DisplayedNodeChange>& DisplayedNodeChanges();
