/*
 * Builds the Win32 and 3ds Max controls with which a user edits one shader constant, and turns
 * them back into a ShaderParameterValue. A row owns an auto constant group and, unless the
 * constant is an array, a manual value group. CreateControls makes both hidden; Apply then fills
 * them and shows the one the value's source picks (1 manual, 2 auto). Read goes the other way and
 * takes the source from the groups' own visibility flags, so before the first Apply it reports
 * source 0.
 */
#include "ShaderParameterRows.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Windows.h"
#include "materials/GpuAutoConstants.h"

namespace Quorvel {

namespace {

// OGRE's "custom" auto constant: its extra is an index of the renderable's own values.
constexpr int CustomAutoConstantCode = 70;
// An edit and its spinner fill 54 + 10 = 64 pixels, so a pitch of 72 leaves 8 between cells; 24 -
// 16 leaves the same 8 between rows, which Height counts on.
constexpr int EditWidth = 54, SpinnerWidth = 10, ControlHeight = 16, CellPitch = 72, RowPitch = 24;

// Without WS_VISIBLE in the style the window starts hidden. The id goes in the menu argument,
// where a child window takes its control id.
HWND MakeRowControl(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width,
                 int height, int id) {
    HWND window = CreateWindowEx(0, className, text, WS_CHILD | style, x, y, width, height, parent, id, nullptr, nullptr);
    SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetCOREInterface()->GetAppHFont()), 0);
    return window;
}

HWND MakeRowEdit(HWND parent, int x, int y, int width, int& nextId) {
    return MakeRowControl(parent, "CustEdit", "", 0, x, y, width, ControlHeight, nextId++);
}

HWND MakeRowSpinner(HWND parent, int x, int y, int& nextId) {
    return MakeRowControl(parent, "SpinnerControl", "", 0, x, y, SpinnerWidth, ControlHeight, nextId++);
}

// The host's custom control interfaces are taken for each use and released at once, so no window
// outlives an interface on it.
template <typename Work>
void WithRowSpinner(HWND window, Work work) {
    // A window without a spinner interface is passed over: reads through here keep their initial 0
    // and writes do nothing.
    if (ISpinnerControl* spinner = GetISpinner(window)) {
        work(*spinner);
        ReleaseISpinner(spinner);
    }
}

// Runs again on a live spinner when another auto constant is selected. The limits go in before the
// value, so a range left by the earlier constant cannot apply to it; FALSE keeps the change from
// being notified like a user's edit.
void SetUpRowIntSpinner(HWND spinner, HWND edit, int low, int high, int value) {
    WithRowSpinner(spinner, [&](ISpinnerControl& s) {
        s.LinkToEdit(edit, EDITTYPE_INT);
        s.SetLimits(low, high, FALSE);
        s.SetScale(1.0f);
        s.SetValue(value, FALSE);
    });
}

void SetUpRowFloatSpinner(HWND spinner, HWND edit, float low, float high, float value, float scale) {
    WithRowSpinner(spinner, [&](ISpinnerControl& s) {
        s.LinkToEdit(edit, EDITTYPE_FLOAT);
        s.SetLimits(low, high, FALSE);
        s.SetScale(scale);
        s.SetValue(value, FALSE);
    });
}

int RowSpinnerInt(HWND window) {
    int value = 0;
    WithRowSpinner(window, [&value](ISpinnerControl& s) { value = s.GetIVal(); });
    return value;
}

float RowSpinnerFloat(HWND window) {
    float value = 0.0f;
    WithRowSpinner(window, [&value](ISpinnerControl& s) { value = s.GetFVal(); });
    return value;
}

void MoveRowWindow(HWND window, int dy) {
    RECT rect{};
    if (!window || !GetWindowRect(window, &rect)) return;
    MoveWindow(window, rect.left, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// A parent window takes its children down with it, so the handle may already be dead; IsWindow
// covers that, and nulling the handle makes a second call do nothing.
void DestroyRowWindow(HWND& window) {
    if (window && IsWindow(window)) DestroyWindow(window);
    window = nullptr;
}

// Works on a lower-cased copy, so "lightColour" and "DIFFUSE_COLOR" both match. The unsigned char
// parameter keeps tolower from getting negative numbers.
bool IsColourParameterName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name.find("color") != std::string::npos || name.find("colour") != std::string::npos;
}

}  // namespace

