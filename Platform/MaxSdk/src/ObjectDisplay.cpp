/*
 * Draws and picks an object as the box of its local bounds, and lists the unhidden nodes that have
 * an object. Display and HitTest both take the box from GetLocalBoundBox, split it with Corners
 * and let the window apply the node's transform, so the corners stay in object space. The last
 * functions keep one process-wide list of reported node changes, appended by NodeDisplayChanged
 * and read through DisplayedNodeChanges.
 */
#include <array>

#include "DisplayedNodes.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/NodeDisplay.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/UserInterfaceColors.h"
#include "MaxSdk/Viewport.h"

namespace {

// Bits 0, 1 and 2 of the index choose the maximum of x, y and z: corner 5 (binary 101) is max x,
// min y, max z. The edge and triangle tables rely on this numbering.
std::array<Point3, 8> Corners(const Box3& box) {
    std::array<Point3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = Point3(i & 1 ? box.pmax.x : box.pmin.x, i & 2 ? box.pmax.y : box.pmin.y, i & 4 ? box.pmax.z : box.pmin.z);
    return corners;
}

// Corner indices of the box's edges and of its faces' triangles.
constexpr int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr int triangles[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                  {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};

// The colour the host draws a node's wireframe in.
Point3 WireColour(INode* node) {
    if (node->Selected()) return GetUIColor(COLOR_SELECTION);
    if (node->IsFrozen()) return GetUIColor(COLOR_FREEZE);
    return Color(node->GetWireColor());
}

// A hidden child is left out, but its own children are still visited. Parents come before their
// children, and the starting node itself is not added.
void Collect(INode* node, std::vector<INode*>& nodes) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        INode* child = node->GetChildNode(i);
        if (child->GetObjectRef() && !child->IsHidden()) nodes.push_back(child);
        Collect(child, nodes);
    }
}

}  // namespace

void BaseObject::GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    if (!box.IsEmpty() && node) box = box * node->GetObjectTM(t);
}

int BaseObject::Display(TimeValue t, INode* node, ViewExp* view, int) {
    Box3 box;
    GetLocalBoundBox(t, node, view, box);
    if (!view || !node || box.IsEmpty()) return 0;
    GraphicsWindow* window = view->getGW();
    window->setTransform(node->GetObjectTM(t));
    window->setColor(LINE_COLOR, WireColour(node));
    const std::array<Point3, 8> corners = Corners(box);
    for (const auto& edge : edges) {
        const Point3 line[2] = {corners[edge[0]], corners[edge[1]]};
        window->polyline(2, line, nullptr, FALSE, nullptr);
    }
    return 0;
}

int BaseObject::HitTest(TimeValue t, INode* node, int type, int crossing, int, IPoint2* p, ViewExp* view) {
    Box3 box;
    GetLocalBoundBox(t, node, view, box);
    if (!view || !node || !p || box.IsEmpty()) return FALSE;
    GraphicsWindow* window = view->getGW();
    const DWORD limits = window->getRndLimits();
    // The triangles are tested against the hit region, unlit; the old limits are put back
    // afterwards, so later drawing does not stay in pick mode.
    window->setRndLimits((limits | GW_PICK) & ~GW_ILLUM);
    HitRegion region;
    MakeHitRegion(region, type, crossing, 4, p);
    window->setHitRegion(&region);
    window->clearHitCode();
    window->setTransform(node->GetObjectTM(t));
    const std::array<Point3, 8> corners = Corners(box);
    // Whole faces are tested rather than edges, so a click inside the box's outline can hit.
    for (const auto& triangle : triangles) {
        const Point3 face[3] = {corners[triangle[0]], corners[triangle[1]], corners[triangle[2]]};
        window->triangle(face, nullptr);
    }
    window->setRndLimits(limits);
    return window->checkHitCode();
}

namespace MaxSdk {

std::vector<INode*> DisplayedNodes(INode* root) {
    std::vector<INode*> nodes;
    if (root) Collect(root, nodes);
    return nodes;
}

}  // namespace MaxSdk

namespace {

// A later push_back may move the elements, so hold no iterator into the list across a
// NodeDisplayChanged call.
std::vector<DisplayedNodeChange>& NodeDisplayChanges() {
    static std::vector<DisplayedNodeChange> changes;
    return changes;
}

}  // namespace

void NodeDisplayChanged(INode* node, TimeValue t, int flags) { NodeDisplayChanges().push_back({node, t, flags}); }

const std::vector<DisplayedNodeChange>& DisplayedNodeChanges() { return NodeDisplayChanges(); }
