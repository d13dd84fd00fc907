/*
 * Runs the plug-in's tool dialogs with no person present and checks what they show, refuse,
 * confirm and remember. A test registers a driver for a template id, then calls the prompt or the
 * tool command; the driver acts on the live dialog, and the test afterwards compares the returned
 * values, the recorded message boxes and the file choosers that were asked. Much of this state is
 * global: drivers, prompt handlers, recorder, remembered settings and renderer hooks. The fixture
 * resets part of it, and tests that change remembered settings or hooks deal with those
 * themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/Win32.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/TemplateDialogResources.h"
#include "foundation/MaxSceneQueries.h"
#include "plugin/ImageMapTools.h"
#include "plugin/MaterialConversionTools.h"
#include "plugin/PluginStrings.h"

namespace {

using namespace Quorvel;

// The tool dialogs run from the plug-in's templates and strings; a driver acts in the person's place.
class ToolTemplates : public ::testing::Test {
protected:
    ToolTemplates() {
        RegisterPluginStrings();
        SetResourceModule(GetPluginInstance());
        // Registration reports trouble as text, so a failure shows up here with its message. The
        // recorder and host interface are cleared afterwards, so a test starts with nothing
        // recorded during setup.
        EXPECT_EQ("", RegisterTemplateDialogResources(GetPluginInstance()));
        MaxSdk::Recorder().Clear();
        MaxSdk::UserInterface().Clear();
    }
    // Drivers and handlers are stored outside the fixture and often capture a test's locals by
    // reference, so they must go before another test can open a dialog. A test that drives a
    // further template has to add its id to this list. The scene member is still alive here,
    // because members are destroyed after this body.
    ~ToolTemplates() override {
        for (int id : {528, 531, 532, 533}) MaxSdk::SetDialogDriver(id, nullptr);
        FilePrompt::SetHandler({});
        MessagePrompt::SetHandler({});
        scene.Host().ClearScene();
        MaxSdk::Recorder().Clear();
        MaxSdk::UserInterface().Clear();
    }
    // The driver stays registered until the next call for the same template or the fixture's
    // teardown, so whatever it captures must outlive each dialog opened in between.
    static void Drive(int templateId, std::function<void(HWND)> driver) {
        MaxSdk::SetDialogDriver(templateId, std::move(driver));
    }
    // A failed ASSERT leaves only this helper; the driver that called it carries on with its next
    // step.
    static void Type(HWND dialog, int id, const std::string& text) {
        ASSERT_TRUE(MaxSdk::TypeText(GetDlgItem(dialog, id), text)) << id;
    }
    static void Click(HWND dialog, int id) { ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(dialog, id))) << id; }
    static std::string Text(HWND dialog, int id) {
        char buffer[600] = {};
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    // Takes the id of the spinner, not of the edit field beside it that Type writes to: the cube
    // map test types 1024 into 1169 and reads it back from 1170.
    static int Spinner(HWND dialog, int id) { return GetScopedSpinner(GetDlgItem(dialog, id))->GetIVal(); }
    // The entry errors shown so far, each with the control that then had the focus.
    static std::vector<std::string> EntryErrors() {
        // Returns just the texts, in the order shown since the recorder was last cleared. Caption,
        // icon and owner are checked on the way, so a message box of another kind fails the test
        // that calls this.
        std::vector<std::string> errors;
        for (const MaxSdk::MessageBoxCall& box : MaxSdk::Recorder().messageBoxes) {
            EXPECT_EQ("Data Entry Error", box.caption);
            EXPECT_EQ(UINT(MB_ICONINFORMATION), box.type);
            EXPECT_EQ(GetCOREInterface()->GetMAXHWnd(), box.owner);
            errors.push_back(box.text);
        }
        return errors;
    }
    MaxSdk::SceneFixture scene;
};

TEST_F(ToolTemplates, ConvertToFramesChecksSourceThenBaseNameThenItsExtension) {
    struct Case {
        const char* source;
        const char* baseName;
        const char* error;  // null: accepted
        // Id of the control that must have the focus after the refusal; the accepted row's 0 is
        // never checked.
        int focus;
    };
    // The second row leaves both fields empty and expects the source error alone, which fixes the
    // order of the checks and that one error is shown at a time. "frame." counts as having no
    // extension, since nothing follows its dot.
    const Case cases[] = {
        {"", "frame.jpg", "Source file name required.", 1168},
        {"", "", "Source file name required.", 1168},
        {"clip.avi", "", "Destination base file name required.", 1083},
        {"clip.avi", "frame", "Destination base  file name extension required.", 1083},
        {"clip.avi", "frame.", "Destination base  file name extension required.", 1083},
        {"clip.avi", "frame.jpg", nullptr, 0},
    };
    for (const Case& c : cases) {
        MaxSdk::Recorder().Clear();
        ConvertToFramesValues values;
        bool stayedOpen = false;
        Drive(531, [&](HWND dialog) {
            // The values are new for each case, so these two lines check the defaults the dialog
            // opens with.
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 1176));
            EXPECT_EQ(256, Spinner(dialog, 1098));
            Type(dialog, 1168, c.source);
            Type(dialog, 1083, c.baseName);
            Click(dialog, IDOK);
            // Window and focus have to be read inside the driver, while the dialog still exists.
            // After a refused OK the driver simply ends, and Show is expected to return false.
            stayedOpen = IsWindow(dialog) && GetFocus() == GetDlgItem(dialog, c.focus);
        });
        const bool confirmed = ConvertToFramesPrompt().Show(values);
        EXPECT_EQ(c.error == nullptr, confirmed) << c.baseName;
        if (c.error) {
            EXPECT_EQ(std::vector<std::string>{c.error}, EntryErrors()) << c.source << " " << c.baseName;
            EXPECT_TRUE(stayedOpen) << c.baseName;
        } else {
            EXPECT_TRUE(EntryErrors().empty());
            EXPECT_EQ("clip.avi", values.sourceFile);
            EXPECT_TRUE(values.destinationDirectory.empty());
            EXPECT_EQ("frame.jpg", values.destinationBaseFileName);
        }
    }
}

TEST_F(ToolTemplates, ConvertToFramesBrowsesForTheSourceAndTheDirectoryOverTheDialog) {
    MaxSdk::UserInterface().bitmapAnswer = "/videos/clip.avi";
    std::vector<FilePrompt::Request> asked;
    HWND shownOver = nullptr;
    bool disabledWhileAsked = false;
    FilePrompt::SetHandler([&](const FilePrompt::Request& request) {
        asked.push_back(request);
        // The driver stores its window in shownOver before it clicks, so the handler can look at
        // the dialog while the chooser is up. The driver then checks that it is enabled again.
        disabledWhileAsked = !IsWindowEnabled(shownOver);
        return FilePrompt::Answer{wxID_OK, "/frames"};
    });
    ConvertToFramesValues values;
    Drive(531, [&](HWND dialog) {
        shownOver = dialog;
        Click(dialog, 3);
        // Typed before the click because the directory chooser must start from the field's present
        // text; the answer "/frames" then replaces it.
        Type(dialog, 1082, "/start");
        Click(dialog, 4);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        Click(dialog, 1177);
        // Above the spinner's range: 5000 comes back as a custom width of 4096, while the 48 typed
        // for the height is kept.
        Type(dialog, 1097, "5000");
        Type(dialog, 1026, "48");
        Type(dialog, 1083, "f.png");
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(ConvertToFramesPrompt().Show(values));
    ASSERT_EQ(1u, MaxSdk::UserInterface().bitmapBrowses.size());
    EXPECT_FALSE(MaxSdk::UserInterface().bitmapBrowses[0].output);
    EXPECT_EQ(shownOver, MaxSdk::UserInterface().bitmapChoices.at(0));
    ASSERT_EQ(1u, asked.size());
    EXPECT_TRUE(asked[0].chooseDirectory);
    EXPECT_EQ("Choose Directory", asked[0].message);
    EXPECT_EQ("/start", asked[0].directory);
    EXPECT_TRUE(disabledWhileAsked);
    EXPECT_EQ("/videos/clip.avi", values.sourceFile);
    EXPECT_EQ("/frames", values.destinationDirectory);
    EXPECT_EQ(ConvertToFramesValues::Custom, values.sizeMode);
    EXPECT_EQ(4096, values.customWidth);
    EXPECT_EQ(48, values.customHeight);
}

// Each mode checks only its own fields: the fourth row has no directory or base name either, yet
// the error names the destination file, and the fifth passes with both still empty.
TEST_F(ToolTemplates, TheCubeMapChecksFollowItsModeAndItsLastValuesStay) {
    // A reference to the settings RenderCubeMap itself reads and stores, so later changes show
    // through it. They outlive the test and are therefore reset here and again at the end.
    RenderCubeMapValues& last = RememberedCubeMapValues();
    last = RenderCubeMapValues();
    GetImageMapRenderers().renderCubeMapFaces = [](INode*, const wxString&, int, bool) {};
    INode* probe = scene.AddNode("Probe");
    struct Case {
        bool dds;
        const char *directory, *baseName, *ddsFile;
        const char* error;
    };
    const Case cases[] = {
        {false, "", "sky.jpg", "", "Destination directory required."},
        {false, "/out", "", "", "Destination base file name required."},
        {false, "/out", "sky", "", "Destination base  file name extension required."},
        {true, "", "", "", "Destination file required."},
        {true, "", "", "/out/sky.dds", nullptr},
    };
    std::vector<std::string> descriptions;
    for (const Case& c : cases) {
        MaxSdk::Recorder().Clear();
        Drive(533, [&](HWND dialog) {
            descriptions.push_back(Text(dialog, 1175));
            Click(dialog, c.dds ? 1172 : 1171);
            Type(dialog, 1082, c.directory);
            Type(dialog, 1083, c.baseName);
            Type(dialog, 1174, c.ddsFile);
            Type(dialog, 1169, "1024");
            Click(dialog, IDOK);
        });
        // The description depends on the selection when the dialog opens, so this comes before
        // RenderCubeMap. Only the first case selects the probe, which gives descriptions[0] and
        // descriptions[1] their different texts.
        scene.Host().ClearNodeSelection(FALSE);
        if (&c == &cases[0]) scene.Host().SelectNode(probe, 0);
        RenderCubeMap();
        EXPECT_EQ(c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}, EntryErrors()) << c.error;
    }
    EXPECT_EQ("The cube map will be rendered from a camera at the selected object's origin.", descriptions[0]);
    EXPECT_EQ("The cube map will be rendered from a camera at the world origin.", descriptions[1]);
    // Of the five runs only the last was confirmed, so these values come from it.
    EXPECT_TRUE(last.ddsFile);
    EXPECT_EQ(1024, last.faceSize);
    // The next run opens with what the last OK confirmed.
    Drive(533, [&](HWND dialog) {
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 1172));
        EXPECT_EQ(1024, Spinner(dialog, 1170));
        EXPECT_EQ("/out/sky.dds", Text(dialog, 1174));
        Click(dialog, IDCANCEL);
    });
    RenderCubeMap();
    EXPECT_EQ(1024, last.faceSize);
    GetImageMapRenderers().renderCubeMapFaces = nullptr;
    last = RenderCubeMapValues();
}

// An extension in capitals is rewritten, a missing one is added and a correct one is left alone.
TEST_F(ToolTemplates, AChosenDdsFileEndsInTheDdsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/maps/sky.DDS", "/maps/sky.dds"}, {"/maps/sky", "/maps/sky.dds"}, {"/maps/sky.dds", "/maps/sky.dds"}};
    for (const auto& [chosen, shown] : cases) {
        std::vector<FilePrompt::Request> asked;
        FilePrompt::SetHandler([&](const FilePrompt::Request& request) {
            asked.push_back(request);
            return FilePrompt::Answer{wxID_OK, chosen};
        });
        std::string seen;
        Drive(533, [&](HWND dialog) {
            Click(dialog, 1173);
            // Read before Cancel, since a cancelled Show is not expected to hand the choice back
            // through its values.
            seen = Text(dialog, 1174);
            Click(dialog, IDCANCEL);
        });
        RenderCubeMapValues values;
        EXPECT_FALSE(RenderCubeMapPrompt().Show(values));
        EXPECT_EQ(shown, seen) << chosen;
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ("Choose File", asked[0].message);
        EXPECT_EQ("DDS Files (*.dds)|*.dds", asked[0].wildcard);
        EXPECT_FALSE(asked[0].chooseDirectory);
    }
    // A cancelled chooser leaves the text as it was.
    FilePrompt::SetHandler([](const FilePrompt::Request&) { return FilePrompt::Answer{wxID_CANCEL, "/x.dds"}; });
    Drive(533, [&](HWND dialog) {
        // The handler answers with a path as well as wxID_CANCEL, so the kept text shows that the
        // button decides and not whether a path came back.
        Type(dialog, 1174, "/kept.dds");
        Click(dialog, 1173);
        EXPECT_EQ("/kept.dds", Text(dialog, 1174));
        Click(dialog, IDCANCEL);
    });
    RenderCubeMapValues values;
    EXPECT_FALSE(RenderCubeMapPrompt().Show(values));
}

// Both map commands open template 532 and end in the same renderer hook. Each call to the hook
// becomes one line of text, so a single comparison at the end covers all the runs.
TEST_F(ToolTemplates, MapDialogsShowTheirModeAndKeepASquareSquare) {
    RememberedHeightMapValues() = RenderMapSettings{513, 513, wxString(), 1, true, true};
    RememberedTerrainMapValues() = RenderMapSettings();
    std::vector<std::string> rendered;
    GetImageMapRenderers().renderHeightMapImage = [&](const MapRenderNodes& nodes, const wxString& file, int width,
                                                      int height, int bytes, bool rotate) {
        rendered.push_back(wxString::Format("%d %s %d %d %d %d", nodes.kind, file, width, height, bytes, int(rotate))
                               .utf8_string());
    };
    // Height map: the bytes per pixel shown (1 to 2); with Square a changed height snaps back to the width.
    Drive(532, [&](HWND dialog) {
        EXPECT_EQ("Render Height Map", MaxSdk::RecordOf(dialog)->text);
        EXPECT_EQ("The height map will be rendered with all world objects.", Text(dialog, 1180));
        for (int id : {1203, 1102, 1103}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
        Type(dialog, 1102, "7");
        EXPECT_EQ(2, Spinner(dialog, 1103));
        Type(dialog, 1026, "100");
        EXPECT_EQ(513, Spinner(dialog, 1099));
        // The file is still empty, so this OK is refused and the dialog stays open; the same
        // driver can fill in the name and confirm with a second OK.
        Click(dialog, IDOK);
        EXPECT_EQ(std::vector<std::string>{"Destination file required."}, EntryErrors());
        EXPECT_EQ(GetDlgItem(dialog, 1174), GetFocus());
        Type(dialog, 1174, "/maps/height.dds");
        Click(dialog, IDOK);
    });
    RenderHeightMap();
    // Terrain map: bytes per pixel hidden; without Square the height is free; the file comes from the
    // host's browser for writing, which starts from the shown name.
    MaxSdk::UserInterface().bitmapAnswer = "/maps/terrain.png";
    INode* ground = scene.AddNode("Ground");
    // Selected before the dialog opens, as the terrain map takes the selected objects; the
    // selection then holds for the later terrain runs too.
    scene.Host().SelectNode(ground, 0);
    Drive(532, [&](HWND dialog) {
        EXPECT_EQ("Render Terrain Map", MaxSdk::RecordOf(dialog)->text);
        EXPECT_EQ("The terrain map will be rendered with the currently selected objects.", Text(dialog, 1180));
        for (int id : {1203, 1102, 1103}) EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
        Type(dialog, 1174, "/maps/old.png");
        Click(dialog, 1173);
        // Must precede the height: with Square on, 300 would snap back to the width, as 100 became
        // 513 in the height map.
        Click(dialog, 1022);  // Square off
        Type(dialog, 1026, "300");
        Click(dialog, 1027);  // no rotation
        Click(dialog, IDOK);
    });
    RenderTerrainMap();
    ASSERT_EQ(1u, MaxSdk::UserInterface().bitmapBrowses.size());
    EXPECT_TRUE(MaxSdk::UserInterface().bitmapBrowses[0].output);
    EXPECT_EQ("/maps/old.png", MaxSdk::UserInterface().bitmapBrowses[0].startName);
    // Square again: a confirmed map is square whatever the height spinner showed.
    Drive(532, [&](HWND dialog) {
        EXPECT_EQ(300, Spinner(dialog, 1099));
        // Sets the spinner's state directly instead of typing, so the dialog's own handling of an
        // edit does not run. The 77 is still there at OK, which must itself make the height follow
        // the width: 512 x 512.
        MaxSdk::StateOf<MaxSdk::SpinnerState>(GetDlgItem(dialog, 1099))->value = 77;
        CheckDlgButton(dialog, 1022, BST_CHECKED);
        Click(dialog, IDOK);
    });
    RenderTerrainMap();
    // Cancel keeps what the last OK stored.
    Drive(532, [&](HWND dialog) { Click(dialog, IDCANCEL); });
    // Fourth run, but only three lines are expected in rendered, so a cancelled dialog must not
    // reach the renderer.
    RenderTerrainMap();
    // The hook captures the local rendered by reference and would outlive it if left set.
    GetImageMapRenderers().renderHeightMapImage = nullptr;
    EXPECT_EQ((std::vector<std::string>{"1 /maps/height.dds 513 513 2 1", "0 /maps/terrain.png 512 300 1 0",
                                        "0 /maps/terrain.png 512 512 1 0"}),
              rendered);
    // What is remembered is the squared height, neither the earlier 300 nor the 77 put into the
    // spinner.
    EXPECT_EQ(512, RememberedTerrainMapValues().height);
}

TEST_F(ToolTemplates, RenderToTextureDestinationsComeFromTheirTemplate) {
    std::vector<int> shown;
    Drive(528, [&](HWND dialog) {
        for (int id : {1161, 1159, 1195}) shown.push_back(Spinner(dialog, id));
        // Only the technique is changed; the pass must come back as the 1 it was shown with.
        Type(dialog, 1160, "2");
        Click(dialog, IDOK);
    });
    RenderToTextureDestination destination;
    ASSERT_TRUE(RenderToTextureDestinationPrompt().Show(destination));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), shown);
    EXPECT_EQ(2, destination.technique);
    EXPECT_EQ(1, destination.pass);
    // Fatal on purpose, because back() on an empty list is undefined.
    ASSERT_FALSE(MaxSdk::ModalDialogRuns().empty());
    EXPECT_EQ(528, MaxSdk::ModalDialogRuns().back().templateId);
    // Shows that the driver's OK ended the dialog, not the host closing it after the driver had
    // finished.
    EXPECT_FALSE(MaxSdk::ModalDialogRuns().back().closedByHost);
}

}  // namespace
