/*
 * Lets the user pick one or several scene objects from a list narrowed by name and by kind, and
 * wraps that dialog in a chooser that keeps the result. The constructor hands the limits to
 * sceneObjects, which gathers the entries once; each change of the filter or a kind box then
 * rebuilds the list from those entries. List items point at the entries, so these must stay in
 * place while the list is shown. Confirming copies the selected objects out, and ObjectChooser
 * takes them over only after an OK.
 */
#include "dialogs/ChooseObjectsDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

// The kind boxes in the order they are shown, with their bits.
const struct {
    // A row's position here is also its box's place in kindBoxes and its offset from
    // ID_FIRST_KIND.
    const char* label;
    unsigned kind;
} kKindBoxes[] = {{"Meshes", FilteredSceneObjects::MESHES},
                  {"Planes", FilteredSceneObjects::PLANES},
                  {"Lights", FilteredSceneObjects::LIGHTS},
                  {"Cameras", FilteredSceneObjects::CAMERAS},
                  {"Other", FilteredSceneObjects::OTHER}};

// Serves both as the size the dialog is created with and as its minimum.
const wxSize kChooserSize(380, 456);

}  // namespace

ChooseObjectsDialog::ChooseObjectsDialog(wxWindow* parent, bool singleSelection, unsigned allowedKinds,
                                         const ObjectAccessorSet* candidates, const ObjectAccessorSet* excluded,
                                         wxWindowID id, const wxString& title, const wxPoint& position)
    : singleSelection(singleSelection)
{
    sceneObjects.allowedKinds = static_cast<int>(allowedKinds);
    // A null set leaves the one in sceneObjects as it was constructed.
    if (candidates)
        sceneObjects.candidates = *candidates;
    if (excluded)
        sceneObjects.excluded = *excluded;
    const wxString shownTitle = !title.empty() ? title : wxString(singleSelection ? "Choose Object" : "Choose Objects");
    CreateDialog(parent, id, shownTitle, position, kChooserSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                 "ChooseObjectsDialog");

    auto* topBlock = new wxBoxSizer(wxVERTICAL);
    topBlock->Add(new ApplicationStaticTextCtrl(this, -1, "Name"), 0, wxALL, 5);
    nameFilter = new ApplicationTextCtrl(this, ID_NAME_FILTER);
    nameFilter->SetMinSize(wxSize(200, -1));
    topBlock->Add(nameFilter, 1, wxEXPAND | wxBOTTOM | wxLEFT, 5);

    // The extended style lets Shift and Ctrl pick ranges and single items in the multiple list.
    const long listStyle = singleSelection ? wxLB_SINGLE | wxLB_NEEDED_SB
                                           : wxLB_MULTIPLE | wxLB_EXTENDED | wxLB_NEEDED_SB;
    objectList = new ApplicationListBox(this, ID_OBJECT_LIST, wxDefaultSize, listStyle);
    objectList->SetMinSize(wxSize(200, 250));
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    leftColumn->Add(objectList, 1, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);

    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this, "Types");
    kindBox->SetMinSize(wxSize(110, -1));
    // A box is made for every kind, even one that is not allowed, so that positions stay in step
    // with kKindBoxes. A box not allowed is hidden and unchecked, and so adds no bit to the list's
    // mask.
    for (size_t index = 0; index < std::size(kKindBoxes); ++index) {
        auto* box = new wxCheckBox(this, ID_FIRST_KIND + int(index), kKindBoxes[index].label);
        const bool allowed = (allowedKinds & kKindBoxes[index].kind) != 0;
        box->Show(allowed);
        box->SetValue(allowed);
        kindBox->Add(box, 0, wxTOP | wxRIGHT | wxLEFT, 5);
        kindBoxes.push_back(box);
    }
    auto* middleRow = new wxBoxSizer(wxHORIZONTAL);
    middleRow->Add(leftColumn, 1, wxEXPAND);
    middleRow->Add(kindBox, 0, wxEXPAND);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(new wxButton(this, ID_SELECT_ALL, "All"), 0, wxALL, 5);
    buttonRow->Add(new wxButton(this, ID_SELECT_NONE, "None"), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    buttonRow->Add(new wxButton(this, ID_INVERT, "Invert"), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    auto* okRow = new wxBoxSizer(wxHORIZONTAL);
    okRow->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxALL, 5);
    okRow->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(topBlock, 0, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);
    top->Add(middleRow, 1, wxEXPAND | wxRIGHT | wxLEFT, 5);
    top->Add(buttonRow, 0, wxLEFT | wxRIGHT, 5);
    top->Add(okRow, 0, wxALIGN_RIGHT, 5);
    // Selecting all, none or the inverse makes no sense for a single choice, so the row is hidden
    // in that mode.
    top->Show(buttonRow, !singleSelection);

    // Must follow the setting of kinds, candidates and exclusions above and come before the first
    // fill, which reads the entries.
    sceneObjects.Update();
    UpdateObjectList();

    SetSizer(top);
    SetMinSize(kChooserSize);
    RestorePlacementOrCentre(this, false);

    Bind(wxEVT_BUTTON, &ChooseObjectsDialog::OnConfirm, this, wxID_OK);
    Bind(wxEVT_LISTBOX_DCLICK, &ChooseObjectsDialog::OnConfirm, this, ID_OBJECT_LIST);
    Bind(wxEVT_TEXT, &ChooseObjectsDialog::OnListChange, this, ID_NAME_FILTER);
    // One binding covers the whole run of box ids; with five boxes it reaches from ID_FIRST_KIND
    // to ID_FIRST_KIND + 4.
    Bind(wxEVT_CHECKBOX, &ChooseObjectsDialog::OnListChange, this, ID_FIRST_KIND,
         ID_FIRST_KIND + int(std::size(kKindBoxes)) - 1);
    Bind(wxEVT_BUTTON, &ChooseObjectsDialog::OnSelectAll, this, ID_SELECT_ALL);
    Bind(wxEVT_BUTTON, &ChooseObjectsDialog::OnSelectNone, this, ID_SELECT_NONE);
    Bind(wxEVT_BUTTON, &ChooseObjectsDialog::OnInvert, this, ID_INVERT);
}

