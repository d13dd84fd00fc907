/*
 * Runs the "User Data" tab of a mesh node from end to end: a types file is loaded into the shared
 * UserDataTypes, the mesh type creates its pages, and the test fills the first page in and saves.
 * The values are then read through the node's settings accessor. The scene, the loaded types and
 * the control faces outlive a test, so they are set up at the start and put back at the end.
 */
#include "objectsettings/ObjectSettingsPages.h"

#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/UserDataSettingsPage.h"
#include "export/ObjectTypes.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

using namespace Quorvel;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// A mesh node's settings edited on the "User Data" tab its type adds: the object classes are offered
// and the values land in the node's settings.
TEST(ObjectUserDataPage, TheMeshTypesFirstTabEditsTheNodesUserData)
{
    GetCOREInterface()->ResetScene();
    ControlFaces::Install();
    QuorvelTest::TemporaryFolder folder;
    // One class is for objects and one for the scene, so the page can be seen to leave the scene's
    // class out.
    folder.Write("a.userdatatypes.xml", "<types><class name='Crate' usage='object'><data name='mass' default='5'/>"
                                        "</class><class name='Sky' usage='scene'/></types>");
    UserDataTypes& types = QuorvelResourceManager::GetInstance().GetUserDataTypes();
    ASSERT_TRUE(types.LoadFile(folder.File("a.userdatatypes.xml")));
    RegisterObjectSettingsPages();

    INode* node = GetCOREInterface()->CreateObjectNode(new BoxObject());
    node->SetName("Box");
    QuorvelObjectSettingsAccessor settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
    {
        // The inner block destroys the pages and then the dialog before the checks below, which
        // therefore see what was stored and not the state of a control.
        wxDialog dialog(nullptr, wxID_ANY, "Object Settings");
        TabbedPages pages(&dialog);
        MeshObjectType::GetInstance().CreateSettingsPages(pages, ObjectAccessor(node), settings);
        ASSERT_LE(1, pages.GetTabRow()->GetItemCount());
        EXPECT_EQ("User Data", pages.GetTabRow()->GetItemText(0));
        auto* page = dynamic_cast<UserDataSettingsPage*>(pages.GetPages()[0]);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(wxSize(500, 458), page->GetSize());
        EXPECT_EQ(2u, page->GetClassChoice()->GetCount()) << "None and the object class";
        page->GetIdText()->SetValue("crate-1");
        // Entry 0 is None, so index 1 is Crate.
        page->ChooseClass(1);
        ASSERT_TRUE(pages.SaveSettings());
    }
    EXPECT_EQ("crate-1", settings.GetID());
    EXPECT_EQ("Crate", settings.GetUserDataClass());
    // The test never enters a mass; the 5 is the default that the class declares.
    EXPECT_EQ("<Crate><mass>5</mass></Crate>", settings.GetUserData());

    types.Clear();
    ControlFaces::Uninstall();
    GetCOREInterface()->ResetScene();
}

}  // namespace
