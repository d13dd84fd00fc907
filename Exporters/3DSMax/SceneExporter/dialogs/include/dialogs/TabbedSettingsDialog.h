#pragma once

#include <memory>

#include "dialogs/QuorvelDialog.h"

class wxCommandEvent;

namespace Quorvel {

class TabbedPages;

// The frame of the tabbed settings dialogs: a tab row over the pages and a lone "&OK". OK keeps the
// placement, then saves the pages in tab order and ends the dialog once every page saved (a page that
// refuses keeps it open, the pages before it saved); a close request keeps the placement and ends it
// as a cancel without saving.
class TabbedSettingsDialog : public QuorvelDialog {
public:
    ~TabbedSettingsDialog() override;

    // Null when the window could not be made.
    TabbedPages* GetPages() const { return pageTabs.get(); }

protected:
    TabbedSettingsDialog();
    // Makes the tab row and the page set; the pages may be added from here on.
    void CreatePageTabs();
    // The layout around the pages and the handlers. The dialog then reopens where it last was; the
    // first time it is laid out, keeps its size as its minimum and is centred.
    void FinishControls();

    // Whether the pages saved; every settings page by default.
    virtual bool SavePages();
    // After every page saved: the settings' update counter goes up by one.
    virtual void RaiseUpdateCounter() = 0;
    // The user chose another tab; its page is shown.
    virtual void OnPageChanged() {}

    std::unique_ptr<TabbedPages> pageTabs;

private:
    void OnOK(wxCommandEvent& event);
};

}  // namespace Quorvel
