// Every dialog as a person first meets it: opened through the plug-in's actions at its default size on
// a real display, each page reached through its tab by a click, and every shown control looked at:
// inside its parent, over no other control, wide enough for its text.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/display.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "MaxHost/NativeDialogWindow.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"
#include "MaxSdk/WindowHandle.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
#include "TestSupport/XPerson.h"
#include "UserPrompts/UserPrompts.h"
#include "WindowWalk.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/CustomParameterDialog.h"
#include "dialogs/FlagDialog.h"
#include "dialogs/LogFileDialog.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/NodeAnimationSettingsDialog.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/RenameDialog.h"
#include "dialogs/UserDataClassSettingsDialog.h"
#include "dialogs/TabRow.h"
#include "dialogs/TemplateDialogResources.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/TabbedSettingsDialog.h"
#include "export/DetectableObjectType.h"
#include "foundation/MaxSceneQueries.h"
#include "export/SceneSettingsType.h"
#include "objectsettings/ObjectSettingsPages.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "scenesettings/SceneSettingsDialog.h"
#include "scenesettings/SceneSettingsPages.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace {

using namespace Quorvel;
using namespace QuorvelTest;

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

TabbedPages* PagesOf(wxDialog* dialog)
{
    if (auto* tabbed = dynamic_cast<TabbedSettingsDialog*>(dialog))
        return tabbed->GetPages();
    if (auto* about = dynamic_cast<AboutDialog*>(dialog))
        return about->GetPages();
    return nullptr;
}

std::string Title(wxDialog* dialog) { return dialog->GetTitle().utf8_string(); }

// The layout faults of the dialog as shown, and of each of its pages reached through its tab.
std::vector<std::string> WalkDialog(wxDialog* dialog, const std::string& name)
{
    return WalkWindow(dialog, name, PagesOf(dialog));
}

class DialogLayout : public ::testing::Test {
protected:
    DialogLayout()
    {
        // What the library entry registers when the host loads the plug-in.
        RegisterPluginStrings();
        SceneSettingsType::RegisterTypes();
        DetectableObjectType::RegisterTypes();
        RegisterObjectSettingsPages();
        RegisterSceneSettingsPages();
        // The host's numeric boxes and spinners drawn as the host program draws them.
        ControlFaces::Install();
        QuorvelGlobalSettings::GetInstance().filePath = wxString::FromUTF8(folder.File("global.xml"));
        MessagePrompt::SetHandler([](const MessagePrompt::Request&) { return wxOK; });
        std::string error;
        const std::string data = QUORVEL_TEST_DATA_DIR;
        EXPECT_TRUE(MaxSdk::OpenScene(data.substr(0, data.rfind("/Exporters/")) + "/samples/SampleRig.hostscene", error))
            << error;
    }
    ~DialogLayout() override
    {
        ControlFaces::Uninstall();
        MessagePrompt::SetHandler({});
        QuorvelGlobalSettings::GetInstance() = QuorvelGlobalSettings();
    }

