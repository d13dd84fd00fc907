// Every dialog as a person first meets it: opened through the plug-in's actions at its default size on
// a real display, each page reached through its tab by a click, and every shown control looked at:
// inside its parent, over no other control, wide enough for its text.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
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
#include "dialogs/TabbedPages.h"
#include "dialogs/TabbedSettingsDialog.h"
#include "export/DetectableObjectType.h"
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
