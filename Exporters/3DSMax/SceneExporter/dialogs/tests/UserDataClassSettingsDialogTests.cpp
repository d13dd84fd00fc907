/*
 * Drives the dialog that stores where user data types are looked up: a base directory and a list
 * of lines naming directories or files. The fixture writes files into a temporary folder and
 * points the host directories at it; steps then run inside the modal dialog, and file choosers
 * take their answer from chosen. After OK the tests look at the scene settings and at the classes
 * held by the resource manager, which is shared by the whole process.
 */
#include "dialogs/UserDataClassSettingsDialog.h"
#include "dialogs/Dialogs.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "DialogTestScript.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <string>

using namespace Quorvel;
using namespace QuorvelDialogTest;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// A host program folder holding a types folder and file; every box and chooser answered by the test.
class UserDataClassSettings : public ::testing::Test {
protected:
    UserDataClassSettings()
    {
        GetCOREInterface()->ResetScene();
        // Members are built before this body runs, so the accessor is taken anew once the scene
        // has been reset.
        scene = QuorvelSceneSettingsAccessor(true);
        folder.Write("host/types/doors.userdatatypes.xml", "<types><class name='Door'/></types>");
        folder.Write("project/keep", "");
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.File("host/"));
        MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, folder.File("project/"));
        // An empty chosen counts as Cancel. It is read at each request, so a test can change it
        // between two button presses. The handler holds a pointer to this object, which is why the
        // destructor removes it.
        FilePrompt::SetHandler([this](const FilePrompt::Request& request) {
            requests.push_back(request);
            FilePrompt::Answer answer;
            answer.result = chosen.empty() ? wxID_CANCEL : wxID_OK;
            answer.path = wxString::FromUTF8(chosen.c_str());
            return answer;
        });
    }
    ~UserDataClassSettings() override
    {
        FilePrompt::SetHandler(nullptr);
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
        MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, "");
        // The resource manager outlives the fixture, so classes loaded by one test are cleared
        // before the next.
        QuorvelResourceManager::GetInstance().GetUserDataTypes().Clear();
        GetCOREInterface()->ResetScene();
    }
    // Writes type, bar, path and a space for each location in stored order, so an expected text
    // ends with a space.
    std::string Locations() const
    {
        std::string text;
        for (int index = 0; index < scene.GetUserDataTypesLocationsCount(); ++index) {
            wxString path, type;
            scene.GetUserDataTypesLocations(index, path, type);
            text += (type + "|" + path + " ").utf8_string();
        }
        return text;
    }
    // Runs the dialog with the person's steps and presses OK; whether it ended with OK.
    bool RunOK(const std::function<void(UserDataClassSettingsDialog&)>& person)
    {
        // A new dialog is made for each call, so it starts from what the scene holds by then.
        UserDataClassSettingsDialog dialog(nullptr, scene);
        ModalRun run{[&] {
            person(dialog);
            PressButton(&dialog, wxID_OK);
        }};
        return run.Run(dialog) == wxID_OK;
    }
    static void Choose(UserDataClassSettingsDialog& dialog, const char* entry)
    {
        // Selecting from code sends no event in wxWidgets, so the choice event is sent by hand;
        // otherwise the dialog would not react.
        dialog.GetBaseDirectoryChoice()->SetStringSelection(entry);
        PressButton(dialog.GetBaseDirectoryChoice(), UserDataClassSettingsDialog::ID_BASE_DIRECTORY_CHOICE, wxEVT_CHOICE);
    }

    TemporaryFolder folder;
    QuorvelSceneSettingsAccessor scene;
    RecordedMessages messages;
    std::vector<FilePrompt::Request> requests;
    std::string chosen;
};