    static void RunAction(FunctionID id)
    {
        FPValue result;
        EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(id, 0, result, nullptr));
    }

    // Opens what `open` opens and walks every dialog that shows meanwhile, nested ones included (those
    // that `nested` opens from the first one's pages); each ends as a close request ends it.
    std::vector<std::string> Walk(const std::function<void()>& open,
                                  const std::function<void(wxDialog*)>& nested = nullptr)
    {
        std::vector<std::string> problems, shown;
        ModalDialogAnswer answer([&](wxDialog* dialog) {
            shown.push_back(Title(dialog));
            const std::vector<std::string> found = WalkDialog(dialog, Title(dialog));
            problems.insert(problems.end(), found.begin(), found.end());
            if (nested && shown.size() == 1)
                nested(dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        open();
        EXPECT_FALSE(shown.empty()) << "no dialog opened";
        return problems;
    }

    void SelectNode(const char* name)
    {
        INode* node = GetCOREInterface()->GetINodeByName(name);
        ASSERT_NE(nullptr, node) << name;
        GetCOREInterface()->SelectNode(node);
    }

    TemporaryFolder folder;
    MaxSdk::SceneFixture scene;
};

TEST_F(DialogLayout, AboutShowsEveryControlAndText)
{
    EXPECT_EQ("", JoinLines(Walk([] { RunAction(23); })));
}

TEST_F(DialogLayout, GlobalSettingsShowsEveryControlAndText)
{
    EXPECT_EQ("", JoinLines(Walk([] { RunAction(25); })));
}

TEST_F(DialogLayout, SceneSettingsReachesEveryPageAndShowsItWhole)
{
    EXPECT_EQ("", JoinLines(Walk([] { RunAction(5); })));
}

TEST_F(DialogLayout, SceneSettingsOpenedOnTheOgrePageMarksItsTab)
{
    std::vector<std::string> problems = Walk([] {
        Dialogs::ShowSceneSettingsDialog("Ogre", QuorvelSceneSettingsAccessor(true));
    });
    EXPECT_EQ("", JoinLines(problems));
}

// A person at the display working a shown dialog: real clicks, wheel turns and keys.
class DialogPerson {
public:
    explicit DialogPerson(wxTopLevelWindow* window)
        : window(window), display(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())), person(display)
    {
    }

    // A click on the tab of the page with the title.
    void ClickTab(TabbedPages* pages, const wxString& title)
    {
        const int index = pages->FindPage(title);
        ASSERT_GE(index, 0) << title;
        TabRow* row = pages->GetTabRow();
        const wxRect tab = row->GetItemRect(index);
        ClickAt(row->ClientToScreen(wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2)));
    }

    // Chooses the item of the choice as a person does: the wheel brings the choice into sight, a
    // click gives it the keys, and the arrow keys move to the item.
    void Choose(wxChoice* choice, const wxString& item)
    {
        const int target = choice->FindString(item, true);
        ASSERT_NE(wxNOT_FOUND, target) << item;
        BringIntoSight(choice);
        ClickAt(choice->GetScreenRect().GetPosition() + wxPoint(choice->GetSize().x / 2, choice->GetSize().y / 2));
        person.Press(XK_Escape);
        SettleWindows();
        for (int press = 0; press < int(choice->GetCount()) && choice->GetSelection() != target; ++press) {
            person.Press(choice->GetSelection() < target ? XK_Down : XK_Up);
            SettleWindows();
        }
        ASSERT_EQ(target, choice->GetSelection()) << "the keys did not reach " << item;
    }

    // A click in the middle of the window, which takes the keys.
    void ClickIn(wxWindow* target)
    {
        ClickAt(target->GetScreenRect().GetPosition() + wxPoint(target->GetSize().x / 2, target->GetSize().y / 2));
    }

    // A click in the box, its text taken away key by key, and the text typed.
    void TypeInto(wxTextCtrl* box, const std::string& text)
    {
        ClickAt(box->GetScreenRect().GetPosition() + wxPoint(box->GetSize().x / 2, box->GetSize().y / 2));
        person.Press(XK_End);
        const size_t shown = box->GetValue().length();
        for (size_t character = 0; character < shown; ++character)
            person.Press(XK_BackSpace);
        person.Type(text);
        SettleWindows();
    }

private:
    // Turns the wheel over the control's scrolled page until the control lies in sight.
    void BringIntoSight(wxWindow* control)
    {
        wxWindow* page = control->GetParent();
        while (page && !dynamic_cast<wxScrollHelper*>(page))
            page = page->GetParent();
        if (!page)
            return;
        const wxRect sight = page->GetScreenRect();
        for (int turn = 0; turn < 40; ++turn) {
            const wxRect rect = control->GetScreenRect();
            if (sight.Contains(rect.GetTopLeft()) && sight.Contains(rect.GetBottomRight()))
                return;
            const wxPoint over = page->ClientToScreen(wxPoint(page->GetClientSize().x - 4, page->GetClientSize().y / 2));
            person.WheelAt(XWindow(), over.x - window->GetScreenPosition().x, over.y - window->GetScreenPosition().y,
                           rect.y > sight.y ? 1 : -1);
            SettleWindows();
        }
    }

    void ClickAt(const wxPoint& screen)
    {
        const wxPoint origin = window->GetScreenPosition();
        person.ClickAt(XWindow(), screen.x - origin.x, screen.y - origin.y);
        SettleWindows();
    }

    Window XWindow() const { return GDK_WINDOW_XID(gtk_widget_get_window(window->GetHandle())); }

    wxTopLevelWindow* window;
    Display* display;
    XPerson person;
};

