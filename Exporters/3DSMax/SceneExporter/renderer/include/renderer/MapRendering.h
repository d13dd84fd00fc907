#pragma once

#include <wx/string.h>

#include <set>

class INode;

namespace Quorvel {

// The nodes a height or terrain map shows (ordered by node; empty: the whole scene) and whether it
// is a height map (1) or a terrain map (0).
struct MapRenderRequest {
    int heightMap = 0;
    std::set<INode*> nodes;
};

// Adds every node of the host's current selection to the request.
void CollectSelectedNodesForMapRender(MapRenderRequest& request);

// Renders the six faces of a cube around the node's position (the world origin without a node) with
// the host's current renderer, each face size x size pixels, and writes them as six image files
// "<path without extension><_fr|_bk|_up|_dn|_lf|_rt>.<extension>" in the extension's format, or as
// one A8R8G8B8 DDS cube texture at the path. A DDS cube is written only when every face rendered.
// Whether every file was written.
bool RenderCubeMapFaces(INode* node, const wxString& path, int faceSize, bool separateFiles);

// Renders the request's nodes straight from above with a parallel projection that frames their
// world box (the other shown nodes hidden meanwhile), and writes either the colour image (terrain
// map, in the path's format) or a DDS height map of 8-bit (bytesPerPixel 1) or 16-bit luminance
// whose highest point is the maximum and where nothing was rendered is 0. rotate90 turns the image a
// quarter turn clockwise.
void RenderHeightMapImage(const MapRenderRequest& request, const wxString& path, int width, int height,
                          int bytesPerPixel, bool rotate90);

}  // namespace Quorvel
