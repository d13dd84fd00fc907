/*
 * Drives the real windows of the font image creator without a person at the screen: its pages, the
 * character dialog, rendering, settings files, the preview and the way the host opens the tool.
 * Message boxes and file choosers go to recording handlers, and a modal dialog is answered by a
 * callback that must be set up before the dialog runs. The fixture gives each of its tests a new
 * frame and a temporary folder. Rendering and the preview take their values from the controls, so
 * a test that changes the settings record calls LoadPages before it sends the command. The last
 * part opens the tool's windows and checks their layout.
 */
#include "TestSupport/FileEnvironment.h"
#include "fontimage/FontCharactersDialog.h"
#include "fontimage/FontImageCreatorFrame.h"
#include "fontimage/FontImageCreatorPages.h"
#include "fontimage/FontImageCreatorPreviewDialog.h"

#include "FontFixtures.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "WindowWalk.h"
#include "dialogs/ChooseFilesDialog.h"
#include "dialogs/TabRow.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

// wxWidgets needs an application object before a window can be made.
QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Answers every message box with OK and keeps (caption, text).
class RecordedMessages {
public:
    // The handler keeps a pointer to this object, so the object has to stay where it is for as
    // long as prompts can come. There is one handler for the whole process and the destructor
    // clears it, so two of these must not overlap.
    RecordedMessages()
    {
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            shown.emplace_back(request.caption.ToStdString(), request.text.ToStdString());
            parents.push_back(request.parent);
            return wxOK;
        });
    }
    ~RecordedMessages() { MessagePrompt::SetHandler(nullptr); }
    std::vector<std::pair<std::string, std::string>> shown;
    // Filled together with shown, so the same index gives the window that a message belonged to.
    std::vector<wxWindow*> parents;
};

// Answers every file chooser with the path (OK), or cancels when it is empty.
class AnsweredFiles {
public:
    explicit AnsweredFiles(std::string path) : path(std::move(path))
    {
        FilePrompt::SetHandler([this](const FilePrompt::Request& request) {
            asked.push_back(request);
            // Inside the constructor a bare path would mean the parameter, which has already been
            // moved from; this-> reaches the member.
            return FilePrompt::Answer{this->path.empty() ? wxID_CANCEL : wxID_OK, wxString::FromUTF8(this->path)};
        });
    }
    // Clears the one shared handler. Tests that need several answers put each object in a block of
    // its own, so that one is gone before the next is set.
    ~AnsweredFiles() { FilePrompt::SetHandler(nullptr); }
    std::string path;
    std::vector<FilePrompt::Request> asked;
};

// Lets the process take only so many more bytes of address space while it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(long long more)
    {
        getrlimit(RLIMIT_AS, &previous);
        long long pages = 0;
        // The first number in statm is the size of the whole address space in pages, hence the
        // page size in the next step.
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = previous;
        // The limit counts from what the process uses now, since a fixed number would depend on
        // the libraries loaded. Only the soft limit is lowered: a process may raise that again up
        // to the hard limit, which the destructor relies on.
        limited.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + more);
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &previous); }
    // A copy would put the old limit back when it died, while the first object was still meant to
    // hold it down.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit previous{};
};

// A fresh tool window for each test.
class FontImageWindow : public ::testing::Test {
protected:
    void SetUp() override { frame = new FontImageCreatorFrame(nullptr); }
    void TearDown() override
    {
        // Destroy only marks a top-level window for deletion. Handling the pending events here
        // lets it go before the next test makes its own frame.
        frame->Destroy();
        WxTestApplication::DispatchPending();
    }
    template <typename Page>
    Page* PageOf(int index)
    {
        // The cast is not checked, so index and type have to agree: 0 is the font page, 1 the
        // characters and 2 the output. A page put in between means changing the accessors below.
        return static_cast<Page*>(frame->GetPages().GetPages()[size_t(index)]);
    }
    FontImageCreatorFrame_FontPage* FontPage() { return PageOf<FontImageCreatorFrame_FontPage>(0); }
    FontImageCreatorFrame_CharactersPage* CharactersPage() { return PageOf<FontImageCreatorFrame_CharactersPage>(1); }
    FontImageCreatorFrame_OutputPage* OutputPage() { return PageOf<FontImageCreatorFrame_OutputPage>(2); }
    // Sends the command as a menu event straight to the frame, without opening a menu.
    void Command(int id) { PressButton(frame, id, wxEVT_MENU); }

    FontImageCreatorFrame* frame = nullptr;
    TemporaryFolder folder;
};

}  // namespace

