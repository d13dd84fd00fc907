/*
 * Shows and edits the font file, the size, the padding and the look of the fill, stroke and drop
 * shadow layers. The constructor builds one section of controls per layer through BuildSection,
 * LoadSettings fills the controls from the settings, and SaveSettings writes them back.
 * UpdateSection shows or hides a section's rows to match its check box and colour choice, both
 * after loading and when the user changes either. Each section remembers the colour it was loaded
 * with, because the controls show it less precisely than the settings hold it; LoadSettings must
 * therefore run before SaveSettings.
 */
#include "fontimage/FontImageCreatorPages.h"

#include "UserPrompts/UserPrompts.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseFilesDialog.h"
#include "dialogs/DialogLayout.h"
#include "foundation/FilePaths.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <cmath>
#include <cstdlib>

namespace Quorvel {

namespace {

// Limits each channel to 0 to 1 and rounds it to a byte, so 0.5 becomes 128 and 1.5 becomes 255.
// Alpha is dropped, as the opacity control carries it.
wxColour ToColour(const FontImageColor& color)
{
    const auto byte = [](float value) {
        return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
    };
    return wxColour(byte(color.r), byte(color.g), byte(color.b));
}

// The comparison is exact on purpose of telling presets from custom colours: 0.999 in all channels
// rounds to byte 255 but is not level 1, so it counts as custom and keeps its value.
bool IsGrey(const FontImageColor& color, float level)
{
    return color.r == level && color.g == level && color.b == level;
}

// Adds a label and its spin control as two neighbouring cells, so a four-column grid holds two
// such pairs a row. When a list is given, both windows join it, to be shown and hidden together
// with their layer.
wxSpinCtrl* AddSpin(wxWindow* parent, wxSizer* sizer, const wxString& label, int minimum, int maximum,
                    std::vector<wxWindow*>* further = nullptr)
{
    auto* text = new ApplicationStaticTextCtrl(parent, wxID_ANY, label);
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                minimum, maximum);
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    sizer->Add(spin, 0, wxALL, 3);
    if (further) {
        further->push_back(text);
        further->push_back(spin);
    }
    return spin;
}

// The order of the items matters: the selected index is itself the number stored in the settings,
// so the line cap and line join lists must follow the FreeType values noted there.
wxChoice* AddChoice(wxWindow* parent, wxSizer* sizer, const wxString& label, std::initializer_list<const char*> items,
                    std::vector<wxWindow*>& further)
{
    auto* text = new ApplicationStaticTextCtrl(parent, wxID_ANY, label);
    auto* choice = new ApplicationChoiceCtrl(parent, wxID_ANY);
    for (const char* item : items)
        choice->Append(item);
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    sizer->Add(choice, 0, wxALL, 3);
    further.push_back(text);
    further.push_back(choice);
    return choice;
}

// The widest values a spin control takes; values read from a file beyond them are limited to them.
const int kLargest = 100000;

}  // namespace

// The environment variable is read once, at the first call; a later change to it has no effect.
// Unset and empty both select the built-in folder. The returned reference stays valid because the
// string is static.
const wxString& GetFontsFolder()
{
    static const wxString folder = [] {
        const char* configured = std::getenv("QUORVEL_FONTS_DIR");
        return wxString::FromUTF8(configured && *configured ? configured : "/usr/share/fonts/truetype/dejavu");
    }();
    return folder;
}