// A code outside 1 to 23 leaves the kind None, for which Create makes no windows. Code 16 gives
// index 5 in the matrix tables, so 3 rows of 4 columns; code 22 gives 3 integer columns. The name
// matters for codes 3 and 4 alone, where it turns a float grid into a swatch.
ShaderParameterValueControls::ShaderParameterValueControls(int typeCode, const std::string& name) {
    // Matrices 2x2 to 4x4 in OGRE's order of the type codes.
    static const int matrixRows[] = {2, 2, 2, 3, 3, 3, 4, 4, 4}, matrixColumns[] = {2, 3, 4, 2, 3, 4, 2, 3, 4};
    if (typeCode >= 1 && typeCode <= 4) {
        kind_ = Float;
        columns_ = typeCode;
        if (typeCode == 3 && IsColourParameterName(name)) kind_ = Colour;
        if (typeCode == 4 && IsColourParameterName(name)) kind_ = ColourAlpha;
    } else if (typeCode >= 5 && typeCode <= 10) {
        kind_ = Sampler;
    } else if (typeCode >= 11 && typeCode <= 19) {
        kind_ = Float;
        rows_ = matrixRows[typeCode - 11];
        columns_ = matrixColumns[typeCode - 11];
    } else if (typeCode >= 20 && typeCode <= 23) {
        kind_ = Int;
        columns_ = typeCode - 19;
    }
}

void ShaderParameterValueControls::Create(HWND parent, int y, int& nextId) {
    if (IsGrid()) {
        ForEachCell([&](int r, int c) {
            HWND edit = MakeRowEdit(parent, 10 + CellPitch * c, y + RowPitch * r, EditWidth, nextId);
            HWND spinner = MakeRowSpinner(parent, 64 + CellPitch * c, y + RowPitch * r, nextId);
            if (kind_ == Sampler) SetUpRowIntSpinner(spinner, edit, 0, 15, 0);
            else if (kind_ == Int) SetUpRowIntSpinner(spinner, edit, INT_MIN, INT_MAX, 0);
            else SetUpRowFloatSpinner(spinner, edit, -1000000.0f, 1000000.0f, 0.0f, 0.01f);
            // The edit goes first: for cell (1, 2) of a four-column grid CellSpinner looks at 2 *
            // (1 * 4 + 2) + 1 = 13, an odd slot, which holds a spinner.
            windows_.push_back(edit);
            windows_.push_back(spinner);
        });
    } else if (kind_ != None) {
        windows_.push_back(MakeRowControl(parent, "ColorSwatch", "", 0, 10, y, 40, 20, nextId++));
        if (kind_ == ColourAlpha) {
            HWND edit = MakeRowEdit(parent, 54, y, 27, nextId);
            HWND spinner = MakeRowSpinner(parent, 81, y, nextId);
            SetUpRowFloatSpinner(spinner, edit, 0.0f, 1.0f, 0.0f, 0.01f);
            windows_.push_back(edit);
            windows_.push_back(spinner);
        }
    }
}

void ShaderParameterValueControls::Destroy() {
    for (HWND& window : windows_) DestroyRowWindow(window);
    windows_.clear();
    visible_ = false;
}

void ShaderParameterValueControls::Move(int dy) {
    for (HWND window : windows_) MoveRowWindow(window, dy);
}

// Zeroes the array first, so cells beyond the grid read as 0, and so does the whole value before
// Create.
void ShaderParameterValueControls::GetValues(ShaderParameterValue& value) const {
    value.v.fill(0.0f);
    if (windows_.empty()) return;
    if (IsGrid()) {
        ForEachCell([&](int r, int c) {
            HWND spinner = CellSpinner(r, c);
            value.At(r, c) = kind_ == Float ? RowSpinnerFloat(spinner) : float(RowSpinnerInt(spinner));
        });
    } else if (kind_ != None) {
        if (IColorSwatch* swatch = GetIColorSwatch(windows_[0])) {
            const Color colour = swatch->GetAColor();
            value.At(0, 0) = colour.r;
            value.At(0, 1) = colour.g;
            value.At(0, 2) = colour.b;
            ReleaseIColorSwatch(swatch);
        }
        if (kind_ == ColourAlpha) value.At(0, 3) = RowSpinnerFloat(windows_[2]);
    }
}

// Must follow Create, because the cells are looked up in windows_. Fills the controls whatever the
// source, so GetValues finds the manual value in hidden controls too.
void ShaderParameterValueControls::SetValues(const ShaderParameterValue& value) {
    if (IsGrid()) {
        ForEachCell([&](int r, int c) {
            WithRowSpinner(CellSpinner(r, c), [&](ISpinnerControl& s) {
                // The branch picks the float or the int overload of SetValue to match how the
                // spinner was set up; lround sends 2.6 to 3, where a bare cast would give 2.
                if (kind_ == Float) s.SetValue(value.At(r, c), FALSE);
                else s.SetValue(int(std::lround(value.At(r, c))), FALSE);
            });
        });
    } else if (kind_ != None) {
        if (IColorSwatch* swatch = GetIColorSwatch(windows_[0])) {
            swatch->SetColor(Color(value.At(0, 0), value.At(0, 1), value.At(0, 2)), FALSE);
            ReleaseIColorSwatch(swatch);
        }
        if (kind_ == ColourAlpha) WithRowSpinner(windows_[2], [&](ISpinnerControl& s) { s.SetValue(value.At(0, 3), FALSE); });
    }
    visible_ = value.source == 1 && !windows_.empty();
    for (HWND window : windows_) ShowWindow(window, value.source == 1 ? SW_SHOW : SW_HIDE);
}

