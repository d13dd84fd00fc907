/*
 * Opens the user data page over a scene's settings and checks what it offers, shows and writes
 * back. The fixture resets the scene and loads class definitions into the resource manager. Store
 * then puts a class name and text into the scene, and Open builds a page that reads them. Choices
 * and edits stay in the page until SaveSettings, so the tests compare the scene before and after
 * that call. The last test runs the same page inside its modal dialog.
 */
#include "dialogs/UserDataSettingsPage.h"
#include "dialogs/Dialogs.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "DialogTestScript.h"
#include "MaxHost/ControlFaces.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

using namespace Quorvel;
using namespace QuorvelDialogTest;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// Window states no usage and so fits each kind of object, while Hidden is private and is offered
// for none. For a scene the choice reads None, Door, Window, which gives the indexes 0, 1 and 2
// passed to ChooseClass below.
const char* const PageTypes =
    "<types>"
    "<class name='Door' usage='object,scene'>"
    "<data name='locked' type='bool' default='false'/><data name='speed' type='float' controlType='edit' default='1'/>"
    "</class>"
    "<class name='Window'><data name='speed' type='float' controlType='edit' default='3'/>"
    "<data name='pane' default='glass'/></class>"
    "<class name='Shader' usage='material'><data name='gloss' default='0'/></class>"
    "<class name='Hidden' usage='private'/>"
    "</types>";

// The scene's own user data on a page of a frame, over classes the resource manager has read.
class UserDataPage : public ::testing::Test {
protected:
    UserDataPage()
    {
        // The scene is reset before the accessor is made, so the settings come from the fresh
        // scene and not from an earlier test's.
        GetCOREInterface()->ResetScene();
        scene = QuorvelSceneSettingsAccessor(true);
        ControlFaces::Install();
        LoadTypes(PageTypes);
    }
    ~UserDataPage() override
    {
        // The page is owned by the pointer but has the frame as its parent, so it must be deleted
        // before the frame removes its children. The definitions and the scene are shared by the
        // tests and are cleared for the next one.
        page.reset();
        frame->Destroy();
        WxTestApplication::DispatchPending();
        Types().Clear();
        ControlFaces::Uninstall();
        GetCOREInterface()->ResetScene();
    }
    static UserDataTypes& Types() { return QuorvelResourceManager::GetInstance().GetUserDataTypes(); }
    void LoadTypes(const std::string& text)
    {
        // Loading follows a Clear so that classes from the previous definitions do not stay beside
        // the new ones.
        Types().Clear();
        folder.Write("page.userdatatypes.xml", text);
        // ASSERT_TRUE needs a function returning void, so the constructor calls this helper
        // instead of asserting itself.
        ASSERT_TRUE(Types().LoadFile(folder.File("page.userdatatypes.xml")));
    }
    void Store(const char* className, const char* text)
    {
        scene.SetUserDataClass(className);
        scene.SetUserData(wxString::FromUTF8(text));
    }
    UserDataSettingsPage& Open(int usage = UserDataClassUsage::Scene)
    {
        // The new page is built before the assignment deletes the old one, so on a second call two
        // pages share the frame for a moment.
        page = std::make_unique<UserDataSettingsPage>(frame, &scene, usage, scene);
        return *page;
    }
    std::string Entries() const
    {
        std::string entries;
        for (const wxString& entry : page->GetClassChoice()->GetStrings())
            entries += entry.utf8_string() + " ";
        return entries;
    }
    std::string Selected() const { return page->GetClassChoice()->GetStringSelection().utf8_string(); }
    wxTextCtrl* EditText(size_t editor)
    {
        // Finds the first child owned by the editor at this index. In Door speed is 1, after
        // locked; in Window it is 0. The result is null when that child is not a text field.
        for (wxWindow* child : page->GetEditorArea()->GetChildren())
            if (page->GetEditors().GetEditors()[editor]->Owns(child))
                return dynamic_cast<wxTextCtrl*>(child);
        return nullptr;
    }

