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
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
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
#include "dialogs/SettingsPage.h"
#include "dialogs/SpinnerControl.h"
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
#include "plugin/SettingsDialogHooks.h"
#include "renderer/QuorvelRenderer.h"
#include "scenesettings/SceneSettingsDialog.h"
#include "scenesettings/SceneSettingsPages.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelSceneViewWindows.h"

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
        // The scene settings' OK refreshes the scene's resources, which starts the renderer.
        if (QuorvelRenderer::GetInstance().IsInitialized())
            QuorvelRenderer::GetInstance().Shutdown(RendererFull);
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
        BringIntoSight(box);
        ClickAt(box->GetScreenRect().GetPosition() + wxPoint(box->GetSize().x / 2, box->GetSize().y / 2));
        person.Press(XK_End);
        const size_t shown = box->GetValue().length();
        for (size_t character = 0; character < shown; ++character)
            person.Press(XK_BackSpace);
        person.Type(text);
        SettleWindows();
    }

    // The number typed into the spinner's box, Return to take it and Tab to leave the box.
    void TypeNumber(SpinnerControl* spinner, const std::string& text)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(spinner->GetEditBox()));
        ASSERT_NE(nullptr, box);
        TypeInto(box, text);
        person.Press(XK_Return);
        person.Press(XK_Tab);
        SettleWindows();
    }

    // A right click in the middle of the window, and the item of the menu it pops up chosen with
    // the keys: Down to each item the menu lets the keys reach (the shown and enabled ones, its
    // separators skipped) and Return. Whether the menu showed.
    bool ChooseFromMenu(wxWindow* target, wxMenu* menu, const wxString& item)
    {
        bool opened = false;
        const auto onOpen = [this, menu, item, &opened](wxMenuEvent& event) {
            event.Skip();
            if (opened)
                return;
            opened = true;
            // Counted as the menu shows, which its window sets up when it pops it up.
            int presses = 0;
            for (wxMenuItem* entry : menu->GetMenuItems()) {
                if (entry->IsSeparator() || !entry->IsEnabled())
                    continue;
                ++presses;
                if (entry->GetItemLabelText() == item)
                    break;
            }
            // The menu pops up in a loop of its own, which this runs in once the menu is up.
            wxTheApp->CallAfter([this, presses] {
                for (int press = 0; press < presses; ++press)
                    person.Press(XK_Down);
                person.Press(XK_Return);
            });
        };
        menu->Bind(wxEVT_MENU_OPEN, onOpen);
        const wxPoint middle = target->GetScreenRect().GetPosition() + target->GetSize() / 2;
        ClickAt(middle, 3);
        menu->Unbind(wxEVT_MENU_OPEN, onOpen);
        return opened;
    }

    // Turns the wheel over the middle of the window, by the steps (down when positive).
    void WheelOver(wxWindow* target, int steps)
    {
        const wxPoint over = target->GetScreenRect().GetPosition() + target->GetSize() / 2 - window->GetScreenPosition();
        person.WheelAt(XWindow(), over.x, over.y, steps);
        SettleWindows();
    }

    // What the screen shows of the part of the window, row by row.
    WindowPixels PixelsOf(const wxRect& screenRect)
    {
        SettleWindows();
        const WindowPixels whole = ReadWindowPixels(display, XWindow());
        WindowPixels part;
        const wxRect rect = screenRect.Intersect(wxRect(window->GetScreenPosition(), wxSize(whole.width, whole.height)));
        part.width = rect.width;
        part.height = rect.height;
        const wxPoint origin = rect.GetPosition() - window->GetScreenPosition();
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
                part.pixels.push_back(whole.At(origin.x + x, origin.y + y));
        return part;
    }
    WindowPixels PixelsOf(wxWindow* part) { return PixelsOf(part->GetScreenRect()); }

    // What the screen shows of the part once the toolkit has drawn something there (within a minute)
    // and it has stopped changing.
    WindowPixels DrawnPixelsOf(wxWindow* part)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (WindowPixels shown = PixelsOf(part); std::chrono::steady_clock::now() < end; shown = PixelsOf(part))
            if (std::any_of(shown.pixels.begin(), shown.pixels.end(),
                            [&shown](unsigned long pixel) { return pixel != shown.pixels.front(); }))
                break;
        return SettledPixelsOf(part);
    }

    // What the screen shows of the part once it has stopped changing (the toolkit fades a box's
    // frame in and out as the box takes and leaves the keys), within a minute.
    WindowPixels SettledPixelsOf(wxWindow* part)
    {
        WindowPixels shown = PixelsOf(part);
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (WindowPixels next = PixelsOf(part); next.pixels != shown.pixels && std::chrono::steady_clock::now() < end;
             next = PixelsOf(part))
            shown = next;
        return shown;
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

    void ClickAt(const wxPoint& screen, unsigned button = 1)
    {
        const wxPoint origin = window->GetScreenPosition();
        person.ClickAt(XWindow(), screen.x - origin.x, screen.y - origin.y, button);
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

// The toolkit's warnings and criticals among the lines of standard error.
std::string ToolkitComplaints(const std::string& errors)
{
    std::istringstream lines(errors);
    std::string line, complaints;
    while (std::getline(lines, line))
        if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
            complaints += line + "\n";
    return complaints;
}

// A person's clicks and keys go to whatever window lies under them: the walks run only on a display
// of the test run's own, which the small-screen runs start (and say so in QUORVEL_OWN_DISPLAY). While
// a person works the toolkit has nothing to complain of on standard error.
class DialogLayoutByAPerson : public DialogLayout {
protected:
    void SetUp() override
    {
        if (!std::getenv("QUORVEL_OWN_DISPLAY"))
            GTEST_SKIP() << "clicks and keys need a display of the run's own";
        ::testing::internal::CaptureStderr();
        capturing = true;
    }
    void TearDown() override
    {
        if (!capturing)
            return;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        std::fputs(errors.c_str(), stderr);
        EXPECT_EQ("", ToolkitComplaints(errors));
    }

private:
    bool capturing = false;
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

// The rectangle moved the least it takes to lie inside the area.
wxRect InsideArea(wxRect rect, const wxRect& area)
{
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    return rect;
}

// Where the X server shows the top-level window.
wxRect ShownRect(wxTopLevelWindow* window)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window shown = GDK_WINDOW_XID(gtk_widget_get_window(window->GetHandle()));
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, shown, &attributes) ||
        !XTranslateCoordinates(display, shown, attributes.root, 0, 0, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
}

// The settings dialogs chosen from a scene view's context menu open centred on the view, wherever
// it was moved to, as the same dialogs opened through an action centre on the window worked in.
TEST_F(DialogLayoutByAPerson, TheSettingsChosenFromAViewsMenuOpenCentredOnTheView)
{
    // The renderer as the plug-in starts it, with the views it draws and their menu's dialogs.
    QuorvelSceneViewManager& views = QuorvelSceneViewManager::GetInstance();
    struct LiveViews {
        explicit LiveViews(QuorvelSceneViewManager& views) : views(views)
        {
            QuorvelRenderer::GetInstance().AddDependent(&views);
            QuorvelRenderer::GetInstance().Initialize(RendererFull);
            InstallSettingsDialogHooks();
        }
        ~LiveViews()
        {
            views.DestroyAllViews();
            RemoveSettingsDialogHooks();
            QuorvelRenderer::GetInstance().Shutdown(RendererFull);
            QuorvelRenderer::GetInstance().RemoveDependent(&views);
            SettleWindows();
        }
        QuorvelSceneViewManager& views;
    } live(views);
    ASSERT_TRUE(QuorvelRenderer::GetInstance().HasRenderSystem());
    SelectNode("Ground");
    RunAction(24);
    ASSERT_EQ(1u, views.GetViews().size());
    QuorvelSceneView& view = *views.GetViews().front();
    // The view's own selection, which its menu's Object Settings needs.
    views.GetContent().SetSelection({ObjectAccessor(GetCOREInterface()->GetINodeByName("Ground"))});
    wxWindow* canvas = view.GetWindow()->GetCanvas();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(canvas));
    ASSERT_NE(nullptr, frame);
    frame->Move(700, 500);
    SettleWindows();
    const wxRect area = wxDisplay(0u).GetClientArea();
    for (const char* item : {"Scene Settings...", "Object Settings..."}) {
        SCOPED_TRACE(item);
        wxRect shown;
        ModalDialogAnswer answer([&shown](wxDialog* dialog) {
            SettleWindows();
            shown = ShownRect(dialog);
            dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(DialogPerson(frame).ChooseFromMenu(canvas, view.GetWindowCommon()->GetContextMenu(), item));
        ASSERT_EQ(1, answer.TimesShown());
        const wxRect onView = InsideArea(wxRect(shown.GetSize()).CentreIn(canvas->GetScreenRect()), area);
        const wxRect onScreen = InsideArea(wxRect(shown.GetSize()).CentreIn(area), area);
        ASSERT_GT(std::abs(onView.x - onScreen.x) + std::abs(onView.y - onScreen.y), 50) << "the view lies too near the middle";
        EXPECT_NEAR(onView.x, shown.x, 2);
        EXPECT_NEAR(onView.y, shown.y, 2);
    }
}

// The spinner's box beside the shown label (right of it, on its line) in the window, at any depth.
SpinnerControl* NumberBoxBeside(wxWindow* window, const wxString& label)
{
    std::vector<wxWindow*> shown;
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel())
                continue;
            shown.push_back(child);
            collect(child);
        }
    };
    collect(window);
    wxStaticText* text = nullptr;
    for (wxWindow* child : shown)
        if (auto* found = dynamic_cast<wxStaticText*>(child); found && found->GetLabelText() == label)
            text = found;
    if (!text)
        return nullptr;
    const wxRect at = text->GetScreenRect();
    SpinnerControl* nearest = nullptr;
    for (wxWindow* child : shown) {
        auto* spinner = dynamic_cast<SpinnerControl*>(child);
        const wxRect rect = child->GetScreenRect();
        if (!spinner || rect.x < at.GetRight() || rect.y > at.y + at.height / 2 || rect.GetBottom() < at.y + at.height / 2)
            continue;
        if (!nearest || rect.x < nearest->GetScreenRect().x)
            nearest = spinner;
    }
    return nearest;
}

