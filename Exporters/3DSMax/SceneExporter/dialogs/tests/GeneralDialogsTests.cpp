/*
 * Opens the exporter's general dialogs as real windows and checks what a user would see and cause:
 * the About box, the duplicate name check, the message box wrapper, the modal entry functions and
 * the log windows. Nobody has to click, because handlers set in MessagePrompt and WebAddressOpener
 * record each request and answer it, and a ModalDialogAnswer ends a dialog from inside its modal
 * loop. Those handlers write into objects that live inside one test, so they are taken off again
 * when the test is done with them. The duplicate checks build a small node tree in a scene fixture
 * and read the outcome from the host's selection.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/Dialogs.h"
#include "dialogs/GlobalSettingsDialog.h"
#include "dialogs/IconResources.h"
#include "dialogs/LogFileDialog.h"
#include "dialogs/TabRow.h"
#include "dialogs/WebAddressOpener.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <OGRE/OgreLogManager.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statbmp.h>

#include <algorithm>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Every box answered with the given button and recorded.
class RecordedBoxes {
public:
    // The handler captures this, so the object must stay where it was built until its destructor
    // takes the handler off. The destructor sets the handler to null whatever was there before.
    // Two of these must therefore not overlap: the end of the inner one would also silence the
    // outer one.
    explicit RecordedBoxes(int answer = wxOK)
    {
        MessagePrompt::SetHandler([this, answer](const MessagePrompt::Request& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    ~RecordedBoxes() { MessagePrompt::SetHandler(nullptr); }
    std::vector<MessagePrompt::Request> boxes;
};

std::vector<std::string> Lines(const wxString& text)
{
    // The '\0' argument turns off wxSplit's usual backslash escape, so a name that ends in a
    // backslash is not joined to the line after it.
    std::vector<std::string> lines;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lines.push_back(line.ToStdString(wxConvUTF8));
    return lines;
}

template <class Page>
Page* PageOf(AboutDialog& dialog, int index)
{
    // The cast gives null when the page at that index has another type, so a test that checks the
    // result also checks the order of the pages.
    return dynamic_cast<Page*>(dialog.GetPages()->GetPages().at(index));
}

TEST(AboutBox, ShowsTheVersionsTheRenderersPluginsAndTheCredits)
{
    // The resource is checked by itself first. If the logo check inside the dialog then fails, the
    // fault lies in the dialog and not in loading the bitmap.
    const wxBitmap logo = LoadBitmapResource("IDB_ABOUT_LOGO");
    ASSERT_TRUE(logo.IsOk());
    EXPECT_EQ(wxSize(320, 100), logo.GetSize());
    EXPECT_FALSE(LoadBitmapResource("IDB_NOTHING").IsOk());

    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    // The plug-in list is compared with the dialog's text further down. Were it empty here, that
    // comparison could pass without showing anything.
    ASSERT_FALSE(renderer.GetPluginNames().empty());
    {
        // The inner block ends the dialog before the renderer is shut down below.
        AboutDialog dialog(nullptr);
        EXPECT_EQ("About Quorvel", dialog.GetTitle());
        EXPECT_EQ("dialog", dialog.GetName());
        auto* shownLogo = dynamic_cast<wxStaticBitmap*>(dialog.FindWindow("staticBitmap"));
        ASSERT_NE(nullptr, shownLogo);
        EXPECT_EQ(wxSize(320, 100), shownLogo->GetBitmap().GetSize());
        std::vector<std::string> texts;
        // GetChildren gives direct children only, so texts that sit deeper, inside the pages, do
        // not count. The comparison also fixes the order of the two lines.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<ApplicationStaticTextCtrl*>(child))
                texts.push_back(text->GetLabel().ToStdString());
        EXPECT_EQ((std::vector<std::string>{"Quorvel Scene Exporter for 3D Studio Max",
                                            "Version 2.3.6 (Static library build for 3D Studio Max 2009)"}),
                  texts);

        TabRow* tabs = dialog.GetPages()->GetTabRow();
        ASSERT_EQ(2, tabs->GetItemCount());
        EXPECT_EQ("Ogre", tabs->GetItemText(0));
        EXPECT_EQ("Acknowledgments", tabs->GetItemText(1));
        auto* ogre = PageOf<AboutDialog_OgrePage>(dialog, 0);
        auto* credits = PageOf<AboutDialog_AcknowledgmentsPage>(dialog, 1);
        ASSERT_TRUE(ogre && credits);
        EXPECT_EQ("Version 1.12.10 (Rhagorthua)", ogre->GetVersionText());
        std::vector<std::string> plugins;
        for (const wxString& name : renderer.GetPluginNames())
            plugins.push_back(name.ToStdString(wxConvUTF8));
        EXPECT_EQ(plugins, Lines(ogre->GetPluginText()->GetValue()));

        const std::vector<std::string> lines = Lines(credits->GetCreditsText()->GetValue());
        const char* const libraries[] = {"Ogre 3D", "wxWidgets", "FreeImage", "FreeType", "LibJPEG", "LibMNG",
                                         "LibPNG",  "LibTIFF",   "Zlib",      "Zziplib",  "TinyXML"};
        // This must stop the test on a mismatch, because the loop below uses the line index to
        // read from the 11 library names.
        ASSERT_EQ(11u, lines.size());
        for (size_t index = 0; index < lines.size(); ++index) {
            // A find result of 0 means the line starts with the text, for example "Zlib - http".
            // The rest of the address is left open.
            EXPECT_EQ(0u, lines[index].find(std::string(libraries[index]) + " - http")) << lines[index];
        }

        // Switching pages keeps each page's text; only the shown page changes.
        const wxString before = ogre->GetPluginText()->GetValue();
        tabs->SelectByUser(1);
        EXPECT_EQ(1, dialog.GetPages()->GetCurrentPage());
        EXPECT_TRUE(credits->IsShown());
        EXPECT_FALSE(ogre->IsShown());
        tabs->SelectByUser(0);
        EXPECT_EQ(before, ogre->GetPluginText()->GetValue());
        EXPECT_EQ(lines, Lines(credits->GetCreditsText()->GetValue()));
    }
    renderer.Shutdown(RendererFull);
}

TEST(AboutBox, AnAddressOpensOncePerClickOnTheRelease)
{
    std::vector<wxString> opened;
    WebAddressOpener::SetHandler([&opened](const wxString& address) { opened.push_back(address); });
    AboutDialog dialog(nullptr);
    auto* credits = PageOf<AboutDialog_AcknowledgmentsPage>(dialog, 1);
    ApplicationTextCtrl* text = credits->GetCreditsText();
    const wxString all = text->GetValue();
    // A wxTextUrlEvent carries a character range and not the address itself, so the range is
    // worked out from the control's own text, with the end just past the last character. The
    // address checked at the end of the test shows that the right piece was cut out.
    const long start = all.Find("https://zlib.net/");
    ASSERT_NE(wxNOT_FOUND, start);
    const long end = start + long(wxString("https://zlib.net/").length());
    // A link reports every mouse event over it, not just clicks. The counts are running totals:
    // moving and pressing leave 0, the first release makes 1, the double click event itself adds
    // nothing, and the release that follows it makes 2.
    const struct {
        wxEventType mouse;
        size_t openedAfter;
    } events[] = {{wxEVT_MOTION, 0}, {wxEVT_LEFT_DOWN, 0}, {wxEVT_LEFT_UP, 1}, {wxEVT_MOTION, 1},
                  {wxEVT_LEFT_DCLICK, 1}, {wxEVT_LEFT_UP, 2}};
    for (const auto& e : events) {
        wxTextUrlEvent event(text->GetId(), wxMouseEvent(e.mouse), start, end);
        event.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(e.openedAfter, opened.size());
    }
    EXPECT_EQ("https://zlib.net/", opened.at(0));
    WebAddressOpener::SetHandler(nullptr);
}

TEST(AboutBox, EveryWayOfClosingEndsWithOK)
{
    for (const bool closeBox : {false, true}) {
        AboutDialog dialog(nullptr);
        // The answer must be set up before RunModal, which does not return until the dialog has
        // ended. Each turn uses a new dialog, so neither way of closing depends on the other.
        ModalDialogAnswer close([closeBox](wxDialog* shown) {
            if (closeBox)
                shown->Close();
            else
                PressButton(shown, wxID_OK);
        });
        EXPECT_EQ(wxID_OK, RunModal(dialog));
    }
}

// Scenes for the duplicate check; "QuorvelSceneSettings01" is the plug-in's hidden node.
class DuplicateNames : public ::testing::Test {
protected:
    INode* Add(const char* name, INode* parent = nullptr) { return scene.AddNode(name, new BoxObject(), parent); }
    static std::vector<INode*> Selected()
    {
        // The nodes come back in selection order, so the tests compare the order of selecting as
        // well as the set of nodes.
        std::vector<INode*> nodes;
        for (int index = 0; index < GetCOREInterface()->GetSelNodeCount(); ++index)
            nodes.push_back(GetCOREInterface()->GetSelNode(index));
        return nodes;
    }

    MaxSdk::SceneFixture scene;
};

TEST_F(DuplicateNames, RepeatsAreListedOnceSortedAndYesSelectsAllButTheFirstOfEachName)
{
    // The tree is Box(a1) > Alpha(b1) > Box(a2), then box, then Alpha(b2) > Box(a3), then Kept.
    // Repeats are thus spread over several depths, and a check among siblings alone would miss
    // them.
    INode* a1 = Add("Box");
    INode* b1 = Add("Alpha", a1);
    INode* a2 = Add("Box", b1);
    Add("box");
    INode* b2 = Add("Alpha");
    INode* a3 = Add("Box", b2);
    INode* keep = Add("Kept");
    // Selecting an unrelated node first makes both answers visible: No must leave it selected, and
    // Yes must replace it.
    GetCOREInterface()->SelectNode(keep);
    {
        RecordedBoxes no(wxNO);
        Dialogs::CheckDuplicateObjectNames();
        ASSERT_EQ(1u, no.boxes.size());
        EXPECT_EQ("Duplicate Object Name Check", no.boxes[0].caption);
        EXPECT_EQ("The following duplicate object names were found:\n\nAlpha\nBox\n\nWould you like to select the "
                  "object(s) with duplicate names?",
                  no.boxes[0].text);
        EXPECT_EQ(wxYES_NO | wxICON_INFORMATION | wxCENTRE, no.boxes[0].style);
        EXPECT_EQ((std::vector<INode*>{keep}), Selected()) << "No keeps the selection";
    }
    RecordedBoxes yes(wxYES);
    Dialogs::CheckDuplicateObjectNames();
    // Walk order: Box, Alpha, Box(a2), box, Alpha(b2), Box(a3).
    EXPECT_EQ((std::vector<INode*>{a2, b2, a3}), Selected());
}

TEST_F(DuplicateNames, CaseInternalNodesAndEmptyScenesGiveNoDuplicates)
{
    // Each call records into a fresh RecordedBoxes, so the count of one belongs to that call
    // alone. It also shows that a check without findings still tells the user so.
    const auto noDuplicatesBox = [] {
        RecordedBoxes boxes(wxOK);
        Dialogs::CheckDuplicateObjectNames();
        return boxes.boxes.size() == 1 && boxes.boxes[0].text == "No objects have duplicate names." &&
               boxes.boxes[0].style == (wxOK | wxICON_INFORMATION | wxCENTRE);
    };
    EXPECT_TRUE(noDuplicatesBox()) << "empty scene";
    Add("Teapot");
    Add("teapot");
    EXPECT_TRUE(noDuplicatesBox()) << "names differ by case";
    // Building the accessor with true puts the settings node into the scene, which the lookup by
    // name then finds. The two equal names are hung below it, so they would be reported if the
    // walk went into internal nodes.
    ASSERT_TRUE(QuorvelSceneSettingsAccessor(true).HoldsObject());
    INode* hidden = ObjectAccessor::FromName("QuorvelSceneSettings01").node;
    ASSERT_NE(nullptr, hidden);
    Add("Under", hidden);
    Add("Under", hidden);
    EXPECT_TRUE(noDuplicatesBox()) << "repeats below an internal node";
}

TEST_F(DuplicateNames, OneNodeToSelectIsSelectedWithoutARedraw)
{
    Add("");
    INode* second = Add("");
    RecordedBoxes yes(wxYES);
    // Cleared after the nodes are added, so that only redraws caused by the check itself are seen.
    MaxSdk::Recorder().redraws.clear();
    Dialogs::CheckDuplicateObjectNames();
    ASSERT_EQ(1u, yes.boxes.size());
    // Each name is followed by a line break, and one more comes before the question. The empty
    // name therefore gives four breaks in a row, where a list without any entry would give three.
    EXPECT_NE(wxNOT_FOUND, yes.boxes[0].text.Find("found:\n\n\n\nWould")) << "the empty name is an empty line";
    EXPECT_EQ((std::vector<INode*>{second}), Selected());
    EXPECT_TRUE(MaxSdk::Recorder().redraws.empty());
}

TEST(EntryFunctions, MessageBoxesAreCentredAndAnswerWithButtonIdentifiers)
{
    // The handler answers with wxWidgets style flags such as wxYES, while callers expect button
    // identifiers such as wxID_YES, which are different numbers. The requested style is the same
    // in each row, so the mapping depends on the answer alone.
    const struct {
        int answer, identifier;
    } cases[] = {{wxOK, wxID_OK}, {wxYES, wxID_YES}, {wxNO, wxID_NO}, {wxCANCEL, wxID_CANCEL}};
    for (const auto& c : cases) {
        RecordedBoxes boxes(c.answer);
        EXPECT_EQ(c.identifier, Dialogs::ShowMessageBox("text", "caption", wxYES_NO | wxICON_WARNING));
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(wxYES_NO | wxICON_WARNING | wxCENTRE, boxes.boxes[0].style);
        EXPECT_EQ("caption", boxes.boxes[0].caption);
    }
}

TEST(EntryFunctions, ModalDialogsDisableTheHostUntilTheyHaveGone)
{
    auto* host = new wxFrame(nullptr, wxID_ANY, "host");
    host->Show();
    // The dialogs get their parent from the window handle the host reports, so it must be set
    // before either of them is shown.
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(host));
    std::vector<bool> enabledWhileOpen;
    {
        ModalDialogAnswer close([&](wxDialog* shown) {
            enabledWhileOpen.push_back(host->IsEnabled());
            EXPECT_EQ(host, shown->GetParent());
            PressButton(shown, dynamic_cast<AboutDialog*>(shown) ? wxID_OK : wxID_CANCEL);
        });
        Dialogs::ShowAboutDialog();
        EXPECT_TRUE(host->IsEnabled());
        EXPECT_FALSE(Dialogs::ShowGlobalSettingsDialog()) << "cancelled";
        EXPECT_TRUE(host->IsEnabled());
    }
    EXPECT_EQ((std::vector<bool>{false, false}), enabledWhileOpen);
    // The handle is cleared before the frame goes, so that nothing can look up a dead window.
    // Destroy on a top-level window is delayed, and dispatching the pending events lets it finish
    // within this test.
    GetCOREInterface()->SetMAXHWnd(nullptr);
    host->Destroy();
    WxTestApplication::DispatchPending();
}

TEST(EntryFunctions, OneLogWindowPerFileFollowingOgresLogUntilDestroyed)
{
    TemporaryFolder folder;
    folder.Write("first.log", "earlier line\n");
    const wxString first = wxString::FromUTF8(folder.File("first.log"));
    const wxString second = wxString::FromUTF8(folder.File("second.log"));
    Dialogs::DestroyModelessDialogs();
    EXPECT_EQ(0u, Dialogs::ModelessDialogCount()) << "nothing open: only the lists are emptied";

    // LogManager is an OGRE singleton, so this one can exist only while no other does. The log
    // made next is the default log, which logMessage writes to, and its last argument keeps OGRE
    // from writing a file.
    Ogre::LogManager logs;
    logs.createLog("test.log", true, false, true);
    Dialogs::ShowLogFileDialog(first);
    QuorvelLogFileDialog* dialog = Dialogs::FindLogFileDialog(first);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ("Quorvel Log", dialog->GetTitle());
    // Kept as a reference, so that the search at the end of the test looks at the host's list as
    // it is then.
    const auto& registered = MaxSdk::UserInterface().dialogWindows;
    EXPECT_NE(registered.end(), std::find(registered.begin(), registered.end(), MaxSdk::HandleOf(dialog)));
    EXPECT_TRUE(dialog->GetLogText()->GetValue().StartsWith("earlier line\n"));

    PressButton(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown()) << "Close only hides";
    // Logged between hiding and showing again: the hidden window must go on listening, or this
    // line would be lost.
    logs.logMessage("while hidden");
    Dialogs::ShowLogFileDialog(first);
    EXPECT_EQ(dialog, Dialogs::FindLogFileDialog(first)) << "the same window again";
    EXPECT_TRUE(dialog->IsShown());
    const wxString text = dialog->GetLogText()->GetValue();
    const wxString line = text.AfterFirst('\n');
    // "hh:mm:ss: message"
    ASSERT_GE(line.length(), 10u) << text;
    EXPECT_EQ(":", line.Mid(2, 1));
    EXPECT_EQ(":", line.Mid(5, 1));
    // The clock takes characters 0 to 7, with colons at 2 and 5, so the message part starts at 8.
    // Comparing up to the end of the text also shows that opening the window again did not load
    // the file a second time.
    EXPECT_EQ(": while hidden\n", line.Mid(8));
    EXPECT_EQ(1u, Dialogs::ModelessDialogCount());

    Dialogs::ShowLogFileDialog(second);
    EXPECT_EQ(2u, Dialogs::ModelessDialogCount());
    EXPECT_NE(dialog, Dialogs::FindLogFileDialog(second));
    EXPECT_TRUE(Dialogs::FindLogFileDialog(second)->GetLogText()->GetValue().empty()) << "no such file yet";

    Dialogs::DestroyModelessDialogs();
    WxTestApplication::DispatchPending();
    EXPECT_EQ(0u, Dialogs::ModelessDialogCount());
    EXPECT_EQ(nullptr, Dialogs::FindLogFileDialog(first));
    EXPECT_EQ(registered.end(), std::find(registered.begin(), registered.end(), MaxSdk::HandleOf(dialog)));
    // Passes by not crashing: a window that was still registered as a log listener would be called
    // here after its destruction.
    logs.logMessage("after the windows have gone");
}

}  // namespace