    TemporaryFolder folder;
    QuorvelSceneSettingsAccessor scene;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(600, 600));
    std::unique_ptr<UserDataSettingsPage> page;
};

TEST_F(UserDataPage, EachUsageIsOfferedItsClassesAndTheClassWithoutUsage)
{
    // Usage 0 sets no filter and lists the object, scene and material classes together, though
    // still not the private one.
    const struct {
        int usage;
        const char* entries;
    } cases[] = {{UserDataClassUsage::Object, "None Door Window "},
                 {UserDataClassUsage::Material, "None Shader Window "},
                 {UserDataClassUsage::Scene, "None Door Window "},
                 {0, "None Door Shader Window "}};
    for (const auto& c : cases) {
        Open(c.usage);
        EXPECT_EQ(c.entries, Entries()) << c.usage;
    }
}

TEST_F(UserDataPage, AStoredClassIsFoundIgnoringCaseTheLastOfItsNames)
{
    Store("door", "<Door><speed>2.5</speed></Door>");
    Open();
    EXPECT_EQ("Door", Selected());
    EXPECT_FALSE(page->GetRawText()->IsShown());
    EXPECT_TRUE(page->GetEditorArea()->IsShown());
    EXPECT_EQ("2.5", EditText(1)->GetValue());

    // The stored name is still "door", which now matches both classes when case is ignored. The
    // later one wins, at index 2 after None and DOOR.
    LoadTypes("<types><class name='DOOR'/><class name='Door'><data name='x'/></class></types>");
    Open();
    EXPECT_EQ("None DOOR Door ", Entries());
    EXPECT_EQ(2, page->GetClassChoice()->GetSelection());
}

TEST_F(UserDataPage, AMissingClassShowsTheRawTextAndHandsItsValuesOver)
{
    // The three names are missing for different reasons: Gone is not defined, Hidden is private
    // and Shader is for materials only.
    for (const char* missing : {"Gone", "Hidden", "Shader"}) {
        Store(missing, "<Gone><speed>7</speed><other>x</other></Gone>");
        Open();
        EXPECT_EQ("None", Selected()) << missing;
        EXPECT_TRUE(page->GetRawText()->IsShown());
        EXPECT_EQ("<Gone><speed>7</speed><other>x</other></Gone>", page->GetRawText()->GetValue());
    }
    // With no usable class stored, the raw text feeds the class chosen next. The root name and the
    // unknown element stay, speed keeps 7 and pane is added with its default.
    page->ChooseClass(2);
    EXPECT_EQ("Window", Selected());
    EXPECT_EQ("", page->GetRawText()->GetValue());
    EXPECT_EQ("<Gone><speed>7</speed><other>x</other></Gone>", scene.GetUserData()) << "nothing written before saving";
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("Window", scene.GetUserDataClass());
    EXPECT_EQ("<Gone><speed>7</speed><other>x</other><pane>glass</pane></Gone>", scene.GetUserData());
}

TEST_F(UserDataPage, ChoosingAClassChangesNothingUntilSavedAndTheStoredClassComesBackWithItsValues)
{
    Store("Door", "<Door><locked>true</locked><speed>2.5</speed></Door>");
    page = std::make_unique<UserDataSettingsPage>(frame, &scene, UserDataClassUsage::Scene, QuorvelSceneSettingsAccessor());
    // Door is a known class here, so its speed of 2.5 is not handed to Window, which shows its own
    // default 3. Going back to Door reads the stored text again.
    page->ChooseClass(2);
    EXPECT_EQ("3", EditText(0)->GetValue()) << "another class starts from its defaults";
    EXPECT_EQ("Door", scene.GetUserDataClass());
    EXPECT_EQ("<Door><locked>true</locked><speed>2.5</speed></Door>", scene.GetUserData());
    page->ChooseClass(1);
    EXPECT_EQ("2.5", EditText(1)->GetValue());

    page->GetIdText()->SetValue("id7");
    page->GetReferenceText()->SetValue("ref");
    // Index 0 is None, which swaps the editors for the raw text. Saving then writes an empty class
    // name and the text exactly as typed.
    page->ChooseClass(0);
    EXPECT_TRUE(page->GetRawText()->IsShown());
    page->GetRawText()->SetValue("free text");
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("", scene.GetUserDataClass());
    EXPECT_EQ("free text", scene.GetUserData());
    EXPECT_EQ("id7", scene.GetID());
    EXPECT_EQ("ref", scene.GetUserDataReference());
}

