#pragma once

#include <wx/colour.h>

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxColourPickerCtrl;

namespace Quorvel {

class SpinnerControl;

// One billboard of a set: its colour and the part of the set's texture it shows.
class ObjectSettingsDialog_BillboardPage : public SettingsPage {
public:
    ObjectSettingsDialog_BillboardPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;

private:
    QuorvelObjectSettingsAccessor settings;
    // What loading showed, so a colour the user left alone is stored as it was, not as the picker's
    // bytes give it back.
    wxColour shownColour;
    wxColourPickerCtrl* colourPicker;
    // Left, top, right, bottom.
    SpinnerControl* rectangle[4];
};

}  // namespace Quorvel
