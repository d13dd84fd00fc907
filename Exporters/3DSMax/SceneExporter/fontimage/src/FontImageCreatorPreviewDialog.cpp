/*
 * Shows the result of a preview render in a dialog, with one tab per output image and one for the
 * font definition text. UpdatePages drops the old tabs, asks the owning frame to render and builds
 * new pages from the frame's outputs. Each image page converts its pixels to three bytes per
 * pixel, because wxImage takes plain RGB, and blends formats with alpha over a checkerboard. The
 * dialog keeps a plain pointer to the frame, which must outlive it, and closing it hides it for
 * reuse.
 */
#include "fontimage/FontImageCreatorPreviewDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/TabRow.h"
#include "fontimage/FontImageCreatorFrame.h"
#include "fontimage/ShowFontImageErrors.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>

namespace Quorvel {

namespace {

// Describes a pixel format that the preview can draw. The bit count appears in the info line and
// also sets the byte step of the conversion, so it must be a multiple of 8.
struct DisplayFormat {
    Ogre::PixelFormat format;
    const char* name;
    int bitsPerPixel;
};
// A format added here also needs its channel layout handled in ConvertImageForDisplay, which takes
// anything but L8, LA and RGB to have its alpha in byte 3.
const DisplayFormat kDisplayFormats[] = {{Ogre::PF_L8, "Luminance", 8},
                                         {Ogre::PF_BYTE_LA, "Luminance/Alpha", 16},
                                         {Ogre::PF_BYTE_RGB, "RGB", 24},
                                         {Ogre::PF_BYTE_RGBA, "RGBA", 32}};

const DisplayFormat* FindDisplayFormat(Ogre::PixelFormat format)
{
    for (const DisplayFormat& entry : kDisplayFormats)
        if (entry.format == format)
            return &entry;
    return nullptr;
}

// Any kind other than the three layers is taken as the combined image.
const char* TabText(int32_t kind)
{
    switch (kind) {
        case Fill: return "Fill Image";
        case Stroke: return "Stroke Image";
        case DropShadow: return "Drop Shadow Image";
        default: return "Combined Image";
    }
}

// Blends one channel with the background, all values in 0 to 1. The clamp keeps the result within
// a byte, and the cast drops the fraction: alpha 0.5 with channel 0 over background 1.0 gives
// 127.5, stored as 127.
unsigned char OverCheckerboard(float alpha, float channel, float background)
{
    return static_cast<unsigned char>(std::clamp(alpha * channel + (1.0f - alpha) * background, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

// Returns tightly packed RGB rows for wxImage. The result is empty for a format not in the table,
// a size of zero or less, or too few bytes; surplus bytes are ignored.
std::vector<unsigned char> ConvertImageForDisplay(int32_t width, int32_t height, const std::vector<uint8_t>& bytes,
                                                  Ogre::PixelFormat format)
{
    const DisplayFormat* entry = FindDisplayFormat(format);
    if (!entry || width <= 0 || height <= 0)
        return {};
    // Both sides are widened before the multiplication, so a large image does not overflow a
    // 32-bit int.
    const size_t pixelCount = size_t(width) * size_t(height);
    const size_t bytesPerPixel = size_t(entry->bitsPerPixel / 8);
    // Guards the unchecked reads below. A 10x4 image in PF_BYTE_LA, for example, needs 40 * 2 = 80
    // bytes.
    if (bytes.size() < pixelCount * bytesPerPixel)
        return {};
    if (format == Ogre::PF_BYTE_RGB)
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(pixelCount * 3));

    std::vector<unsigned char> display(pixelCount * 3);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* pixel = &bytes[i * bytesPerPixel];
        unsigned char* out = &display[i * 3];
        if (format == Ogre::PF_L8) {
            out[0] = out[1] = out[2] = pixel[0];
            continue;
        }
        const size_t x = i % size_t(width), y = i / size_t(width);
        // Makes squares of 2x2 pixels. At (0,0) the xor is 0 and gives white, at (2,0) it is 1 and
        // gives the grey 0.8, and at (2,2) it is 1 ^ 1 = 0 and gives white again.
        const float background = ((x / 2) ^ (y / 2)) % 2 == 0 ? 1.0f : 0.8f;
        const bool luminance = format == Ogre::PF_BYTE_LA;
        // PF_BYTE_LA holds its grey in byte 0 and alpha in byte 1, so the grey is used for all
        // three channels below. PF_BYTE_RGBA has its alpha in byte 3.
        const float alpha = pixel[luminance ? 1 : 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            out[c] = OverCheckerboard(alpha, pixel[luminance ? 0 : c] / 255.0f, background);
    }
    return display;
}

FontImageCreatorPreviewDialog::FontImageCreatorPreviewDialog(FontImageCreatorFrame* parent) : tool(parent)
{
    CreateDialog(parent, wxID_ANY, "Quorvel Font Image Creator - Preview", wxDefaultPosition, wxSize(455, 523),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, "dialog");
    // Built after CreateDialog because the tabs need an existing window as their parent; hence the
    // pointer in place of a plain member.
    pages = std::make_unique<TabbedPages>(this);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(pages->GetTabRow(), 0, wxEXPAND | wxFIXED_MINSIZE, 5);
    content->Add(pages->TakePageSizer(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* updateRow = new wxBoxSizer(wxHORIZONTAL);
    updateRow->Add(new wxButton(this, ID_UPDATE, "&Update"), 0, wxALL, 5);
    auto* closeRow = new wxBoxSizer(wxHORIZONTAL);
    closeRow->Add(new wxButton(this, wxID_CANCEL, "&Close"), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(updateRow, 1, wxEXPAND, 5);
    buttons->Add(closeRow, 0, wxEXPAND, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND, 5);
    SetSizer(top);
    Layout();

    Bind(wxEVT_BUTTON, &FontImageCreatorPreviewDialog::OnUpdate, this, ID_UPDATE);
    Bind(wxEVT_CLOSE_WINDOW, &FontImageCreatorPreviewDialog::OnClose, this);
}

// The old tabs go before the render, so a failed one leaves no outdated images on show next to the
// error message. The outputs may be read once Render has returned true.
void FontImageCreatorPreviewDialog::UpdatePages()
{
    pages->RemoveAllPages();
    if (!tool->Render(false)) {
        ShowFontImageErrors(tool->GetOutputs().errors, this);
        Layout();
        return;
    }
    const FontImageRenderer& renderer = tool->GetRenderer();
    // The texture size of the renderer is used for the info line alone; the picture is drawn with
    // the image's own width and height.
    for (const FontImageOutputImage& image : tool->GetOutputs().images)
        pages->AddPage(new FontImageCreatorPreviewDialog_ImagePage(this, renderer.textureWidth, renderer.textureHeight,
                                                                  image),
                      TabText(image.kind));
    if (!tool->GetOutputs().fontDefinitionText.empty())
        pages->AddPage(new FontImageCreatorPreviewDialog_TextPage(
                          this, wxString::FromUTF8(tool->GetOutputs().fontDefinitionText)),
                      "Font Definition");
    Layout();
}

void FontImageCreatorPreviewDialog::OnUpdate(wxCommandEvent&)
{
    UpdatePages();
}

// The event is not skipped, so the default handler does not destroy the dialog and the frame can
// show the same one again.
void FontImageCreatorPreviewDialog::OnClose(wxCloseEvent&)
{
    Hide();
}

FontImageCreatorPreviewDialog_ImagePage::FontImageCreatorPreviewDialog_ImagePage(wxWindow* parent, int32_t width,
                                                                                 int32_t height,
                                                                                 const FontImageOutputImage& shown)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    // Null for a format that cannot be drawn. The page is still made, with 0 bits, no format name
    // and an empty picture.
    const DisplayFormat* entry = FindDisplayFormat(shown.pixelFormat);
    infoLine = new ApplicationStaticTextCtrl(
        this, wxID_ANY,
        wxString::Format("%dx%d pixels, %d bits per pixel (%s)", width, height, entry ? entry->bitsPerPixel : 0,
                         entry ? entry->name : ""),
        wxDefaultSize, wxBORDER_THEME);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                                          "panel");
    scrolled->SetScrollRate(5, 5);
    picture = new wxStaticBitmap(scrolled, wxID_ANY, wxBitmap(), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    if (!shown.data.empty() && entry) {
        displayPixels = ConvertImageForDisplay(shown.width, shown.height, shown.data, shown.pixelFormat);
        if (!displayPixels.empty()) {
            // The last argument makes wxImage use the buffer without copying or freeing it. The
            // vector must therefore stay alive and unchanged while the image exists; the bitmap
            // made from it has its own pixels.
            const wxImage image(shown.width, shown.height, displayPixels.data(), true);
            picture->SetBitmap(wxBitmap(image));
        }
    }
    auto* pictureSizer = new wxBoxSizer(wxVERTICAL);
    pictureSizer->Add(picture, 0, wxALL, 0);
    scrolled->SetSizer(pictureSizer);
    // Must follow the bitmap and the sizer, since the scroll range is worked out from the size of
    // the contents.
    scrolled->FitInside();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(infoLine, 0, wxEXPAND | wxALL, 5);
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
}

FontImageCreatorPreviewDialog_TextPage::FontImageCreatorPreviewDialog_TextPage(wxWindow* parent, const wxString& text)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    // The horizontal scroll style keeps long definition lines whole instead of wrapping them.
    textBox = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(textBox, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
    textBox->SetValue(text);
}

}  // namespace Quorvel