TEST_F(UserDataPage, ReloadedClassesKeepTheEditedValuesAndAddNewDefaults)
{
    Store("Door", "<Door><speed>2.5</speed></Door>");
    Open();
    EditText(1)->SetValue("4");
    // The edit is taken into the text while the old definitions are still loaded. This also writes
    // the default of locked, which is why that element survives below although the new Door no
    // longer declares it.
    page->GetEditors().StoreValues();
    LoadTypes("<types><class name='Door'><data name='speed' type='float' controlType='edit'/>"
              "<data name='colour' default='red'/></class></types>");
    page->OnUserDataTypesChanged();
    EXPECT_EQ("Door", Selected());
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("<Door><speed>4</speed><locked>false</locked><colour>red</colour></Door>", scene.GetUserData());

    // A class that goes and comes back is built from the stored text.
    LoadTypes("<types/>");
    page->OnUserDataTypesChanged();
    EXPECT_EQ("None", Selected());
    LoadTypes(PageTypes);
    page->OnUserDataTypesChanged();
    EXPECT_EQ("Door", Selected());
    // The value 4 was saved to the scene above, so the rebuilt editor shows it and not the default
    // 1.
    EXPECT_EQ("4", EditText(1)->GetValue());
}

TEST_F(UserDataPage, TheMaterialDialogSavesOnOKAndAnswersWhetherOKWasPressed)
{
    Store("Shader", "<Shader><gloss>5</gloss></Shader>");
    UserDataSettingsDialog dialog(nullptr, "Steel", &scene, scene);
    EXPECT_EQ("Quorvel User Data Settings - Steel", dialog.GetTitle());
    EXPECT_EQ("QuorvelUserDataSettingsDialog", dialog.GetName());
    EXPECT_EQ(wxSize(520, 665), dialog.GetSize());
    EXPECT_EQ("Shader", dialog.GetPage()->GetClassChoice()->GetStringSelection());
    // The callback acts while the dialog is running modally: it types an ID and presses OK, so the
    // ID reaches the scene through the dialog's own saving.
    ModalRun run{[&] {
        dialog.GetPage()->GetIdText()->SetValue("steel-1");
        PressButton(&dialog, wxID_OK);
    }};
    EXPECT_EQ(wxID_OK, run.Run(dialog));
    EXPECT_EQ("steel-1", scene.GetID());
    EXPECT_EQ("<Shader><gloss>5</gloss></Shader>", scene.GetUserData());

    {
        // The block ends this answer's life before the next one is set up for the closing case.
        ModalDialogAnswer answer([](wxDialog* shown) { PressButton(shown, wxID_OK); });
        EXPECT_TRUE(Dialogs::ShowUserDataSettingsDialog(&scene, UserDataClassUsage::Material, "Steel",
                                                        QuorvelSceneSettingsAccessor()));
    }
    // A close request saves nothing and is no OK.
    ModalDialogAnswer closing([](wxDialog* shown) {
        // The cast relies on the function showing a UserDataSettingsDialog. The ID is changed
        // first so that an unwanted save would show up as "closed" in place of steel-1.
        static_cast<UserDataSettingsDialog*>(shown)->GetPage()->GetIdText()->SetValue("closed");
        shown->Close();
    });
    EXPECT_FALSE(Dialogs::ShowUserDataSettingsDialog(&scene, UserDataClassUsage::Material, "Steel", scene));
    EXPECT_EQ("steel-1", scene.GetID());
}

}  // namespace