FontImageCreatorFrame_FontPage::FontImageCreatorFrame_FontPage(wxWindow* parent, FontImageCreatorSettings& settings)
    : SettingsPage(parent), settings(settings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    fontRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Font File"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    fontFile = new ApplicationTextCtrl(this, wxID_ANY);
    fontRow->Add(fontFile, 1, wxALL | wxEXPAND, 3);
    fontRow->Add(new wxButton(this, ID_BROWSE_FONT, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxALL, 3);
    fontRow->Add(new wxButton(this, ID_INSTALLED_FONT, "Installed..."), 0, wxALL, 3);
    top->Add(fontRow, 0, wxEXPAND);

    auto* general = new wxFlexGridSizer(4);
    size = AddSpin(this, general, "Size", 0, kLargest);
    resolution = AddSpin(this, general, "Resolution", 0, kLargest);
    // Top, right, bottom, left is the index order of the padding array. LoadSettings and
    // SaveSettings list the settings fields in this same order, which differs from their order in
    // the settings record, so all three must change together.
    const char* const paddingNames[4] = {"Padding Top", "Padding Right", "Padding Bottom", "Padding Left"};
    for (int i = 0; i < 4; ++i)
        padding[i] = AddSpin(this, general, paddingNames[i], -kLargest, kLargest);
    includeAlpha = new wxCheckBox(this, wxID_ANY, "Include Alpha");
    general->Add(includeAlpha, 0, wxALL, 3);
    top->Add(general, 0, wxEXPAND);

    BuildSection(top, Fill, "Fill", ID_FILL_CHECK, ID_FILL_CHOICE);
    BuildSection(top, Stroke, "Stroke", ID_STROKE_CHECK, ID_STROKE_CHOICE);
    BuildSection(top, DropShadow, "Drop Shadow", ID_SHADOW_CHECK, ID_SHADOW_CHOICE);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &FontImageCreatorFrame_FontPage::OnBrowseFont, this, ID_BROWSE_FONT);
    Bind(wxEVT_BUTTON, &FontImageCreatorFrame_FontPage::OnInstalledFont, this, ID_INSTALLED_FONT);
}

// Creates one layer's controls in two parts: a heading row with the check box and colour controls,
// and an indented grid with the rest. The grid's windows go into the section's further list, which
// UpdateSection shows or hides as a whole; a new grid control left out of it would stay visible
// for a disabled layer.
void FontImageCreatorFrame_FontPage::BuildSection(wxSizer* sizer, int layer, const wxString& title, int checkId,
                                                  int choiceId)
{
    LayerSection& section = sections[layer];
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(4);
    section.enabled = new wxCheckBox(this, checkId, title);
    section.colorChoice = new ApplicationChoiceCtrl(this, choiceId);
    // The positions of these items must match COLOR_WHITE, COLOR_BLACK and COLOR_CUSTOM, which are
    // compared with the selected index.
    for (const char* item : {"White", "Black", "Custom Color"})
        section.colorChoice->Append(item);
    section.customColor = new wxColourPickerCtrl(this, wxID_ANY);
    box->Add(section.enabled, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    box->Add(section.colorChoice, 0, wxALL, 3);
    box->Add(section.customColor, 0, wxALL, 3);

    section.grayscale = new wxCheckBox(this, wxID_ANY, "Grayscale");
    grid->Add(section.grayscale, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    // Fills the second cell, so that the check box takes up a full pair and the opacity label
    // starts in the third column.
    grid->AddSpacer(0);
    section.further.push_back(section.grayscale);
    auto* opacityLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Opacity");
    section.opacity = new wxSpinCtrlDouble(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0.0, 1.0, 1.0, 0.05);
    section.opacity->SetDigits(2);
    grid->Add(opacityLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    grid->Add(section.opacity, 0, wxALL, 3);
    section.further.push_back(opacityLabel);
    section.further.push_back(section.opacity);
    if (layer == Stroke) {
        strokeWidth = AddSpin(this, grid, "Width", -kLargest, kLargest, &section.further);
        lineCap = AddChoice(this, grid, "Line Cap", {"Butt", "Round", "Square"}, section.further);
        lineJoin = AddChoice(this, grid, "Line Join", {"Round", "Bevel", "Miter"}, section.further);
    } else if (layer == DropShadow) {
        offsetX = AddSpin(this, grid, "Offset X", -kLargest, kLargest, &section.further);
        offsetY = AddSpin(this, grid, "Offset Y", -kLargest, kLargest, &section.further);
    }
    sizer->Add(box, 0, wxEXPAND | wxTOP, 6);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT, 20);
    Bind(wxEVT_CHECKBOX, &FontImageCreatorFrame_FontPage::OnSectionChanged, this, checkId);
    Bind(wxEVT_CHOICE, &FontImageCreatorFrame_FontPage::OnSectionChanged, this, choiceId);
}

// Brings the visibility of a section in line with its controls. LoadSettings passes false for
// layOut, as it lays the page out once after all layers; a change by the user passes true.
void FontImageCreatorFrame_FontPage::UpdateSection(int layer, bool layOut)
{
    LayerSection& section = sections[layer];
    const bool enabled = section.enabled->GetValue();
    section.colorChoice->Show(enabled);
    section.customColor->Show(section.colorChoice->GetSelection() == COLOR_CUSTOM);
    for (wxWindow* window : section.further)
        window->Show(enabled);
    if (layOut) {
        // A layer that takes part shows more rows: its window grows to hold them.
        InvalidateBestSize();
        // The cached best size was dropped first, since it would still describe the rows shown
        // before the change. The cast relies on the page sitting inside a top-level window.
        GrowToContents(static_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)));
        Layout();
        Refresh(true);
    }
}

