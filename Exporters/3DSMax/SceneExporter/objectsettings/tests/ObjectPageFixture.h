#pragma once

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/debug.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "SettingsFixture.h"
#include "TestSupport/WxTestApplication.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "export/DetectableObjectType.h"
#include "export/SceneSettingsType.h"
#include "objectsettings/ObjectSettingsPages.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace QuorvelObjectSettingsTest {

// The page under that tab; null without one. Other tabs of the type may stand before it.
inline wxWindow* PageTitled(const Quorvel::TabbedPages& pages, const wxString& title)
{
    for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index) {
        if (pages.GetTabRow()->GetItemText(index) == title)
            return pages.GetPages()[index];
    }
    return nullptr;
}

// The controls of a kind inside the window, in creation (and so layout) order.
template <class Control>
std::vector<Control*> ControlsOf(wxWindow* window)
{
    std::vector<Control*> found;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            found.push_back(control);
        for (Control* inner : ControlsOf<Control>(child))
            found.push_back(inner);
    }
    return found;
}

// The entries of a choice, in order.
inline std::vector<std::string> EntriesOf(const wxChoice* choice)
{
    std::vector<std::string> entries;
    for (const wxString& entry : choice->GetStrings())
        entries.push_back(entry.ToStdString());
    return entries;
}

// The settings of the node, made when it has none.
inline Quorvel::QuorvelObjectSettingsAccessor SettingsOf(INode* node)
{
    return Quorvel::QuorvelSceneSettingsAccessor(true).GetObjectSettings(Quorvel::ObjectAccessor(node), true);
}

// The node's pages as its type adds them, each loaded as the dialog loads a new type's pages.
inline void MakeTypePages(Quorvel::TabbedPages& pages, const Quorvel::DetectableObjectType& type, INode* node)
{
    type.CreateSettingsPages(pages, Quorvel::ObjectAccessor(node), SettingsOf(node));
    pages.LoadSettings();
}

}  // namespace QuorvelObjectSettingsTest

// A dialog over a host scene whose settings classes the host knows, for the pages of one node: the
// pages are made on the dialog as the object settings dialog makes them, with the host's spinner
// faces. A wx assertion (a sizer flag without effect, say) fails the test instead of opening a box.
class ObjectPageFixture : public ::testing::Test {
protected:
    ObjectPageFixture()
    {
        ControlFaces::Install();
        Quorvel::DetectableObjectType::RegisterTypes();
        Quorvel::SceneSettingsType::RegisterTypes();
        Quorvel::RegisterObjectSettingsPages();
        assertions().clear();
        previousAssertHandler = wxSetAssertHandler(&RecordAssertion);
    }
    ~ObjectPageFixture() override
    {
        dialog->Destroy();
        QuorvelTest::WxTestApplication::DispatchPending();
        wxSetAssertHandler(previousAssertHandler);
        ControlFaces::Uninstall();
        EXPECT_EQ(std::vector<std::string>(), assertions());
    }

    Quorvel::QuorvelObjectSettingsAccessor Settings(INode* node) { return QuorvelObjectSettingsTest::SettingsOf(node); }
    // The page made for the node as the object settings dialog makes it, loaded.
    template <class Page>
    Page* Make(INode* node)
    {
        auto* page = new Page(dialog, Settings(node), wxSize(500, 300));
        page->LoadSettings();
        return page;
    }

    QuorvelTest::SettingsFixture scene;
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "Object Settings");

private:
    static std::vector<std::string>& assertions()
    {
        static std::vector<std::string> recorded;
        return recorded;
    }
    static void RecordAssertion(const wxString& file, int line, const wxString&, const wxString& condition,
                                const wxString& message)
    {
        assertions().push_back(file.ToStdString() + ":" + std::to_string(line) + " " + condition.ToStdString() +
                               " " + message.ToStdString());
    }

    wxAssertHandler_t previousAssertHandler = nullptr;
};
