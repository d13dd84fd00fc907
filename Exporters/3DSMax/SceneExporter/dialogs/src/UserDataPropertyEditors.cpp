/*
 * Builds a panel of controls for the properties of a user data class and carries their values to
 * and from an XML text. The text is parsed into a document that stays the master copy: it is first
 * completed with default values, then one editor per property is created from it. Reading the text
 * back writes edited values into that document and prints it, so elements unknown to the class
 * survive. Check boxes can govern whether other editors are shown, and a hidden editor leaves its
 * stored value alone. An editor also remembers its loaded text, so that an untouched number is not
 * rewritten in another format.
 */
#include "dialogs/UserDataPropertyEditors.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "foundation/TextConversions.h"
#include "settings/ApplicationAccessor.h"

#include <tinyxml.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace Quorvel {

namespace {

// Ids are handed out upwards from here through one windowId counter that is passed by reference to
// the editors.
constexpr int FirstEditorWindowId = 10000;
// Stands in for both limits when a property's minimum is greater than its maximum.
constexpr double UnboundedSpinnerLimit = 1000000.0;

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

std::vector<wxString> ValueParts(const wxString& valueText)
{
    std::vector<wxString> parts;
    SplitString(parts, valueText, ",", SPLIT_TRIM);
    return parts;
}

// The leading decimal integer after white space, 0 when there is none; held to int's range.
int ReadLeadingInteger(const wxString& text)
{
    const std::string narrow(text.ToUTF8());
    // strtol already stops at the limits of long; the clamp matters where long is wider than int.
    const long value = std::strtol(narrow.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Whether the whole piece is one number of the kind, read in the C locale.
bool IsWholeNumber(const wxString& piece, bool integer)
{
    std::istringstream stream(std::string(piece.ToUTF8()));
    stream.imbue(std::locale::classic());
    if (integer) {
        long value = 0;
        stream >> value;
        // Needed where long is wider than int: 2147483648 would be read without error there, yet
        // it does not fit.
        if (value < INT_MIN || value > INT_MAX)
            return false;
    } else {
        float value = 0;
        stream >> value;
    }
    // fail() must be asked first, because peek() on a stream that has reached its end can itself
    // set the fail bit. "12" leaves nothing to peek at and passes, while "12abc" stops at the a
    // and is refused.
    return !stream.fail() && stream.peek() == std::char_traits<char>::eof();
}

// The count must match exactly, so "1,2" is not a list of three.
bool IsNumberList(const wxString& text, size_t count, bool integer)
{
    const std::vector<wxString> parts = ValueParts(text);
    return parts.size() == count &&
           std::all_of(parts.begin(), parts.end(), [integer](const wxString& part) { return IsWholeNumber(part, integer); });
}

bool IsNumericKind(UserDataValueKind kind)
{
    return kind == UserDataValueKind::Int || kind == UserDataValueKind::Float || kind == UserDataValueKind::Rgb ||
           kind == UserDataValueKind::Rgba;
}

// Looks at direct children alone and steps over comments and nested elements; nullptr means the
// element has no text of its own.
TiXmlText* FirstText(TiXmlElement* element)
{
    for (TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (TiXmlText* text = child->ToText())
            return text;
    return nullptr;
}

// LinkEndChild passes ownership to the parent node, so the returned element belongs to root and
// must not be deleted by the caller.
TiXmlElement* AppendValueElement(TiXmlElement& root, const std::string& name, const std::string& value)
{
    auto* element = new TiXmlElement(name);
    element->LinkEndChild(new TiXmlText(value));
    root.LinkEndChild(element);
    return element;
}

void AddToRow(wxSizer* row, wxWindow* control, int flags, int border, std::vector<wxWindow*>& controls)
{
    row->Add(control, 0, flags, border);
    controls.push_back(control);
}

}  // namespace

// Maps 0 to 255 onto 0 to 1; a channel of 51 becomes 0.2.
void WxColourToColor(const wxColour& colour, float values[4])
{
    values[0] = colour.Red() / 255.0f;
    values[1] = colour.Green() / 255.0f;
    values[2] = colour.Blue() / 255.0f;
    values[3] = colour.Alpha() / 255.0f;
}

// --- one property -------------------------------------------------------------------------------

UserDataPropertyEditor::UserDataPropertyEditor(const UserDataProperty& property, wxWindow* area, wxSizer* grid,
                                               int& windowId, const wxString& valueText)
    : property(property), loadedText(valueText)
{
    // Filled before any control is made, because the choice below takes both its names and its
    // starting selection from items.
    if (property.valueType.enumType)
        UserDataEnum::GetSortedItems(*property.valueType.enumType, items);

    label = new ApplicationStaticTextCtrl(area, windowId++, FromUtf8(property.displayName));
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(row, 0, 0, 0);

    const std::vector<wxString> parts = ValueParts(valueText);
    switch (property.controlType) {
    case UserDataControlType::Edit:
        CreateEditBoxes(area, row, windowId, parts);
        // CreateEditBoxes fills boxes from the split parts only when there are several. A single
        // box gets the whole text, so a string such as "red, green" keeps its comma.
        if (property.valueType.count <= 1)
            static_cast<wxTextCtrl*>(controls.front())->ChangeValue(valueText);
        break;
    case UserDataControlType::Choice: {
        auto* choice = new ApplicationChoiceCtrl(area, windowId++, wxDefaultSize, "choice");
        choice->Freeze();
        for (const UserDataEnumItem& item : items)
            choice->Append(FromUtf8(item.name));
        choice->Thaw();
        // FindEnumIndex answers 0 for an unknown value, which selects the first item but would be
        // out of range in an empty list.
        if (!items.empty())
            choice->SetSelection(FindEnumIndex(valueText));
        AddToRow(row, choice, 0, 0, controls);
        break;
    }
    case UserDataControlType::CheckBox: {
        auto* check = new wxCheckBox(area, windowId++, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "check");
        // Empty text means unticked and is not passed to StringToBool.
        check->SetValue(!valueText.empty() && StringToBool(valueText));
        AddToRow(row, check, wxTOP, 4, controls);
        break;
    }
    case UserDataControlType::ColourPicker:
    case UserDataControlType::ColourPickerAlpha:
        CreateColourControls(area, row, windowId, valueText);
        break;
    case UserDataControlType::Spinner:
        CreateSpinners(area, row, windowId, parts);
        break;
    }
    // Taken from the controls before the user can edit them. KeepsLoadedText compares with this
    // and not with loadedText, so a mere difference in number format does not count as an edit.
    shownText = ReadValueText();
}

void UserDataPropertyEditor::CreateEditBoxes(wxWindow* area, wxSizer* row, int& windowId,
                                             const std::vector<wxString>& parts)
{
    // At least one box is made even for a count of 0, so the controls.front() calls elsewhere have
    // something to return.
    const int count = std::max(1, property.valueType.count);
    const bool numeric =
        property.valueType.kind == UserDataValueKind::Int || property.valueType.kind == UserDataValueKind::Float;
    const int width = property.editWidth > 0 ? property.editWidth : (count == 1 ? 150 : 54);
    const int height = property.editHeight > 0 ? property.editHeight : -1;
    // An edit height of exactly 0 asks for a one-line box. Any other height makes a text value
    // multi-line, while numbers stay on one line.
    const long style = (!numeric && property.editHeight != 0) ? wxTE_MULTILINE : 0;
    for (int index = 0; index < count; ++index) {
        auto* text = new ApplicationTextCtrl(area, windowId++, wxEmptyString, wxSize(width, height), style, "text");
        if (count > 1 && index < static_cast<int>(parts.size()))
            text->ChangeValue(parts[index]);
        AddToRow(row, text, 0, 0, controls);
    }
}

void UserDataPropertyEditor::CreateSpinners(wxWindow* area, wxSizer* row, int& windowId,
                                            const std::vector<wxString>& parts)
{
    const bool integer = property.valueType.kind == UserDataValueKind::Int;
    double minimum = integer ? property.minValue.integer : property.minValue.real;
    double maximum = integer ? property.maxValue.integer : property.maxValue.real;
    // A minimum above the maximum, such as 1 and 0, means the property has no limits.
    if (minimum > maximum) {
        minimum = -UnboundedSpinnerLimit;
        maximum = UnboundedSpinnerLimit;
    }
    const int width = (property.editWidth > 0 ? property.editWidth : 54) + 13;
    const int count = std::max(1, property.valueType.count);
    for (int index = 0; index < count; ++index) {
        double value = 0.0;
        // Spinners without a matching part start at 0: "1,2" with a count of three shows 1, 2 and
        // 0.
        if (index < static_cast<int>(parts.size()))
            value = integer ? ReadLeadingInteger(parts[index]) : ReadLeadingFloat(parts[index]);
        auto* spinner = new SpinnerControl(area, windowId, windowId, wxDefaultPosition, wxSize(width, -1), value, minimum,
                                           maximum, integer ? SpinnerControl::INT_VALUE : SpinnerControl::FLOAT_VALUE, 1,
                                           wxEmptyString);
        // A spinner uses up two ids where other controls take one, so the next control must start
        // two higher.
        windowId += 2;
        AddToRow(row, spinner, wxALIGN_CENTER_VERTICAL, 0, controls);
    }
}

void UserDataPropertyEditor::CreateColourControls(wxWindow* area, wxSizer* row, int& windowId, const wxString& valueText)
{
    float values[4];
    ParseFloats4(values, valueText, 1.0f);
    // The picker gets an opaque colour whatever the stored alpha is. The alpha goes to the spinner
    // below, which exists only for the control type with alpha.
    const wxColour colour = ApplicationAccessor::ToWxColour(AColor(values[0], values[1], values[2], 1.0f));
    auto* picker = new wxColourPickerCtrl(area, windowId++, colour, wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, "colourpicker");
    AddToRow(row, picker, 0, 0, controls);
    if (property.controlType == UserDataControlType::ColourPickerAlpha) {
        auto* alpha = new SpinnerControl(area, windowId, windowId, wxDefaultPosition, wxSize(50, -1), values[3], 0.0, 1.0,
                                         SpinnerControl::FLOAT_VALUE, 2, wxEmptyString);
        windowId += 2;
        AddToRow(row, alpha, wxALIGN_CENTER_VERTICAL, 0, controls);
    }
}

// An index out of range gives an empty string, which also covers the -1 of a choice with no
// selection.
wxString UserDataPropertyEditor::GetEnumValue(int index) const
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return wxEmptyString;
    return FromUtf8(items[index].value);
}

// Compares without regard to case and returns 0 when nothing matches, so the result does not show
// whether the value was known.
int UserDataPropertyEditor::FindEnumIndex(const wxString& value) const
{
    for (size_t index = 0; index < items.size(); ++index)
        if (FromUtf8(items[index].value).CmpNoCase(value) == 0)
            return static_cast<int>(index);
    return 0;
}

// Answers false for an editor that is not a check box, so a dependent of such an editor would
// never be shown.
bool UserDataPropertyEditor::IsTicked() const
{
    if (property.controlType != UserDataControlType::CheckBox || controls.empty())
        return false;
    return static_cast<wxCheckBox*>(controls.front())->GetValue();
}

// Climbs the chain of parents, and each must be ticked: a ticked box under an unticked one still
// hides its dependents. The climb ends because LinkVisibilityParents refuses loops.
bool UserDataPropertyEditor::IsShownByParents() const
{
    return !parent || (parent->IsTicked() && parent->IsShownByParents());
}

bool UserDataPropertyEditor::IsSelfOrAncestorOf(const UserDataPropertyEditor* editor) const
{
    for (; editor; editor = editor->parent)
        if (editor == this)
            return true;
    return false;
}

// Compares addresses only, so the window may be of any class or null.
bool UserDataPropertyEditor::Owns(const wxObject* window) const
{
    return std::find(controls.begin(), controls.end(), window) != controls.end();
}

void UserDataPropertyEditor::Show(bool show)
{
    label->Show(show);
    for (wxWindow* control : controls)
        control->Show(show);
}

// The casts are unchecked, so control type and value kind must suit each other: a Bool needs the
// check box and a colour needs the picker. Enum types are handled first, whatever their kind, and
// yield the item's value, not the name shown in the list. Several numbers are joined with commas,
// the same form the constructor splits.
wxString UserDataPropertyEditor::ReadValueText() const
{
    if (property.valueType.enumType) {
        const auto* choice = dynamic_cast<const wxChoice*>(controls.front());
        return GetEnumValue(choice ? choice->GetSelection() : -1);
    }
    const bool spinners = property.controlType == UserDataControlType::Spinner;
    switch (property.valueType.kind) {
    case UserDataValueKind::String:
        return static_cast<const wxTextCtrl*>(controls.front())->GetValue();
    case UserDataValueKind::Int: {
        std::vector<int> values;
        for (const wxWindow* control : controls)
            values.push_back(spinners ? static_cast<int>(static_cast<const SpinnerControl*>(control)->GetValue())
                                      : ReadLeadingInteger(static_cast<const wxTextCtrl*>(control)->GetValue()));
        return IntsToString(values, ",");
    }
    case UserDataValueKind::Float: {
        std::vector<float> values;
        for (const wxWindow* control : controls)
            values.push_back(spinners ? static_cast<float>(static_cast<const SpinnerControl*>(control)->GetValue())
                                      : ReadLeadingFloat(static_cast<const wxTextCtrl*>(control)->GetValue()));
        return FloatsListToString(values, ",");
    }
    case UserDataValueKind::Bool:
        return BoolToString(static_cast<const wxCheckBox*>(controls.front())->GetValue());
    case UserDataValueKind::Rgb:
    case UserDataValueKind::Rgba: {
        float values[4];
        WxColourToColor(static_cast<const wxColourPickerCtrl*>(controls.front())->GetColour(), values);
        const bool alpha = property.valueType.kind == UserDataValueKind::Rgba;
        // An Rgba value whose control has no alpha spinner is written as fully opaque.
        if (alpha)
            values[3] = controls.size() > 1 ? static_cast<float>(static_cast<const SpinnerControl*>(controls[1])->GetValue())
                                            : 1.0f;
        return FloatsToString(values[0], values[1], values[2], values[3], alpha);
    }
    }
    return wxEmptyString;
}

// True when the text in the document should stay as it is, which takes three things: a numeric
// kind, controls that read as they did just after loading, and loaded text that is a well-formed
// list of the right length. The last test lets bad text be repaired: "1,2" for three numbers is
// rewritten in full even if nobody touched the controls.
bool UserDataPropertyEditor::KeepsLoadedText() const
{
    const UserDataValueKind kind = property.valueType.kind;
    if (property.valueType.enumType || !IsNumericKind(kind) || ReadValueText() != shownText)
        return false;
    switch (kind) {
    case UserDataValueKind::Int:
    case UserDataValueKind::Float:
        return IsNumberList(loadedText, std::max(1, property.valueType.count), kind == UserDataValueKind::Int);
    case UserDataValueKind::Rgb:
        return IsNumberList(loadedText, 3, false);
    // Rgba is the one kind left here, since IsNumericKind has turned away the others.
    default:
        return IsNumberList(loadedText, 4, false);
    }
}

// --- all properties of a class ------------------------------------------------------------------

UserDataPropertyEditors::UserDataPropertyEditors() = default;

UserDataPropertyEditors::~UserDataPropertyEditors() = default;

void UserDataPropertyEditors::Build(const UserDataClass& newType, wxWindow* newArea, const wxString& userDataText)
{
    // Runs before area changes, because Clear destroys the children of the area that held the
    // previous editors.
    Clear(true);
    area = newArea;
    SetClass(newType);
    document = std::make_unique<TiXmlDocument>();
    {
        // The library condenses white space by default, which would join the lines of a multi-line
        // value and runs of blanks every time the text is read again.
        const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
        TiXmlBase::SetCondenseWhiteSpace(false);
        document->Parse(userDataText.utf8_str().data(), nullptr, TIXML_ENCODING_UTF8);
        TiXmlBase::SetCondenseWhiteSpace(condensed);
    }
    // Text that cannot be parsed is replaced by an empty document, which CreateEditors then fills
    // with defaults. TinyXML reports empty text as an error too, so new objects take the same
    // path.
    if (document->Error())
        document = std::make_unique<TiXmlDocument>();
    CreateEditors();
}

// Keeps a pointer to the class, not a copy, so the class must outlive its use here or Clear must
// be called first.
void UserDataPropertyEditors::SetClass(const UserDataClass& newType)
{
    type = &newType;
    UserDataClass::GetSortedProperties(newType, properties);
}

TiXmlElement* UserDataPropertyEditors::Root() const
{
    return document ? document->FirstChildElement() : nullptr;
}

// Gives every property an element with a text node. StoreValues depends on this, as it skips a
// property that has no text to overwrite. Values already present are kept, and an existing root is
// used whatever its name; an element without text gets the default.
void UserDataPropertyEditors::PrepareDocument()
{
    if (!document || !type)
        return;
    TiXmlElement* root = Root();
    if (!root)
        root = document->LinkEndChild(new TiXmlElement(type->name))->ToElement();
    for (const UserDataProperty& property : properties) {
        TiXmlElement* element = root->FirstChildElement(property.name);
        if (!element)
            AppendValueElement(*root, property.name, property.defaultValue);
        else if (!FirstText(element))
            element->LinkEndChild(new TiXmlText(property.defaultValue));
    }
}

// Gives an empty string when the document, the element or its text is missing.
wxString UserDataPropertyEditors::GetValueText(const std::string& propertyName) const
{
    TiXmlElement* root = Root();
    TiXmlElement* element = root ? root->FirstChildElement(propertyName) : nullptr;
    const TiXmlText* text = element ? FirstText(element) : nullptr;
    return text ? FromUtf8(text->ValueStr()) : wxString();
}

void UserDataPropertyEditors::CreateEditors()
{
    if (!document || !area)
        return;
    // Completes the document first, so that GetValueText below finds defaults for properties the
    // text did not mention.
    PrepareDocument();
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);
    int windowId = FirstEditorWindowId;
    wxFlexGridSizer* grid = nullptr;
    const std::string* groupName = nullptr;
    editors.reserve(properties.size());
    for (const UserDataProperty& property : properties) {
        // A new grid starts whenever the group name differs from the one before, so a group forms
        // a single box only if its properties are neighbours in the sorted list. Testing grid
        // first keeps groupName from being followed while it is still null.
        if (!grid || property.groupName != *groupName) {
            grid = new wxFlexGridSizer(2, 2, 2);
            grid->SetFlexibleDirection(wxBOTH);
            grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
            if (property.groupName.empty()) {
                areaSizer->Add(grid, 0, wxEXPAND | wxTOP, 5);
            } else {
                auto* box = new wxStaticBox(area, windowId++, FromUtf8(property.groupName), wxDefaultPosition,
                                            wxDefaultSize, 0, "groupBox");
                auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
                boxSizer->Add(grid, 0, 0, 0);
                areaSizer->Add(boxSizer, 0, wxEXPAND | wxTOP, 5);
            }
            groupName = &property.groupName;
        }
        editors.push_back(
            std::make_unique<UserDataPropertyEditor>(property, area, grid, windowId, GetValueText(property.name)));
    }
    // Waits until all editors exist, because a property may name a parent or child that comes
    // later in the list.
    LinkVisibilityParents();
    ApplyVisibility();
    // The true makes wxWidgets delete the sizer left from an earlier build; the area owns the new
    // one.
    area->SetSizer(areaSizer, true);
    area->Layout();
}

// A link can be declared from either side, by a child naming its parent or by a parent listing its
// children, and both pass through the same loop check. Names that match no property are ignored,
// and so is a parent that is not a Bool shown as a check box. For example, once colour depends on
// shadow, a link that puts shadow under colour is refused.
void UserDataPropertyEditors::LinkVisibilityParents()
{
    const auto find = [this](const std::string& name) -> UserDataPropertyEditor* {
        for (const auto& editor : editors)
            if (editor->GetProperty().name == name)
                return editor.get();
        return nullptr;
    };
    const auto isBool = [](const UserDataPropertyEditor* editor) {
        return editor->GetProperty().valueType.kind == UserDataValueKind::Bool &&
               editor->GetProperty().controlType == UserDataControlType::CheckBox;
    };
    // A link that would close a loop is never made, so every chain of parents ends.
    const auto link = [](UserDataPropertyEditor* child, UserDataPropertyEditor* parent) {
        if (!child->IsSelfOrAncestorOf(parent))
            child->SetParent(parent);
    };
    for (const auto& editor : editors) {
        const UserDataProperty& property = editor->GetProperty();
        if (!property.visibilityParentName.empty())
            if (UserDataPropertyEditor* parent = find(property.visibilityParentName); parent && isBool(parent))
                link(editor.get(), parent);
        if (!isBool(editor.get()))
            continue;
        for (const std::string& childName : property.visibilityChildrenNames)
            if (UserDataPropertyEditor* child = find(childName))
                link(child, editor.get());
    }
}

// Goes over all editors, because one tick can show or hide a whole chain of dependents.
void UserDataPropertyEditors::ApplyVisibility()
{
    for (const auto& editor : editors)
        editor->Show(editor->IsShownByParents());
}

// Destroys the windows through their parent, which owns them; the editors hold plain pointers, so
// they are dropped straight after. Passing false keeps the document, and with it the stored
// values, while the controls and the class go.
void UserDataPropertyEditors::Clear(bool dropDocument)
{
    if (area)
        area->DestroyChildren();
    editors.clear();
    type = nullptr;
    properties.clear();
    if (dropDocument)
        document.reset();
}

// Writes values only for editors that are shown and whose text has to change. A value under an
// unticked check box therefore keeps its old text and comes back when the box is ticked again.
void UserDataPropertyEditors::StoreValues()
{
    TiXmlElement* root = Root();
    if (!root)
        return;
    for (const auto& editor : editors) {
        if (!editor->IsShownByParents() || editor->KeepsLoadedText())
            continue;
        TiXmlElement* element = root->FirstChildElement(editor->GetProperty().name);
        TiXmlText* text = element ? FirstText(element) : nullptr;
        if (!text)
            continue;
        text->SetValue(editor->ReadValueText().utf8_str().data());
        // A value the user typed may hold "]]>", which a CDATA section cannot carry.
        text->SetCDATA(false);
    }
}

// Brings the document up to date from the controls before printing, so a call changes the stored
// document as well as returning it. Without a document the result is empty.
wxString UserDataPropertyEditors::GetUserDataText()
{
    if (!document)
        return wxEmptyString;
    StoreValues();
    TiXmlPrinter printer;
    // Prints without indentation or line breaks, so no layout white space is added to the user
    // data.
    printer.SetStreamPrinting();
    if (!document->Accept(&printer))
        return wxEmptyString;
    return wxString::FromUTF8(printer.CStr());
}

// The result tells the caller whether the window belongs to one of these editors; visibility is
// worked out again only if it does.
bool UserDataPropertyEditors::UpdateVisibility(const wxObject* window)
{
    const bool owned = std::any_of(editors.begin(), editors.end(),
                                   [window](const auto& editor) { return editor->Owns(window); });
    if (owned)
        ApplyVisibility();
    return owned;
}

}  // namespace Quorvel
