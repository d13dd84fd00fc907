/*
 * Implements the spinner, edit, swatch, button and image controls as thin wrappers over state kept
 * with each window. A wrapper's methods fetch that state by window handle on each call, so several
 * wrappers for one window see the same values. Setters store first, then refresh what is shown,
 * then notify the parent if asked. A spinner also writes its value as text into a linked edit, and
 * the edit reads numbers back through ParseNumber. Wrappers come from the GetI functions and go
 * back through the matching Release functions.
 */
#include "MaxSdk/CustomControls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "WindowClasses.h"

namespace {

using namespace MaxSdk;

LRESULT CustomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

namespace MaxSdk {

// Reads a number independently of the locale and leaves value untouched on failure. For example "
// +0.5 " is trimmed, loses its plus and gives 0.5, while "+-5" keeps the plus and is refused.
bool ParseNumber(const std::string& text, float& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // The reader takes a minus sign only; a plus before a digit or point means the same number.
    if (end - begin > 1 && *begin == '+' && (std::isdigit(static_cast<unsigned char>(begin[1])) || begin[1] == '.'))
        ++begin;
    // from_chars also accepts "inf" and "nan", which is why the result must be finite as well as
    // fully read.
    double parsed = 0.0;
    const std::from_chars_result read = std::from_chars(begin, end, parsed);
    // Read whole or not at all: "0,25" or "0.35abc" is no number, rather than the number it starts with.
    if (read.ec != std::errc() || read.ptr != end || begin == end || !std::isfinite(parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

// Limits apply before rounding: with limits 0 to 10, 12.4 gives 10, and 3.6 gives 4 for an integer
// spinner but stays 3.6 for a float one.
float SpinnerState::Clamped(float wanted) const {
    float value = std::clamp(wanted, low, high);
    return type == EDITTYPE_INT ? std::round(value) : value;
}

// Integer text rounds halves away from zero, so 2.5 shows as "3". A negative precision means none
// was set and picks a default: one decimal for universe values, DefaultSpinnerPrecision for the
// rest.
std::string SpinnerState::Format(float shown) const {
    if (type == EDITTYPE_INT) return std::to_string(static_cast<int>(std::lround(shown)));
    if (type == EDITTYPE_UNIVERSE) return FormatUniverseValue(shown, precision < 0 ? 1 : precision);
    std::ostringstream text;
    // The classic locale keeps the decimal separator a point, the form ParseNumber can read back.
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(precision < 0 ? DefaultSpinnerPrecision : precision);
    text << shown;
    return text.str();
}

// The edit can be unlinked or already destroyed while the spinner lives on, so its handle is
// checked before each write.
void ShowSpinnerValue(HWND spinner) {
    SpinnerState* state = StateOf<SpinnerState>(spinner);
    if (!state || !IsWindow(state->edit)) return;
    SetWindowText(state->edit, state->Format(state->value).c_str());
}

// Ties each class name to the state its windows get. The GetI functions below recognise a control
// by that state type, so a class listed with the wrong state would get no wrapper.
std::vector<StandardWindowClass> CustomControlClasses() {
    return {{"CustEdit", CustomProc, MakeState<CustEditState>()},
            {"SpinnerControl", CustomProc, MakeState<SpinnerState>()},
            {"ColorSwatch", CustomProc, MakeState<SwatchState>()},
            {"CustButton", CustomProc, MakeState<CustButtonState>()},
            {"CustImage", CustomProc, MakeState<CustImageState>()}};
}

}  // namespace MaxSdk

// Links both ways: the spinner learns where to show its value, and the edit, if it is a CustEdit,
// learns its spinner. The type is stored before the text is written because Format depends on it.
void ISpinnerControl::LinkToEdit(HWND edit, EditSpinnerType type) {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    if (!state) return;
    state->type = type;
    state->edit = edit;
    if (CustEditState* editState = StateOf<CustEditState>(edit)) editState->spinner = window_;
    ShowSpinnerValue(window_);
}

// Swapped limits are put in order, so 10 and 0 mean 0 to 10; std::clamp is undefined when its low
// end exceeds its high end. Without limitCurrent the present value stays, even outside the new
// range. The parent is not told of a change made here.
void ISpinnerControl::SetLimits(float low, float high, BOOL limitCurrent) {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    if (!state) return;
    state->low = std::min(low, high);
    state->high = std::max(low, high);
    if (limitCurrent) {
        state->value = state->Clamped(state->value);
        ShowSpinnerValue(window_);
    }
}

void ISpinnerControl::SetLimits(int low, int high, BOOL limitCurrent) {
    SetLimits(static_cast<float>(low), static_cast<float>(high), limitCurrent);
}

void ISpinnerControl::SetScale(float scale) {
    if (SpinnerState* state = StateOf<SpinnerState>(window_)) state->scale = scale;
}

// A negative argument becomes 0 decimals here; it does not bring back the default that Format uses
// for a negative stored precision.
void ISpinnerControl::SetPrecision(int decimals) {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    if (!state) return;
    state->precision = std::clamp(decimals, 0, 9);
    ShowSpinnerValue(window_);
}

// Stores the value as given, without applying the limits or rounding it for an integer spinner.
// The edit is updated before the parent hears of it, so a handler finds value and text in step.
void ISpinnerControl::SetValue(float value, BOOL notify) {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    if (!state) return;
    state->value = value;
    ShowSpinnerValue(window_);
    if (notify) SendToParent(window_, CC_SPINNER_CHANGE, 0);
}

void ISpinnerControl::SetValue(int value, BOOL notify) { SetValue(static_cast<float>(value), notify); }

int ISpinnerControl::GetIVal() {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    if (!state) return 0;
    // The float value can lie just past int's range (INT_MAX is not a float); it stops at the ends.
    const long rounded = std::lround(state->value);
    return static_cast<int>(std::clamp<long>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Returns the stored value unrounded whatever the spinner's type: after SetValue(2.4f), this gives
// 2.4 where GetIVal gives 2.
float ISpinnerControl::GetFVal() {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    return state ? state->value : 0.0f;
}

float ISpinnerControl::GetScale() {
    SpinnerState* state = StateOf<SpinnerState>(window_);
    return state ? state->scale : 0.0f;
}

void ISpinnerControl::Enable(BOOL enable) { EnableWindow(window_, enable); }

void ICustEdit::GetText(TCHAR* buffer, int size) { GetWindowText(window_, buffer, size); }

// Takes the text straight from the window's record, so it is not cut to a buffer size as in the
// overload above.
std::string ICustEdit::GetText() {
    WindowRecord* record = RecordOf(window_);
    return record ? record->text : std::string();
}

void ICustEdit::SetText(const TCHAR* text) { SetWindowText(window_, text); }

void ICustEdit::SetText(int value) { SetText(std::to_string(value).c_str()); }

// The precision is held to 0 through 9, so 1.5 with precision 2 becomes "1.50" and a negative
// precision shows no decimals.
void ICustEdit::SetText(float value, int precision) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(std::clamp(precision, 0, 9));
    text << value;
    SetText(text.str().c_str());
}

// Drops the fraction instead of rounding, so "2.9" gives 2. Unreadable text also gives 0, and only
// valid, which may be null, tells it from a typed 0.
int ICustEdit::GetInt(BOOL* valid) {
    float value = 0.0f;
    bool ok = ParseNumber(GetText(), value);
    if (valid) *valid = ok;
    return ok ? static_cast<int>(value) : 0;
}

float ICustEdit::GetFloat(BOOL* valid) {
    float value = 0.0f;
    bool ok = ParseNumber(GetText(), value);
    if (valid) *valid = ok;
    return ok ? value : 0.0f;
}

void ICustEdit::Enable(BOOL enable) { EnableWindow(window_, enable); }

// Returns the color held before the call, or 0 if the window is no swatch. The new color is in
// place before the parent is notified, so a handler calling GetColor gets it.
COLORREF IColorSwatch::SetColor(COLORREF color, BOOL notify) {
    SwatchState* state = StateOf<SwatchState>(window_);
    if (!state) return 0;
    COLORREF previous = state->color;
    state->color = color;
    UpdateFace(window_);
    if (notify) SendToParent(window_, CC_COLOR_CHANGE, 1);
    return previous;
}

COLORREF IColorSwatch::GetColor() {
    SwatchState* state = StateOf<SwatchState>(window_);
    return state ? state->color : 0;
}

void ICustButton::SetType(CustButType type) {
    if (CustButtonState* state = StateOf<CustButtonState>(window_)) state->type = type;
}

void ICustButton::SetHighlightColor(COLORREF color) {
    if (CustButtonState* state = StateOf<CustButtonState>(window_)) state->highlight = color;
}

COLORREF ICustButton::GetHighlightColor() {
    CustButtonState* state = StateOf<CustButtonState>(window_);
    return state ? state->highlight : 0;
}

// Any nonzero argument counts as checked.
void ICustButton::SetCheck(BOOL checked) {
    if (CustButtonState* state = StateOf<CustButtonState>(window_)) state->checked = checked != FALSE;
    UpdateFace(window_);
}

BOOL ICustButton::IsChecked() {
    CustButtonState* state = StateOf<CustButtonState>(window_);
    return state && state->checked;
}

void ICustButton::SetText(const TCHAR* text) { SetWindowText(window_, text); }

void ICustButton::GetText(TCHAR* buffer, int size) { GetWindowText(window_, buffer, size); }

void ICustButton::Enable(BOOL enable) { EnableWindow(window_, enable); }

// Stores the list handle and index without looking either up; the four unnamed arguments have no
// effect.
void ICustImage::SetImage(HIMAGELIST images, int index, int, int, int, int width, int height) {
    CustImageState* state = StateOf<CustImageState>(window_);
    if (!state) return;
    state->images = images;
    state->index = index;
    state->width = width;
    state->height = height;
}

// Returns null unless the window holds spinner state. Each call allocates a new wrapper, which the
// caller hands to ReleaseISpinner; the other GetI functions follow the same rule.
ISpinnerControl* GetISpinner(HWND window) {
    return StateOf<SpinnerState>(window) ? new ISpinnerControl(window) : nullptr;
}
void ReleaseISpinner(ISpinnerControl* spinner) { delete spinner; }
ICustEdit* GetICustEdit(HWND window) { return StateOf<CustEditState>(window) ? new ICustEdit(window) : nullptr; }
void ReleaseICustEdit(ICustEdit* edit) { delete edit; }
IColorSwatch* GetIColorSwatch(HWND window, COLORREF color, const TCHAR*) {
    SwatchState* state = StateOf<SwatchState>(window);
    if (!state) return nullptr;
    // A color of 0 keeps the swatch's present color.
    if (color) state->color = color;
    return new IColorSwatch(window);
}
void ReleaseIColorSwatch(IColorSwatch* swatch) { delete swatch; }
ICustButton* GetICustButton(HWND window) {
    return StateOf<CustButtonState>(window) ? new ICustButton(window) : nullptr;
}
void ReleaseICustButton(ICustButton* button) { delete button; }
ICustImage* GetICustImage(HWND window) { return StateOf<CustImageState>(window) ? new ICustImage(window) : nullptr; }
void ReleaseICustImage(ICustImage* image) { delete image; }

namespace {

// Shared by the integer and float setups. The value is not yet set when the limits go in, so
// limiting it then would be pointless. Linking comes last, so the edit first shows the final value
// in the right type. The caller owns the returned wrapper; null means the dialog has no such
// spinner.
ISpinnerControl* SetupSpinner(HWND dialog, int spinId, int editId, float low, float high, float value, float scale,
                              EditSpinnerType type) {
    ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog, spinId));
    if (!spinner) return nullptr;
    spinner->SetLimits(low, high, FALSE);
    spinner->SetScale(scale);
    spinner->SetValue(value, FALSE);
    spinner->LinkToEdit(GetDlgItem(dialog, editId), type);
    return spinner;
}

}  // namespace

ISpinnerControl* SetupIntSpinner(HWND dialog, int spinId, int editId, int low, int high, int value) {
    return SetupSpinner(dialog, spinId, editId, float(low), float(high), float(value), 1.0f, EDITTYPE_INT);
}

ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinId, int editId, float low, float high, float value,
                                   float scale) {
    return SetupSpinner(dialog, spinId, editId, low, high, value, scale, EDITTYPE_FLOAT);
}