// What a person types into a number box, by the box's label: the texts that are no number, each
// refused, and the number taken; then the refused ones again.
struct TypedNumbers {
    const char* label;
    std::vector<std::string> refused;
    std::string taken;
};

// Types each text into the box and looks at it after Return and Tab: a refused text leaves it showing
// what it showed before, the number taken shows anew. The faults, one line each.
std::vector<std::string> TypeNumbers(DialogPerson& person, wxWindow* dialog, const TypedNumbers& typed)
{
    std::vector<std::string> problems;
    SpinnerControl* spinner = NumberBoxBeside(dialog, typed.label);
    if (!spinner)
        return {std::string("no number box beside \"") + typed.label + "\""};
    wxWindow* box = MaxSdk::WindowOf(spinner->GetEditBox());
    const auto typeRefused = [&](const WindowPixels& shown) {
        for (const std::string& text : typed.refused) {
            person.TypeNumber(spinner, text);
            // Drawn again in the toolkit's time: a minute at most.
            const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            bool again = false;
            while (!again && std::chrono::steady_clock::now() < end)
                again = person.PixelsOf(box).pixels == shown.pixels;
            if (!again)
                problems.push_back(std::string(typed.label) + ": \"" + text + "\" was not refused");
        }
    };
    const WindowPixels before = person.SettledPixelsOf(box);
    typeRefused(before);
    person.TypeNumber(spinner, typed.taken);
    const WindowPixels taken = person.SettledPixelsOf(box);
    if (taken.pixels == before.pixels)
        problems.push_back(std::string(typed.label) + ": \"" + typed.taken + "\" was not taken");
    typeRefused(taken);
    return problems;
}