// The dialog hands over texts, not numbers: spaces and the case of 0X stay, and 90 to 65 is not
// put in order. Without a range the end box is hidden, and what was put in it is dropped. Cancel
// leaves both codes empty.
TEST(FontCharacters, TextsComeBackExactlyAsTyped)
{
    const struct {
        bool range;
        const char* start;
        const char* end;
        int button;
        const char* startCode;
        const char* endCode;
    } cases[] = {{true, " 0X41 ", "h41", wxID_OK, " 0X41 ", "h41"},
                 {true, "", "", wxID_OK, "", ""},
                 {true, "90", "65", wxID_OK, "90", "65"},
                 {false, "041", "typed but hidden", wxID_OK, "041", ""},
                 {true, "1", "2", wxID_CANCEL, "", ""}};
    for (const auto& entry : cases) {
        FontCharactersDialog dialog(nullptr, entry.range);
        EXPECT_EQ(entry.range ? "Add Character Range" : "Add Character", dialog.GetTitle());
        EXPECT_EQ(entry.range, dialog.GetEndLabel()->IsShown());
        EXPECT_EQ(entry.range, dialog.GetEndBox()->IsShown());
        // Runs once the dialog is up. RunModal does not return until the dialog ends, so the
        // answer has to be in place before it.
        ModalDialogAnswer answer([&](wxDialog*) {
            dialog.GetStartBox()->SetValue(entry.start);
            dialog.GetEndBox()->SetValue(entry.end);
            PressButton(&dialog, entry.button);
        });
        EXPECT_EQ(entry.button, RunModal(dialog));
        EXPECT_EQ(entry.startCode, dialog.startCode);
        EXPECT_EQ(entry.endCode, dialog.endCode);
    }
    FontCharactersDialog dialog(nullptr, true);
    // The window's own close box must count as Cancel, so the typed 5 is not taken over.
    ModalDialogAnswer closeBox([&](wxDialog*) {
        dialog.GetStartBox()->SetValue("5");
        dialog.Close();
    });
    EXPECT_EQ(wxID_CANCEL, RunModal(dialog));
    EXPECT_EQ("", dialog.startCode);
}

TEST(PreviewPixels, CheckerboardUnderTransparency)
{
    // 4 x 2 luminance-alpha: transparent, opaque grey, half white, transparent.
    const std::vector<uint8_t> la = {0, 0, 100, 255, 255, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The result has three bytes for each pixel, 4 x 2 x 3 = 24, with the alpha already worked in.
    // The squares are 2 pixels wide, so row 0 has white under x = 0 and 1 and grey under 2 and 3.
    // The half white pixel adds 255 x 128/255 = 128 and 204 x 127/255 = 101.6, which makes 229.6
    // and is cut to 229.
    const std::vector<unsigned char> display = ConvertImageForDisplay(4, 2, la, Ogre::PF_BYTE_LA);
    ASSERT_EQ(24u, display.size());
    EXPECT_EQ(255, display[0]);             // (0, 0) white square
    EXPECT_EQ(100, display[3]);             // opaque: its own colour
    EXPECT_EQ(229, display[6]);             // (2, 0) grey square, half white over 0.8 (0.9 x 255)
    EXPECT_EQ(204, display[9]);             // (3, 0) grey square: 0.8 x 255
    EXPECT_EQ(255, display[12]);            // (0, 1) still the white square
    // A single luminance value goes to red, green and blue alike. RGB passes unchanged, and so
    // does RGBA when the alpha is full.
    EXPECT_EQ((std::vector<unsigned char>{7, 7, 7}), ConvertImageForDisplay(1, 1, {7}, Ogre::PF_L8));
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3}), ConvertImageForDisplay(1, 1, {1, 2, 3}, Ogre::PF_BYTE_RGB));
    EXPECT_EQ((std::vector<unsigned char>{10, 20, 30}),
              ConvertImageForDisplay(1, 1, {10, 20, 30, 255}, Ogre::PF_BYTE_RGBA));
    // Both calls bring too few bytes: a 32-bit float pixel takes 4 and a 2 x 2 luminance-alpha
    // image takes 8, but each gets 2. The answer is an empty list, not a partly filled picture.
    EXPECT_TRUE(ConvertImageForDisplay(1, 1, {1, 2}, Ogre::PF_FLOAT32_R).empty());
    EXPECT_TRUE(ConvertImageForDisplay(2, 2, {1, 2}, Ogre::PF_BYTE_LA).empty());
}

TEST_F(FontImageWindow, OpensOnItsFirstPage)
{
    EXPECT_EQ("Quorvel Font Image Creator", frame->GetTitle());
    ASSERT_EQ(3u, frame->GetPages().GetPages().size());
    EXPECT_EQ("Characters", frame->GetPages().GetTabRow()->GetItemText(1));
    EXPECT_EQ("&File", frame->GetMenuBar()->GetMenuLabel(0));
    EXPECT_TRUE(FontPage()->IsShown());
    EXPECT_FALSE(CharactersPage()->IsShown());
    // The button is looked up by its id among the frame's direct children, so the label stays
    // empty and the check fails when it is missing.
    wxString closeLabel;
    for (wxWindow* child : frame->GetChildren())
        if (child->GetId() == FontImageCreatorFrame::ID_CLOSE)
            closeLabel = child->GetLabel();
    EXPECT_EQ("&Close", closeLabel);
}