// The choice in the window (at any depth) that offers the item.
wxChoice* ChoiceOffering(wxWindow* parent, const wxString& item)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown())
            continue;
        auto* choice = dynamic_cast<wxChoice*>(child);
        if (choice && choice->FindString(item, true) != wxNOT_FOUND)
            return choice;
        if (wxChoice* found = ChoiceOffering(child, item))
            return found;
    }
    return nullptr;
}

// The states a person puts a page in: the items chosen, in order, each in the shown choice that
// offers it; without items, every item of the choice that offers `every`, in turn.
struct PageStates {
    const char* page;
    std::vector<wxString> items;
    const char* every = nullptr;
};

// Opens the dialog through the action, puts each page in each state by clicks and keys, and looks at
// the dialog after every choice, which may show or hide rows.
std::vector<std::string> WalkStates(FunctionID action, const std::vector<PageStates>& walks)
{
    std::vector<std::string> problems;
    ModalDialogAnswer answer([&](wxDialog* dialog) {
        auto* tabbed = dynamic_cast<TabbedSettingsDialog*>(dialog);
        if (!tabbed || !dialog->IsModal())
            return;
        SettleWindows();
        DialogPerson person(dialog);
        for (const PageStates& walk : walks) {
            person.ClickTab(tabbed->GetPages(), walk.page);
            std::vector<wxString> items = walk.items;
            if (walk.every) {
                wxChoice* choice = ChoiceOffering(dialog, walk.every);
                EXPECT_NE(nullptr, choice) << walk.every << " on " << walk.page;
                if (choice)
                    for (const wxString& offered : choice->GetStrings())
                        items.push_back(offered);
            }
            std::string name = Title(dialog) + " / " + walk.page;
            for (const wxString& item : items) {
                wxChoice* choice = ChoiceOffering(dialog, item);
                EXPECT_NE(nullptr, choice) << item << " on " << name;
                if (!choice)
                    break;
                person.Choose(choice, item);
                name += " / " + item.utf8_string();
                const std::vector<std::string> found = LookAtWindow(dialog, name);
                problems.insert(problems.end(), found.begin(), found.end());
            }
        }
        dialog->EndModal(wxID_CANCEL);
    });
    FPValue result;
    EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(action, 0, result, nullptr));
    EXPECT_EQ(1, answer.TimesShown());
    return problems;
}

// A person's clicks and keys go to whatever window lies under them: the walks run only on a display
// of the test run's own, which the small-screen runs start (and say so in QUORVEL_OWN_DISPLAY).
class DialogLayoutByAPerson : public DialogLayout {
protected:
    void SetUp() override
    {
        if (!std::getenv("QUORVEL_OWN_DISPLAY"))
            GTEST_SKIP() << "clicks and keys need a display of the run's own";
    }
};

TEST_F(DialogLayoutByAPerson, SceneSettingsShowsEveryControlInEveryFogAndShadowState)
{
    const std::vector<PageStates> walks = {
        {"Environment", {"Linear", "Texture Modulative", "Uniform Focused", "LISPSM", "PSSM", "Plane Optimal"}},
        {"Environment", {"Exp", "Stencil Additive", "Texture Additive Integrated", "PSSM", "Exp2", "None"}},
    };
    EXPECT_EQ("", JoinLines(WalkStates(5, walks)));
}