bool ShaderParameterValueControls::Owns(HWND control) const {
    return std::find(windows_.begin(), windows_.end(), control) != windows_.end();
}

int ShaderParameterValueControls::Height() const {
    if (!visible_) return 0;
    const int cellHeight = kind_ == Colour || kind_ == ColourAlpha ? 20 : ControlHeight;
    // Three matrix rows give (16 + 8) * 3 - 8 = 64, as the last row has no gap below it; a swatch
    // gives 28 - 8 = 20.
    return (cellHeight + 8) * rows_ - 8;
}

// Item 0 is "None" with code 0 and the names follow in sorted order, so a name's item is its place
// in that list plus one, as SelectType computes it. Adding CBS_SORT to the style could break that
// match.
void ShaderParameterAutoControls::Create(HWND parent, int y, int& nextId) {
    combo_ = MakeRowControl(parent, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, y, 220, 400, nextId++);
    SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("None"));
    SendMessage(combo_, CB_SETITEMDATA, 0, 0);
    for (const auto& entry : GetAutoConstantNames().sorted) {
        const LRESULT item = SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.second.c_str()));
        SendMessage(combo_, CB_SETITEMDATA, item, entry.first);
    }
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    // The integer and the real pair lie on the same spot, since Show reveals at most one of them;
    // 286 is 232 plus the edit's 54.
    intEdit_ = MakeRowEdit(parent, 232, y + 1, EditWidth, nextId);
    floatEdit_ = MakeRowEdit(parent, 232, y + 1, EditWidth, nextId);
    intSpinner_ = MakeRowSpinner(parent, 286, y + 1, nextId);
    floatSpinner_ = MakeRowSpinner(parent, 286, y + 1, nextId);
    WithRowSpinner(intSpinner_, [this](ISpinnerControl& s) { s.LinkToEdit(intEdit_, EDITTYPE_INT); });
    WithRowSpinner(floatSpinner_, [this](ISpinnerControl& s) { s.LinkToEdit(floatEdit_, EDITTYPE_FLOAT); });
}

void ShaderParameterAutoControls::Destroy() {
    for (HWND* window : {&combo_, &intEdit_, &floatEdit_, &intSpinner_, &floatSpinner_}) DestroyRowWindow(*window);
    shown_ = false;
}

void ShaderParameterAutoControls::Move(int dy) {
    for (HWND window : {combo_, intEdit_, floatEdit_, intSpinner_, floatSpinner_}) MoveRowWindow(window, dy);
}

// A code that is not in the list selects "None". The limits are set here rather than in Create
// because they depend on the code.
void ShaderParameterAutoControls::SelectType(const ShaderParameterValue& value) {
    const auto& sorted = GetAutoConstantNames().sorted;
    auto found = std::find_if(sorted.begin(), sorted.end(), [&value](const auto& e) { return e.first == value.autoCode; });
    SendMessage(combo_, CB_SETCURSEL, found == sorted.end() ? 0 : 1 + (found - sorted.begin()), 0);
    switch (AutoConstantExtraOf(value.autoCode)) {
    case AutoConstantExtra::Integer:
        // The clamp compares 64-bit numbers, so 3000000000 becomes INT_MAX instead of wrapping to
        // a negative int.
        SetUpRowIntSpinner(intSpinner_, intEdit_, 0, value.autoCode == CustomAutoConstantCode ? INT_MAX : 8,
                        int(std::clamp<std::int64_t>(value.extraInt, INT_MIN, INT_MAX)));
        break;
    case AutoConstantExtra::Real:
        SetUpRowFloatSpinner(floatSpinner_, floatEdit_, 0.0f, 100.0f, value.extraReal, 0.1f);
        break;
    case AutoConstantExtra::None:
        break;
    }
    Show(value.source == 2, value.autoCode);
}