TEST_F(UserDataClassSettings, TheBaseDirectoryChoiceShowsEachBaseAndKeepsTheCustomOne)
{
    {
        UserDataClassSettingsDialog dialog(nullptr, scene);
        EXPECT_EQ("3DS Max", dialog.GetBaseDirectoryChoice()->GetStringSelection());
        EXPECT_EQ(folder.File("host/"), dialog.GetBaseDirectoryText()->GetValue().utf8_string());
        EXPECT_FALSE(dialog.GetBrowseButton()->IsEnabled());
        EXPECT_EQ("", dialog.GetLocationsText()->GetValue());
    }
    // Type 0 serves both "3DS Max" and "Custom": a stored directory is what makes it "Custom".
    scene.SetBaseUserDataTypesDirectoryType(0);
    scene.SetBaseUserDataTypesDirectory("../types");
    scene.AddUserDataTypesLocations("types", "directory", false);
    UserDataClassSettingsDialog dialog(nullptr, scene);
    EXPECT_EQ("Custom", dialog.GetBaseDirectoryChoice()->GetStringSelection());
    EXPECT_EQ("../types", dialog.GetBaseDirectoryText()->GetValue());
    EXPECT_EQ("directory=types\n", dialog.GetLocationsText()->GetValue());
    Choose(dialog, "Project");
    EXPECT_EQ(folder.File("project/"), dialog.GetBaseDirectoryText()->GetValue().utf8_string());
    EXPECT_TRUE(dialog.GetBrowseButton()->IsEnabled());
    // "Project" has replaced the text in the box, so the custom path must have been kept elsewhere
    // to come back here.
    Choose(dialog, "Custom");
    EXPECT_EQ("../types", dialog.GetBaseDirectoryText()->GetValue());
}

TEST_F(UserDataClassSettings, OKKeepsTheLinesThatNameALocationAndReloadsTheClasses)
{
    const std::string absolute = folder.File("host/types");
    EXPECT_TRUE(RunOK([&](UserDataClassSettingsDialog& dialog) {
        // Four lines survive. The key DIRECTORY is accepted and kept as written, but the space
        // before the equals sign costs the second line its place. Lines that start with # or =,
        // have another key or are blank are dropped too. A bare path becomes a directory or a file
        // entry, without its carriage return, and a repeated location is kept twice.
        dialog.GetLocationsText()->SetValue("DIRECTORY=types\ndirectory =types\n#file=x\n=x\nother=types\n\n  \n" +
                                            absolute + "\ntypes/doors.userdatatypes.xml\r\nfile=types/doors.userdatatypes.xml");
    }));
    EXPECT_EQ("DIRECTORY|types directory|" + absolute + " file|types/doors.userdatatypes.xml file|types/doors.userdatatypes.xml ",
              Locations());
    EXPECT_EQ(0, scene.GetBaseUserDataTypesDirectoryType());
    EXPECT_EQ("", scene.GetBaseUserDataTypesDirectory());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_NE(nullptr, QuorvelResourceManager::GetInstance().GetUserDataTypes().FindClass("Door"));
}

TEST_F(UserDataClassSettings, ARefusedOKPutsTheStoredSettingsBack)
{
    scene.AddUserDataTypesLocations("types", "directory", false);
    UserDataClassSettingsDialog dialog(nullptr, scene);
    ModalRun run{[&] {
        Choose(dialog, "Project");
        dialog.GetLocationsText()->SetValue("directory=missing\n");
        PressButton(&dialog, wxID_OK);
    }};
    // The refused OK does not close the dialog, so the run ends with Cancel and stayedOpen is set.
    EXPECT_EQ(wxID_CANCEL, run.Run(dialog));
    EXPECT_TRUE(run.stayedOpen);
    ASSERT_EQ(1u, messages.boxes.size());
    EXPECT_NE(std::string::npos, messages.boxes[0].find("missing"));
    // Neither the missing directory nor the "Project" base is left in the scene.
    EXPECT_EQ("directory|types ", Locations());
    EXPECT_EQ(0, scene.GetBaseUserDataTypesDirectoryType());
}