// Button 0 adds one character and button 1 a range. A range shrinks to a single line when its end
// is empty or the same text as its start. The comparison is by text, so 0x41 and 0X41 stay a range
// although they are the same code.
TEST_F(FontImageWindow, CharacterLinesAsTheDialogGivesThem)
{
    const struct {
        int button;
        const char* start;
        const char* end;
        bool ok;
        const char* appended;
    } cases[] = {{0, "65", "", true, "65\n"},         {1, "32", "126", true, "32-126\n"},
                 {1, "66", "66", true, "66\n"},       {1, "67", "", true, "67\n"},
                 {1, "0x41", "0X41", true, "0x41-0X41\n"}, {0, "99", "", false, ""}};
    std::string expected;
    for (const auto& entry : cases) {
        // A new answer for each case, so that the count of 1 below belongs to this press alone.
        ModalDialogAnswer answer([&](wxDialog* shown) {
            auto* dialog = static_cast<FontCharactersDialog*>(shown);
            dialog->GetStartBox()->SetValue(entry.start);
            dialog->GetEndBox()->SetValue(entry.end);
            PressButton(dialog, entry.ok ? wxID_OK : wxID_CANCEL);
        });
        PressButton(CharactersPage(), entry.button);
        EXPECT_EQ(1, answer.TimesShown());
        // The box collects the lines of the earlier cases, so its whole content is compared each
        // time; the cancelled case must add nothing.
        expected += entry.appended;
        EXPECT_EQ(expected, CharactersPage()->GetCodesBox()->GetValue().ToStdString());
    }
    // Lines a person could type: an empty one and one of spaces are skipped when the page is
    // saved, and the dash that starts "-5" belongs to the number and does not split the line into
    // a range.
    CharactersPage()->GetCodesBox()->AppendText("\n  \n-5\n");
    CharactersPage()->SaveSettings();
    const std::vector<CharacterCodeEntry> codes = {{"65", ""}, {"32", "126"}, {"66", ""}, {"67", ""},
                                                   {"0x41", "0X41"}, {"-5", ""}};
    EXPECT_EQ(codes, frame->GetSettings().characterCodes);
}

// Sends a record through the controls and back. The record is set to its defaults between
// LoadPages and SavePages, so a value that no control carries would show up as a default in the
// second file.
TEST_F(FontImageWindow, PagesCarryEverySetting)
{
    FontImageCreatorSettings& settings = frame->GetSettings();
    settings.fontFileName = "/fonts/a.ttf";
    settings.fontSize = 31;
    settings.fontResolution = 72;
    settings.strokeWidth = 3;
    settings.lineCap = 2;
    settings.lineJoin = 1;
    settings.dropShadowOffsetX = -4;
    settings.dropShadowOffsetY = 5;
    settings.colorBehaviors[Fill] = ColorBehavior::Rgb;
    settings.colorBehaviors[Stroke] = ColorBehavior::Bw;
    // These values do not fit a picker that works in bytes: 0.3 x 255 is 76.5, and 77/255 would
    // come back as 0.301961. The loaded colour therefore has to survive when nobody touches the
    // picker.
    settings.layerColors[Fill] = {0.3f, 0.6f, 0.9f, 0.123456f};
    settings.layerColors[Stroke] = {0.0f, 0.0f, 0.0f, 0.5f};
    settings.includeAlpha = false;
    settings.paddingTop = 1;
    settings.paddingRight = 2;
    settings.paddingBottom = 3;
    settings.paddingLeft = 4;
    // One range and one single code, which comes back with an empty end just as the characters
    // page writes it.
    settings.characterCodes = {{"1", "5"}, {"9", ""}};
    settings.createCombinedImage = false;
    settings.combinedImageFileName = "c.png";
    settings.createLayerImages[DropShadow] = true;
    settings.layerImageFileNames[DropShadow] = "s.png";
    settings.createFontDefinition = true;
    settings.fontDefinitionFileName = "f.fontdef";
    // A copy, because settings is a reference to the frame's own record, which is about to be
    // overwritten.
    const FontImageCreatorSettings before = settings;
    frame->LoadPages();
    settings = FontImageCreatorSettings();
    frame->SavePages();
    folder.Write("a", "");
    // Comparing the saved texts covers the whole record in one step, with the colours at six
    // decimals.
    ASSERT_TRUE(before.Save(folder.File("before.fisettings")));
    ASSERT_TRUE(settings.Save(folder.File("after.fisettings")));
    EXPECT_EQ(folder.Read("before.fisettings"), folder.Read("after.fisettings"));

    // The custom colour's picker shows only for the third choice; a section that is off hides its controls.
    const auto& fill = FontPage()->GetSection(Fill);
    EXPECT_TRUE(fill.customColor->IsShown());
    EXPECT_FALSE(FontPage()->GetSection(Stroke).customColor->IsShown());
    EXPECT_FALSE(FontPage()->GetSection(DropShadow).colorChoice->IsShown());
    // SetValue changes the box without sending an event, so the page learns of it only through the
    // event sent next.
    fill.enabled->SetValue(false);
    PressButton(FontPage(), fill.enabled->GetId(), wxEVT_CHECKBOX);
    EXPECT_FALSE(fill.colorChoice->IsShown());
    EXPECT_TRUE(fill.customColor->IsShown());
    EXPECT_FALSE(fill.opacity->IsShown());
    // An unticked section is stored as the behaviour None; the record has no separate on and off
    // flag for a layer.
    frame->SavePages();
    EXPECT_EQ(ColorBehavior::None, settings.colorBehaviors[Fill]);
}

