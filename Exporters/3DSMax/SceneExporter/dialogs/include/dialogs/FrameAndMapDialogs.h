#pragma once

#include "dialogs/MaxDialog.h"

class INode;

namespace Quorvel {

// Template 531: the video file to split into frames, where they go and their size. OK checks the
// source and the base file name (with its extension).
class ConvertToFramesDialog : public MaxDialog {
public:
    static constexpr int TemplateId = 531;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    wxString sourceFile;
    // Empty: the source file's directory.
    wxString destinationDirectory;
    wxString destinationBaseFileName;
    // 0 keeps the source's size, 1 uses width and height (1 to 4096 each).
    int customSize = 0;
    int width = 256, height = 256;
    ISpinnerControl* widthSpinner = nullptr;
    ISpinnerControl* heightSpinner = nullptr;
};

// Template 533: the face size of a cube map and where its faces go, six separate files in a directory
// or one DDS file.
class RenderCubeMapDialog : public MaxDialog {
public:
    static constexpr int TemplateId = 533;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    int faceSize = 512;
    // The node at whose origin the camera sits; null for the world origin.
    INode* centerNode = nullptr;
    int singleDdsFile = 0;
    wxString destinationDirectory, destinationBaseFileName, ddsFileName;
    ISpinnerControl* faceSizeSpinner = nullptr;
};

// What each map command keeps of its last confirmed map.
struct RenderMapSettings {
    int width = 512, height = 512;
    wxString file;
    int bytesPerPixel = 1;
    bool square = true, rotate90 = true;
};

// Template 532: size, orientation and file of a terrain map, or of a height map (with its bytes per
// pixel and a DDS file); the commands give it its title and texts. OK fills the settings record.
class RenderTerrainMapDialog : public MaxDialog {
public:
    static constexpr int TemplateId = 532;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    bool useSelection = false;
    int width = 512, height = 512;
    wxString destinationFile;
    int bytesPerPixel = 1;
    bool rotate90 = true;
    bool heightMap = false;
    bool square = true;
    ISpinnerControl* widthSpinner = nullptr;
    ISpinnerControl* heightSpinner = nullptr;
    ISpinnerControl* bytesPerPixelSpinner = nullptr;
    RenderMapSettings* settings = nullptr;
    int selectionTextId = 0, worldTextId = 0, titleTextId = 0;

private:
    void FollowWidth();
};

}  // namespace Quorvel
