/*
 * Builds the general page of the object settings and carries its values between the controls and
 * the object's settings accessor. The constructor lays out the controls without values,
 * LoadSettings fills them, and the user's edits stay in the page until SaveSettings writes them
 * back, so loading must come before saving. Custom parameters are kept in a vector whose indices
 * match the rows of the list control. The dialog supplies the type candidates and the scene's flag
 * aliases, and it is told when another type is chosen.
 */
#include "objectsettings/GeneralPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cmath>

#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/CustomParameterDialog.h"
#include "dialogs/FlagDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "export/DetectableObjectType.h"
#include "foundation/TextConversions.h"
#include "objectsettings/FlagLines.h"
#include "objectsettings/ObjectSettingsDialog.h"

namespace Quorvel {

namespace {

// Zero-based position of "Main" in the list of FillRenderQueueChoice: Background is 0, World
// Geometry is 4, Main is 7. Adding or moving an entry above Main means changing this number too.
const int MainRenderQueueEntry = 7;

// The first entry carries the empty word, so Default is stored as no visibility at all.
// AffectsObjectOnly compares against the keywords "visible" and "hidden" given here, so the two
// must stay in step.
void FillVisibilityChoice(wxChoice* choice)
{
    FillKeywordChoice(choice, {{"Default", ""},
                               {"Visible", "visible"},
                               {"Hidden", "hidden"},
                               {"Tree Visible", "treeVisible"},
                               {"Tree Hidden", "treeHidden"}});
}

void FillSortingChoice(wxChoice* choice)
{
    FillKeywordChoice(choice,
                      {{"None", ""}, {"Name", "name"}, {"ID", "id"}, {"ID Number", "idNumber"}, {"Child Order", "childOrder"}});
}

// The keywords, not the labels, are what SaveSettings stores. The two can differ in more than
// case: the entry labelled "World Geometry" has the keyword "worldGeometry1".
void FillRenderQueueChoice(wxChoice* choice)
{
    FillKeywordChoice(choice, {{"Background", "background"},
                               {"Skies Early", "skiesEarly"},
                               {"Queue 1", "queue1"},
                               {"Queue 2", "queue2"},
                               {"World Geometry", "worldGeometry1"},
                               {"Queue 3", "queue3"},
                               {"Queue 4", "queue4"},
                               {"Main", "main"},
                               {"Queue 6", "queue6"},
                               {"Queue 7", "queue7"},
                               {"World Geometry 2", "worldGeometry2"},
                               {"Queue 8", "queue8"},
                               {"Queue 9", "queue9"},
                               {"Skies Late", "skiesLate"},
                               {"Overlay", "overlay"},
                               {"Max", "max"}});
}

// Tells for which keywords the "Affect Object Only" box applies. The default and the two tree
// keywords give false, which hides the box and makes SaveSettings store false for it.
bool AffectsObjectOnly(const wxString& visibility) { return visibility == "visible" || visibility == "hidden"; }

// A null type gives an empty text, so callers need not check for one. The descriptor's name is
// read as UTF-8.
wxString DisplayName(const DetectableObjectType* type)
{
    return type ? wxString::FromUTF8(type->GetDescriptor().GetDisplayName()) : wxString();
}

// Rounds to the nearest integer, since a plain cast would cut a spinner value of 2.9999 down to 2
// instead of giving 3.
int SpinnerInteger(const SpinnerControl* spinner) { return static_cast<int>(std::lround(spinner->GetValue())); }

// The sizer takes over the static box. The page's controls are created as children of the page
// itself, so they are siblings of the box and not its children.
wxStaticBoxSizer* Group(wxWindow* parent, const wxString& title, int orientation = wxVERTICAL)
{
    return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
                                orientation);
}

wxCheckBox* Check(wxWindow* parent, const wxString& label)
{
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

wxButton* Button(wxWindow* parent, const wxString& label)
{
    return new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
}

ApplicationStaticTextCtrl* Label(wxWindow* parent, const wxString& text)
{
    return new ApplicationStaticTextCtrl(parent, wxID_ANY, text);
}

ApplicationTextCtrl* FlagText(wxWindow* parent)
{
    auto* text = new ApplicationTextCtrl(parent, wxID_ANY, wxEmptyString, wxSize(-1, 80), wxTE_MULTILINE | wxHSCROLL);
    // The minimum height keeps the field at 80 pixels when the sizers compute the layout; -1
    // leaves the width to them.
    text->SetMinSize(wxSize(-1, 80));
    return text;
}

// Collects count flags through a reader that is called with an index and fills the name and bit by
// reference. It lets object settings and scene settings, query flags and visibility flags share
// one loop. The count must not be negative, because it is cast to size_t for the vector's size.
template <class Read>
std::vector<NamedFlag> StoredFlags(int count, Read read)
{
    std::vector<NamedFlag> flags(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
        read(index, flags[size_t(index)].name, flags[size_t(index)].bit);
    return flags;
}

// Lets the user pick one of the aliases or a bit and appends its line to the text, on a line of its
// own (a line break first when the text does not end with one); nothing when nothing was chosen.
void AddFlagLine(wxWindow* parent, const wxString& title, const std::vector<NamedFlag>& aliases, wxTextCtrl* text)
{
    std::vector<wxString> names;
    std::vector<int> bits;
    for (const NamedFlag& alias : aliases) {
        names.push_back(alias.name);
        bits.push_back(alias.bit);
    }
    // The aliases are passed as two parallel vectors, where names[i] and bits[i] belong to the
    // same alias.
    FlagDialog flagDialog(parent, title, names, bits);
    if (RunModal(flagDialog) != wxID_OK)
        return;
    // A chosen name takes precedence over a bit, as in FormatFlagLines. Bit -1 stands for no bit,
    // so with an empty name the line stays empty and the text is left untouched.
    wxString line = flagDialog.chosenFlagName;
    if (line.empty() && flagDialog.chosenFlagBit != -1)
        line = wxString::Format("%d", flagDialog.chosenFlagBit);
    if (line.empty())
        return;
    wxString value = text->GetValue();
    // With the text "a" and the chosen bit 3, the result is "a", a line break, "3" and a final
    // line break. Without this check the two would merge into "a3", which would parse as one name.
    if (!value.empty() && !value.EndsWith("\n"))
        value += "\n";
    text->SetValue(value + line + "\n");
}

}  // namespace

// The unnamed id, position and style arguments are ignored; the base class gets wxID_ANY and the
// default position. The dialog is kept as a plain pointer and used by loading, saving and several
// handlers, so it must outlive their use.
ObjectSettingsDialog_GeneralPage::ObjectSettingsDialog_GeneralPage(ObjectSettingsDialog* dialog, wxWindow* parent,
                                                                   ObjectAccessor object,
                                                                   QuorvelObjectSettingsAccessor settings, wxWindowID,
                                                                   const wxPoint&, const wxSize& size, long)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size),
      object(object),
      settings(settings),
      dialog(dialog),
      exportedParent(nullptr)
{
    CreateControls();
}

// Creates the controls, nests them in sizers, then assigns ids and binds the handlers. No settings
// are read here. The controls are owned by their parent window, so the member pointers must not be
// deleted by hand.
void ObjectSettingsDialog_GeneralPage::CreateControls()
{
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(Label(this, "Type"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    typeChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(140, -1));
    typeRow->Add(typeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    defaultTypeLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, wxEmptyString);
    typeRow->Add(defaultTypeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    page->Add(typeRow, 0, wxEXPAND);

    wxStaticBoxSizer* viewports = Group(this, "Quorvel Viewports", wxHORIZONTAL);
    usableCheck = Check(this, "Usable");
    selectableCheck = Check(this, "Selectable");
    viewports->Add(usableCheck, 0, wxALL, 5);
    viewports->Add(selectableCheck, 0, wxALL, 5);
    page->Add(viewports, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* rendering = Group(this, "Rendering");
    // Two columns: a label and its control. Where a setting needs several controls, they go into a
    // horizontal sizer of their own so that they fill a single grid cell.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    grid->Add(Label(this, "Visibility"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* visibilityRow = new wxBoxSizer(wxHORIZONTAL);
    visibilityChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(140, -1));
    affectObjectOnlyCheck = Check(this, "Affect Object Only");
    visibilityRow->Add(visibilityChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    visibilityRow->Add(affectObjectOnlyCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(visibilityRow);
    grid->Add(Label(this, "Render Queue"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* queueRow = new wxBoxSizer(wxHORIZONTAL);
    renderQueueChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(140, -1));
    renderQueueAddSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(50, -1), 0, 0, 255,
                                               SpinnerControl::INT_VALUE, 1);
    queueRow->Add(renderQueueChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    queueRow->Add(Label(this, "+"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    queueRow->Add(renderQueueAddSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(queueRow);
    grid->Add(Label(this, "Render Distance"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    renderingDistanceSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(90, -1), 0, 0,
                                                  10000000, SpinnerControl::FLOAT_VALUE, 2);
    grid->Add(renderingDistanceSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rendering->Add(grid, 0, wxEXPAND);
    rendering->Add(Label(this, "Custom Parameters (For use with a shader's \"custom\" auto parameter)"), 0, wxALL, 5);
    auto* parameterRow = new wxBoxSizer(wxHORIZONTAL);
    customParameterListCtrl = new ApplicationListCtrl(this, wxID_ANY);
    customParameterListCtrl->SetMinSize(wxSize(-1, 100));
    // The list has proportion 1 and takes the row's spare width, while the buttons keep their
    // size. Its row and the Rendering group also have proportion 1, so spare height on the page
    // ends up in this list.
    parameterRow->Add(customParameterListCtrl, 1, wxEXPAND | wxALL, 5);
    auto* parameterButtons = new wxBoxSizer(wxVERTICAL);
    wxButton* addParameter = Button(this, "Add...");
    wxButton* editParameter = Button(this, "Edit...");
    wxButton* removeParameter = Button(this, "Remove");
    parameterButtons->Add(addParameter, 0, wxALL, 5);
    parameterButtons->Add(editParameter, 0, wxALL, 5);
    parameterButtons->Add(removeParameter, 0, wxALL, 5);
    parameterRow->Add(parameterButtons);
    rendering->Add(parameterRow, 1, wxEXPAND);
    page->Add(rendering, 1, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* hierarchy = Group(this, "Hierarchy");
    auto* parentRow = new wxBoxSizer(wxHORIZONTAL);
    parentRow->Add(Label(this, "Exported Parent"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only, because SaveSettings stores the exportedParent member and not this text. Typing
    // here would have no effect on what is saved.
    exportedParentText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(220, -1), wxTE_READONLY);
    parentRow->Add(exportedParentText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* chooseParent = Button(this, "Choose...");
    parentRow->Add(chooseParent, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    hierarchy->Add(parentRow);
    attachCheck = Check(this, "Attach Object to Parent Node (Place object at parent's position for predictable results)");
    hierarchy->Add(attachCheck, 0, wxALL, 5);
    auto* childrenRow = new wxBoxSizer(wxHORIZONTAL);
    ignoreChildrenCheck = Check(this, "Ignore Children");
    sortingChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(140, -1));
    orderSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(50, -1), 0, 0, 255,
                                      SpinnerControl::INT_VALUE, 1);
    childrenRow->Add(ignoreChildrenCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    childrenRow->Add(Label(this, "Sort Children By"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    childrenRow->Add(sortingChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    childrenRow->Add(Label(this, "Order"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    childrenRow->Add(orderSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    hierarchy->Add(childrenRow);
    page->Add(hierarchy, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* model = Group(this, "Model Export", wxHORIZONTAL);
    modelCheck = Check(this, "Export to .model File");
    modelNameText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(180, -1));
    model->Add(modelCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    model->Add(Label(this, "Model Name"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    model->Add(modelNameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    page->Add(model, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* noteTracks = Group(this, "Note Track Names (One name per line, per note track)");
    noteTrackNamesText =
        new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(-1, 80), wxTE_MULTILINE | wxHSCROLL);
    noteTracks->Add(noteTrackNamesText, 0, wxEXPAND | wxALL, 5);
    page->Add(noteTracks, 0, wxEXPAND | wxALL, 5);

    auto* flagsRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* queryFlags = Group(this, "Query Flags");
    wxButton* addQueryFlag = Button(this, "Add...");
    queryFlagsText = FlagText(this);
    queryFlags->Add(addQueryFlag, 0, wxALL, 5);
    queryFlags->Add(queryFlagsText, 1, wxEXPAND | wxALL, 5);
    wxStaticBoxSizer* visibilityFlags = Group(this, "Visibility Flags");
    wxButton* addVisibilityFlag = Button(this, "Add...");
    visibilityFlagsText = FlagText(this);
    visibilityFlags->Add(addVisibilityFlag, 0, wxALL, 5);
    visibilityFlags->Add(visibilityFlagsText, 1, wxEXPAND | wxALL, 5);
    // Equal proportions give the two flag groups equal shares of the width.
    flagsRow->Add(queryFlags, 1, wxEXPAND | wxALL, 5);
    flagsRow->Add(visibilityFlags, 1, wxEXPAND | wxALL, 5);
    page->Add(flagsRow, 0, wxEXPAND);

    // The page's own ids, given once the layout is complete; they are unique within the page only.
    typeChoice->SetId(ID_TYPE);
    usableCheck->SetId(ID_USABLE);
    selectableCheck->SetId(ID_SELECTABLE);
    visibilityChoice->SetId(ID_VISIBILITY);
    customParameterListCtrl->SetId(ID_CUSTOM_PARAMETER_LIST);
    addParameter->SetId(ID_CUSTOM_PARAMETER_ADD);
    editParameter->SetId(ID_CUSTOM_PARAMETER_EDIT);
    removeParameter->SetId(ID_CUSTOM_PARAMETER_REMOVE);
    chooseParent->SetId(ID_EXPORTED_PARENT_CHOOSE);
    addQueryFlag->SetId(ID_QUERY_FLAG_ADD);
    addVisibilityFlag->SetId(ID_VISIBILITY_FLAG_ADD);

    // Each handler is bound on the control itself and without an id, so ids that repeat on another
    // page cannot route an event here. The handlers run on this page object, which is also the
    // controls' parent.
    typeChoice->Bind(wxEVT_CHOICE, &ObjectSettingsDialog_GeneralPage::OnTypeChoice, this);
    usableCheck->Bind(wxEVT_CHECKBOX, &ObjectSettingsDialog_GeneralPage::OnUsableCheck, this);
    visibilityChoice->Bind(wxEVT_CHOICE, &ObjectSettingsDialog_GeneralPage::OnVisibilityChoice, this);
    // Activation is a double click or the Enter key on a row; it leads to the same editing as the
    // Edit button.
    customParameterListCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ObjectSettingsDialog_GeneralPage::OnCustomParameterActivated,
                                  this);
    addParameter->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnCustomParameterAdd, this);
    editParameter->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnCustomParameterEdit, this);
    removeParameter->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnCustomParameterRemove, this);
    chooseParent->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnExportedParentChoose, this);
    addQueryFlag->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnQueryFlagAdd, this);
    addVisibilityFlag->Bind(wxEVT_BUTTON, &ObjectSettingsDialog_GeneralPage::OnVisibilityFlagAdd, this);

    // The page takes ownership of the sizer, and true deletes a sizer set earlier. Layout then
    // places the controls at once instead of waiting for a size event.
    SetSizer(page, true);
    Layout();
}

// Fills the controls from the settings and ends by bringing the dependent controls in line. The
// type choice and the parameter list are emptied first, so a second call does not double their
// entries.
bool ObjectSettingsDialog_GeneralPage::LoadSettings()
{
    // Freezing stops the choice from repainting for each appended entry.
    typeChoice->Freeze();
    typeChoice->Clear();
    // Default must stay the first entry, since UpdateTypeLabel recognises it by index 0. The
    // entry's client data is an untyped pointer that the choice does not delete; the const_cast is
    // needed only to pass it, and GetSelectedType adds the const again.
    typeChoice->Append("Default", const_cast<DetectableObjectType*>(dialog->GetDefaultType()));
    for (const ObjectTypeCandidate& candidate : dialog->GetTypeCandidates()) {
        const int entry = typeChoice->Append(DisplayName(candidate.type), const_cast<DetectableObjectType*>(candidate.type));
        if (candidate.type == dialog->GetTypeInEffect())
            typeChoice->SetSelection(entry);
    }
    typeChoice->Thaw();
    // No candidate was the type in effect, so Default is selected.
    if (typeChoice->GetSelection() == wxNOT_FOUND)
        typeChoice->SetSelection(0);

    usableCheck->SetValue(settings.GetUseInQuorvelViewports());
    selectableCheck->SetValue(settings.GetSelectableInQuorvelViewports());
    FillVisibilityChoice(visibilityChoice);
    // The entries have to be filled in before this, as the keyword is looked up among them.
    SelectKeyword(visibilityChoice, settings.GetVisibility());
    affectObjectOnlyCheck->SetValue(settings.GetVisibilityAffectObjectOnly());
    FillRenderQueueChoice(renderQueueChoice);
    SelectKeyword(renderQueueChoice, settings.GetRenderQueueName(), MainRenderQueueEntry);
    renderQueueAddSpinner->SetValue(settings.GetRenderQueueAdd());
    renderingDistanceSpinner->SetValue(settings.GetRenderingDistance());

    // Replaces the whole vector with blank parameters, which the loop then fills by reference. The
    // vector has to be complete before rows are added, because each row reads its text from the
    // element with the same index.
    customParameterList.assign(static_cast<size_t>(settings.GetCustomParameterIDsCount()), CustomParameter());
    for (size_t index = 0; index < customParameterList.size(); ++index)
        settings.GetCustomParameter(static_cast<int>(index), customParameterList[index].id,
                                    customParameterList[index].value);
    // ClearAll removes the columns as well as the rows, so both columns are inserted again.
    customParameterListCtrl->ClearAll();
    customParameterListCtrl->InsertColumn(0, "ID", wxLIST_FORMAT_LEFT, 120);
    customParameterListCtrl->InsertColumn(1, "Value", wxLIST_FORMAT_LEFT, 255);
    for (size_t index = 0; index < customParameterList.size(); ++index)
        AddCustomParameterRow();
    if (!customParameterList.empty())
        SelectCustomParameterRow(0);

    // A stored parent among the object and its descendants would make the object its own ancestor.
    exportedParent = settings.GetExportedParent();
    // The null check avoids collecting the descendants when no parent is stored. A parent dropped
    // here is also gone from the settings after the next SaveSettings, which writes this member.
    if (exportedParent.node && ObjectAndDescendants().count(exportedParent))
        exportedParent = ObjectAccessor(nullptr);
    exportedParentText->SetValue(exportedParent.GetFullName());
    attachCheck->SetValue(settings.GetIsAttachedObject());
    ignoreChildrenCheck->SetValue(settings.GetIgnoreChildren());
    FillSortingChoice(sortingChoice);
    SelectKeyword(sortingChoice, settings.GetChildSorting());
    orderSpinner->SetValue(settings.GetChildOrder());
    modelCheck->SetValue(settings.GetIsModel());
    modelNameText->SetValue(settings.GetModelName());

    // Each name gets its own line, the form that SaveSettings splits again.
    wxString noteTracks;
    for (int index = 0; index < settings.GetNoteTrackNamesCount(); ++index)
        noteTracks += settings.GetNoteTrackNames(index) + "\n";
    noteTrackNamesText->SetValue(noteTracks);
    queryFlagsText->SetValue(FormatFlagLines(
        StoredFlags(settings.GetQueryFlagNamesCount(),
                    [this](int index, wxString& name, int& bit) { settings.GetQueryFlagNames(index, name, bit); })));
    visibilityFlagsText->SetValue(FormatFlagLines(
        StoredFlags(settings.GetVisibilityFlagNamesCount(),
                    [this](int index, wxString& name, int& bit) { settings.GetVisibilityFlagNames(index, name, bit); })));

    // Setting values from code sends no checkbox or choice events, so the dependent controls must
    // be updated by hand. This comes last because the updates read the type, the usable box and
    // the visibility loaded above. If Usable is off, a stored Selectable is cleared here.
    UpdateTypeLabel();
    UpdateSelectable();
    UpdateAffectObjectOnly();
    return true;
}

// Writes each value back, taking the custom parameters and the exported parent from the members
// and the rest from the controls. Repeated settings are cleared before their entries are added, so
// that the old entries do not remain beside the new ones.
bool ObjectSettingsDialog_GeneralPage::SaveSettings()
{
    const DetectableObjectType* type = GetSelectedType();
    // The default type is stored as an empty word, also when it was picked as a candidate, so the
    // object keeps following the default. Other types are stored by the descriptor's name, not by
    // the display name shown in the choice.
    settings.SetType(!type || type == dialog->GetDefaultType() ? wxString()
                                                               : wxString::FromUTF8(type->GetDescriptor().GetName()));
    settings.SetUseInQuorvelViewports(usableCheck->GetValue());
    settings.SetSelectableInQuorvelViewports(selectableCheck->GetValue());
    const wxString visibility = GetSelectedKeyword(visibilityChoice);
    settings.SetVisibility(visibility);
    // Hiding the box does not clear its tick. If it was ticked under Hidden and the user then
    // switches to Tree Hidden, the tick is still there, and the second condition makes the stored
    // value false.
    settings.SetVisibilityAffectObjectOnly(affectObjectOnlyCheck->GetValue() && AffectsObjectOnly(visibility));
    settings.SetRenderQueueName(GetSelectedKeyword(renderQueueChoice));
    settings.SetRenderQueueAdd(SpinnerInteger(renderQueueAddSpinner));
    settings.SetRenderingDistance(static_cast<float>(renderingDistanceSpinner->GetValue()));
    settings.ClearCustomParameterIDs();
    for (const CustomParameter& parameter : customParameterList)
        settings.AddCustomParameterIDs(parameter.id, parameter.value);
    settings.SetExportedParent(exportedParent);
    settings.SetIsAttachedObject(attachCheck->GetValue());
    settings.SetIgnoreChildren(ignoreChildrenCheck->GetValue());
    settings.SetChildSorting(GetSelectedKeyword(sortingChoice));
    settings.SetChildOrder(SpinnerInteger(orderSpinner));
    settings.SetIsModel(modelCheck->GetValue());
    settings.SetModelName(modelNameText->GetValue());

    std::vector<wxString> noteTracks;
    // Lines are trimmed and blank ones skipped, so the line break after the last name adds no
    // empty name. Repeated names are kept, unlike repeated flags.
    SplitString(noteTracks, noteTrackNamesText->GetValue(), "\n", SPLIT_TRIM | SPLIT_SKIP_EMPTY);
    settings.ClearNoteTrackNames();
    for (const wxString& name : noteTracks)
        settings.AddNoteTrackNames(name);
    settings.ClearQueryFlagNames();
    // Parsing drops repeated flags and numbers too large for an int, so the stored flags can be
    // fewer than the lines in the text.
    for (const NamedFlag& flag : ParseFlagLines(queryFlagsText->GetValue()))
        settings.AddQueryFlagNames(flag.name, flag.bit);
    settings.ClearVisibilityFlagNames();
    for (const NamedFlag& flag : ParseFlagLines(visibilityFlagsText->GetValue()))
        settings.AddVisibilityFlagNames(flag.name, flag.bit);
    return true;
}

// Reads the type pointer that LoadSettings attached to the entry. Without a selection, as before
// loading, the result is null, which SaveSettings treats like the default type.
const DetectableObjectType* ObjectSettingsDialog_GeneralPage::GetSelectedType() const
{
    const int selection = typeChoice->GetSelection();
    return selection == wxNOT_FOUND ? nullptr
                                    : static_cast<const DetectableObjectType*>(typeChoice->GetClientData(selection));
}

// Shows the default type's name beside the choice while Default is selected and clears the label
// otherwise. The selected type is returned so that OnTypeChoice can pass it on.
const DetectableObjectType* ObjectSettingsDialog_GeneralPage::UpdateTypeLabel()
{
    defaultTypeLabel->SetLabel(typeChoice->GetSelection() == 0
                                   ? wxString::Format("(Default: %s)", DisplayName(dialog->GetDefaultType()))
                                   : wxString());
    // The label's text has changed its width, so the row is laid out again.
    Layout();
    return GetSelectedType();
}

// An object that is not usable cannot be selectable. The tick is removed and not just disabled, so
// SaveSettings stores false, and turning Usable on again leaves Selectable off until the user
// ticks it.
void ObjectSettingsDialog_GeneralPage::UpdateSelectable()
{
    selectableCheck->Enable(usableCheck->GetValue());
    if (!usableCheck->GetValue())
        selectableCheck->SetValue(false);
}

// Shows the box only for Visible and Hidden. RowsChanged comes after Show because the row's
// contents have just changed.
void ObjectSettingsDialog_GeneralPage::UpdateAffectObjectOnly()
{
    affectObjectOnlyCheck->Show(AffectsObjectOnly(GetSelectedKeyword(visibilityChoice)));
    RowsChanged();
}

// Appends a row for a parameter that is already in customParameterList. With two rows present the
// new row is 2, and its text comes from element 2, so the vector must be extended before this
// call.
void ObjectSettingsDialog_GeneralPage::AddCustomParameterRow()
{
    const long row = customParameterListCtrl->GetItemCount();
    customParameterListCtrl->InsertItem(row, wxString());
    UpdateCustomParameterRow(row);
}

// Rewrites both columns from the vector element with the row's index. The row must exist in the
// list control and in the vector, since the index is not checked. The id is shown as an unsigned
// number.
void ObjectSettingsDialog_GeneralPage::UpdateCustomParameterRow(long row)
{
    const CustomParameter& parameter = customParameterList[size_t(row)];
    customParameterListCtrl->SetItem(row, 0, UnsignedToString(static_cast<unsigned>(parameter.id)));
    customParameterListCtrl->SetItem(row, 1, Floats4ToString(parameter.value.x, parameter.value.y, parameter.value.z,
                                                             parameter.value.w));
}

// Searches from before the first row and returns the first selected one, or -1 when none is
// selected. Callers test for a negative row before using it as an index.
long ObjectSettingsDialog_GeneralPage::SelectedCustomParameterRow() const
{
    return customParameterListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void ObjectSettingsDialog_GeneralPage::SelectCustomParameterRow(long row)
{
    // The third argument names the states to change and the second gives their new values, so this
    // call clears focus and selection on the row and the next one sets the selection alone.
    customParameterListCtrl->SetItemState(row, 0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    customParameterListCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The set holds the object itself as well as its descendants, the nodes that must not become its
// exported parent. LoadSettings checks a stored parent against it, and the chooser leaves these
// nodes out.
std::set<ObjectAccessor> ObjectSettingsDialog_GeneralPage::ObjectAndDescendants() const
{
    std::vector<ObjectAccessor> nodes{object};
    object.CollectDescendants(nodes);
    return std::set<ObjectAccessor>(nodes.begin(), nodes.end());
}

// The label is updated first, and the type it returns tells the dialog which type pages to update
// for. The setting itself is not written before SaveSettings.
void ObjectSettingsDialog_GeneralPage::OnTypeChoice(wxCommandEvent&)
{
    dialog->UpdateTypePages(UpdateTypeLabel());
}

void ObjectSettingsDialog_GeneralPage::OnUsableCheck(wxCommandEvent&) { UpdateSelectable(); }

void ObjectSettingsDialog_GeneralPage::OnVisibilityChoice(wxCommandEvent&) { UpdateAffectObjectOnly(); }

void ObjectSettingsDialog_GeneralPage::OnCustomParameterAdd(wxCommandEvent&)
{
    CustomParameterDialog parameterDialog(this, "Add Custom Parameter", CustomParameter());
    if (RunModal(parameterDialog) != wxID_OK)
        return;
    // The parameter goes into the vector before its row is added, because the row's text is read
    // from there. Both grow at the end, which keeps the indices equal.
    customParameterList.push_back(parameterDialog.parameter);
    AddCustomParameterRow();
    SelectCustomParameterRow(customParameterListCtrl->GetItemCount() - 1);
}

// Edits a copy of the selected parameter, so cancelling leaves the vector and the row as they
// were. Nothing happens when no row is selected.
void ObjectSettingsDialog_GeneralPage::OnCustomParameterEdit(wxCommandEvent&)
{
    const long row = SelectedCustomParameterRow();
    if (row < 0)
        return;
    CustomParameterDialog parameterDialog(this, "Edit Custom Parameter", customParameterList[size_t(row)]);
    if (RunModal(parameterDialog) != wxID_OK)
        return;
    customParameterList[size_t(row)] = parameterDialog.parameter;
    UpdateCustomParameterRow(row);
}

void ObjectSettingsDialog_GeneralPage::OnCustomParameterActivated(wxListEvent&)
{
    // The edit handler ignores its event and works on the selected row, so an empty event is
    // enough.
    wxCommandEvent edit;
    OnCustomParameterEdit(edit);
}

// Removes the row and the vector element together. With three parameters, removing row 1 moves the
// old row 2 to 1 in both places, so later edits still reach the right parameter.
void ObjectSettingsDialog_GeneralPage::OnCustomParameterRemove(wxCommandEvent&)
{
    const long row = SelectedCustomParameterRow();
    if (row < 0)
        return;
    customParameterListCtrl->DeleteItem(row);
    customParameterList.erase(customParameterList.begin() + row);
}

void ObjectSettingsDialog_GeneralPage::OnExportedParentChoose(wxCommandEvent&)
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.selectionMode = 1;
    chooser.allowedKinds = FilteredSceneObjects::ALL_KINDS;
    // Leaving out the object and its descendants keeps the parent chain free of cycles, the same
    // rule that LoadSettings applies to a stored parent.
    chooser.excluded = ObjectAndDescendants();
    chooser.ChooseInto(exportedParent, exportedParentText);
}

// Offers the flags named in the scene settings as aliases and adds the choice to the object's
// query flag text. The scene settings are only read, and the object's settings change when the
// text is parsed in SaveSettings.
void ObjectSettingsDialog_GeneralPage::OnQueryFlagAdd(wxCommandEvent&)
{
    QuorvelSceneSettingsAccessor& scene = dialog->GetSceneSettings();
    AddFlagLine(this, "Add Query Flag",
                StoredFlags(scene.GetQueryFlagNamesCount(),
                            [&scene](int index, wxString& name, int& bit) { scene.GetQueryFlagNames(index, name, bit); }),
                queryFlagsText);
}

// Works like OnQueryFlagAdd, but with the scene's visibility flags and the visibility flag text;
// the two kinds of flags stay separate throughout.
void ObjectSettingsDialog_GeneralPage::OnVisibilityFlagAdd(wxCommandEvent&)
{
    QuorvelSceneSettingsAccessor& scene = dialog->GetSceneSettings();
    AddFlagLine(this, "Add Visibility Flag",
                StoredFlags(scene.GetVisibilityFlagNamesCount(),
                            [&scene](int index, wxString& name, int& bit) { scene.GetVisibilityFlagNames(index, name, bit); }),
                visibilityFlagsText);
}

}  // namespace Quorvel