// Row 4 is the font definition and row 1 the fill image. The browse buttons have the number of
// their row as id. Ticking create is what enables the row's name box.
TEST_F(FontImageWindow, OutputRowsAndTheirBrowseButtons)
{
    const auto& row = OutputPage()->GetRow(4);
    row.create->SetValue(true);
    PressButton(OutputPage(), row.create->GetId(), wxEVT_CHECKBOX);
    EXPECT_TRUE(row.fileName->IsEnabled());
    row.create->SetValue(false);
    PressButton(OutputPage(), row.create->GetId(), wxEVT_CHECKBOX);
    EXPECT_FALSE(row.fileName->IsEnabled());
    EXPECT_FALSE(row.browse->IsEnabled());

    row.fileName->SetValue("/fonts/defs/old.fontdef");
    // One path answers both choosers, so what differs between the rows is in the recorded
    // requests: message, folder and wildcard. The folder comes from the name already in the row,
    // "/fonts/defs/old.fontdef" giving "/fonts/defs/", and an empty name gives no folder.
    AnsweredFiles answer("/elsewhere/new.cfg");
    PressButton(OutputPage(), 4);
    OutputPage()->GetRow(1).fileName->SetValue("");
    PressButton(OutputPage(), 1);
    ASSERT_EQ(2u, answer.asked.size());
    EXPECT_EQ("Choose File", answer.asked[0].message);
    EXPECT_EQ("/fonts/defs/", answer.asked[0].directory);
    EXPECT_EQ("Ogre Font Definition Files (*.fontdef)|*.fontdef|Font Configuration Files (*.cfg)|*.cfg",
              answer.asked[0].wildcard);
    EXPECT_EQ("Choose Image File", answer.asked[1].message);
    EXPECT_EQ("", answer.asked[1].directory);
    EXPECT_EQ("PNG Files (*.png)|*.png|TGA Files (*.tga)|*.tga", answer.asked[1].wildcard);
    // The chosen name is taken as it is, even with the second file type. It is also saved while
    // the row is off, so ticking the row later finds it again.
    EXPECT_EQ("/elsewhere/new.cfg", row.fileName->GetValue());
    OutputPage()->SaveSettings();
    EXPECT_EQ("/elsewhere/new.cfg", frame->GetSettings().fontDefinitionFileName);
    EXPECT_FALSE(frame->GetSettings().createFontDefinition);
}

TEST_F(FontImageWindow, FontFileFromTheInstalledFonts)
{
    // Filters the list down to the one font and takes its first entry. The font has to be
    // installed in the folder that GetFontsFolder returns.
    ModalDialogAnswer answer([](wxDialog* shown) {
        auto* dialog = static_cast<ChooseFilesDialog*>(shown);
        dialog->GetFilterField()->SetValue("DejaVuSans.ttf");
        dialog->GetFileList()->SetSelection(0);
        PressButton(dialog, wxID_OK);
    });
    PressButton(FontPage(), 1);
    EXPECT_EQ(1, answer.TimesShown());
    EXPECT_EQ(GetFontsFolder() + "/DejaVuSans.ttf", FontPage()->GetFontFileBox()->GetValue());
}

// Goes through the outcomes of a render in one window: success, two files that cannot be written,
// and a failure that brings no text. Each adds one message, so the count shows that none was left
// out or shown twice.
TEST_F(FontImageWindow, RenderSavesThenSaysSo)
{
    RecordedMessages messages;
    FontImageCreatorSettings& settings = frame->GetSettings();
    settings = DejaVuSettings();
    settings.combinedImageFileName = folder.File("combined.png");
    settings.createFontDefinition = true;
    settings.fontDefinitionFileName = folder.File("Font.fontdef");
    frame->LoadPages();
    Command(FontImageCreatorFrame::ID_RENDER);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(std::make_pair(std::string("Quorvel Font Image Creator"), std::string("The font data has been rendered.")),
              messages.shown[0]);
    EXPECT_FALSE(ReadFile(folder.File("combined.png")).empty());
    // Position 0 means that the definition begins with this line.
    EXPECT_EQ(0u, ReadFile(folder.File("Font.fontdef")).find("font Font\n"));

    // Two problems on two lines; a failure without messages is an unknown error.
    OutputPage()->GetRow(0).fileName->SetValue(folder.File("no/folder/combined.png"));
    OutputPage()->GetRow(4).fileName->SetValue(folder.File("no/folder/Font.fontdef"));
    Command(FontImageCreatorFrame::ID_RENDER);
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ("Quorvel Font Image Creator Error", messages.shown[1].first);
    // Line breaks stand between the messages, so their number plus one is the number of lines.
    EXPECT_EQ(2, std::count(messages.shown[1].second.begin(), messages.shown[1].second.end(), '\n') + 1);
    EXPECT_EQ(frame, messages.parents[1]);

    settings.includeAlpha = false;
    settings.colorBehaviors[Fill] = ColorBehavior::None;
    // The image path is made good again, so that the missing folder of the step before cannot be
    // what fails here.
    settings.combinedImageFileName = folder.File("combined.png");
    frame->LoadPages();
    Command(FontImageCreatorFrame::ID_RENDER);
    ASSERT_EQ(3u, messages.shown.size());
    EXPECT_EQ("Unknown error.", messages.shown[2].second);
}