// Serves the check boxes and colour choices of all layers, and finds the layer by comparing the
// event's source with each section's controls.
void FontImageCreatorFrame_FontPage::OnSectionChanged(wxCommandEvent& event)
{
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        if (event.GetEventObject() == sections[layer].enabled || event.GetEventObject() == sections[layer].colorChoice)
            UpdateSection(layer, true);
}

void FontImageCreatorFrame_FontPage::OnBrowseFont(wxCommandEvent&)
{
    FilePrompt::Request request;
    request.parent = this;
    request.message = "Choose Font File";
    // The prompt starts in the folder of the font named now; cancelling leaves that name as it is.
    request.directory = GetDirectory(fontFile->GetValue());
    request.wildcard = "TrueType Font Files (*.ttf)|*.ttf|All Files (*.*)|*.*";
    request.style = wxFD_OPEN;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result == wxID_OK)
        fontFile->SetValue(answer.path);
}

void FontImageCreatorFrame_FontPage::OnInstalledFont(wxCommandEvent&)
{
    const std::vector<wxString> extensions = {".ttf"};
    ChooseFilesDialog dialog(this, true, nullptr, GetFontsFolder(), &extensions, wxID_ANY, "Choose Font File");
    // The dialog may end with OK and no file chosen, so the list is checked before its first entry
    // is used.
    if (RunModal(dialog) == wxID_OK && !dialog.GetChosenFiles().empty())
        fontFile->SetValue(dialog.GetChosenFiles().front().second);
}

// Copies the settings into the controls. Setting a check box or choice from code sends no event,
// so UpdateSection is called here for each layer, after its check box and colour choice are set,
// because it reads both.
bool FontImageCreatorFrame_FontPage::LoadSettings()
{
    fontFile->SetValue(wxString::FromUTF8(settings.fontFileName));
    size->SetValue(settings.fontSize);
    resolution->SetValue(settings.fontResolution);
    const int32_t paddings[4] = {settings.paddingTop, settings.paddingRight, settings.paddingBottom,
                                 settings.paddingLeft};
    for (int i = 0; i < 4; ++i)
        padding[i]->SetValue(paddings[i]);
    includeAlpha->SetValue(settings.includeAlpha);
    for (int layer = 0; layer < FontImageLayerCount; ++layer) {
        LayerSection& section = sections[layer];
        const FontImageColor& color = settings.layerColors[layer];
        // Kept unrounded as the base from which SaveSettings works out the colour to store.
        section.loadedColor = color;
        section.enabled->SetValue(settings.colorBehaviors[layer] != ColorBehavior::None);
        // A layer that is off also gets the box checked, so switching it on starts it in luminance
        // rather than colour.
        section.grayscale->SetValue(settings.colorBehaviors[layer] != ColorBehavior::Rgb);
        section.colorChoice->SetSelection(IsGrey(color, 1.0f) ? COLOR_WHITE : IsGrey(color, 0.0f) ? COLOR_BLACK
                                                                                                   : COLOR_CUSTOM);
        section.customColor->SetColour(ToColour(color));
        section.opacity->SetValue(color.a);
        UpdateSection(layer, false);
    }
    strokeWidth->SetValue(settings.strokeWidth);
    // A number outside 0 to 2 has no item to select, so it falls back to round caps, and below to
    // round joins, the same as the default settings. Saving then stores the fallback.
    lineCap->SetSelection(settings.lineCap >= 0 && settings.lineCap <= 2 ? settings.lineCap : 1);
    lineJoin->SetSelection(settings.lineJoin >= 0 && settings.lineJoin <= 2 ? settings.lineJoin : 0);
    offsetX->SetValue(settings.dropShadowOffsetX);
    offsetY->SetValue(settings.dropShadowOffsetY);
    Layout();
    return true;
}

