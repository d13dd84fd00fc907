#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

#include "dialogs/FrameAndMapDialogs.h"
#include "plugin/ToolDialog.h"

class INode;

namespace Quorvel {

// Convert to Frames: every run starts from these values.
struct ConvertToFramesValues {
    wxString sourceFile, destinationDirectory, destinationBaseFileName;
    enum SizeMode { Original = 0, Custom = 1 };
    int sizeMode = Original;
    int customWidth = 256, customHeight = 256;
};

// Render Cube Map: the last confirmed values, kept while the plug-in is loaded (the node is the first
// selected one each run).
struct RenderCubeMapValues {
    int faceSize = 512;
    bool ddsFile = false;  // one DDS file, else separate files
    wxString destinationDirectory, destinationBaseFileName, ddsFileName;
    INode* node = nullptr;  // none: the world origin
};

// What the map dialog shows besides the remembered values: its text for a selection or for the whole
// world, its title and its mode (1 height map, with the bytes-per-pixel field; 0 terrain map).
struct RenderMapDialogValues {
    RenderMapSettings values;
    bool useSelection = false;
    unsigned selectionTextId = 0, worldTextId = 0, titleId = 0;
    int mode = 0;
};

// The nodes a map renders, with the kind of map (1 height map, 0 terrain map); no nodes render the
// whole world.
struct MapRenderNodes {
    int kind = 0;
    std::vector<INode*> nodes;
};

// The renderer's image routines that the cube map and map actions hand their work to.
struct ImageMapRenderers {
    std::function<void(INode* node, const wxString& output, int faceSize, bool separateFiles)> renderCubeMapFaces;
    std::function<void(const MapRenderNodes& nodes, const wxString& file, int width, int height, int bytesPerPixel,
                       bool rotate90Clockwise)>
        renderHeightMapImage;
};
ImageMapRenderers& GetImageMapRenderers();
// Hands the renderer's cube-map and height-map routines to the map actions, the cube map helper's
// Render Now and the export of cube map helpers.
void InstallImageMapRenderers();

ToolDialog<ConvertToFramesValues>& ConvertToFramesPrompt();
ToolDialog<RenderCubeMapValues>& RenderCubeMapPrompt();
ToolDialog<RenderMapDialogValues>& RenderMapPrompt();
// The values the next run of each dialog starts from.
RenderCubeMapValues& RememberedCubeMapValues();
RenderMapSettings& RememberedHeightMapValues();
RenderMapSettings& RememberedTerrainMapValues();

// The actions: each shows its dialog and works only after OK.
void ConvertToFrames();
void RenderCubeMap();
void RenderHeightMap();
void RenderTerrainMap();

// Splits a video or image sequence into "<stem>_<frame><extension>" files, scaled to the custom
// size when asked; returns how many frames got their final names.
int ConvertToFrames(const ConvertToFramesValues& values);

}  // namespace Quorvel