void ShaderParameterAutoControls::Show(bool shown, int autoCode) {
    const AutoConstantExtra extra = AutoConstantExtraOf(autoCode);
    ShowWindow(combo_, shown ? SW_SHOW : SW_HIDE);
    for (HWND window : {intEdit_, intSpinner_})
        ShowWindow(window, shown && extra == AutoConstantExtra::Integer ? SW_SHOW : SW_HIDE);
    for (HWND window : {floatEdit_, floatSpinner_})
        ShowWindow(window, shown && extra == AutoConstantExtra::Real ? SW_SHOW : SW_HIDE);
    shown_ = shown;
}

// A negative selection is CB_ERR, nothing selected, and counts as code 0. Both extras are zeroed
// first, so one that the code does not take comes back as 0 and not as an old spinner value.
void ShaderParameterAutoControls::GetValue(ShaderParameterValue& value) const {
    const LRESULT selected = SendMessage(combo_, CB_GETCURSEL, 0, 0);
    value.autoCode = selected < 0 ? 0 : int(SendMessage(combo_, CB_GETITEMDATA, selected, 0));
    value.extraInt = 0;
    value.extraReal = 0.0f;
    switch (AutoConstantExtraOf(value.autoCode)) {
    case AutoConstantExtra::Integer:
        value.extraInt = RowSpinnerInt(intSpinner_);
        break;
    case AutoConstantExtra::Real:
        value.extraReal = RowSpinnerFloat(floatSpinner_);
        break;
    case AutoConstantExtra::None:
        break;
    }
}

bool ShaderParameterAutoControls::Owns(HWND control) const {
    // The handles are null before Create, so without the first test a null control would count as
    // owned.
    return control && (control == combo_ || control == intEdit_ || control == floatEdit_ || control == intSpinner_ ||
                       control == floatSpinner_);
}

int ShaderParameterAutoControls::ComboHeight() const {
    RECT rect{};
    GetWindowRect(combo_, &rect);
    return rect.bottom - rect.top;
}

ShaderParameterRow::ShaderParameterRow(const NamedGpuConstant& constant) : constant_(constant) {
    if (!constant.arrayFlag)
        value_ = std::make_unique<ShaderParameterValueControls>(constant.typeCode, constant.name);
}

// The label and the button are freed here; the two groups destroy their windows in their own
// destructors, which run after this body.
ShaderParameterRow::~ShaderParameterRow() {
    DestroyRowWindow(label_);
    DestroyRowWindow(sourceButton_);
}

// Ids go to the button, then the auto group (five), then the value group, so a 4x4 float matrix
// takes 1 + 5 + 32 = 38. The label uses -1 and leaves the counter alone. Arrays and samplers get
// no button, and sourceButton_ stays null.
void ShaderParameterRow::CreateControls(HWND parent, int y, int& nextId) {
    label_ = MakeRowControl(parent, "STATIC", constant_.name.c_str(), WS_VISIBLE, 10, y, 120, ControlHeight, -1);
    const bool sampler = constant_.typeCode >= 5 && constant_.typeCode <= 10;
    if (!constant_.arrayFlag && !sampler)
        sourceButton_ = MakeRowControl(parent, "BUTTON", "Manual Parameter", WS_VISIBLE | BS_PUSHBUTTON, 217, y, 100,
                                    ControlHeight, nextId++);
    auto_.Create(parent, y + 19, nextId);
    if (value_) value_->Create(parent, y + 20, nextId);
}

void ShaderParameterRow::Move(int dy) {
    MoveRowWindow(label_, dy);
    MoveRowWindow(sourceButton_, dy);
    auto_.Move(dy);
    if (value_) value_->Move(dy);
}

void ShaderParameterRow::Apply(const ShaderParameterValue& value) {
    if (value_) value_->SetValues(value);
    auto_.SelectType(value);
    SetSourceButtonText(value.source);
}

// Both groups are read whatever the source, so the hidden one's value is kept. The manual group is
// asked first; if neither is shown the source is 0.
ShaderParameterValue ShaderParameterRow::Read() const {
    ShaderParameterValue value;
    value.v.fill(0.0f);
    if (value_) value_->GetValues(value);
    auto_.GetValue(value);
    value.source = value_ && value_->Visible() ? 1 : auto_.Shown() ? 2 : 0;
    return value;
}

bool ShaderParameterRow::OwnsValueControl(HWND control) const {
    return auto_.Owns(control) || (value_ && value_->Owns(control));
}

int ShaderParameterRow::Height() const {
    if (auto_.Shown()) return auto_.ComboHeight();
    return value_ ? value_->Height() : 0;
}

void ShaderParameterRow::SetSourceButtonText(int source) {
    if (!sourceButton_) return;
    SetWindowText(sourceButton_, source == 1 ? "Manual Parameter" : source == 2 ? "Auto Parameter" : "");
}

}  // namespace Quorvel
