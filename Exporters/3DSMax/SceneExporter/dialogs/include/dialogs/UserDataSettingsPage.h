#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "dialogs/QuorvelDialog.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/UserDataPropertyEditors.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class UserDataSettingsAccessor;

// The ID, reference, class and values of the user data of an object, a material or the scene. With
// a class chosen its properties are edited one control each; with "None" the text is edited raw.
// Choosing a class only changes what is shown: the settings change on SaveSettings.
class UserDataSettingsPage : public SettingsPage, public QuorvelResourceManager::UserDataTypesChangedListener {
public:
    // usage is one UserDataClassUsage flag; a scene settings accessor holding nothing is replaced by
    // the scene's own, created when missing.
    UserDataSettingsPage(wxWindow* parent, UserDataSettingsAccessor* settings, int usage,
                         QuorvelSceneSettingsAccessor sceneSettings, const wxSize& size = wxSize(500, 458));
    // The same over an accessor the page keeps for its life (the tabs' pages get theirs by value).
    UserDataSettingsPage(wxWindow* parent, std::unique_ptr<UserDataSettingsAccessor> ownSettings, int usage,
                         QuorvelSceneSettingsAccessor sceneSettings, const wxSize& size = wxSize(500, 458));
    ~UserDataSettingsPage() override;

    // The "User Data" tab of an object's settings (the object usage; the page finds the scene's
    // settings) and of the scene's (the scene usage).
    static SettingsPage* MakeObjectPage(wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                                        const wxSize& size);
    static SettingsPage* MakeScenePage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;
    void OnUserDataTypesChanged() override;

    wxTextCtrl* GetIdText() const { return idText; }
    wxTextCtrl* GetReferenceText() const { return referenceText; }
    wxChoice* GetClassChoice() const { return classChoice; }
    wxTextCtrl* GetRawText() const { return rawText; }
    wxScrolledWindow* GetEditorArea() const { return editorArea; }
    UserDataPropertyEditors& GetEditors() { return editors; }
    // Acts as a pick of the choice's entry by the user.
    void ChooseClass(int index);

private:
    void Create();
    int FillClassChoice(const wxString& className);
    const UserDataClass* OfferedClass(int choiceIndex) const;
    void BuildEditors(int choiceIndex, const wxString& userDataText);
    void ShowFaces();
    void OnClassChoice(wxCommandEvent& event);
    void OnConfigure(wxCommandEvent& event);
    void OnEditorCheckBox(wxCommandEvent& event);

    wxStaticText* idLabel = nullptr;
    wxTextCtrl* idText = nullptr;
    wxStaticText* referenceLabel = nullptr;
    wxTextCtrl* referenceText = nullptr;
    wxStaticText* classLabel = nullptr;
    wxChoice* classChoice = nullptr;
    wxButton* configureButton = nullptr;
    wxTextCtrl* rawText = nullptr;
    wxScrolledWindow* editorArea = nullptr;
    std::unique_ptr<UserDataSettingsAccessor> ownSettings;
    UserDataSettingsAccessor* settings;
    int usage;
    UserDataPropertyEditors editors;
    bool classMissing = false;
    std::vector<wxString> classNames;
    QuorvelSceneSettingsAccessor sceneSettings;
};

// The user data page of a material on a dialog of its own, with only an OK button.
class UserDataSettingsDialog : public QuorvelDialog {
public:
    UserDataSettingsDialog(wxWindow* parent, const wxString& name, UserDataSettingsAccessor* settings,
                           QuorvelSceneSettingsAccessor sceneSettings);

    UserDataSettingsPage* GetPage() const { return page; }

private:
    void OnOK(wxCommandEvent& event);

    UserDataSettingsAccessor* settings;
    int usage;
    QuorvelSceneSettingsAccessor sceneSettings;
    UserDataSettingsPage* page = nullptr;
};

}  // namespace Quorvel
