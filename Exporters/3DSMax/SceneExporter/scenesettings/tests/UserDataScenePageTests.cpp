/*
 * Follows user data text from the page's controls into the scene settings and, in the second test,
 * on through export and loading. The class definitions come from an XML file written to a
 * temporary folder and loaded into the resource manager's shared type list, which has to happen
 * before a page is made. The page builds its class choice and editors from that list and writes to
 * the accessor when saved. Both tests clear the types, uninstall the control faces and reset the
 * scene at the end, since all of these are shared across tests.
 */
#include "scenesettings/SceneSettingsPages.h"

#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/UserDataSettingsPage.h"
#include "export/SceneSettingsType.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "SceneLoader/QuorvelScene.h"

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/Interface.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

using namespace Quorvel;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// The User Data scene settings type adds the page over the scene's settings with the scene classes.
TEST(SceneUserDataPage, TheUserDataTypesPageEditsTheScenesUserData)
{
    GetCOREInterface()->ResetScene();
    ControlFaces::Install();
    QuorvelTest::TemporaryFolder folder;
    // One class is for objects and one for scenes, so the page can be seen to leave out the object
    // class.
    folder.Write("a.userdatatypes.xml", "<types><class name='Crate' usage='object'/>"
                                        "<class name='Sky' usage='scene'><data name='tone' default='blue'/></class></types>");
    UserDataTypes& types = QuorvelResourceManager::GetInstance().GetUserDataTypes();
    ASSERT_TRUE(types.LoadFile(folder.File("a.userdatatypes.xml")));
    RegisterSceneSettingsPages();

    QuorvelSceneSettingsAccessor scene(true);
    // The name is given in lower case on purpose: the page still selects "Sky", and saving stores
    // that spelling.
    scene.SetUserDataClass("sky");
    {
        wxDialog dialog(nullptr, wxID_ANY, "Scene Settings");
        TabbedPages pages(&dialog);
        UserDataSceneSettingsType().CreateSettingsPage(pages, scene);
        ASSERT_EQ(1, pages.GetTabRow()->GetItemCount());
        EXPECT_EQ("User Data", pages.GetTabRow()->GetItemText(0));
        auto* page = dynamic_cast<UserDataSettingsPage*>(pages.GetPages()[0]);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(2u, page->GetClassChoice()->GetCount()) << "None and the scene class";
        EXPECT_EQ("Sky", page->GetClassChoice()->GetStringSelection());
        page->GetReferenceText()->SetValue("world");
        ASSERT_TRUE(pages.SaveSettings());
    }
    EXPECT_EQ("world", scene.GetUserDataReference());
    EXPECT_EQ("Sky", scene.GetUserDataClass());
    // Nobody edited tone, so its value is the default from the type file, written out by the save.
    EXPECT_EQ("<Sky><tone>blue</tone></Sky>", scene.GetUserData());

    types.Clear();
    ControlFaces::Uninstall();
    GetCOREInterface()->ResetScene();
}

// "]]>" ends a CDATA section: typed into an editor it is escaped in the stored text, typed as raw text
// it is exported so that our scene loader still reads the user data text whole.
TEST(SceneUserDataPage, UserDataHoldingACdataEndIsExportedAndLoadedWhole)
{
    GetCOREInterface()->ResetScene();
    ControlFaces::Install();
    QuorvelTest::TemporaryFolder folder;
    // This class states no usage and has a single data entry, so the page has one editor to look
    // for.
    folder.Write("a.userdatatypes.xml", "<types><class name='Sky'><data name='tone'/></class></types>");
    UserDataTypes& types = QuorvelResourceManager::GetInstance().GetUserDataTypes();
    ASSERT_TRUE(types.LoadFile(folder.File("a.userdatatypes.xml")));

    QuorvelSceneSettingsAccessor scene(true);
    scene.SetUserDataClass("Sky");
    // The CDATA section is just a way of writing the value: the editor below shows the bare text
    // a<b.
    scene.SetUserData("<Sky><tone><![CDATA[a<b]]></tone></Sky>");
    wxDialog dialog(nullptr, wxID_ANY, "Scene Settings");
    auto* page = static_cast<UserDataSettingsPage*>(UserDataSettingsPage::MakeScenePage(&dialog, scene, wxDefaultSize));
    wxTextCtrl* tone = nullptr;
    // The editor's control is found by ownership, as the area may hold other child windows too.
    for (wxWindow* child : page->GetEditorArea()->GetChildren())
        if (page->GetEditors().GetEditors()[0]->Owns(child))
            tone = dynamic_cast<wxTextCtrl*>(child);
    ASSERT_NE(nullptr, tone);
    EXPECT_EQ("a<b", tone->GetValue());
    tone->SetValue("x]]>y");
    ASSERT_TRUE(page->SaveSettings());
    // The save writes the value as escaped text without a CDATA section, and turning > into &gt;
    // breaks up the end mark.
    EXPECT_EQ("<Sky><tone>x]]&gt;y</tone></Sky>", scene.GetUserData());

    const std::string raw = "free ]]> text <b>&amp;</b>";
    // Entry 0 is None. Without a class the raw text is the user data and is stored exactly as
    // typed, end mark included.
    page->ChooseClass(0);
    page->GetRawText()->SetValue(wxString::FromUTF8(raw.c_str()));
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ(raw, scene.GetUserData().utf8_string());

    const std::string path = folder.File("sky.scene");
    DetectableObjectType::RegisterTypes();
    {
        // The handler leaves scope before the file is read back.
        QuorvelSceneExporterHandler handler;
        ASSERT_TRUE(handler.Initialize(wxString::FromUTF8(path.c_str()), false, scene));
        ASSERT_TRUE(handler.RunExport());
    }
    QuorvelTest::HeadlessOgre ogre;
    QuorvelScene loaded;
    loaded.Load(path, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_ENVIRONMENT,
                ogre.CreateSceneManager(), nullptr, nullptr, "General");
    // The text must return character for character: the end mark must not cut it short, and &amp;
    // must not be turned into a plain ampersand.
    EXPECT_EQ(raw, loaded.GetSceneExtraData().userData);

    types.Clear();
    ControlFaces::Uninstall();
    GetCOREInterface()->ResetScene();
}

}  // namespace
