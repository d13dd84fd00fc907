/*
 * Builds and runs the settings page for an object's node animations: a sampling and interpolation
 * group above a list with add, edit, copy and remove buttons. LoadSettings fills the controls and
 * the `animations` vector from the settings accessor, and from then on entry n of that vector
 * belongs to list row n, so the handlers change both together. List edits and sampling changes go
 * to the settings at once, while the interpolation choices are written when SaveSettings runs. The
 * sampling column also depends on the object's and the global sampling, so a sampling change
 * rewrites the rows.
 */
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "MaxSdk/Interface.h"
#include "dialogs/AnimationSettingsRecords.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/NodeAnimationSettingsDialog.h"
#include "objectsettings/AnimationListText.h"
#include "plugin/QuorvelGlobalSettings.h"

namespace Quorvel {

namespace {

const int NodePageBorder = 5;

// The returned sizer has no owner yet: the caller must add it to another sizer, which then deletes
// it.
wxBoxSizer* InterpolationColumn(wxWindow* parent, const char* label, wxChoice* choice)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new ApplicationStaticTextCtrl(parent, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, NodePageBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(choice, 1, wxALL, NodePageBorder);
    column->Add(row);
    return column;
}

}  // namespace

// Double-clicking a row or pressing Enter on it raises the activated event and leads to the same
// edit as the Edit button. The interpolation choices have no entry here; this class stores them
// through SaveSettings.
wxBEGIN_EVENT_TABLE(ObjectSettingsDialog_NodeAnimationsPage, SettingsPage)
    EVT_TEXT(ID_SAMPLE_INTERVAL, ObjectSettingsDialog_NodeAnimationsPage::OnSampleIntervalChanged)
    EVT_CHOICE(ID_SAMPLE_TYPE, ObjectSettingsDialog_NodeAnimationsPage::OnSampleTypeChanged)
    EVT_BUTTON(ID_ADD, ObjectSettingsDialog_NodeAnimationsPage::OnAddAnimation)
    EVT_BUTTON(ID_EDIT, ObjectSettingsDialog_NodeAnimationsPage::OnEditAnimation)
    EVT_BUTTON(ID_COPY, ObjectSettingsDialog_NodeAnimationsPage::OnCopyAnimation)
    EVT_BUTTON(ID_REMOVE, ObjectSettingsDialog_NodeAnimationsPage::OnRemoveAnimation)
    EVT_LIST_ITEM_ACTIVATED(ID_LIST, ObjectSettingsDialog_NodeAnimationsPage::OnListActivated)
wxEND_EVENT_TABLE()

ObjectSettingsDialog_NodeAnimationsPage::ObjectSettingsDialog_NodeAnimationsPage(
    wxWindow* parent, ObjectAccessor object, QuorvelObjectSettingsAccessor settings, wxWindowID id,
    const wxPoint& position, const wxSize& size, long)
    : SettingsPage(parent, id, position, size), settings(settings), object(object)
{
    // The controls are children of the page and so siblings of the static boxes. Each box is
    // created before the controls drawn inside it, the order wxWidgets asks for to keep the
    // stacking right.
    auto* settingsBox = new wxStaticBox(this, wxID_ANY, "Settings", wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* samplingLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Animation Sampling");
    // Creates the text field and the choice that the sampling row places further down, so it has
    // to run before `sampling.text` and `sampling.choice` are used.
    sampling.Create(this, ID_SAMPLE_INTERVAL, ID_SAMPLE_TYPE);
    translationChoice = new ApplicationChoiceCtrl(this, ID_TRANSLATION_INTERPOLATION);
    rotationChoice = new ApplicationChoiceCtrl(this, ID_ROTATION_INTERPOLATION);
    auto* animationsBox =
        new wxStaticBox(this, wxID_ANY, "Node Animations", wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    addButton = new wxButton(this, ID_ADD, "Add...", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    editButton = new wxButton(this, ID_EDIT, "Edit...", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    copyButton = new wxButton(this, ID_COPY, "Copy", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    removeButton = new wxButton(this, ID_REMOVE, "Remove", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    animationList = new ApplicationListCtrl(this, ID_LIST);

    auto* samplingGrid = new wxFlexGridSizer(2, 0, 0);
    samplingGrid->SetFlexibleDirection(wxBOTH);
    samplingGrid->Add(samplingLabel, 0, wxLEFT | wxRIGHT | wxTOP, NodePageBorder);
    auto* samplingRow = new wxBoxSizer(wxHORIZONTAL);
    samplingRow->Add(sampling.text, 0, wxLEFT, NodePageBorder);
    samplingRow->Add(sampling.choice, 1, wxLEFT | wxRIGHT, NodePageBorder);
    samplingGrid->Add(samplingRow);
    auto* interpolationGrid = new wxGridSizer(1, 2, 0, 0);
    interpolationGrid->Add(InterpolationColumn(this, "Translation Interpolation", translationChoice));
    interpolationGrid->Add(InterpolationColumn(this, "Rotation Interpolation", rotationChoice));
    auto* settingsSizer = new wxStaticBoxSizer(settingsBox, wxVERTICAL);
    settingsSizer->Add(samplingGrid, 0, wxEXPAND);
    settingsSizer->Add(interpolationGrid, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(addButton, 0, wxLEFT, NodePageBorder);
    for (wxButton* button : {editButton, copyButton, removeButton})
        buttons->Add(button);
    auto* animationsSizer = new wxStaticBoxSizer(animationsBox, wxVERTICAL);
    animationsSizer->Add(buttons, 0, wxEXPAND);
    animationsSizer->Add(animationList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, NodePageBorder);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(settingsSizer, 0, wxEXPAND | wxTOP, NodePageBorder);
    // Proportion 1 gives the animation group the height left over by the settings group, whose
    // proportion is 0, so a taller dialog shows more rows.
    page->Add(animationsSizer, 1, wxEXPAND | wxTOP, NodePageBorder);
    SetSizer(page, true);
    Layout();
}

// The two fallbacks that the rows share: the object's sampling and the global one. A full refresh
// reads them once and hands them to each row.
struct ObjectSettingsDialog_NodeAnimationsPage::RowSampling {
    SampleSetting object, global;
};

bool ObjectSettingsDialog_NodeAnimationsPage::LoadSettings()
{
    // Filling the sampling text raises a text event in the middle of loading. On a first load the
    // type choice is still empty then, so GetType would return 2 and OnSampleIntervalChanged would
    // replace the stored sampling with the global setting. The flag makes both sampling handlers
    // return early.
    loading = true;
    sampling.Load(settings.GetNodeAnimationSampling(), settings.GetNodeAnimationSampleType(),
                  settings.GetNodeAnimationSampleInterval());
    AppendColumns(animationList, {{"Name", 150}, {"Frames", 65}, {"Length", 55}, {"Sampling", 115}, {"Looped", 60}});
    // Must come before the rows are made, because UpdateAnimationRow reads `animations[row]`.
    settings.GetNodeAnimationSettingsList(animations);
    animationList->Freeze();
    const RowSampling rowSampling = ReadRowSampling();
    for (long row = 0; row < long(animations.size()); ++row) {
        animationList->InsertItem(row, wxEmptyString);
        UpdateAnimationRow(row, rowSampling);
    }
    animationList->Thaw();
    SelectOnlyRow(animationList, 0);
    // The labels are what the user sees; the keywords beside them are what is matched on load and
    // stored on save. Spline is offered for translation alone and spherical for rotation alone.
    FillKeywordChoice(translationChoice, {{"Default", ""}, {"Linear", "linear"}, {"Spline", "spline"}});
    SelectKeyword(translationChoice, settings.GetNodeTranslationInterpolationType());
    FillKeywordChoice(rotationChoice, {{"Default", ""}, {"Linear", "linear"}, {"Spherical", "spherical"}});
    SelectKeyword(rotationChoice, settings.GetNodeRotationInterpolationType());
    Layout();
    loading = false;
    return true;
}

bool ObjectSettingsDialog_NodeAnimationsPage::SaveSettings() { return SaveSelectedSettings(~0u); }

// Writes the settings whose control ids are contained in `bits`. The ids double as mask bits, so
// each id tested here must keep a bit of its own. ID_SAMPLE_TYPE alone, for example, writes the
// sampling and leaves both interpolation settings as they are.
bool ObjectSettingsDialog_NodeAnimationsPage::SaveSelectedSettings(unsigned bits)
{
    // Either sampling id writes type and value together, since GetValue converts the text
    // according to the chosen type. Type 2 stands for the global setting and passes false as the
    // last argument; types 0 and 1 pass true.
    if (bits & (ID_SAMPLE_INTERVAL | ID_SAMPLE_TYPE)) {
        const int type = sampling.GetType();
        settings.SetNodeAnimationSampling(sampling.GetValue(), type, type != 2);
    }
    if (bits & ID_TRANSLATION_INTERPOLATION)
        settings.SetNodeTranslationInterpolationType(GetSelectedKeyword(translationChoice));
    if (bits & ID_ROTATION_INTERPOLATION)
        settings.SetNodeRotationInterpolationType(GetSelectedKeyword(rotationChoice));
    return true;
}

ObjectSettingsDialog_NodeAnimationsPage::RowSampling ObjectSettingsDialog_NodeAnimationsPage::ReadRowSampling() const
{
    const QuorvelGlobalSettings::AnimationSampling& global = QuorvelGlobalSettings::GetInstance().nodeAnimationSampling;
    return {{settings.GetNodeAnimationSampleType(), settings.GetNodeAnimationSampleInterval()},
            {global.type, global.interval}};
}

void ObjectSettingsDialog_NodeAnimationsPage::UpdateAnimationRow(long row)
{
    UpdateAnimationRow(row, ReadRowSampling());
}

// `row` must be valid in both the list and `animations`. The parameter `sampling` hides the member
// of that name, which holds the controls.
void ObjectSettingsDialog_NodeAnimationsPage::UpdateAnimationRow(long row, const RowSampling& sampling)
{
    const QuorvelNodeAnimationSettingsAccessor& animation = animations[size_t(row)];
    const Interval range = animation.GetTimeInterval();
    // The candidates go in from the most specific to the most general: the animation's own
    // sampling, the object's, the global one. The column shows the resolved result, which can
    // differ from what the animation itself stores.
    const SampleSetting used =
        ResolveSampling({{animation.GetSampleType(), animation.GetSampleInterval()}, sampling.object, sampling.global});
    // The texts must keep the order of the columns appended in LoadSettings: name, frames, length,
    // sampling, looped.
    SetRowTexts(animationList, row,
                {animation.GetAnimationName(), FormatFrameRange(range),
                 FormatAnimationLength(range, animation.GetTimeScaleType(), animation.GetTimeScale()),
                 FormatSampleInterval(used.type, used.interval), animation.GetLooped() ? "Yes" : "No"});
}

void ObjectSettingsDialog_NodeAnimationsPage::UpdateAllRows()
{
    const RowSampling sampling = ReadRowSampling();
    animationList->Freeze();
    for (long row = 0; row < long(animations.size()); ++row)
        UpdateAnimationRow(row, sampling);
    animationList->Thaw();
}

void ObjectSettingsDialog_NodeAnimationsPage::OnSampleIntervalChanged(wxCommandEvent&)
{
    if (loading)
        return;
    // Saving comes first because UpdateAllRows reads the sampling back from the settings, not from
    // the controls.
    SaveSelectedSettings(ID_SAMPLE_INTERVAL);
    UpdateAllRows();
}

void ObjectSettingsDialog_NodeAnimationsPage::OnSampleTypeChanged(wxCommandEvent&)
{
    if (loading)
        return;
    SaveSelectedSettings(ID_SAMPLE_TYPE);
    // Showing or hiding the text field changes the room the row needs, so the layout is redone
    // right after.
    sampling.ShowTextForType();
    Layout();
    UpdateAllRows();
}

void ObjectSettingsDialog_NodeAnimationsPage::AppendRow(const QuorvelNodeAnimationSettingsAccessor& animation)
{
    // The vector grows first: UpdateAnimationRow looks the new entry up by its row number.
    animations.push_back(animation);
    const long row = animationList->InsertItem(animationList->GetItemCount(), wxEmptyString);
    UpdateAnimationRow(row);
}

void ObjectSettingsDialog_NodeAnimationsPage::OnAddAnimation(wxCommandEvent&)
{
    std::vector<wxString> names;
    settings.GetNodeAnimationNames(names);
    NodeAnimationSettings record;
    // A new animation starts out covering the scene's whole animation range.
    record.TimeInterval = GetCOREInterface()->GetAnimRange();
    NodeAnimationSettingsDialog dialog(this, "Add Node Animation", names, record);
    if (RunModal(dialog) != wxID_OK)
        return;
    // The animation is created after the dialog was accepted, so cancelling leaves the settings
    // untouched.
    QuorvelNodeAnimationSettingsAccessor animation = settings.CreateNodeAnimation();
    dialog.settings.Save(animation);
    AppendRow(animation);
}

void ObjectSettingsDialog_NodeAnimationsPage::EditSelectedAnimation()
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // This reference points into `animations` and is used again after the dialog closes. Adding or
    // erasing entries in between could leave it dangling.
    QuorvelNodeAnimationSettingsAccessor& animation = animations[size_t(row)];
    NodeAnimationSettings record;
    record.Load(animation);
    std::vector<wxString> names;
    settings.GetNodeAnimationNames(names);
    // The animation's own name is taken out, so that the dialog gets just the names of the others
    // and keeping the name does not count as a clash.
    RemoveFirstNameIgnoringCase(names, record.AnimationName);
    NodeAnimationSettingsDialog dialog(this, "Edit Node Animation", names, record);
    if (RunModal(dialog) != wxID_OK)
        return;
    dialog.settings.Save(animation);
    UpdateAnimationRow(row);
}

void ObjectSettingsDialog_NodeAnimationsPage::OnEditAnimation(wxCommandEvent&) { EditSelectedAnimation(); }

void ObjectSettingsDialog_NodeAnimationsPage::OnListActivated(wxListEvent&) { EditSelectedAnimation(); }

void ObjectSettingsDialog_NodeAnimationsPage::OnCopyAnimation(wxCommandEvent&)
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // The names are collected before the copy exists; otherwise the list would already hold the
    // copy's own entry when CopyName looks for a new name.
    std::vector<wxString> names;
    settings.GetNodeAnimationNames(names);
    QuorvelNodeAnimationSettingsAccessor copy = settings.AddNodeAnimation(int(row));
    copy.SetAnimationName(CopyName(copy.GetAnimationName(), names));
    AppendRow(copy);
}

void ObjectSettingsDialog_NodeAnimationsPage::OnRemoveAnimation(wxCommandEvent&)
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // The settings entry goes first, while the accessor in `animations` still exists; the vector
    // and the list then drop the same row to stay in step.
    settings.DeleteNodeAnimation(animations[size_t(row)]);
    animations.erase(animations.begin() + row);
    animationList->DeleteItem(row);
    // Selects the row above the removed one: after removing row 3 that is row 2, and after
    // removing row 0 it is the new row 0.
    SelectOnlyRow(animationList, row > 0 ? row - 1 : 0);
}

}  // namespace Quorvel
