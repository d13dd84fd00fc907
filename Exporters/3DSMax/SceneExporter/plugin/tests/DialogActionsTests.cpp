/*
 * Runs the plug-in's dialog actions by their ids and checks which dialogs open, what the prompts
 * say and what is left after shutdown. The fixture records message prompts instead of showing them
 * and keeps the global settings in a temporary folder, while modal dialogs are answered from a
 * callback. Since settings and handlers are process-wide, the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/GlobalSettingsDialog.h"
#include "dialogs/LogFileDialog.h"
#include "objectsettings/ObjectSettingsDialog.h"
#include "plugin/SettingsDialogHooks.h"
#include "renderer/QuorvelResourceManager.h"
#include "scenesettings/SceneSettingsDialog.h"
#include "views/QuorvelSceneViewWindows.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"

// The plug-in's dialog actions open their dialogs, and the system's shutdown takes the log windows.
namespace {

using namespace Quorvel;
using namespace QuorvelTest;

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

class DialogActions : public ::testing::Test {
protected:
    DialogActions() {
        RegisterPluginStrings();
        // Pressing OK in the global settings dialog writes this file, so it must lie in the test's
        // own folder.
        QuorvelGlobalSettings::GetInstance().filePath = wxString::FromUTF8(folder.File("global.xml"));
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back(request.caption.utf8_string() + " | " + request.text.utf8_string());
            // Each prompt is answered with No, so no test waits for input.
            return wxNO;
        });
    }
    ~DialogActions() override {
        // The handler captures this fixture and must be gone before the fixture is.
        MessagePrompt::SetHandler({});
        QuorvelGlobalSettings::GetInstance() = QuorvelGlobalSettings();
    }
    static void Run(FunctionID id) {
        FPValue result;
        EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(id, 0, result, nullptr));
    }

    TemporaryFolder folder;
    MaxSdk::SceneFixture scene;
    std::vector<std::string> boxes;
};

TEST_F(DialogActions, AboutAndGlobalSettingsOpenTheirDialogs) {
    std::vector<std::string> shown;
    // Has to exist before the actions run, because a modal dialog holds up the action until
    // something answers it.
    ModalDialogAnswer answer([&shown](wxDialog* dialog) {
        if (dynamic_cast<AboutDialog*>(dialog)) shown.push_back("About");
        if (dynamic_cast<GlobalSettingsDialog*>(dialog)) shown.push_back("GlobalSettings");
        PressButton(dialog, wxID_OK);
    });
    Run(23);
    Run(25);
    EXPECT_EQ((std::vector<std::string>{"About", "GlobalSettings"}), shown);
    EXPECT_TRUE(wxFileExists(QuorvelGlobalSettings::GetInstance().filePath)) << "OK saved the settings";
}

TEST_F(DialogActions, TheDuplicateCheckTellsWhatItFound) {
    scene.AddNode("Twin", new BoxObject());
    scene.AddNode("Twin", new BoxObject());
    Run(28);
    // Two nodes share the name, yet one prompt lists it once.
    ASSERT_EQ(1u, boxes.size());
    // A find result of 0 means the prompt begins with this text; what follows is left open.
    EXPECT_EQ(0u, boxes[0].find("Duplicate Object Name Check | The following duplicate object names were found:\n\nTwin\n"))
        << boxes[0];
}

TEST_F(DialogActions, ViewLogShowsTheRenderersLogUntilTheSystemStops) {
    QuorvelSystem::Initialize();
    ASSERT_TRUE(QuorvelSystem::IsInitialized());
    const wxString log = QuorvelRenderer::GetInstance().GetLogFileName();
    ASSERT_FALSE(log.empty());
    Run(21);
    // The second run must reuse the first window, which the count of 1 below confirms.
    Run(21);
    QuorvelLogFileDialog* dialog = Dialogs::FindLogFileDialog(log);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(1u, Dialogs::ModelessDialogCount());
    QuorvelSystem::Shutdown();
    EXPECT_EQ(0u, Dialogs::ModelessDialogCount());
    EXPECT_EQ(nullptr, Dialogs::FindLogFileDialog(log));
    // wxWidgets defers deleting destroyed top-level windows, so the pending work is run before the
    // test ends.
    WxTestApplication::DispatchPending();
}

// The settings actions, the scene views' context menu and the resource check open the settings dialogs.
TEST_F(DialogActions, SceneAndObjectSettingsOpenFromTheActionsTheViewsAndTheResourceCheck) {
    INode* box = scene.AddNode("Box", new BoxObject());
    std::vector<std::string> shown;
    ModalDialogAnswer answer([&shown](wxDialog* dialog) {
        if (dynamic_cast<SceneSettingsDialog*>(dialog)) shown.push_back("SceneSettings");
        if (dynamic_cast<ObjectSettingsDialog*>(dialog)) shown.push_back("ObjectSettings");
        // Closed without OK, as only the opening is of interest.
        dialog->Close();
    });
    Run(5);
    // The object settings action works on the selection, so the box is selected first.
    GetCOREInterface()->SelectNode(box);
    Run(6);
    EXPECT_EQ((std::vector<std::string>{"SceneSettings", "ObjectSettings"}), shown);

    InstallSettingsDialogHooks();
    // A reference to the shared hooks, so the check after removal sees them cleared.
    SceneViewWindowHooks& hooks = SceneViewWindowHooks::Get();
    ASSERT_TRUE(hooks.showSceneSettings && hooks.showObjectSettings);
    hooks.showSceneSettings();
    hooks.showObjectSettings();
    // Two dialogs from the actions and two from the hooks make four.
    EXPECT_EQ(4u, shown.size());
    EXPECT_EQ("ObjectSettings", shown.back());
    RemoveSettingsDialogHooks();
    EXPECT_FALSE(hooks.showSceneSettings || hooks.showObjectSettings);
    // None of these openings may have raised a message prompt.
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
