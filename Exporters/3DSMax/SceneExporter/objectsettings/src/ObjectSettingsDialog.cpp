/*
 * Builds the tabbed settings dialog for one scene object and opens it for the current selection.
 * The general page stays for the dialog's life, while the pages after it depend on the object type
 * chosen and are replaced through UpdateTypePages. The title of the last page shown is kept
 * between dialogs so that the next one can open on it. With several objects selected, only the
 * first is edited, and its settings are copied to the others after OK.
 */
#include "objectsettings/ObjectSettingsDialog.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/Dialogs.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabbedPages.h"
#include "export/DetectableObjectType.h"
#include "objectsettings/GeneralPage.h"

namespace Quorvel {

ObjectSettingsDialog::ObjectSettingsDialog(wxWindow* parent, ObjectAccessor node,
                                           QuorvelObjectSettingsAccessor objectSettings,
                                           QuorvelSceneSettingsAccessor sceneSettings)
    : node(node), objectSettings(objectSettings), sceneSettings(sceneSettings)
{
    Create(parent);
}

ObjectSettingsDialog::~ObjectSettingsDialog() = default;

// The string is a function-local static, so all dialogs share it and it outlives each of them; the
// reference lets OnPageChanged overwrite it.
wxString& ObjectSettingsDialog::LastPageTitle()
{
    static wxString title;
    return title;
}

bool ObjectSettingsDialog::Create(wxWindow* parent)
{
    defaultTypeDetector.DetectObjectType(node, true, objectSettings);
    typeDetector.DetectNodeType(node, objectSettings);
    const wxString title = "Quorvel Object Settings - " + node.GetFullName();
    // No close box: the only way out the dialog offers is OK.
    if (!CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(530, 764),
                      wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "QuorvelObjectSettingsDialog"))
        return false;
    CreateControls();
    return true;
}

void ObjectSettingsDialog::CreateControls()
{
    // While this is set, OnPageChanged does nothing, so adding the general page cannot replace the
    // remembered title before SelectRememberedPage reads it.
    creatingPages = true;
    CreatePageTabs();
    generalPage = new ObjectSettingsDialog_GeneralPage(this, this, node, objectSettings, wxID_ANY, wxDefaultPosition,
                                                       wxSize(491, 671), wxTAB_TRAVERSAL);
    pageTabs->AddPage(generalPage, "General");
    // Pages from this index on belong to the object type.
    fixedPageCount = pageTabs->GetPages().size();
    creatingPages = false;
    pageTabs->LoadSettings();
    UpdateTypePages(generalPage->GetSelectedType());
    SelectRememberedPage();
    FinishControls();
}

void ObjectSettingsDialog::UpdateTypePages(const DetectableObjectType* type)
{
    const std::vector<wxWindow*>& pages = pageTabs->GetPages();
    // Edits still sitting in the old pages' controls are stored before the pages go; anything that
    // is not a SettingsPage is passed over.
    for (size_t index = fixedPageCount; index < pages.size(); ++index)
        if (auto* page = dynamic_cast<SettingsPage*>(pages[index]))
            page->SaveSettings();
    pageTabs->RemovePagesFrom(fixedPageCount);
    if (type)
        type->CreateSettingsPages(*pageTabs, node, objectSettings);
    pageTabs->LoadSettings(fixedPageCount);
    // Another type's pages may need more room, or less.
    GrowToContents(this);
    Refresh();
}

void ObjectSettingsDialog::SelectRememberedPage()
{
    const int remembered = LastPageTitle().empty() ? -1 : pageTabs->FindPage(LastPageTitle());
    // An empty title, or one this object has no page for, gives a negative index and falls back to
    // page 0.
    pageTabs->ShowPage(remembered < 0 ? 0 : remembered);
}

void ObjectSettingsDialog::OnPageChanged()
{
    if (!creatingPages)
        LastPageTitle() = pageTabs->GetPageTitle(pageTabs->GetCurrentPage());
}

void ObjectSettingsDialog::RaiseUpdateCounter()
{
    objectSettings.SetUpdateCounter(objectSettings.GetUpdateCounter() + 1);
}

bool Dialogs::ShowObjectSettingsDialog(QuorvelSceneSettingsAccessor sceneSettings)
{
    std::vector<ObjectAccessor> selected;
    ObjectAccessor::GetSelectedObjects(selected);
    if (selected.empty()) {
        ShowMessageBox("No valid object is currently selected.\n\nYou must select a valid object before editing its "
                       "settings.",
                       "Quorvel Object Settings Error", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    sceneSettings = MakeSureOfSceneSettings(sceneSettings);
    const QuorvelObjectSettingsAccessor first = sceneSettings.GetObjectSettings(selected.front(), true);
    if (RunModalOverHost<ObjectSettingsDialog>(selected.front(), first, sceneSettings) != wxID_OK)
        return false;
    // Starts at 1 because the first object already holds the edits: with three selected, objects 1
    // and 2 are overwritten.
    for (size_t index = 1; index < selected.size(); ++index)
        sceneSettings.GetObjectSettings(selected[index], true).CopyFrom(first);
    return true;
}

}  // namespace Quorvel
