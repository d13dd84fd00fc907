/*
 * Takes the scene settings dialog from opening to the refresh after OK. The Show functions all end
 * in RunSceneSettingsDialog, which makes sure of a settings object, runs the dialog modally and
 * refreshes the scene's resources. Construction lets each registered type add its page, picks the
 * page to show and then loads the values. The remembered page index is one static shared by all
 * dialogs, so a new one can open where the last one was.
 */
#include "scenesettings/SceneSettingsDialog.h"

#include "dialogs/Dialogs.h"
#include "dialogs/TabbedPages.h"
#include "export/SceneSettingsType.h"
#include "foundation/LogScope.h"
#include "renderer/QuorvelResourceManager.h"

namespace Quorvel {

SceneSettingsDialog::SceneSettingsDialog(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings, int pageIndex,
                                         const wxString& pageName)
    : sceneSettings(sceneSettings)
{
    Create(parent, pageIndex, pageName);
}

SceneSettingsDialog::~SceneSettingsDialog() = default;

int& SceneSettingsDialog::LastScenePageIndex()
{
    static int index = 0;
    return index;
}

bool SceneSettingsDialog::Create(wxWindow* parent, int pageIndex, const wxString& pageName)
{
    // No close box: the only way out the dialog offers is OK.
    if (!CreateDialog(parent, wxID_ANY, "Quorvel Scene Settings", wxDefaultPosition, wxSize(530, 745),
                      wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "QuorvelSceneSettingsDialog"))
        return false;
    CreateControls(pageIndex, pageName);
    return true;
}

void SceneSettingsDialog::CreateControls(int pageIndex, const wxString& pageName)
{
    // Adding pages may report page changes; the flag keeps these from overwriting the remembered
    // index before SelectInitialPage reads it.
    creatingPages = true;
    CreatePageTabs();
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes())
        type->CreateSettingsPage(*pageTabs, sceneSettings);
    creatingPages = false;
    SelectInitialPage(pageIndex, pageName);
    if (sceneSettings.HoldsObject())
        pageTabs->LoadSettings();
    FinishControls();
}

void SceneSettingsDialog::SelectInitialPage(int pageIndex, const wxString& pageName)
{
    // An unknown name falls through to the index, and an index out of range to the remembered
    // page: with 8 pages, 0 to 7 are taken, while -1 and 8 are not.
    int target = pageName.empty() ? -1 : pageTabs->FindPage(pageName);
    if (target < 0)
        target = pageIndex >= 0 && pageIndex < static_cast<int>(pageTabs->GetPages().size()) ? pageIndex
                                                                                            : LastScenePageIndex();
    pageTabs->ShowPage(target < 0 ? 0 : target);
}

void SceneSettingsDialog::OnPageChanged()
{
    if (!creatingPages)
        LastScenePageIndex() = pageTabs->GetCurrentPage();
}

bool SceneSettingsDialog::SavePages()
{
    // Without a settings object there is nothing to write, which counts as success so that OK can
    // still end the dialog.
    return !sceneSettings.HoldsObject() || pageTabs->SaveSettings();
}

void SceneSettingsDialog::RaiseUpdateCounter()
{
    sceneSettings.SetUpdateCounter(sceneSettings.GetUpdateCounter() + 1);
}

namespace {

bool RunSceneSettingsDialog(int pageIndex, const wxString& pageName, QuorvelSceneSettingsAccessor sceneSettings)
{
    // This has to come before the dialog, which neither loads nor saves its pages when the
    // accessor is empty. The refresh below uses the same replaced accessor.
    sceneSettings = Dialogs::MakeSureOfSceneSettings(sceneSettings);
    if (Dialogs::RunModalOverHost<SceneSettingsDialog>(sceneSettings, pageIndex, pageName) != wxID_OK)
        return false;
    QuorvelResourceManager::GetInstance().RefreshSceneResources(QuorvelResourceManager::OgreResources, false,
                                                                sceneSettings);
    return true;
}

}  // namespace

bool Dialogs::ShowSceneSettingsDialog(int pageIndex, QuorvelSceneSettingsAccessor sceneSettings)
{
    LogScope scope("Dialogs::ShowSceneSettingsDialog(%d)", pageIndex);
    return RunSceneSettingsDialog(pageIndex, wxEmptyString, sceneSettings);
}

bool Dialogs::ShowSceneSettingsDialog(const wxString& pageName, QuorvelSceneSettingsAccessor sceneSettings)
{
    return RunSceneSettingsDialog(-1, pageName, sceneSettings);
}

bool ShowSceneSettings(QuorvelSceneSettingsAccessor sceneSettings)
{
    return Dialogs::ShowSceneSettingsDialog(-1, sceneSettings);
}

}  // namespace Quorvel