// A number box takes what a person types only when the whole text is a number; any other text
// leaves it with the number it had, which is what the dialog then saves.
TEST_F(DialogLayoutByAPerson, ANumberBoxTakesOnlyAWholeNumberAndElseKeepsItsValue)
{
    std::vector<std::string> problems;
    ModalDialogAnswer answer([&problems](wxDialog* dialog) {
        SettleWindows();
        DialogPerson person(dialog);
        const auto type = [&](const TypedNumbers& typed) {
            const std::vector<std::string> found = TypeNumbers(person, dialog, typed);
            problems.insert(problems.end(), found.begin(), found.end());
        };
        if (auto* tabbed = dynamic_cast<TabbedSettingsDialog*>(dialog)) {
            person.ClickTab(tabbed->GetPages(), "Environment");
            person.Choose(ChoiceOffering(dialog, "Linear"), "Linear");
            type({"Start", {"0,25", "0.35abc", ""}, "0.25"});
            person.Choose(ChoiceOffering(dialog, "Exp"), "Exp");
            type({"Density", {"0,002", "2e"}, "0.002"});
        } else {
            type({"Divided By", {"2,5"}, "2.5"});
            type({"Camera Move Speed", {"2,5", "0.35abc"}, " 2.5 "});
        }
        person.ClickIn(dialog->FindWindow(wxID_OK));
    });
    RunAction(5);
    RunAction(25);
    EXPECT_EQ(2, answer.TimesShown());
    EXPECT_EQ("", JoinLines(problems));

    // The settings objects' classes, which the plug-in registers with the host when it loads, so the
    // host can save them.
    struct RegisteredClasses {
        RegisteredClasses()
        {
            for (ClassDesc2* desc : GetSettingsClassDescriptors())
                GetClassDirectory().AddClass(desc);
        }
        ~RegisteredClasses() { GetClassDirectory().Clear(); }
    } registered;
    std::string error;
    const std::string saved = folder.File("saved.hostscene");
    ASSERT_TRUE(MaxSdk::SaveScene(saved, error)) << error;
    ASSERT_TRUE(MaxSdk::OpenScene(saved, error)) << error;
    const QuorvelSceneSettingsAccessor sceneSettings(true);
    EXPECT_EQ("exp", sceneSettings.GetFogMode());
    EXPECT_FLOAT_EQ(0.25f, sceneSettings.GetFogStart());
    EXPECT_FLOAT_EQ(0.002f, sceneSettings.GetFogDensity());
    QuorvelGlobalSettings globalSettings;
    ASSERT_TRUE(globalSettings.LoadFile(wxString::FromUTF8(folder.File("global.xml"))));
    EXPECT_FLOAT_EQ(2.5f, globalSettings.sceneScaleDivide);
    EXPECT_FLOAT_EQ(2.5f, globalSettings.cameraMoveSpeed);
}

