#pragma once

#include "dialogs/QuorvelDialog.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabbedPages.h"

#include <memory>

class wxCloseEvent;
class wxTextUrlEvent;

namespace Quorvel {

class ApplicationTextCtrl;

// The "Ogre" page: the OGRE version built against and the OGRE plug-ins the renderer installed.
class AboutDialog_OgrePage : public SettingsPage {
public:
    explicit AboutDialog_OgrePage(wxWindow* parent);
    wxString GetVersionText() const;
    ApplicationTextCtrl* GetPluginText() const { return pluginText; }

private:
    wxStaticText* versionText;
    ApplicationTextCtrl* pluginText;
};

// The "Acknowledgments" page: the libraries the plug-in is built with and their home pages, which
// open in the web browser when clicked.
class AboutDialog_AcknowledgmentsPage : public SettingsPage {
public:
    explicit AboutDialog_AcknowledgmentsPage(wxWindow* parent);
    ApplicationTextCtrl* GetCreditsText() const { return creditsText; }
    // The credits: one "<library> - <address>" line per library.
    static wxString CreditsText();
    // Opens the address under the mouse once per click, when the button is released.
    void OnTextUrl(wxTextUrlEvent& event);

private:
    ApplicationTextCtrl* creditsText;
};

// The plug-in's About box: logo, product and version lines, and the two pages under a tab row.
// Closing it in any way ends it with wxID_OK; it saves nothing and remembers no placement.
class AboutDialog : public QuorvelDialog {
public:
    explicit AboutDialog(wxWindow* parent);

    // Null when the window could not be made.
    TabbedPages* GetPages() const { return pages.get(); }

private:
    void OnCloseWindow(wxCloseEvent& event);

    std::unique_ptr<TabbedPages> pages;
};

}  // namespace Quorvel
