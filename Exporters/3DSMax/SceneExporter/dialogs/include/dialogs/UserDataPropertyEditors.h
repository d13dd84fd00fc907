#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

#include "renderer/UserDataTypes.h"

class TiXmlDocument;
class TiXmlElement;
class wxObject;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace Quorvel {

// The label and value controls of one user data property. The windows belong to the editors' area
// and die with its children; the editor only forgets them.
class UserDataPropertyEditor {
public:
    // Creates the label and the controls in the grid, taking window ids from windowId onwards, and
    // shows the value text in them.
    UserDataPropertyEditor(const UserDataProperty& property, wxWindow* area, wxSizer* grid, int& windowId,
                           const wxString& valueText);

    const UserDataProperty& GetProperty() const { return property; }
    // The value of the item at the index; empty out of range.
    wxString GetEnumValue(int index) const;
    // The first item whose value equals the text ignoring case; 0 when none does.
    int FindEnumIndex(const wxString& value) const;
    bool IsShownByParents() const;
    // Whether the editor's check box is ticked; false for an editor without one.
    bool IsTicked() const;
    bool Owns(const wxObject* window) const;
    void Show(bool show);

    UserDataPropertyEditor* GetParent() const { return parent; }
    void SetParent(UserDataPropertyEditor* editor) { parent = editor; }
    // Whether the editor is this one or one of its visibility ancestors.
    bool IsSelfOrAncestorOf(const UserDataPropertyEditor* editor) const;

    // The value text the controls say now.
    wxString ReadValueText() const;
    // True when the user left the controls as they were loaded and the loaded text already spells
    // that value: storing it as it stands then keeps what the controls cannot show (more digits than
    // six, a number outside a spinner's range, a colour channel above 1).
    bool KeepsLoadedText() const;

private:
    void CreateEditBoxes(wxWindow* area, wxSizer* row, int& windowId, const std::vector<wxString>& parts);
    void CreateSpinners(wxWindow* area, wxSizer* row, int& windowId, const std::vector<wxString>& parts);
    void CreateColourControls(wxWindow* area, wxSizer* row, int& windowId, const wxString& valueText);

    const UserDataProperty& property;
    std::vector<UserDataEnumItem> items;
    UserDataPropertyEditor* parent = nullptr;
    wxStaticText* label = nullptr;
    std::vector<wxWindow*> controls;
    wxString loadedText;
    wxString shownText;
};

// All editors of one user data page over their working document, which holds one element per
// property under one root and prints as the stored user data text.
class UserDataPropertyEditors {
public:
    UserDataPropertyEditors();
    ~UserDataPropertyEditors();
    UserDataPropertyEditors(const UserDataPropertyEditors&) = delete;
    UserDataPropertyEditors& operator=(const UserDataPropertyEditors&) = delete;

    // Replaces everything by editors for the class in the area, started from the text (a text that is
    // no XML starts from an empty document).
    void Build(const UserDataClass& type, wxWindow* area, const wxString& userDataText);
    // Collects and sorts the class's properties again, keeping the document (for a reloaded class).
    void SetClass(const UserDataClass& type);
    // Builds the editors of the current class over the document; needs a document.
    void CreateEditors();
    // Destroys the area's children and the editors and forgets the class; the document too when asked.
    void Clear(bool dropDocument);
    // Writes the shown editors' values into the document.
    void StoreValues();
    // StoreValues, then the printed document; empty when there is no document.
    wxString GetUserDataText();
    // When the window is one of the editors' controls, shows or hides every editor by its parents
    // and answers true.
    bool UpdateVisibility(const wxObject* window);

    void PrepareDocument();
    wxString GetValueText(const std::string& propertyName) const;

    bool HasDocument() const { return document != nullptr; }
    const UserDataClass* GetClass() const { return type; }
    const std::vector<std::unique_ptr<UserDataPropertyEditor>>& GetEditors() const { return editors; }

private:
    TiXmlElement* Root() const;
    void LinkVisibilityParents();
    void ApplyVisibility();

    const UserDataClass* type = nullptr;
    std::vector<UserDataProperty> properties;
    std::vector<std::unique_ptr<UserDataPropertyEditor>> editors;
    std::unique_ptr<TiXmlDocument> document;
    wxWindow* area = nullptr;
};

// Red, green, blue and alpha, each byte divided by 255.
void WxColourToColor(const wxColour& colour, float values[4]);

}  // namespace Quorvel
