#pragma once

#include "dialogs/SettingsPage.h"
#include "fontimage/FontImageCreatorSettings.h"

#include <vector>

class wxButton;
class wxSizer;
class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

// The folder the installed-font chooser lists: QUORVEL_FONTS_DIR, else the system's DejaVu folder.
// Worked out once per process.
const wxString& GetFontsFolder();

// The font file and the look of the three layers. Each layer section has a check box (the layer takes
// part), a choice of its colour ("White", "Black" or "Custom Color", the third showing a colour
// picker), and "Grayscale" (luminance, else colour), the opacity and the layer's own settings.
class FontImageCreatorFrame_FontPage : public SettingsPage {
public:
    FontImageCreatorFrame_FontPage(wxWindow* parent, FontImageCreatorSettings& settings);

    bool SaveSettings() override;
    bool LoadSettings() override;

    struct LayerSection {
        wxCheckBox* enabled = nullptr;
        wxChoice* colorChoice = nullptr;
        wxColourPickerCtrl* customColor = nullptr;  // shown for the choice's third item only
        wxCheckBox* grayscale = nullptr;
        wxSpinCtrlDouble* opacity = nullptr;
        std::vector<wxWindow*> further;  // shown while the layer takes part
        FontImageColor loadedColor;      // kept when the controls still show it, so nothing is rounded
    };
    enum ColorChoice { COLOR_WHITE = 0, COLOR_BLACK = 1, COLOR_CUSTOM = 2 };

    wxTextCtrl* GetFontFileBox() const { return fontFile; }
    const LayerSection& GetSection(int layer) const { return sections[layer]; }
    void UpdateSection(int layer, bool layOut);

private:
    enum {
        ID_BROWSE_FONT = 0,
        ID_INSTALLED_FONT = 1,
        ID_FILL_CHECK = 2,
        ID_STROKE_CHECK = 3,
        ID_FILL_CHOICE = 6,
        ID_STROKE_CHOICE = 7,
        ID_SHADOW_CHECK = 8,
        ID_SHADOW_CHOICE = 9
    };

    void BuildSection(wxSizer* sizer, int layer, const wxString& title, int checkId, int choiceId);
    void OnBrowseFont(wxCommandEvent& event);
    void OnInstalledFont(wxCommandEvent& event);
    void OnSectionChanged(wxCommandEvent& event);

    FontImageCreatorSettings& settings;
    wxTextCtrl* fontFile = nullptr;
    wxSpinCtrl* size = nullptr;
    wxSpinCtrl* resolution = nullptr;
    LayerSection sections[FontImageLayerCount];
    wxSpinCtrl* strokeWidth = nullptr;
    wxChoice* lineCap = nullptr;
    wxChoice* lineJoin = nullptr;
    wxSpinCtrl* offsetX = nullptr;
    wxSpinCtrl* offsetY = nullptr;
    wxCheckBox* includeAlpha = nullptr;
    wxSpinCtrl* padding[4] = {};  // top, right, bottom, left
};

// The character code list as text, one entry a line: a code, or start "-" end.
class FontImageCreatorFrame_CharactersPage : public SettingsPage {
public:
    enum { ID_ADD_CHARACTER = 0, ID_ADD_RANGE = 1 };

    FontImageCreatorFrame_CharactersPage(wxWindow* parent, FontImageCreatorSettings& settings);

    bool SaveSettings() override;
    bool LoadSettings() override;

    wxTextCtrl* GetCodesBox() const { return codes; }

private:
    void OnAdd(wxCommandEvent& event);

    FontImageCreatorSettings& settings;
    wxTextCtrl* codes = nullptr;
};

// Which outputs to write and where: the combined image, the three layer images and the font
// definition, one row each.
class FontImageCreatorFrame_OutputPage : public SettingsPage {
public:
    static constexpr int RowCount = 5;
    enum { ID_FIRST_BROWSE = 0, ID_FIRST_CHECK = 5 };

    FontImageCreatorFrame_OutputPage(wxWindow* parent, FontImageCreatorSettings& settings);

    bool SaveSettings() override;
    bool LoadSettings() override;

    struct Row {
        wxCheckBox* create = nullptr;
        wxTextCtrl* fileName = nullptr;
        wxButton* browse = nullptr;
        wxStaticText* label = nullptr;
    };
    const Row& GetRow(int index) const { return rows[index]; }

private:
    void OnBrowse(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void EnableRow(int index);
    // The settings' create flag and file name of the row.
    bool& CreateFlag(int index);
    std::string& FileName(int index);

    FontImageCreatorSettings& settings;
    Row rows[RowCount];
};

}  // namespace Quorvel
