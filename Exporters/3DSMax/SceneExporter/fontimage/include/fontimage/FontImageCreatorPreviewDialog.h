#pragma once

#include "dialogs/QuorvelDialog.h"
#include "dialogs/TabbedPages.h"
#include "fontimage/FontImageOutputs.h"

#include <OgrePixelFormat.h>

#include <wx/panel.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class FontImageCreatorFrame;

// Three bytes a pixel (red, green, blue) for showing an output image; images with alpha are laid
// over a checkerboard of 2 x 2 white and light grey squares. Empty for another format or too few bytes.
std::vector<unsigned char> ConvertImageForDisplay(int32_t width, int32_t height, const std::vector<uint8_t>& bytes,
                                                  Ogre::PixelFormat format);

// What the tool would produce from its current settings, without writing a file: one tab per
// output image and one for the font definition. Modeless; closing only hides it.
class FontImageCreatorPreviewDialog : public QuorvelDialog {
public:
    enum { ID_UPDATE = 0 };

    explicit FontImageCreatorPreviewDialog(FontImageCreatorFrame* parent);

    // Renders the tool window's settings for previewing and rebuilds the pages from its outputs.
    void UpdatePages();

    TabbedPages& GetPages() { return *pages; }

private:
    void OnUpdate(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    FontImageCreatorFrame* tool;
    // Made once the dialog's window exists, as its tab row is a child of it.
    std::unique_ptr<TabbedPages> pages;
};

// One output image with the size and format of the texture above it; the image shown may be a
// fraction of the texture's size.
class FontImageCreatorPreviewDialog_ImagePage : public wxPanel {
public:
    FontImageCreatorPreviewDialog_ImagePage(wxWindow* parent, int32_t width, int32_t height,
                                            const FontImageOutputImage& shown);

    wxStaticText* GetInfoLine() const { return infoLine; }
    wxStaticBitmap* GetPicture() const { return picture; }

private:
    // The shown image uses these bytes without copying them, so the page keeps them.
    std::vector<unsigned char> displayPixels;
    wxStaticText* infoLine = nullptr;
    wxStaticBitmap* picture = nullptr;
};

class FontImageCreatorPreviewDialog_TextPage : public wxPanel {
public:
    FontImageCreatorPreviewDialog_TextPage(wxWindow* parent, const wxString& text);

    wxTextCtrl* GetText() const { return textBox; }

private:
    wxTextCtrl* textBox = nullptr;
};

}  // namespace Quorvel
