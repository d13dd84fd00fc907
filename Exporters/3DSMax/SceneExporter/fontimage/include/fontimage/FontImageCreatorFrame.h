#pragma once

#include "dialogs/TabbedPages.h"
#include "fontimage/FontImageCreatorSettings.h"
#include "fontimage/FontImageOutputs.h"
#include "fontimage/FontImageRenderer.h"

#include <wx/frame.h>

namespace Quorvel {

class FontImageCreatorPreviewDialog;
class SettingsPage;

// The font image tool's window: three pages edit one working copy of the settings; its commands
// open and save the settings file, render the outputs to their files, preview them and close
// (which only hides the window, keeping all of its state).
class FontImageCreatorFrame : public wxFrame {
public:
    enum Command { ID_PREVIEW = 0, ID_RENDER, ID_CLOSE, ID_OPEN_SETTINGS, ID_SAVE_SETTINGS, ID_SAVE_SETTINGS_AS, ID_EXIT };

    explicit FontImageCreatorFrame(wxWindow* parent);

    // Brings the pages' values into the settings and renders them into the outputs.
    bool Render(bool forFiles);
    // Shows the first page and fills every page from the settings.
    void LoadPages();
    void UpdateTitle();
    // Writes every page into the settings, in page order.
    void SavePages();

    FontImageCreatorSettings& GetSettings() { return settings; }
    const FontImageOutputs& GetOutputs() const { return outputs; }
    const FontImageRenderer& GetRenderer() const { return renderer; }
    const wxString& GetSettingsFilePath() const { return settingsFilePath; }
    TabbedPages& GetPages() { return pages; }
    FontImageCreatorPreviewDialog* GetPreviewDialog() const { return previewDialog; }

private:
    void OnPreview(wxCommandEvent& event);
    void OnRender(wxCommandEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnOpenSettings(wxCommandEvent& event);
    void OnSaveSettings(wxCommandEvent& event);
    void OnSaveSettingsAs(wxCommandEvent& event);
    void HideTool();
    // The save dialog; true with the chosen path in settingsFilePath and the title updated.
    bool ChooseSettingsFileToSave();
    void SaveSettingsFile();

    FontImageRenderer renderer;
    FontImageCreatorSettings settings;
    FontImageOutputs outputs;
    wxString settingsFilePath;
    FontImageCreatorPreviewDialog* previewDialog = nullptr;
    TabbedPages pages;
};

// Shows the tool's window, made on first use and owned by the host's main window, and returns it.
FontImageCreatorFrame* ShowFontImageCreator();

}  // namespace Quorvel
