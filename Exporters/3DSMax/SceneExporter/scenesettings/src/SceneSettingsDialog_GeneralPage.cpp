/*
 * Edits the general export settings: up axis, scene manager, scale, node naming and two lists of
 * named flag bits. LoadSettings copies the settings into the controls and SaveSettings writes them
 * back, so edits stay in the controls in between. The flag lists are plain text with one name=bit
 * pair per line; AliasLine writes that form and ParseFlagAliasText reads it, both when saving and
 * when AddFlagAlias works out which names and bits are taken. The scene manager is stored as one
 * string, and whether it matches the built-in table decides which radio button and control show
 * it.
 */
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"

#include "dialogs/ApplicationControls.h"
#include "scenesettings/PageLayout.h"
#include "dialogs/FlagAliasDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "foundation/TextConversions.h"
#include "scenesettings/ExclusiveRadioButtons.h"
#include "scenesettings/ListText.h"
#include "scenesettings/TextLines.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <climits>

namespace Quorvel {

namespace {

// Pairs a label for the user with the keyword that is stored. The empty keyword belongs to
// Generic, so a scene with no stored manager shows as that entry.
const KeywordEntry SceneManagerEntries[] = {{"Generic", ""},
                                            {"Close", "exteriorClose"},
                                            {"Exterior Far", "exteriorFar"},
                                            {"Exterior Real Far", "exteriorRealFar"},
                                            {"Terrain", "TerrainSceneManager"}};

const KeywordEntry ScaleUnitEntries[] = {
    {"Active", ""}, {"Meters", "meters"}, {"Kilometers", "kilometers"}, {"Feet", "feet"}, {"Miles", "miles"}};

// The parameter is a reference to an array of exactly five entries, so a table of another length
// does not compile. Adding an entry means changing both the size and the list below.
void FillChoice(wxChoice* choice, const KeywordEntry (&entries)[5])
{
    FillKeywordChoice(choice, {entries[0], entries[1], entries[2], entries[3], entries[4]});
}

// Decides between the Standard and Custom controls. Case is ignored, so "exteriorfar" still counts
// as standard, while a name outside the table, such as "MyManager", is custom.
bool IsStandardSceneManager(const wxString& stored)
{
    if (stored.empty())
        return true;
    for (const KeywordEntry& entry : SceneManagerEntries) {
        if (stored.IsSameAs(wxString::FromUTF8(entry.keyword), false))
            return true;
    }
    return false;
}

// Digits only, and small enough for the int a flag bit is kept in.
bool ReadFlagBit(const wxString& value, int& bit)
{
    if (value.empty())
        return false;
    // The sum is kept in a wider type so that it can pass INT_MAX without overflowing before it is
    // tested. Testing after each digit keeps it small however long the text is: 2147483647 is
    // accepted, and 2147483648 is refused at its last digit.
    long long number = 0;
    for (wxUniChar character : value) {
        // Signs, spaces and letters are refused too, so "-1" and "0x10" both fail, while leading
        // zeros pass and "007" reads as 7.
        if (character < '0' || character > '9')
            return false;
        number = number * 10 + (character.GetValue() - '0');
        if (number > INT_MAX)
            return false;
    }
    // The output is written on success only; a caller must not use it after a false return.
    bit = int(number);
    return true;
}

wxString AliasLine(const wxString& name, int bit) { return name + "=" + wxString::Format("%d", bit); }

// The getter fills a name and a bit for each index, and the pair becomes one line: "wall" with bit
// 4 gives "wall=4". The variables are declared inside the lambda, so nothing carries over from one
// alias to the next.
template <class Get>
wxString AliasText(int count, Get get)
{
    return JoinLines(count, [&get](int index) {
        wxString name;
        int bit = 0;
        get(index, name, bit);
        return AliasLine(name, bit);
    });
}

ApplicationTextCtrl* MultiLineText(wxWindow* page)
{
    return new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
}

}  // namespace

// Turns the text into aliases in line order, with each name and each bit used once; the first
// valid line wins and the others are dropped silently. For the lines a=1, b=1, a=2, c=x, d=3 the
// result is a=1 and d=3: b repeats a bit, a=2 repeats a name, and x is no number.
std::vector<FlagAliasLine> ParseFlagAliasText(const wxString& text)
{
    std::vector<FlagAliasLine> aliases;
    std::set<wxString> names;
    std::set<int> bits;
    for (const wxString& line : SplitLines(text)) {
        int next = 0;
        FlagAliasLine alias;
        wxString value;
        // The order of the tests matters: the name is looked up only after the line has been
        // parsed, and the bit only after it has been read.
        if (!ParseNameValueLine(line, 0, next, alias.name, value) || names.count(alias.name) ||
            !ReadFlagBit(value, alias.bit) || bits.count(alias.bit))
            continue;
        // Names and bits are recorded for accepted lines only, so a rejected line reserves
        // nothing: after "a=x", the line "a=2" is still taken.
        names.insert(alias.name);
        bits.insert(alias.bit);
        aliases.push_back(alias);
    }
    return aliases;
}

SceneSettingsDialog_GeneralPage::SceneSettingsDialog_GeneralPage(wxWindow* parent,
                                                                 QuorvelSceneSettingsAccessor sceneSettings,
                                                                 const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(sceneSettings)
{
    wxStaticBoxSizer* general = PageGroup(this, "General Settings");
    auto* upAxisRow = new wxBoxSizer(wxHORIZONTAL);
    upAxisRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Up Axis"), 0, wxALL, 5);
    // wxRB_GROUP starts a radio group and the next radio button joins it, so Y has to be created
    // directly before Z.
    yAxis = new wxRadioButton(this, wxID_ANY, "Y", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    zAxis = new wxRadioButton(this, wxID_ANY, "Z");
    upAxisRow->Add(yAxis, 0, wxALL, 5);
    upAxisRow->Add(zAxis, 0, wxALL, 5);
    general->Add(upAxisRow);
    general->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Scene Manager"), 0, wxLEFT | wxRIGHT, 5);
    auto* managerGrid = new wxFlexGridSizer(3);
    // A second wxRB_GROUP separates these buttons from the up axis pair; without it, choosing a
    // scene manager could clear the axis.
    standardManager =
        new wxRadioButton(this, wxID_ANY, "Standard", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    sceneManagerChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    customManager = new wxRadioButton(this, wxID_ANY, "Custom");
    customManagerText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(200, -1));
    // The grid fills row by row across three columns. This spacer takes the first cell and indents
    // the row, and leaving it out would shift every later control by one cell.
    managerGrid->Add(20, 0);
    managerGrid->Add(standardManager, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    managerGrid->Add(sceneManagerChoice, 0, wxALL, 5);
    managerGrid->Add(20, 0);
    managerGrid->Add(customManager, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    managerGrid->Add(customManagerText, 0, wxALL, 5);
    general->Add(managerGrid);
    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    scaleRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Scale"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    scaleChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    scaleRow->Add(scaleChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    scaleRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Divided By"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    divisor = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(70, -1), 0.0, 0.0, 1000.0,
                                 SpinnerControl::FLOAT_VALUE, 1);
    scaleRow->Add(divisor, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    general->Add(scaleRow);
    auto* switches = new wxFlexGridSizer(2);
    separateUserData = new wxCheckBox(this, wxID_ANY, "Export User Data to Separate File");
    ignoreHidden = new wxCheckBox(this, wxID_ANY, "Ignore Hidden Objects");
    switches->Add(separateUserData, 0, wxALL, 5);
    switches->Add(ignoreHidden, 0, wxALL, 5);
    general->Add(switches);

    wxStaticBoxSizer* naming = PageGroup(this, "Node Naming");
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    prefixRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Node/Object Prefix"), 0,
                   wxALL | wxALIGN_CENTER_VERTICAL, 5);
    prefixText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1));
    prefixRow->Add(prefixText, 0, wxALL, 5);
    naming->Add(prefixRow);
    prefixAnimations =
        new wxCheckBox(this, wxID_ANY, "Prefix Node Animations with Node Names (Including Node/Object Prefix)");
    naming->Add(prefixAnimations, 0, wxALL, 5);

    // Builds one alias group and hands its controls back through the reference parameters. The
    // same code can thus set page members for the check box and text, and local variables for the
    // button, which is needed only until it gets its id.
    const auto aliasBox = [this](const wxString& label, wxCheckBox*& exportBox, wxButton*& addButton,
                                 ApplicationTextCtrl*& text) {
        wxStaticBoxSizer* box = PageGroup(this, label);
        auto* top = new wxFlexGridSizer(2);
        top->AddGrowableCol(1);
        exportBox = new wxCheckBox(this, wxID_ANY, "Export Aliases");
        addButton = new wxButton(this, wxID_ANY, "Add...");
        top->Add(exportBox, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        top->Add(addButton, 0, wxALL | wxALIGN_RIGHT, 5);
        box->Add(top, 0, wxEXPAND);
        text = MultiLineText(this);
        box->Add(text, 1, wxEXPAND | wxALL, 5);
        return box;
    };
    wxButton* addQueryAlias = nullptr;
    wxButton* addVisibilityAlias = nullptr;
    auto* aliasRow = new wxBoxSizer(wxHORIZONTAL);
    aliasRow->Add(aliasBox("Query Flag Aliases", exportQueryAliases, addQueryAlias, queryAliasText), 1,
                  wxEXPAND | wxRIGHT, 5);
    aliasRow->Add(aliasBox("Visibility Flag Aliases", exportVisibilityAliases, addVisibilityAlias,
                           visibilityAliasText),
                  1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, 0, wxEXPAND | wxTOP, 5);
    top->Add(naming, 0, wxEXPAND | wxTOP, 5);
    top->Add(aliasRow, 1, wxEXPAND | wxTOP, 5);

    // The controls were created with wxID_ANY and get their fixed ids here. The handlers below are
    // bound on the page by id, which works because button events travel up to the parent window;
    // an Add button without its id would match no handler.
    standardManager->SetId(ID_STANDARD);
    customManager->SetId(ID_CUSTOM);
    addQueryAlias->SetId(ID_ADD_QUERY_ALIAS);
    addVisibilityAlias->SetId(ID_ADD_VISIBILITY_ALIAS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddFlagAlias("Add Query Flag Alias", queryAliasText); },
         ID_ADD_QUERY_ALIAS);
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent&) { AddFlagAlias("Add Visibility Flag Alias", visibilityAliasText); },
         ID_ADD_VISIBILITY_ALIAS);

