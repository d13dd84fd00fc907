#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ApplicationTextCtrl;

// A page of one labelled text setting, stored as typed. The particle system and terrain file pages
// edit the same file name, so a switch between the two types keeps it.
class ObjectSettingsDialog_TextSettingPage : public SettingsPage {
public:
    struct Setting {
        const char* label;
        wxString (QuorvelObjectSettingsAccessor::*get)() const;
        void (QuorvelObjectSettingsAccessor::*set)(const wxString&);
    };

    bool SaveSettings() override;
    bool LoadSettings() override;

protected:
    ObjectSettingsDialog_TextSettingPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size,
                                         const Setting& setting);

private:
    QuorvelObjectSettingsAccessor settings;
    const Setting& setting;
    ApplicationTextCtrl* text;
};

// The model an object instantiates.
class ObjectSettingsDialog_ModelInstancePage : public ObjectSettingsDialog_TextSettingPage {
public:
    ObjectSettingsDialog_ModelInstancePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings,
                                           const wxSize& size);
};

// The particle system an object stands for, kept in its file name.
class ObjectSettingsDialog_ParticleSystemFilePage : public ObjectSettingsDialog_TextSettingPage {
public:
    ObjectSettingsDialog_ParticleSystemFilePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings,
                                                const wxSize& size);
};

// The terrain file an object stands for.
class ObjectSettingsDialog_TerrainFilePage : public ObjectSettingsDialog_TextSettingPage {
public:
    ObjectSettingsDialog_TerrainFilePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);
};

}  // namespace Quorvel