TEST_F(DialogLayoutByAPerson, ObjectSettingsShowsEveryControlOfEachObjectTypeChosen)
{
    for (const char* node : {"Ground", "Spot01", "Camera01"}) {
        SelectNode(node);
        EXPECT_EQ("", JoinLines(WalkStates(6, {{"General", {}, "Default"}}))) << node;
        GetCOREInterface()->ClearNodeSelection(FALSE);
    }
}

// A dialog opened while a person works in another window (a view whose menu they used) opens
// centred on that window, inside the screen's work area.
TEST_F(DialogLayoutByAPerson, ADialogOpensCentredOnTheWindowThePersonWorksIn)
{
    auto* view = new wxFrame(nullptr, wxID_ANY, "View", wxPoint(60, 80), wxSize(500, 360));
    view->Show();
    SettleWindows();
    DialogPerson(view).ClickIn(view);
    wxRect shown;
    ModalDialogAnswer answer([&](wxDialog* dialog) {
        SettleWindows();
        shown = dialog->GetScreenRect();
        dialog->EndModal(wxID_CANCEL);
    });
    RunAction(5);
    const wxRect opener = view->GetScreenRect();
    view->Destroy();
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxPoint centre(opener.x + opener.width / 2, opener.y + opener.height / 2);
    // Centred on the view where the area lets it, else moved the least into the area.
    const int x = std::max(area.x, std::min(centre.x - shown.width / 2, area.GetRight() + 1 - shown.width));
    const int y = std::max(area.y, std::min(centre.y - shown.height / 2, area.GetBottom() + 1 - shown.height));
    EXPECT_NEAR(x, shown.x, 2);
    EXPECT_NEAR(y, shown.y, 2);
}

// The host's tool dialogs as the host program shows them on a display. Their size boxes (ids in the
// template) are equally wide where the template makes them so, and the first shows 4096, the widest
// size it accepts, whole once a person has typed it.
struct ToolDialogCase {
    FunctionID action;
    std::vector<int> sizeBoxes;
};

TEST_F(DialogLayoutByAPerson, TheHostsToolDialogsShowTheirSizeBoxesWholeAndEqual)
{
    const ToolDialogCase cases[] = {{15, {1097, 1026}}, {14, {1097, 1026}}, {13, {1169}}};
    // What the library entry registers, and what the host program shows the templates with.
    SetResourceModule(GetPluginInstance());
    EXPECT_EQ("", RegisterTemplateDialogResources(GetPluginInstance()));
    MaxSdk::SetDialogPresenter(NativeDialogWindow::ShowModally);
    for (const ToolDialogCase& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<std::string> problems;
        ModalDialogAnswer answer([&](wxDialog* dialog) {
            SettleWindows();
            HWND window = MaxSdk::HandleOf(dialog);
            std::vector<wxTextCtrl*> boxes;
            for (int id : c.sizeBoxes)
                boxes.push_back(dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(GetDlgItem(window, id))));
            for (wxTextCtrl* box : boxes) {
                ASSERT_NE(nullptr, box);
                EXPECT_EQ(boxes.front()->GetSize().x, box->GetSize().x) << "boxes the template makes equal";
            }
            DialogPerson person(dialog);
            person.TypeInto(boxes.front(), "4096");
            EXPECT_EQ("4096", boxes.front()->GetValue());
            problems = LookAtWindow(dialog, Title(dialog) + " with 4096 typed");
            dialog->Close();
        });
        RunAction(c.action);
        EXPECT_EQ(1, answer.TimesShown());
        EXPECT_EQ("", JoinLines(problems));
    }
    MaxSdk::SetDialogPresenter(nullptr);
}

struct ObjectCase {
    const char* name;
    const char* node;
    // The type the node's settings are given first, or none to keep what the scene detects.
    const char* type;
};