    SetSizer(top);
    Layout();
}

bool SceneSettingsDialog_GeneralPage::LoadSettings()
{
    // Z is chosen for "z" in either case, and any other value, the empty string included, shows as
    // Y. SaveSettings writes Y back as the empty string.
    const bool zUp = settings.GetUpAxis().IsSameAs("z", false);
    yAxis->SetValue(!zUp);
    zAxis->SetValue(zUp);

    // The entries have to be in place before a keyword can be selected among them.
    FillChoice(scaleChoice, ScaleUnitEntries);
    SelectKeyword(scaleChoice, settings.GetSceneScaleUnit());
    divisor->SetValue(settings.GetSceneScaleDivide());
    ignoreHidden->SetValue(settings.GetIgnoreHiddenObjects());
    separateUserData->SetValue(settings.GetExportUserDataToSeparateFile());

    const wxString sceneManager = settings.GetSceneManager();
    // One test drives both the radio buttons and the custom text. A stored "TerrainSceneManager"
    // selects Standard and leaves the custom text empty, while "MyManager" selects Custom and
    // appears in the text field.
    const bool standard = IsStandardSceneManager(sceneManager);
    SelectExclusive(standardManager, customManager, !standard);
    FillChoice(sceneManagerChoice, SceneManagerEntries);
    SelectKeyword(sceneManagerChoice, sceneManager);
    customManagerText->SetValue(standard ? wxString() : sceneManager);

    prefixText->SetValue(settings.GetNodeNamePrefix());
    prefixAnimations->SetValue(settings.GetPrefixNodeAnimationsWithNodeName());

    exportQueryAliases->SetValue(settings.GetExportQueryFlags());
    // The stored aliases are shown whether or not their export box is ticked, as the switch and
    // the list are separate settings.
    queryAliasText->SetValue(AliasText(settings.GetQueryFlagNamesCount(),
                                            [this](int index, wxString& name, int& bit) {
                                                settings.GetQueryFlagNames(index, name, bit);
                                            }));
    exportVisibilityAliases->SetValue(settings.GetExportVisibilityFlags());
    visibilityAliasText->SetValue(AliasText(settings.GetVisibilityFlagNamesCount(),
                                                 [this](int index, wxString& name, int& bit) {
                                                     settings.GetVisibilityFlagNames(index, name, bit);
                                                 }));
    return true;
}