// Writes the controls into the settings. The loaded colours are read but not changed, so saving
// repeatedly without touching the controls gives the same result.
bool FontImageCreatorFrame_FontPage::SaveSettings()
{
    settings.fontFileName = fontFile->GetValue().ToStdString(wxConvUTF8);
    settings.fontSize = size->GetValue();
    settings.fontResolution = resolution->GetValue();
    int32_t* paddings[4] = {&settings.paddingTop, &settings.paddingRight, &settings.paddingBottom,
                            &settings.paddingLeft};
    for (int i = 0; i < 4; ++i)
        *paddings[i] = padding[i]->GetValue();
    settings.includeAlpha = includeAlpha->GetValue();
    for (int layer = 0; layer < FontImageLayerCount; ++layer) {
        const LayerSection& section = sections[layer];
        // A disabled layer is stored as None whatever its grayscale box says, so that choice is
        // not kept across a save and load.
        settings.colorBehaviors[layer] = !section.enabled->GetValue() ? ColorBehavior::None
                                         : section.grayscale->GetValue() ? ColorBehavior::Bw
                                                                         : ColorBehavior::Rgb;
        // Starting from the loaded colour keeps untouched channels exact. A red of 0.5 shows as
        // 128 in the picker, and reading that back would store about 0.502. Opacity works alike: a
        // loaded 0.333 shows as 0.33, a difference below 0.005, and stays 0.333, while a chosen
        // 0.35 is stored.
        FontImageColor color = section.loadedColor;
        const int choice = section.colorChoice->GetSelection();
        if (choice == COLOR_WHITE || choice == COLOR_BLACK) {
            // The presets replace only red, green and blue; alpha is settled separately below.
            color.r = color.g = color.b = choice == COLOR_WHITE ? 1.0f : 0.0f;
        } else if (section.customColor->GetColour() != ToColour(section.loadedColor)) {
            // Reached only for a custom colour whose picker no longer shows the rounded loaded
            // colour, which means another one was picked.
            const wxColour picked = section.customColor->GetColour();
            color.r = picked.Red() / 255.0f;
            color.g = picked.Green() / 255.0f;
            color.b = picked.Blue() / 255.0f;
        }
        // The spin control shows two decimals; an untouched value keeps the loaded one exactly.
        if (std::fabs(section.opacity->GetValue() - double(std::fmin(std::fmax(section.loadedColor.a, 0.0f), 1.0f))) >
            0.005)
            color.a = static_cast<float>(section.opacity->GetValue());
        settings.layerColors[layer] = color;
    }
    settings.strokeWidth = strokeWidth->GetValue();
    // The index is stored directly as the FreeType number; LoadSettings has left a selection
    // between 0 and 2.
    settings.lineCap = lineCap->GetSelection();
    settings.lineJoin = lineJoin->GetSelection();
    settings.dropShadowOffsetX = offsetX->GetValue();
    settings.dropShadowOffsetY = offsetY->GetValue();
    return true;
}

}  // namespace Quorvel