// A disk that fills while the image is saved again: the window says which image failed and why, and
// the earlier image and font definition stay as they were, still a pair.
TEST_F(FontImageWindow, RenderingOntoAFullDiskSaysSoAndKeepsTheEarlierImage)
{
    // The first render makes a good pair of files. The second one needs a different font size,
    // because equal output would hide a definition that was replaced while its image was not.
    RecordedMessages messages;
    FontImageCreatorSettings& settings = frame->GetSettings();
    settings = DejaVuSettings();
    settings.combinedImageFileName = folder.File("combined.png");
    settings.createFontDefinition = true;
    settings.fontDefinitionFileName = folder.File("Font.fontdef");
    frame->LoadPages();
    Command(FontImageCreatorFrame::ID_RENDER);
    const std::string earlier = ReadFile(folder.File("combined.png"));
    const std::string earlierDefinition = ReadFile(folder.File("Font.fontdef"));
    ASSERT_FALSE(earlier.empty());
    ASSERT_FALSE(earlierDefinition.empty());
    // Other rectangles for the same codes.
    settings.fontSize += 7;
    frame->LoadPages();
    {
        // Half the size of the earlier image lets writing begin and then break off. The block ends
        // the limit before the files are read and compared.
        const FileSizeLimit fullDisk(earlier.size() / 2);
        Command(FontImageCreatorFrame::ID_RENDER);
    }
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ("Quorvel Font Image Creator Error", messages.shown[1].first);
    EXPECT_NE(std::string::npos,
              messages.shown[1].second.find("Failed to save image to " + folder.File("combined.png") + ". File too large."))
        << messages.shown[1].second;
    // A new definition beside the old image would point at the wrong rectangles, so both files
    // have to be the earlier ones.
    EXPECT_EQ(earlier, ReadFile(folder.File("combined.png")));
    EXPECT_EQ(earlierDefinition, ReadFile(folder.File("Font.fontdef")));
}

// Follows one window through a session, and each step builds on the one before: the file in use,
// shown in the title, decides whether Save asks for a name. The answers sit in blocks of their own
// so that the shared handler is cleared between steps.
TEST_F(FontImageWindow, SettingsFilesOpenAndSave)
{
    RecordedMessages messages;
    frame->GetSettings().fontSize = 40;
    frame->LoadPages();
    {
        // With no file in use yet, Save has to ask. Cancelling leaves the window without a file,
        // as the unchanged title shows.
        AnsweredFiles cancel("");
        Command(FontImageCreatorFrame::ID_SAVE_SETTINGS);
        EXPECT_EQ(1u, cancel.asked.size());
        EXPECT_EQ("Choose Settings File", cancel.asked[0].message);
    }
    EXPECT_EQ("Quorvel Font Image Creator", frame->GetTitle());

    const std::string path = folder.File("mine.fisettings");
    {
        AnsweredFiles save(path);
        Command(FontImageCreatorFrame::ID_SAVE_SETTINGS_AS);
        EXPECT_EQ("Font Image Settings (*.fisettings)|*.fisettings|All Files (*.*)|*.*", save.asked.at(0).wildcard);
    }
    EXPECT_EQ("Quorvel Font Image Creator - " + path, frame->GetTitle());
    EXPECT_NE(std::string::npos, folder.Read("mine.fisettings").find("size=\"40\""));

    // A file that cannot be read is reported and changes nothing, so Save cannot overwrite it.
    folder.Write("broken.fisettings", "not settings");
    // Moves off the first page, so that the return to page 0 after the good file is opened can be
    // seen.
    frame->GetPages().GetTabRow()->SelectByUser(2);
    {
        AnsweredFiles open(folder.File("broken.fisettings"));
        Command(FontImageCreatorFrame::ID_OPEN_SETTINGS);
    }
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Quorvel Font Image Creator Error", messages.shown[0].first);
    EXPECT_NE(std::string::npos, messages.shown[0].second.find("broken.fisettings"));
    EXPECT_EQ("Quorvel Font Image Creator - " + path, frame->GetTitle());
    // Load puts the defaults into its record when it fails, so a window that loaded straight into
    // its own settings would show 16 here instead of 40.
    EXPECT_EQ(40, frame->GetSettings().fontSize);
    EXPECT_EQ("not settings", folder.Read("broken.fisettings"));

    FontImageCreatorSettings other;
    other.fontSize = 12;
    ASSERT_TRUE(other.Save(folder.File("other.fisettings")));
    {
        AnsweredFiles open(folder.File("other.fisettings"));
        Command(FontImageCreatorFrame::ID_OPEN_SETTINGS);
    }
    EXPECT_EQ("Quorvel Font Image Creator - " + folder.File("other.fisettings"), frame->GetTitle());
    EXPECT_EQ(12, frame->GetSettings().fontSize);
    EXPECT_EQ(0, frame->GetPages().GetCurrentPage());

    // Save writes to the file in use without asking; an unwritable file is reported.
    {
        // Saving must not ask here. If it did, the request would be counted and cancelled.
        AnsweredFiles none("");
        Command(FontImageCreatorFrame::ID_SAVE_SETTINGS);
        EXPECT_TRUE(none.asked.empty());
    }
    {
        AnsweredFiles unwritable(folder.File("no/folder/x.fisettings"));
        Command(FontImageCreatorFrame::ID_SAVE_SETTINGS_AS);
    }
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_NE(std::string::npos, messages.shown[1].second.find("could not be written"));
}