bool SceneSettingsDialog_GeneralPage::SaveSettings()
{
    settings.SetUpAxis(zAxis->GetValue() ? "z" : "");
    settings.SetSceneScaleUnit(GetSelectedKeyword(scaleChoice));
    settings.SetSceneScaleDivide(float(divisor->GetValue()));
    settings.SetIgnoreHiddenObjects(ignoreHidden->GetValue());
    settings.SetExportUserDataToSeparateFile(separateUserData->GetValue());
    // The radio button decides which control is read, and the content of the other one is not
    // stored. Since only the string is kept, a custom name that equals a built-in keyword, or is
    // empty, comes back under Standard on the next load.
    settings.SetSceneManager(standardManager->GetValue() ? GetSelectedKeyword(sceneManagerChoice)
                                                         : customManagerText->GetValue());
    settings.SetNodeNamePrefix(prefixText->GetValue());
    settings.SetPrefixNodeAnimationsWithNodeName(prefixAnimations->GetValue());

    settings.SetExportQueryFlags(exportQueryAliases->GetValue());
    // The list is rebuilt from the lines that parse, even when exporting is switched off. A line
    // that ParseFlagAliasText drops is therefore gone from the box the next time the settings are
    // loaded.
    settings.ClearQueryFlagNames();
    for (const FlagAliasLine& alias : ParseFlagAliasText(queryAliasText->GetValue()))
        settings.AddQueryFlagNames(alias.name, alias.bit);
    settings.SetExportVisibilityFlags(exportVisibilityAliases->GetValue());
    settings.ClearVisibilityFlagNames();
    // Each box is parsed on its own, so names and bits must be unique within one list but may
    // appear in both.
    for (const FlagAliasLine& alias : ParseFlagAliasText(visibilityAliasText->GetValue()))
        settings.AddVisibilityFlagNames(alias.name, alias.bit);
    return true;
}

// Works on the text as it stands in the box, not on the stored settings, so aliases typed or added
// since the last load also count as taken. Lines that do not parse are left out of both sets.
void SceneSettingsDialog_GeneralPage::AddFlagAlias(const wxString& title, wxTextCtrl* aliasText)
{
    std::set<wxString> names;
    std::set<int> bits;
    for (const FlagAliasLine& alias : ParseFlagAliasText(aliasText->GetValue())) {
        names.insert(alias.name);
        bits.insert(alias.bit);
    }
    FlagAliasDialog dialog(this, title, names, bits, wxString());
    // A result other than OK leaves the text as it was. An accepted alias is added as a line in
    // the form the parser reads, and it reaches the settings with SaveSettings.
    if (RunModal(dialog) == wxID_OK)
        AppendListLine(aliasText, AliasLine(dialog.aliasName, dialog.aliasBit));
}

}  // namespace Quorvel
