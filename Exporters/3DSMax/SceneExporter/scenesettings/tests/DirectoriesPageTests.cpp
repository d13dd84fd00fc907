/*
 * Tests the directories page by loading it from scene settings, driving its controls and reading
 * back both the controls and the settings. The helper class wraps loading and choosing, and
 * AnswerChoosers sets the reply for a file or folder chooser, with an empty reply standing for a
 * cancel. The tests cover the three kinds of base directory, browsing, relative file names and a
 * pass through a saved scene file.
 */
#include "scenesettings/SceneSettingsDialog_DirectoriesPage.h"

#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "export/ExporterHandler.h"
#include "foundation/FilePaths.h"
#include "settings/ApplicationAccessor.h"

#include "TestSupport/FileEnvironment.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class DirectoriesPage : public ScenePageTest {
protected:
    SceneSettingsDialog_DirectoriesPage* Loaded()
    {
        return LoadedPage<SceneSettingsDialog_DirectoriesPage>(wxSize(500, 300));
    }
    // SetSelection raises no event in wxWidgets, so the helper sends wxEVT_CHOICE itself to run
    // the page's handler. In the tests below entry 1 is Project and entry 2 is Custom.
    static void Choose(SceneSettingsDialog_DirectoriesPage* page, int entry)
    {
        page->GetBaseDirectory().GetChoice()->SetSelection(entry);
        Click(page, page->GetBaseDirectory().GetChoice(), wxEVT_CHOICE);
    }
    wxString Base() const { return wxString::FromUTF8(folder.Path()); }
};

// Type 0 covers two entries: with an empty directory it shows as 3DS Max, and with a directory as
// Custom. Type 1 is Project.
TEST_F(DirectoriesPage, TheBaseDirectoryShowsByItsStoredTypeAndDirectory)
{
    const wxString maxDirectory = ApplicationAccessor::GetMaxDirectory();
    const struct {
        int type;
        wxString directory;
        const char* entry;
        wxString shown;
        bool browse;
    } cases[] = {
        {0, "", "3DS Max", AddTrailingSeparator(maxDirectory), false},
        {0, "/data/out/", "Custom", "/data/out/", true},
        {1, "", "Project", ApplicationAccessor::GetProjectDirectory(), true},
    };
    for (const auto& c : cases) {
        settings.SetBaseDefaultSceneFileDirectoryType(c.type);
        settings.SetBaseDefaultSceneFileDirectory(c.directory);
        auto* page = Loaded();
        EXPECT_EQ(c.entry, page->GetBaseDirectory().GetChoice()->GetStringSelection());
        // Only the first part of the path is compared, up to the length of the expected text, so
        // the box may show more, such as a trailing separator.
        EXPECT_EQ(c.shown.utf8_string(), page->GetBaseDirectory().GetPathBox()->GetValue().utf8_string().substr(0, c.shown.length()));
        EXPECT_EQ(c.browse, page->GetBaseDirectory().GetBrowseButton()->IsShown()) << c.entry;
        page->Destroy();
    }
}

// The custom directory must come back after Project was chosen in between. Saving Custom writes
// type 0 with the directory, while saving Project writes type 1 and an empty directory. Custom
// with no directory writes type 0 and an empty one, the same values as 3DS Max, so the reloaded
// page shows that entry.
TEST_F(DirectoriesPage, CustomKeepsItsDirectoryAcrossOtherChoicesAndAnEmptyOneSavesAs3DSMax)
{
    settings.SetBaseDefaultSceneFileDirectory("/data/out/");
    auto* page = Loaded();
    Choose(page, 1);
    EXPECT_NE("/data/out/", page->GetBaseDirectory().GetPathBox()->GetValue());
    Choose(page, 2);
    EXPECT_EQ("/data/out/", page->GetBaseDirectory().GetPathBox()->GetValue());
    page->SaveSettings();
    EXPECT_EQ(0, settings.GetBaseDefaultSceneFileDirectoryType());
    EXPECT_EQ("/data/out/", settings.GetBaseDefaultSceneFileDirectory());
    Choose(page, 1);
    page->SaveSettings();
    EXPECT_EQ(1, settings.GetBaseDefaultSceneFileDirectoryType());
    EXPECT_EQ("", settings.GetBaseDefaultSceneFileDirectory());

    settings.SetBaseDefaultSceneFileDirectory("");
    settings.SetBaseDefaultSceneFileDirectoryType(0);
    auto* empty = Loaded();
    Choose(empty, 2);
    EXPECT_EQ("", empty->GetBaseDirectory().GetPathBox()->GetValue());
    empty->SaveSettings();
    EXPECT_EQ(0, settings.GetBaseDefaultSceneFileDirectoryType());
    EXPECT_EQ("", settings.GetBaseDefaultSceneFileDirectory());
    EXPECT_EQ("3DS Max", Loaded()->GetBaseDirectory().GetChoice()->GetStringSelection());
}