// Follows the preview through its life: first opening, update, failed render, closing together
// with the window, and opening again. The pointers to the dialog and its tab row are used to the
// end, so the dialog must be hidden and shown again, not rebuilt.
TEST_F(FontImageWindow, PreviewShowsWhatWouldBeWritten)
{
    RecordedMessages messages;
    frame->GetSettings() = DejaVuSettings();
    frame->GetSettings().createFontDefinition = true;
    // A folder that need not exist: the preview shows the text of the definition but writes no
    // file, so the path can do no harm.
    frame->GetSettings().fontDefinitionFileName = "/nowhere/Preview.fontdef";
    frame->LoadPages();
    frame->Show();
    WxTestApplication::DispatchPending();
    Command(FontImageCreatorFrame::ID_PREVIEW);
    WxTestApplication::DispatchPending();
    FontImageCreatorPreviewDialog* preview = frame->GetPreviewDialog();
    ASSERT_NE(nullptr, preview);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ("Quorvel Font Image Creator - Preview", preview->GetTitle());
    TabRow* tabs = preview->GetPages().GetTabRow();
    ASSERT_EQ(3, tabs->GetItemCount());
    EXPECT_EQ("Combined Image", tabs->GetItemText(0));
    EXPECT_EQ("Fill Image", tabs->GetItemText(1));
    EXPECT_EQ("Font Definition", tabs->GetItemText(2));
    auto* image = static_cast<FontImageCreatorPreviewDialog_ImagePage*>(preview->GetPages().GetPages()[0]);
    // The texture is square, so the width serves for both numbers. 16 bits are 8 of luminance and
    // 8 of alpha.
    const int size = frame->GetRenderer().textureWidth;
    EXPECT_EQ(wxString::Format("%dx%d pixels, 16 bits per pixel (Luminance/Alpha)", size, size),
              image->GetInfoLine()->GetLabel());
    EXPECT_TRUE(image->GetPicture()->GetBitmap().IsOk());
    auto* text = static_cast<FontImageCreatorPreviewDialog_TextPage*>(preview->GetPages().GetPages()[2]);
    EXPECT_EQ(wxString::FromUTF8(frame->GetOutputs().fontDefinitionText), text->GetText()->GetValue());
    EXPECT_TRUE(ReadFile("/nowhere/Preview.fontdef").empty());

    tabs->SelectByUser(1);
    EXPECT_EQ(1, preview->GetPages().GetCurrentPage());
    // Update renders again and rebuilds the pages, which brings the selection from tab 1 back to
    // the first.
    PressButton(preview, FontImageCreatorPreviewDialog::ID_UPDATE);
    EXPECT_EQ(0, preview->GetPages().GetCurrentPage());
    EXPECT_TRUE(preview->GetPages().GetPages()[0]->IsShown());

    // A failed render shows its message over the preview and leaves it without pages.
    FontPage()->GetFontFileBox()->SetValue("");
    PressButton(preview, FontImageCreatorPreviewDialog::ID_UPDATE);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("You must specify a font file.", messages.shown[0].second);
    // The message belongs to the preview because the update came from there. With the frame as its
    // parent it could open behind the dialog.
    EXPECT_EQ(preview, messages.parents[0]);
    EXPECT_EQ(0, tabs->GetItemCount());

    // Closing the window hides it and the preview; the next preview shows the same dialog again.
    Command(FontImageCreatorFrame::ID_CLOSE);
    WxTestApplication::DispatchPending();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(preview->IsShown());
    frame->Show();
    // The empty name from the failed render is still in the box, so a font has to be put back
    // before the preview can have pages again.
    FontPage()->GetFontFileBox()->SetValue(wxString::FromUTF8(DejaVuSansPath()));
    Command(FontImageCreatorFrame::ID_PREVIEW);
    WxTestApplication::DispatchPending();
    EXPECT_EQ(preview, frame->GetPreviewDialog());
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(3, tabs->GetItemCount());
    // The preview's own close button hides it as well and leaves the tool window open.
    PressButton(preview, wxID_CANCEL);
    EXPECT_FALSE(preview->IsShown());
}

// Six capitals as large as the texture allows: the preview says the texture's size and shows it at a
// fraction of it, which costs no more than the files would.
TEST_F(FontImageWindow, APreviewOfALargeTextureShowsItScaledDown)
{
    frame->GetSettings() = DejaVuSettings();
    frame->GetSettings().fontSize = 1000;
    frame->GetSettings().characterCodes = {{"65", "70"}};
    frame->LoadPages();
    frame->Show();
    Command(FontImageCreatorFrame::ID_PREVIEW);
    WxTestApplication::DispatchPending();
    FontImageCreatorPreviewDialog* preview = frame->GetPreviewDialog();
    ASSERT_NE(nullptr, preview);
    // The info line gives the real size of the texture and the bitmap only the reduced one. The
    // check that follows makes sure that the texture is large enough for reducing to happen at
    // all.
    const int size = frame->GetRenderer().textureWidth;
    ASSERT_GT(size, FontImageRenderer::MaxPreviewSize);
    auto* image = static_cast<FontImageCreatorPreviewDialog_ImagePage*>(preview->GetPages().GetPages()[0]);
    EXPECT_EQ(wxString::Format("%dx%d pixels, 16 bits per pixel (Luminance/Alpha)", size, size),
              image->GetInfoLine()->GetLabel());
    const wxBitmap& shown = image->GetPicture()->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(FontImageRenderer::MaxPreviewSize, shown.GetWidth());
    EXPECT_EQ(FontImageRenderer::MaxPreviewSize, shown.GetHeight());
    // The white letters are there: the checkerboard around them changes every two pixels.
    const wxImage pixels = shown.ConvertToImage();
    // Samples x and x + 2 on rows that are multiples of 4. On the bare checkerboard one falls on a
    // white square and the other on a grey one, 255 and 204, so both are 255 only where a white
    // letter covers them.
    int glyphPixels = 0;
    for (int y = 0; y < pixels.GetHeight(); y += 4)
        for (int x = 0; x + 2 < pixels.GetWidth(); x += 4)
            glyphPixels += pixels.GetRed(x, y) == 255 && pixels.GetRed(x + 2, y) == 255 ? 1 : 0;
    EXPECT_GT(glyphPixels, 1000);
    PressButton(preview, wxID_CANCEL);
}

