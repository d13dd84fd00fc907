#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

namespace Quorvel {

// The base of every page shown under a tab: a panel in the host's background colour that fills its
// controls from its settings and writes them back when its dialog is confirmed. The page's size is
// its least size: it asks for what its controls need when that is more. A page given less height than
// its controls need (a screen too small for its window) scrolls up and down, and shows its scroll bar
// all the while, so a person sees that it holds more.
class SettingsPage : public wxScrolled<wxPanel> {
public:
    SettingsPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // Writes the controls into the settings; false refuses (the page has told the user why).
    virtual bool SaveSettings() { return true; }
    // Fills the controls from the settings.
    virtual bool LoadSettings() { return true; }

    // The height the page asks for at most from here on; a larger need scrolls. NO_LIMIT lifts it.
    void LimitHeight(int height);
    static constexpr int NO_LIMIT = -1;
    // What the page's controls need, whatever its limit.
    wxSize GetNeededSize() const;

    // Scrolls by laying the controls out again at the new offset: the toolkit's own scroll of a
    // window's pixels sets the place of every child, the hidden rows' controls too, and complains
    // about each hidden one at every step.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    wxSize DoGetBestSize() const override;
    // After rows were shown or hidden: the window grows to what the page now needs (up to its
    // screen's work area), and the page is laid out and drawn again.
    void RowsChanged();

private:
    void LayOutAgain();

    wxSize leastSize;
    int heightLimit = NO_LIMIT;
};

}  // namespace Quorvel