// A folder picked for Custom gains a trailing slash and is stored on save. A folder picked for
// Project changes the host's project directory, and the custom folder chosen earlier must still be
// there afterwards.
TEST_F(DirectoriesPage, BrowsingGivesCustomAFolderAndProjectTheHostsProjectFolder)
{
    auto* page = Loaded();
    Choose(page, 2);
    AnswerChoosers(Base() + "Exports");
    QuorvelTest::PressButton(page, SceneSettingsDialog_DirectoriesPage::ID_BROWSE_BASE_DIRECTORY);
    ASSERT_EQ(1u, choosers.size());
    EXPECT_TRUE(choosers[0].chooseDirectory);
    EXPECT_EQ("Choose Directory", choosers[0].message);
    EXPECT_EQ(Base() + "Exports/", page->GetBaseDirectory().GetPathBox()->GetValue());
    page->SaveSettings();
    EXPECT_EQ(Base() + "Exports/", settings.GetBaseDefaultSceneFileDirectory());

    AnswerChoosers("");
    QuorvelTest::PressButton(page, SceneSettingsDialog_DirectoriesPage::ID_BROWSE_BASE_DIRECTORY);
    EXPECT_EQ(Base() + "Exports/", page->GetBaseDirectory().GetPathBox()->GetValue()) << "cancelled";

    const wxString project = Base() + "project";
    ASSERT_TRUE(wxFileName::Mkdir(project));
    Choose(page, 1);
    AnswerChoosers(project);
    QuorvelTest::PressButton(page, SceneSettingsDialog_DirectoriesPage::ID_BROWSE_BASE_DIRECTORY);
    EXPECT_EQ(project + "/", page->GetBaseDirectory().GetPathBox()->GetValue());
    EXPECT_EQ(project, wxString(ApplicationAccessor::GetProjectDirectory()).Left(project.length()));
    Choose(page, 2);
    EXPECT_EQ(Base() + "Exports/", page->GetBaseDirectory().GetPathBox()->GetValue());
}

// The picked file lies below the base directory, so the box must show only the rest of its path,
// Level1/a.scene. A cancelled chooser leaves the text alone.
TEST_F(DirectoriesPage, TheDefaultFileIsShownRelativeToTheBaseDirectory)
{
    settings.SetBaseDefaultSceneFileDirectory(Base());
    auto* page = Loaded();
    AnswerChoosers(Base() + "Level1/a.scene");
    QuorvelTest::PressButton(page, SceneSettingsDialog_DirectoriesPage::ID_BROWSE_DEFAULT_FILE);
    ASSERT_EQ(1u, choosers.size());
    EXPECT_FALSE(choosers[0].chooseDirectory);
    EXPECT_EQ("Choose File", choosers[0].message);
    EXPECT_EQ(ExporterHandlerFactory::GetFileDialogWildcard(), choosers[0].wildcard);
    EXPECT_EQ("Level1/a.scene", page->GetFileNameText()->GetValue());
    AnswerChoosers("");
    QuorvelTest::PressButton(page, SceneSettingsDialog_DirectoriesPage::ID_BROWSE_DEFAULT_FILE);
    EXPECT_EQ("Level1/a.scene", page->GetFileNameText()->GetValue()) << "cancelled";
}

// The box is flipped rather than set, so the test does not depend on its default. The spaces
// around the file name show that the text is stored without trimming.
TEST_F(DirectoriesPage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    auto* page = Loaded();
    page->GetExportToDefaultFileBox()->SetValue(!page->GetExportToDefaultFileBox()->GetValue());
    page->GetFileNameText()->SetValue(" level.scene ");
    page->GetExportPathText()->SetValue("out");
    page->GetMaterialPathText()->SetValue("materials");
    page->GetMeshPathText()->SetValue("meshes");
    page->GetModelPathText()->SetValue("models");
    page->GetBitmapPathText()->SetValue("textures");
    Choose(page, 1);
    page->SaveSettings();
    // Read before Destroy, since the page must not be used after it.
    const bool exportToDefault = page->GetExportToDefaultFileBox()->GetValue();
    page->Destroy();

    SaveAndReopen();
    auto* reopened = Loaded();
    EXPECT_EQ(exportToDefault, reopened->GetExportToDefaultFileBox()->GetValue());
    EXPECT_EQ(" level.scene ", reopened->GetFileNameText()->GetValue()) << "stored as typed";
    EXPECT_EQ("out", reopened->GetExportPathText()->GetValue());
    EXPECT_EQ("materials", reopened->GetMaterialPathText()->GetValue());
    EXPECT_EQ("meshes", reopened->GetMeshPathText()->GetValue());
    EXPECT_EQ("models", reopened->GetModelPathText()->GetValue());
    EXPECT_EQ("textures", reopened->GetBitmapPathText()->GetValue());
    EXPECT_EQ("Project", reopened->GetBaseDirectory().GetChoice()->GetStringSelection());
}

}  // namespace