// A size whose images would not fit in the memory left is refused with a message before the glyphs
// take any, and nothing is written.
TEST_F(FontImageWindow, ASizeWhoseImagesWouldNotFitInMemoryIsRefused)
{
    // The refusal is an estimate made in advance, so the text has to name both the memory needed
    // and the memory there is. The numbers depend on the machine, which is why only the words
    // around them are checked.
    RecordedMessages messages;
    FontImageCreatorSettings& settings = frame->GetSettings();
    settings = DejaVuSettings();
    settings.fontSize = 2000;
    settings.characterCodes = {{"65", "70"}};
    settings.combinedImageFileName = folder.File("combined.png");
    frame->LoadPages();
    {
        // 48 << 20 bytes is 48 MiB on top of what the process holds already. The limit covers the
        // render alone, so the checks below have the usual memory again.
        const AddressSpaceLimit limit(48 << 20);
        Command(FontImageCreatorFrame::ID_RENDER);
    }
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Quorvel Font Image Creator Error", messages.shown[0].first);
    EXPECT_EQ(0u, messages.shown[0].second.find("The font images would take ")) << messages.shown[0].second;
    EXPECT_NE(std::string::npos, messages.shown[0].second.find(" of memory, more than the ")) << messages.shown[0].second;
    EXPECT_TRUE(ReadFile(folder.File("combined.png")).empty());
}

// A font file that is a named pipe or a device is refused with a message saying so: the pipe would hold
// the window until a writer came, the device be read until memory ran out.
TEST_F(FontImageWindow, AFontThatIsNoRegularFileIsRefusedWithAMessage)
{
    ASSERT_EQ(0, mkfifo(folder.File("pipe.ttf").c_str(), 0644));
    // The link has an ordinary font name, so neither the name nor the link itself tells what it
    // is; the file it leads to has to be looked at.
    ASSERT_EQ(0, symlink("/dev/zero", folder.File("zero.ttf").c_str()));
    for (const std::string& font : {folder.File("pipe.ttf"), folder.File("zero.ttf")}) {
        SCOPED_TRACE(font);
        // Made anew in each turn, so that the one message counted belongs to this font.
        RecordedMessages messages;
        FontImageCreatorSettings& settings = frame->GetSettings();
        settings = DejaVuSettings();
        settings.fontFileName = font;
        settings.combinedImageFileName = folder.File("combined.png");
        frame->LoadPages();
        Command(FontImageCreatorFrame::ID_RENDER);
        ASSERT_EQ(1u, messages.shown.size());
        EXPECT_EQ("Quorvel Font Image Creator Error", messages.shown[0].first);
        EXPECT_EQ("Failed to open font file. " + font + " is not a regular file.", messages.shown[0].second);
        EXPECT_TRUE(ReadFile(folder.File("combined.png")).empty());
    }
}

TEST_F(FontImageWindow, TheCloseBoxOnlyHides)
{
    frame->Show();
    WxTestApplication::DispatchPending();
    // Set in the record only and not in the controls, so a close that saved the pages would
    // overwrite the 22.
    frame->GetSettings().fontSize = 22;
    // Close returns false when the window refuses to be closed. The frame does so and hides
    // itself, which keeps its settings for the next time.
    EXPECT_FALSE(frame->Close());
    WxTestApplication::DispatchPending();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(22, frame->GetSettings().fontSize);
}

// Uses the tool's own entry point and not the fixture, because the single shared window is what is
// tested. The second call must return the same frame and show it again after it was hidden.
TEST(FontImageTool, OpensOnceOwnedByTheHostWindow)
{
    wxFrame* host = new wxFrame(nullptr, wxID_ANY, "host");
    // The tool takes its parent from the host's window handle, so this has to be set before the
    // first call.
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(host));
    FontImageCreatorFrame* tool = ShowFontImageCreator();
    ASSERT_NE(nullptr, tool);
    EXPECT_TRUE(tool->IsShown());
    EXPECT_EQ(host, tool->GetParent());
    tool->Hide();
    EXPECT_EQ(tool, ShowFontImageCreator());
    EXPECT_TRUE(tool->IsShown());
    // The handle is taken back before the window behind it goes. The tool is a child of the host,
    // so destroying the host destroys it too, and the tool pointer must not be used after that.
    GetCOREInterface()->SetMAXHWnd(nullptr);
    host->Destroy();
    WxTestApplication::DispatchPending();
}

namespace {

// Every layer takes part in its own custom colour, and every output is written, so that each control
// of the pages and each tab of the preview shows.
void ShowEverything(FontImageCreatorFrame* frame)
{
    FontImageCreatorSettings settings = DejaVuSettings();
    for (int layer = 0; layer < FontImageLayerCount; ++layer) {
        settings.colorBehaviors[layer] = ColorBehavior::Rgb;
        settings.layerColors[layer] = {0.2f, 0.4f, 0.6f, 0.5f};
        settings.createLayerImages[layer] = true;
    }
    settings.createFontDefinition = true;
    // Good enough for a preview, which writes nothing. A render with these settings would try to
    // write there.
    settings.fontDefinitionFileName = "/nowhere/Layout.fontdef";
    frame->GetSettings() = settings;
    frame->LoadPages();
}

// A shown window to look at, with its pages when it has some; none when a modal dialog was looked at
// while it ran.
struct LookedAt {
    wxTopLevelWindow* window = nullptr;
    TabbedPages* pages = nullptr;
};

// One window of the tool as a person first meets it: the tool window with its settings, or what a
// button or command of the shown tool window opens.
struct ToolWindowCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores only.
    const char* name;
    // Opens the window and says what to look at. For a modal dialog the call returns only after
    // the dialog has ended, so it gives back an empty LookedAt.
    std::function<LookedAt(FontImageCreatorFrame*)> open;
};