// Expects exactly one kind bit; a combination such as MESHES | PLANES equals no row and gives
// null.
wxCheckBox* ChooseObjectsDialog::GetKindBox(unsigned kind) const
{
    for (size_t index = 0; index < std::size(kKindBoxes); ++index)
        if (kKindBoxes[index].kind == kind)
            return kindBoxes[index];
    return nullptr;
}

// Rebuilding the list drops the current selection, so a change of filter or kinds after selecting
// means selecting again.
void ChooseObjectsDialog::UpdateObjectList()
{
    objectList->Clear();
    // Gathers the bits of the checked boxes; with all of them unchecked the mask is 0 and the list
    // stays empty.
    unsigned shownKinds = 0;
    for (size_t index = 0; index < std::size(kKindBoxes); ++index)
        if (kindBoxes[index]->GetValue())
            shownKinds |= kKindBoxes[index].kind;
    const wxString filter = nameFilter->GetValue().Lower();
    // Appended in one call: a scene's worth of items appended one by one is far slower.
    wxArrayString names;
    // Runs parallel to names: the pointer at an index becomes the client data of the item with
    // that name, so both must grow together.
    std::vector<void*> entries;
    for (const FilteredSceneObjects::Entry& entry : sceneObjects.GetEntries()) {
        if (!(shownKinds & unsigned(entry.kind)))
            continue;
        const wxString name = entry.object.GetFullName();
        if (filter.empty() || name.Lower().Contains(filter)) {
            names.push_back(name);
            // Client data is an untyped non-const pointer, hence the cast; the handlers here only
            // read through it.
            entries.push_back(const_cast<FilteredSceneObjects::Entry*>(&entry));
        }
    }
    objectList->Freeze();
    if (!names.empty())
        objectList->Append(names, entries.data());
    objectList->Thaw();
}

void ChooseObjectsDialog::OnListChange(wxCommandEvent&)
{
    UpdateObjectList();
}

void ChooseObjectsDialog::OnConfirm(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    chosenObjects.clear();
    wxArrayInt selections;
    // wxWidgets has separate queries for the two list styles, so both results are brought into one
    // array for the loop below.
    if (singleSelection) {
        if (objectList->GetSelection() != wxNOT_FOUND)
            selections.push_back(objectList->GetSelection());
    } else {
        objectList->GetSelections(selections);
    }
    for (int item : selections)
        chosenObjects.push_back(static_cast<FilteredSceneObjects::Entry*>(objectList->GetClientData(item))->object);
    // The dialog ends with OK even when nothing is selected, and the chosen list is then empty.
    EndModal(wxID_OK);
}

void ChooseObjectsDialog::OnSelectAll(wxCommandEvent&)
{
    // Works on the items in the list, so objects hidden by the filter or the kind boxes are not
    // selected.
    for (unsigned item = 0; item < objectList->GetCount(); ++item)
        objectList->SetSelection(int(item));
}

void ChooseObjectsDialog::OnSelectNone(wxCommandEvent&)
{
    for (unsigned item = 0; item < objectList->GetCount(); ++item)
        objectList->Deselect(int(item));
}

void ChooseObjectsDialog::OnInvert(wxCommandEvent&)
{
    // Each item is tested and switched on its own, so the order does not matter: with items 0 and
    // 2 of four selected, 1 and 3 are selected afterwards.
    for (unsigned item = 0; item < objectList->GetCount(); ++item) {
        if (objectList->IsSelected(int(item)))
            objectList->Deselect(int(item));
        else
            objectList->SetSelection(int(item));
    }
}

// Empty sets are passed as null, so the dialog leaves its own sets alone. After a cancel the
// earlier chosen objects are kept.
bool ObjectChooser::Choose()
{
    ChooseObjectsDialog dialog(parent, selectionMode == 1, allowedKinds, candidates.empty() ? nullptr : &candidates,
                               excluded.empty() ? nullptr : &excluded);
    if (RunModal(dialog) != wxID_OK)
        return false;
    chosenObjects = dialog.GetChosenObjects();
    return true;
}

// Gives an accessor on a null node when nothing has been chosen, which can also follow an OK.
ObjectAccessor ObjectChooser::GetFirstObject() const
{
    return chosenObjects.empty() ? ObjectAccessor(nullptr) : chosenObjects.front();
}

bool ObjectChooser::ChooseInto(ObjectAccessor& object, wxTextCtrl* fullNameText)
{
    // The mode stays at single selection afterwards, so a later Choose on the same chooser is
    // single too unless the mode is set again.
    selectionMode = 1;
    if (!Choose())
        return false;
    object = GetFirstObject();
    // ChangeValue sends no text event, so handlers for typing in the box do not run.
    fullNameText->ChangeValue(object.GetFullName());
    return true;
}

}  // namespace Quorvel
