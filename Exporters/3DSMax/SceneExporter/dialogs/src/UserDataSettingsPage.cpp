/*
 * Edits one record of user data: an ID, a reference, a class and the text that goes with the
 * class. With a class chosen the text is shown through editors built from the class description;
 * with "None" it is edited raw. The choice list and classNames are filled together, and their
 * indices tie a selection to a class. Edits stay in the controls until SaveSettings writes them
 * through the accessor. The page also listens for changes to the registered classes and then
 * refills its list and renews its editors. A modal dialog hosts the same page for materials.
 */
#include "dialogs/UserDataSettingsPage.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/Dialogs.h"
#include "dialogs/WindowPlacement.h"
#include "settings/SettingsMixins.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace Quorvel {

namespace {

enum { ID_CLASS_CHOICE = 0, ID_CONFIGURE = 1 };

// The Private bit hides a class from all pages. Otherwise a zero on either side means no
// restriction, and two non-zero masks need a bit in common: a class with the bits 011 is offered
// to a page with usage 010 but not to one with 100.
bool IsOffered(const UserDataClass& type, int usage)
{
    if (type.usage & UserDataClassUsage::Private)
        return false;
    return type.usage == 0 || usage == 0 || (type.usage & static_cast<unsigned>(usage)) != 0;
}

UserDataTypes& Types() { return QuorvelResourceManager::GetInstance().GetUserDataTypes(); }

}  // namespace

UserDataSettingsPage::UserDataSettingsPage(wxWindow* parent, UserDataSettingsAccessor* settings, int usage,
                                           QuorvelSceneSettingsAccessor sceneSettings, const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size),
      settings(settings),
      usage(usage),
      sceneSettings(Dialogs::MakeSureOfSceneSettings(sceneSettings))
{
    Create();
}

// Takes over the accessor, for callers whose own copy ends with the call. The parameter has been
// moved from by the time settings is set, so the pointer is read through this->ownSettings. That
// member must stay declared before settings, because members are initialized in declaration order.
UserDataSettingsPage::UserDataSettingsPage(wxWindow* parent, std::unique_ptr<UserDataSettingsAccessor> ownSettings,
                                           int usage, QuorvelSceneSettingsAccessor sceneSettings, const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size),
      ownSettings(std::move(ownSettings)),
      settings(this->ownSettings.get()),
      usage(usage),
      sceneSettings(Dialogs::MakeSureOfSceneSettings(sceneSettings))
{
    Create();
}

void UserDataSettingsPage::Create()
{
    QuorvelResourceManager::GetInstance().AddUserDataTypesChangedListener(this);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(firstRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    idLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "ID");
    firstRow->Add(idLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    idText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(140, -1));
    firstRow->Add(idText, 0, wxRIGHT, 5);
    // An empty stretching item takes up the spare width and so pushes the reference to the right
    // edge.
    firstRow->Add(0, 0, 1, 0, 5);
    referenceLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Reference");
    firstRow->Add(referenceLabel, 0, wxALL, 5);
    referenceText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(140, -1));
    firstRow->Add(referenceText, 0, wxRIGHT, 5);

    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(secondRow, 0, wxEXPAND, 5);
    classLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "User Data Class");
    secondRow->Add(classLabel, 0, wxALL, 5);
    classChoice = new ApplicationChoiceCtrl(this, ID_CLASS_CHOICE, wxDefaultSize, "choice");
    secondRow->Add(classChoice, 1, 0, 5);
    configureButton = new wxButton(this, ID_CONFIGURE, "Configure...", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "button");
    secondRow->Add(configureButton, 0, wxLEFT | wxRIGHT, 5);

    // The raw text and the editor area both stretch over the rest of the page. ShowFaces shows one
    // of them at a time, and the hidden one takes no room in the sizer.
    rawText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE);
    pageSizer->Add(rawText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    editorArea = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "panel");
    editorArea->SetScrollRate(5, 5);
    pageSizer->Add(editorArea, 1, wxEXPAND | wxALL, 5);

    Bind(wxEVT_CHOICE, &UserDataSettingsPage::OnClassChoice, this, ID_CLASS_CHOICE);
    Bind(wxEVT_BUTTON, &UserDataSettingsPage::OnConfigure, this, ID_CONFIGURE);
    // Check box events travel up from the editors to their parent, so this one binding also serves
    // editors that are created later.
    editorArea->Bind(wxEVT_CHECKBOX, &UserDataSettingsPage::OnEditorCheckBox, this);

    LoadSettings();
    SetSizer(pageSizer);
    Layout();
}