// Takes the new frame from FontImageWindow, so no window case sees what another one changed.
class ToolWindowLayout : public FontImageWindow, public ::testing::WithParamInterface<ToolWindowCase> {};

TEST_P(ToolWindowLayout, ShowsEveryControlAndTextAtItsDefaultSize)
{
    RecordedMessages messages;
    frame->Show();
    std::vector<std::string> problems;
    // Has to exist before the case is opened, since a modal dialog can only be walked while it
    // runs. Ending it with Cancel lets the button press that opened it return, and changes nothing
    // in the tool.
    ModalDialogAnswer answer([&](wxDialog* dialog) {
        const std::vector<std::string> found = WalkWindow(dialog, dialog->GetTitle().utf8_string());
        problems.insert(problems.end(), found.begin(), found.end());
        dialog->EndModal(wxID_CANCEL);
    });
    const LookedAt shown = GetParam().open(frame);
    // Either the case gave a window, which is walked now, or a dialog must have been walked by the
    // callback. The count of 1 keeps a case that opened nothing from passing.
    if (shown.window) {
        const std::vector<std::string> found =
            WalkWindow(shown.window, shown.window->GetTitle().utf8_string(), shown.pages);
        problems.insert(problems.end(), found.begin(), found.end());
    } else {
        EXPECT_EQ(1, answer.TimesShown());
    }
    // Comparing with the empty text prints the whole list of problems when there are some.
    EXPECT_EQ("", JoinLines(problems));
    // A message box would mean that the case did not reach the window it was meant to show. The
    // first message is read only when the check fails, so the list is not empty then.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().second;
}

INSTANTIATE_TEST_SUITE_P(
    FontImageTool, ToolWindowLayout,
    ::testing::Values(
        ToolWindowCase{"Defaults",
                       [](FontImageCreatorFrame* frame) {
                           // The frame belongs to the fixture; the case only points to it and its
                           // pages.
                           return LookedAt{frame, &frame->GetPages()};
                       }},
        ToolWindowCase{"EveryLayer",
                       [](FontImageCreatorFrame* frame) {
                           ShowEverything(frame);
                           return LookedAt{frame, &frame->GetPages()};
                       }},
        ToolWindowCase{"LayersTickedOn",
                       [](FontImageCreatorFrame* frame) {
                           // Each layer ticked and given a custom colour as a click does, once the
                           // window has shown itself with the fill alone.
                           SettleWindows();
                           auto* page = static_cast<FontImageCreatorFrame_FontPage*>(frame->GetPages().GetPages()[0]);
                           for (int layer = 0; layer < FontImageLayerCount; ++layer) {
                               const FontImageCreatorFrame_FontPage::LayerSection& section = page->GetSection(layer);
                               section.enabled->SetValue(true);
                               // Neither this nor SetValue sends an event, so the page would not
                               // lay itself out again without the two events below.
                               section.colorChoice->SetSelection(FontImageCreatorFrame_FontPage::COLOR_CUSTOM);
                               for (wxControl* control : {static_cast<wxControl*>(section.enabled),
                                                          static_cast<wxControl*>(section.colorChoice)}) {
                                   // Built as the control itself would send it: the type fits the
                                   // control, and the id and event object name the sender. The
                                   // tick box goes first, because the section has to be on before
                                   // its colour choice is in use.
                                   wxCommandEvent changed(control == section.enabled ? wxEVT_CHECKBOX : wxEVT_CHOICE,
                                                          control->GetId());
                                   changed.SetEventObject(control);
                                   control->GetEventHandler()->ProcessEvent(changed);
                               }
                           }
                           return LookedAt{frame, &frame->GetPages()};
                       }},
        ToolWindowCase{"Preview",
                       [](FontImageCreatorFrame* frame) {
                           ShowEverything(frame);
                           // The command has made the dialog by the time it returns, so the
                           // pointer can be used directly.
                           PressButton(frame, FontImageCreatorFrame::ID_PREVIEW, wxEVT_MENU);
                           FontImageCreatorPreviewDialog* preview = frame->GetPreviewDialog();
                           return LookedAt{preview, &preview->GetPages()};
                       }},
        ToolWindowCase{"AddCharacter",
                       [](FontImageCreatorFrame* frame) {
                           // Sent to the characters page itself, whose button opens the dialog.
                           // The call stays in the dialog until the test's callback ends it.
                           PressButton(frame->GetPages().GetPages()[1],
                                       FontImageCreatorFrame_CharactersPage::ID_ADD_CHARACTER);
                           return LookedAt();
                       }},
        ToolWindowCase{"AddCharacterRange",
                       [](FontImageCreatorFrame* frame) {
                           PressButton(frame->GetPages().GetPages()[1],
                                       FontImageCreatorFrame_CharactersPage::ID_ADD_RANGE);
                           return LookedAt();
                       }},
        ToolWindowCase{"InstalledFonts",
                       [](FontImageCreatorFrame* frame) {
                           // The page's "Installed..." button.
                           PressButton(frame->GetPages().GetPages()[0], 1);
                           return LookedAt();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
