#pragma once

#include <memory>
#include <string>

#include "MaxSdk/Color.h"
#include "MaxSdk/Windows.h"

struct HIMAGELIST__;
typedef HIMAGELIST__* HIMAGELIST;

// The host's custom controls: "CustEdit", "SpinnerControl", "ColorSwatch", "CustButton" and
// "CustImage". Their notifications are window messages to the parent: LOWORD(wParam) the control id,
// HIWORD(wParam) a flag, lParam the control.
#define CC_SPINNER_CHANGE (WM_USER + 600)
#define CC_SPINNER_BUTTONDOWN (WM_USER + 601)
#define CC_SPINNER_BUTTONUP (WM_USER + 602)
#define CC_COLOR_CHANGE (WM_USER + 603)
#define CC_COLOR_SEL (WM_USER + 604)
#define CC_COLOR_DROP (WM_USER + 605)
#define CC_COLOR_BUTTONDOWN (WM_USER + 606)
#define CC_COLOR_BUTTONUP (WM_USER + 607)
#define WM_CUSTEDIT_ENTER (WM_USER + 685)

enum EditSpinnerType { EDITTYPE_INT = 1, EDITTYPE_FLOAT = 2, EDITTYPE_UNIVERSE = 3 };
enum CustButType { CBT_PUSH = 0, CBT_CHECK = 1 };

// Each Get… answers a new interface on the control (null when the window is not one), which the
// matching Release… frees; an interface on a destroyed control does nothing and answers zeros.
class ISpinnerControl {
public:
    explicit ISpinnerControl(HWND window) : window_(window) {}
    void LinkToEdit(HWND edit, EditSpinnerType type);
    // Limits never clamp the current value unless limitCurrent is set; reversed limits are swapped.
    void SetLimits(int low, int high, BOOL limitCurrent = FALSE);
    void SetLimits(float low, float high, BOOL limitCurrent = FALSE);
    void SetScale(float scale);
    // The decimals a spinner shows (0 to 9): a float spinner that many (DefaultSpinnerPrecision until
    // set), a world-unit spinner at least that many in the host's own format (one until set). Integer
    // spinners keep their own format.
    void SetPrecision(int decimals);
    // A value from code is shown as given; notify sends CC_SPINNER_CHANGE, and nothing is sent without.
    void SetValue(int value, BOOL notify);
    void SetValue(float value, BOOL notify);
    int GetIVal();
    float GetFVal();
    float GetScale();
    void Enable(BOOL enable = TRUE);
    void Disable() { Enable(FALSE); }
    HWND GetHwnd() const { return window_; }

private:
    HWND window_;
};

class ICustEdit {
public:
    explicit ICustEdit(HWND window) : window_(window) {}
    void GetText(TCHAR* buffer, int size);
    std::string GetText();
    void SetText(const TCHAR* text);
    void SetText(int value);
    void SetText(float value, int precision = 3);
    int GetInt(BOOL* valid = nullptr);
    float GetFloat(BOOL* valid = nullptr);
    void Enable(BOOL enable = TRUE);
    HWND GetHwnd() const { return window_; }

private:
    HWND window_;
};

class IColorSwatch {
public:
    explicit IColorSwatch(HWND window) : window_(window) {}
    // Notify sends CC_COLOR_CHANGE with the final flag.
    COLORREF SetColor(COLORREF color, BOOL notify = FALSE);
    COLORREF SetColor(const Color& color, BOOL notify = FALSE) { return SetColor(color.toRGB(), notify); }
    COLORREF GetColor();
    Color GetAColor() { return Color(GetColor()); }

private:
    HWND window_;
};

class ICustButton {
public:
    explicit ICustButton(HWND window) : window_(window) {}
    void SetType(CustButType type);
    void SetHighlightColor(COLORREF color);
    COLORREF GetHighlightColor();
    void SetCheck(BOOL checked);
    BOOL IsChecked();
    void SetText(const TCHAR* text);
    void GetText(TCHAR* buffer, int size);
    void Enable(BOOL enable = TRUE);
    void Disable() { Enable(FALSE); }
    HWND GetHwnd() const { return window_; }

private:
    HWND window_;
};

class ICustImage {
public:
    explicit ICustImage(HWND window) : window_(window) {}
    void SetImage(HIMAGELIST images, int index, int indexDisabled, int indexBW, int indexBWDisabled, int width,
                  int height);

private:
    HWND window_;
};

ISpinnerControl* GetISpinner(HWND window);
void ReleaseISpinner(ISpinnerControl* spinner);
// A spinner's face that releases itself, for a caller that reads or sets the spinner in passing.
struct SpinnerFaceRelease {
    void operator()(ISpinnerControl* spinner) const { ReleaseISpinner(spinner); }
};
using ScopedSpinner = std::unique_ptr<ISpinnerControl, SpinnerFaceRelease>;
inline ScopedSpinner GetScopedSpinner(HWND window) { return ScopedSpinner(GetISpinner(window)); }
ICustEdit* GetICustEdit(HWND window);
void ReleaseICustEdit(ICustEdit* edit);
IColorSwatch* GetIColorSwatch(HWND window, COLORREF color = 0, const TCHAR* name = nullptr);
void ReleaseIColorSwatch(IColorSwatch* swatch);
ICustButton* GetICustButton(HWND window);
void ReleaseICustButton(ICustButton* button);
ICustImage* GetICustImage(HWND window);
void ReleaseICustImage(ICustImage* image);

// Links the dialog's spinner to its edit and sets limits and value; answers the spinner, which the
// caller releases.
ISpinnerControl* SetupIntSpinner(HWND dialog, int spinId, int editId, int low, int high, int value);
ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinId, int editId, float low, float high, float value,
                                   float scale = 0.01f);

namespace MaxSdk {

constexpr int DefaultSpinnerPrecision = 3;

struct SpinnerState : ControlState {
    float value = 0.0f;
    float low = 0.0f, high = 100.0f;
    float scale = 0.1f;
    // Set by SetPrecision; until then each type shows its own default.
    int precision = -1;
    EditSpinnerType type = EDITTYPE_FLOAT;
    HWND edit = nullptr;
    // The spinner's value as the user moves it: within the limits, whole for an integer spinner.
    float Clamped(float wanted) const;
    // The text an edit shows for a value of this spinner.
    std::string Format(float shown) const;
};

struct CustEditState : ControlState {
    HWND spinner = nullptr;
};

struct SwatchState : ControlState {
    COLORREF color = 0;
};

struct CustButtonState : ControlState {
    CustButType type = CBT_PUSH;
    COLORREF highlight = 0;
    bool checked = false;
};

struct CustImageState : ControlState {
    HIMAGELIST images = nullptr;
    int index = -1;
    int width = 0, height = 0;
};

// Reads number text in the C locale, whatever the process's locale: the whole text, blanks around it
// aside, is one finite number ("2.5", "-3", "1e-3"), or it is no number and the result is false.
// Every number box of the host reads what is typed into it through this one rule.
bool ParseNumber(const std::string& text, float& value);
// Shows the spinner's value in its linked edit.
void ShowSpinnerValue(HWND spinner);

}  // namespace MaxSdk
