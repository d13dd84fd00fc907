#pragma once

#include <wx/panel.h>

namespace Quorvel {

// The base of every page shown under a tab: a panel in the host's background colour that fills its
// controls from its settings and writes them back when its dialog is confirmed. The page's size is
// its least size: it asks for what its controls need when that is more.
class SettingsPage : public wxPanel {
public:
    SettingsPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // Writes the controls into the settings; false refuses (the page has told the user why).
    virtual bool SaveSettings() { return true; }
    // Fills the controls from the settings.
    virtual bool LoadSettings() { return true; }

protected:
    wxSize DoGetBestSize() const override;

private:
    wxSize leastSize;
};

}  // namespace Quorvel