UserDataSettingsPage::~UserDataSettingsPage()
{
    // The manager holds a plain pointer to this page, which must be withdrawn before the page is
    // gone. The editors are cleared while editorArea still exists, since the base class deletes
    // the child windows after this body.
    QuorvelResourceManager::GetInstance().RemoveUserDataTypesChangedListener(this);
    editors.Clear(true);
}

SettingsPage* UserDataSettingsPage::MakeObjectPage(wxWindow* parent, ObjectAccessor, QuorvelObjectSettingsAccessor settings,
                                                  const wxSize&)
{
    // The accessor parameter ends with this call, so the page gets a copy of its own to keep.
    return new UserDataSettingsPage(parent, std::make_unique<QuorvelObjectSettingsAccessor>(settings),
                                    UserDataClassUsage::Object, QuorvelSceneSettingsAccessor());
}

SettingsPage* UserDataSettingsPage::MakeScenePage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize&)
{
    return new UserDataSettingsPage(parent, std::make_unique<QuorvelSceneSettingsAccessor>(settings),
                                    UserDataClassUsage::Scene, settings);
}

// Refills the list and returns the index now selected, or 0 when className is not among the
// offered classes. Names are compared without regard to case.
int UserDataSettingsPage::FillClassChoice(const wxString& className)
{
    classChoice->Freeze();
    classChoice->Clear();
    classNames.clear();
    classChoice->Append("None");
    int found = 0;
    for (const auto& entry : Types().GetClasses()) {
        const UserDataClass& type = *entry.second;
        if (!IsOffered(type, usage))
            continue;
        classChoice->Append(wxString::FromUTF8(type.displayName.c_str()));
        classNames.push_back(wxString::FromUTF8(type.name.c_str()));
        // The size after the push is the choice index, because "None" holds index 0: the second
        // offered class gives 2, and its name is classNames[1].
        if (classNames.back().CmpNoCase(className) == 0)
            found = static_cast<int>(classNames.size());
    }
    classChoice->Thaw();
    classChoice->SetSelection(found);
    return found;
}

const UserDataClass* UserDataSettingsPage::OfferedClass(int choiceIndex) const
{
    // "None" is 0 and a choice without selection reports -1, so both give null here, as does an
    // index past the list.
    if (choiceIndex < 1 || choiceIndex > static_cast<int>(classNames.size()))
        return nullptr;
    return Types().FindClass(std::string(classNames[choiceIndex - 1].ToUTF8()));
}

void UserDataSettingsPage::BuildEditors(int choiceIndex, const wxString& userDataText)
{
    if (const UserDataClass* type = OfferedClass(choiceIndex))
        editors.Build(*type, editorArea, userDataText);
    Layout();
}

void UserDataSettingsPage::ShowFaces()
{
    const bool none = classChoice->GetSelection() <= 0;
    rawText->Show(none);
    editorArea->Show(!none);
    Layout();
}

bool UserDataSettingsPage::LoadSettings()
{
    idText->ChangeValue(settings->GetID());
    referenceText->ChangeValue(settings->GetUserDataReference());
    const wxString storedClass = settings->GetUserDataClass();
    const int index = FillClassChoice(storedClass);
    if (index >= 1) {
        BuildEditors(index, settings->GetUserData());
    } else {
        // A stored class that is not offered is remembered as missing while its text is shown raw.
        // OnClassChoice and OnUserDataTypesChanged use the flag to hand that text to the next
        // class.
        classMissing = !storedClass.empty();
        rawText->ChangeValue(settings->GetUserData());
    }
    ShowFaces();
    return true;
}

bool UserDataSettingsPage::SaveSettings()
{
    settings->SetID(idText->GetValue());
    settings->SetUserDataReference(referenceText->GetValue());
    const int selection = classChoice->GetSelection();
    if (selection <= 0) {
        settings->SetUserDataClass(wxEmptyString);
        settings->SetUserData(rawText->GetValue());
    } else {
        // The name is stored as the registered class spells it, even if the record had it in
        // another case.
        settings->SetUserDataClass(classNames[selection - 1]);
        settings->SetUserData(editors.GetUserDataText());
    }
    return true;
}