class ObjectSettingsLayout : public DialogLayout, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectSettingsLayout, ReachesEveryPageOfTheObjectsTypeAndShowsItWhole)
{
    SelectNode(GetParam().node);
    if (GetParam().type) {
        INode* node = GetCOREInterface()->GetINodeByName(GetParam().node);
        QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true).SetType(GetParam().type);
    }
    EXPECT_EQ("", JoinLines(Walk([] { RunAction(6); })));
}

INSTANTIATE_TEST_SUITE_P(SampleRig, ObjectSettingsLayout,
                         ::testing::Values(ObjectCase{"Ground", "Ground", nullptr},
                                           ObjectCase{"Spot01", "Spot01", nullptr},
                                           ObjectCase{"Strip", "Strip", nullptr},
                                           ObjectCase{"Camera01", "Camera01", nullptr},
                                           ObjectCase{"UpperArm", "UpperArm", nullptr},
                                           ObjectCase{"Plane", "Ground", "plane"},
                                           ObjectCase{"Billboard", "Ground", "billboard"},
                                           ObjectCase{"SkyBox", "Ground", "skyBox"},
                                           ObjectCase{"SkyDome", "Ground", "skyDome"},
                                           ObjectCase{"SkyPlane", "Ground", "skyPlane"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialogs that open from buttons deep inside others, each made as its button makes it and shown
// modeless at its default size.
struct ShownDialogCase {
    const char* name;
    std::function<wxDialog*()> make;
};

class ShownDialogLayout : public DialogLayout, public ::testing::WithParamInterface<ShownDialogCase> {};

TEST_P(ShownDialogLayout, ShowsEveryControlAndText)
{
    wxDialog* dialog = GetParam().make();
    ASSERT_NE(nullptr, dialog);
    dialog->Show();
    const std::vector<std::string> problems = WalkDialog(dialog, Title(dialog));
    dialog->Destroy();
    SettleWindows();
    EXPECT_EQ("", JoinLines(problems));
}

ObjectAccessor SampleObject()
{
    return ObjectAccessor(GetCOREInterface()->GetINodeByName("Ground"));
}

INSTANTIATE_TEST_SUITE_P(
    FromButtons, ShownDialogLayout,
    ::testing::Values(
        ShownDialogCase{"ChooseObjects",
                        [] {
                            return new ChooseObjectsDialog(nullptr, false, FilteredSceneObjects::ALL_KINDS,
                                                           nullptr, nullptr);
                        }},
        ShownDialogCase{"ChooseObject",
                        [] {
                            return new ChooseObjectsDialog(nullptr, true, FilteredSceneObjects::ALL_KINDS,
                                                           nullptr, nullptr);
                        }},
        ShownDialogCase{"Flag",
                        [] {
                            return new FlagDialog(nullptr, "Flag", {"First alias", "Second alias"}, {0, 1});
                        }},
        ShownDialogCase{"CustomParameter",
                        [] { return new CustomParameterDialog(nullptr, "Custom Parameter", CustomParameter()); }},
        ShownDialogCase{"ManualLod",
                        [] { return new ManualLodDialog(nullptr, "Manual LOD", SampleObject(), 100, nullptr); }},
        ShownDialogCase{"NodeAnimation",
                        [] {
                            return new NodeAnimationSettingsDialog(nullptr, "Node Animation", {"Walk"},
                                                                   NodeAnimationSettings());
                        }},
        ShownDialogCase{"Rename", [] { return new RenameDialog(nullptr, "Rename", "Old name", "New name"); }},
        ShownDialogCase{"Progress", [] { return new ProgressDialog(); }},
        ShownDialogCase{"Log",
                        [] {
                            return new QuorvelLogFileDialog(nullptr, "Quorvel.log",
                                                            QuorvelLogFileDialog::FollowOgreLog);
                        }},
        ShownDialogCase{"UserDataClass",
                        [] { return new UserDataClassSettingsDialog(nullptr, QuorvelSceneSettingsAccessor(true)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