// The page's area for its controls, on the screen.
wxRect ControlsArea(wxWindow* page)
{
    return wxRect(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
}

// The strip of the page right of its controls' area, where its scroll bar shows.
wxRect ScrollBarStrip(wxWindow* page)
{
    const wxRect whole = page->GetScreenRect(), controls = ControlsArea(page);
    return wxRect(controls.GetRight() + 1, whole.y, whole.GetRight() - controls.GetRight(), whole.height);
}

bool AllOneColour(const WindowPixels& shot)
{
    return std::all_of(shot.pixels.begin(), shot.pixels.end(),
                       [&shot](unsigned long pixel) { return pixel == shot.pixels.front(); });
}

// A page that holds more than it shows has its scroll bar drawn before the pointer ever comes over
// it, and the wheel scrolls its controls and the bar with them without a word from the toolkit (the
// fixture reads standard error); a page that holds all it has shows no bar.
TEST_F(DialogLayoutByAPerson, APageThatHoldsMoreShowsItsScrollBarAndScrollsQuietly)
{
    std::vector<std::string> problems;
    ModalDialogAnswer answer([&problems](wxDialog* dialog) {
        auto* tabbed = dynamic_cast<TabbedSettingsDialog*>(dialog);
        if (!tabbed)
            return;
        SettleWindows();
        DialogPerson person(dialog);
        for (const std::string title : {"Environment", "General"}) {
            // The click leaves the pointer on the tab, over no page.
            person.ClickTab(tabbed->GetPages(), title);
            wxWindow* page = tabbed->GetPages()->GetPages()[size_t(tabbed->GetPages()->GetCurrentPage())];
            const bool holdsMore = page->GetVirtualSize().y > page->GetClientSize().y;
            const wxRect strip = ScrollBarStrip(page);
            if (!holdsMore) {
                if (strip.width > 0)
                    problems.push_back(title + " holds all it has and shows a scroll bar");
                continue;
            }
            const WindowPixels bar = strip.width > 0 ? person.PixelsOf(strip) : WindowPixels();
            const bool barShown = !bar.pixels.empty() && !AllOneColour(bar);
            if (!barShown)
                problems.push_back(title + " holds more than it shows and shows no scroll bar");
            const WindowPixels controls = person.PixelsOf(ControlsArea(page));
            person.WheelOver(page, 10);
            if (barShown && person.PixelsOf(strip).pixels == bar.pixels)
                problems.push_back(title + ": the scroll bar did not follow the wheel");
            if (person.PixelsOf(ControlsArea(page)).pixels == controls.pixels)
                problems.push_back(title + ": the wheel did not scroll the controls");
            person.WheelOver(page, -10);
        }
        dialog->EndModal(wxID_CANCEL);
    });
    // The environment with linear fog and split texture shadows holds the most rows.
    QuorvelSceneSettingsAccessor settings(true);
    settings.SetFogMode("linear");
    settings.SetShadowTechnique("textureModulative");
    settings.SetShadowCameraType("pssm");
    RunAction(5);
    EXPECT_EQ(1, answer.TimesShown());
    EXPECT_EQ("", JoinLines(problems));
}

// The host's tool dialogs as the host program shows them on a display. Their size boxes (ids in the
// template) are equally wide where the template makes them so, and the first shows 4096, the widest
// size it accepts, whole once a person has typed it; their spinners, all alike in the templates, draw
// arrows of one size.
struct ToolDialogCase {
    FunctionID action;
    std::vector<int> sizeBoxes;
    std::vector<int> spinners;
};

// The size of what is drawn dark (a spinner's arrows) in the shot.
wxSize DarkExtent(const WindowPixels& shot)
{
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = shot.At(x, y);
            if ((pixel >> 16) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) >= 330)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return right < 0 ? wxSize() : wxSize(right - left + 1, bottom - top + 1);
}

TEST_F(DialogLayoutByAPerson, TheHostsToolDialogsShowTheirSizeBoxesWholeAndEqual)
{
    const ToolDialogCase cases[] = {{16, {1097, 1026}, {1098, 1099}},
                                    {15, {1097, 1026}, {1098, 1099}},
                                    {14, {1097, 1026}, {1098, 1099, 1103}},
                                    {13, {1169}, {1170}}};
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
            std::vector<wxSize> arrows;
            for (int id : c.spinners) {
                wxWindow* spinner = MaxSdk::WindowOf(GetDlgItem(window, id));
                ASSERT_NE(nullptr, spinner) << id;
                arrows.push_back(DarkExtent(person.DrawnPixelsOf(spinner)));
                EXPECT_GE(arrows.back().y, 6) << "the arrows of spinner " << id;
                EXPECT_EQ(arrows.front(), arrows.back()) << "the arrows of spinner " << id << " beside the first's";
            }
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