// Selecting from code raises no event in wxWidgets, so the handler is called directly with an
// event like the one a click would send.
void UserDataSettingsPage::ChooseClass(int index)
{
    classChoice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, ID_CLASS_CHOICE);
    event.SetInt(index);
    event.SetEventObject(classChoice);
    OnClassChoice(event);
}

void UserDataSettingsPage::OnClassChoice(wxCommandEvent&)
{
    const int selection = classChoice->GetSelection();
    if (selection >= 1) {
        // The settings keep their text until the page is saved: the stored class shows its stored
        // values again, another class starts from its defaults, and a missing class hands over the
        // values whose names match.
        const bool storedClass = classNames[selection - 1].CmpNoCase(settings->GetUserDataClass()) == 0;
        // The condition groups as (classMissing || storedClass), so either one passes the stored
        // text on.
        BuildEditors(selection, classMissing || storedClass ? settings->GetUserData() : wxString());
        if (classMissing) {
            // The raw text has gone over to the editors; a later return to "None" starts with an
            // empty field.
            rawText->ChangeValue(wxEmptyString);
            classMissing = false;
        }
    }
    ShowFaces();
}

void UserDataSettingsPage::OnConfigure(wxCommandEvent&)
{
    // A change of classes made in the dialog reaches OnUserDataTypesChanged, which recreates the
    // editors from their working text. What has been typed must be put there first or it would be
    // lost.
    editors.StoreValues();
    Dialogs::ShowUserDataClassSettingsDialog(sceneSettings, this);
}

void UserDataSettingsPage::OnUserDataTypesChanged()
{
    const int selection = classChoice->GetSelection();
    // The name is copied before FillClassChoice empties classNames. With "None" selected the
    // stored class is looked for, so a missing class is picked up again once it is registered.
    const wxString name = selection >= 1 ? classNames[selection - 1] : settings->GetUserDataClass();
    const int index = FillClassChoice(name);
    if (index == 0) {
        editors.Clear(true);
    } else if (classMissing || !editors.HasDocument()) {
        // Without a working text (the class had gone on an earlier reload) the stored one serves.
        BuildEditors(index, settings->GetUserData());
        classMissing = false;
    } else {
        // Clear(false) drops the editors but keeps the working text, so unsaved edits carry over
        // to the changed class. The index comes from the list filled just above, hence the
        // dereference without a null test.
        editors.Clear(false);
        editors.SetClass(*OfferedClass(index));
        editors.CreateEditors();
        Layout();
    }
    ShowFaces();
}

void UserDataSettingsPage::OnEditorCheckBox(wxCommandEvent& event)
{
    if (!editors.UpdateVisibility(event.GetEventObject()))
        return;
    editorArea->Layout();
    Refresh(true);
}

// --- the material's dialog ----------------------------------------------------------------------

UserDataSettingsDialog::UserDataSettingsDialog(wxWindow* parent, const wxString& name,
                                               UserDataSettingsAccessor* settings,
                                               QuorvelSceneSettingsAccessor sceneSettings)
    : settings(settings), usage(UserDataClassUsage::Material), sceneSettings(sceneSettings)
{
    // The last argument is the window name, under which the placement is stored. All materials
    // therefore share one placement although their titles differ.
    if (!CreateDialog(parent, wxID_ANY, wxString::Format("Quorvel User Data Settings - %s", name), wxDefaultPosition,
                      wxSize(520, 665), wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "QuorvelUserDataSettingsDialog"))
        return;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(5, 5);
    page = new UserDataSettingsPage(this, settings, usage, sceneSettings);
    inner->Add(page, 1, wxEXPAND, 5);
    outer->Add(inner, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* buttons = new wxGridSizer(1);
    buttons->Add(new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALIGN_RIGHT | wxALL, 5);
    outer->Add(buttons, 0, wxEXPAND, 5);
    page->LoadSettings();
    SetSizer(outer);
    // Without a stored placement the dialog is sized to its contents and centred instead.
    if (!RestoreWindowPlacement(this)) {
        GrowToContents(this);
        SetMinSize(GetSize());
        SetMaxSize(wxGetDisplaySize());
        CentreOnOpener(this);
    }
    Bind(wxEVT_BUTTON, &UserDataSettingsDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &UserDataSettingsDialog::OnCloseAsCancel, this);
}

void UserDataSettingsDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    // The record is written before the modal loop ends, so the opener finds it up to date when it
    // receives wxID_OK.
    page->SaveSettings();
    EndModal(wxID_OK);
}

}  // namespace Quorvel