TEST_F(UserDataClassSettings, BrowsingUnderProjectMovesTheProjectFolderThatOKResolves)
{
    // The class Elsewhere is defined only in this folder, so finding it later shows that "types"
    // was resolved against the browsed folder and not the first project folder.
    folder.Write("elsewhere/types/a.userdatatypes.xml", "<types><class name='Elsewhere'/></types>");
    chosen = folder.File("elsewhere");
    EXPECT_TRUE(RunOK([&](UserDataClassSettingsDialog& dialog) {
        Choose(dialog, "Project");
        PressButton(&dialog, UserDataClassSettingsDialog::ID_BROWSE);
        // The chooser's path has no closing separator; the dialog adds it.
        EXPECT_EQ(chosen + "/", dialog.GetBaseDirectoryText()->GetValue().utf8_string());
        dialog.GetLocationsText()->SetValue("directory=types\n");
    }));
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(requests[0].chooseDirectory);
    EXPECT_EQ("Choose Directory", requests[0].message);
    EXPECT_EQ(1, scene.GetBaseUserDataTypesDirectoryType());
    // Under "Project" no directory is stored beside type 1; the browsed path is found again
    // through the resolved base directory.
    EXPECT_EQ("", scene.GetBaseUserDataTypesDirectory());
    EXPECT_EQ(chosen + "/", scene.GetResolvedBaseDirectory2().utf8_string());
    EXPECT_NE(nullptr, QuorvelResourceManager::GetInstance().GetUserDataTypes().FindClass("Elsewhere"));

    // Under "Custom" the chosen folder becomes the stored directory.
    EXPECT_TRUE(RunOK([&](UserDataClassSettingsDialog& dialog) {
        Choose(dialog, "Custom");
        PressButton(&dialog, UserDataClassSettingsDialog::ID_BROWSE);
    }));
    EXPECT_EQ(0, scene.GetBaseUserDataTypesDirectoryType());
    EXPECT_EQ(chosen + "/", scene.GetBaseUserDataTypesDirectory().utf8_string());
}

TEST_F(UserDataClassSettings, AddedLocationsAreRelativeToTheBaseAndJoinTheTextAsItStands)
{
    EXPECT_TRUE(RunOK([&](UserDataClassSettingsDialog& dialog) {
        // The base is the host folder, so the chosen path is cut to what lies below it: host/types
        // becomes types.
        chosen = folder.File("host/types");
        PressButton(&dialog, UserDataClassSettingsDialog::ID_ADD_DIRECTORY);
        chosen = folder.File("host/types/doors.userdatatypes.xml");
        PressButton(&dialog, UserDataClassSettingsDialog::ID_ADD_FILE);
        // A cancelled chooser adds no line, though its request is still counted as the third.
        chosen.clear();
        PressButton(&dialog, UserDataClassSettingsDialog::ID_ADD_FILE);
        EXPECT_EQ("directory=types\nfile=types/doors.userdatatypes.xml\n", dialog.GetLocationsText()->GetValue());
    }));
    ASSERT_EQ(3u, requests.size());
    EXPECT_TRUE(requests[0].chooseDirectory);
    EXPECT_EQ("Choose File", requests[1].message);
    EXPECT_EQ("User Data Types Files (*.userdatatypes.xml)|*.userdatatypes.xml", requests[1].wildcard);
    EXPECT_EQ("directory|types file|types/doors.userdatatypes.xml ", Locations());
}

TEST_F(UserDataClassSettings, TheEntryPointAnswersWhetherOKWasPressed)
{
    // The entry point makes its dialog itself, so the answer is set up before the call.
    ModalDialogAnswer cancel([](wxDialog* shown) { PressButton(shown, wxID_CANCEL); });
    EXPECT_FALSE(Dialogs::ShowUserDataClassSettingsDialog(QuorvelSceneSettingsAccessor()));
}

}  // namespace
