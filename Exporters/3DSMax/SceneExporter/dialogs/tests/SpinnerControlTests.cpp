/*
 * Checks a panel that joins the host's custom edit box and spinner into one wxWidgets control. The
 * tests build it on a frame, act on the two host windows as a person would, and read the outcome
 * back through the control, the host's record of the edit box or the wx windows on the screen.
 * Times go in and out in ticks but are shown, typed and limited in frames. The limits bind what is
 * typed, while values set from code go past them.
 */
#include "dialogs/SpinnerControl.h"

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/TimeValue.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/WindowHandle.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// A shown frame with the host's control faces, which the host program installs for its plug-ins.
class Spinners : public ::testing::Test {
protected:
    Spinners() { ControlFaces::Install(); }
    ~Spinners() override
    {
        // A top-level window is deleted only when pending events run, so the queue is emptied
        // here. That takes away the frame, and the controls still on it, before the faces are
        // uninstalled.
        frame->Destroy();
        WxTestApplication::DispatchPending();
        ControlFaces::Uninstall();
    }
    // The frame owns the control, so a test that does not destroy it leaves that to the frame. A
    // width of -1 asks for the default size, and 77 is the id the notification test expects to
    // hear.
    SpinnerControl* Make(int width, double value, double minimum, double maximum, int type, int precision = 1)
    {
        return new SpinnerControl(frame, 77, -1, wxDefaultPosition, wxSize(width, -1), value, minimum, maximum, type,
                                  precision);
    }
    static RECT Rect(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }
    static std::string Shown(SpinnerControl* control) { return MaxSdk::RecordOf(control->GetEditBox())->text; }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "spinners", wxDefaultPosition, wxSize(400, 300));
};

TEST_F(Spinners, TheEditBoxOnTheScreenHoldsTheWidestValueOfTheLimits)
{
    SpinnerControl* control = Make(70, 0, 0, 100000, SpinnerControl::FLOAT_VALUE);
    auto* edit = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(control->GetEditBox()));
    ASSERT_NE(nullptr, edit);
    control->SetValue(100000);
    const wxString shown = edit->GetValue();
    EXPECT_EQ("100000", shown.BeforeFirst('.'));
    // Turns the pixel width of the text into the width a text control needs around it, which must
    // fit in the box as laid out.
    EXPECT_LE(edit->GetSizeFromTextSize(edit->GetTextExtent(shown).x).x, edit->GetSize().x) << shown;
    control->Destroy();
}

TEST_F(Spinners, TheEditBoxTakesTheWidthLessTheSpinnerAndTheSpinnerFollowsItsHeight)
{
    // The spinner takes 10 of the width and the edit box the rest: 50 leaves 40, and 11 leaves 1.
    // When nothing would be left, as with 10, 0 or the default -1, the edit box is 54 wide.
    const struct {
        int width, editWidth;
    } cases[] = {{-1, 54}, {50, 40}, {10, 54}, {11, 1}, {0, 54}};
    for (const auto& c : cases) {
        SpinnerControl* control = Make(c.width, 0, 0, 10, SpinnerControl::FLOAT_VALUE);
        EXPECT_EQ(0, Rect(control->GetEditBox()).left) << c.width;
        EXPECT_EQ(c.editWidth, Rect(control->GetEditBox()).right) << c.width;
        EXPECT_EQ(16, Rect(control->GetEditBox()).bottom);
        EXPECT_EQ(c.editWidth, Rect(control->GetSpinner()).left) << c.width;
        EXPECT_EQ(c.editWidth + 10, Rect(control->GetSpinner()).right) << c.width;
        wxWindow* edit = MaxSdk::WindowOf(control->GetEditBox());
        wxWindow* spinner = MaxSdk::WindowOf(control->GetSpinner());
        ASSERT_TRUE(edit && spinner);
        // The box on the screen may be wider: it holds the widest value the limits allow.
        EXPECT_LE(c.editWidth, edit->GetSize().x);
        EXPECT_EQ(wxSize(10, edit->GetSize().y), spinner->GetSize()) << "drawn, as high as the edit box";
        EXPECT_EQ(wxSize(edit->GetSize().x + 10, edit->GetSize().y + 2), control->GetBestSize());
        control->Destroy();
    }
}

TEST_F(Spinners, ValuesConvertByTypeAndLimitsNeverClampWhatCodeSets)
{
    // The ticks below are worked out for 160 to a frame: 2400 / 160 is 15 frames, and 170 / 160
    // drops to 1 frame, which reads back as 160. Infinity stops at the largest int, since
    // 2147483647 / 160 is 13421772 whole frames.
    ASSERT_EQ(160, GetTicksPerFrame());
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        int type;
        double value;
        std::string shown;
        double returned;
    } cases[] = {
        {SpinnerControl::TIME_VALUE, 2400, "15", 2400},
        {SpinnerControl::TIME_VALUE, 170, "1", 160},
        {SpinnerControl::TIME_VALUE, 159.5, "1", 160},  // half a tick rounds away from zero
        {SpinnerControl::TIME_VALUE, 159.4, "0", 0},
        {SpinnerControl::TIME_VALUE, -330, "-2", -320},  // frames truncate towards zero
        {SpinnerControl::TIME_VALUE, 16000, "100", 16000},  // past the limit of 10 frames
        {SpinnerControl::TIME_VALUE, infinity, "13421772", 13421772.0 * 160},
        {SpinnerControl::TIME_VALUE, std::nan(""), "0", 0},
        {SpinnerControl::INT_VALUE, 2.9, "2", 2},
        {SpinnerControl::INT_VALUE, -2.9, "-2", -2},
        {SpinnerControl::INT_VALUE, 50, "50", 50},
        {SpinnerControl::INT_VALUE, std::nan(""), "0", 0},
        {SpinnerControl::FLOAT_VALUE, 2.5, "2.5", 2.5},  // one decimal, as the precision asks
        {SpinnerControl::FLOAT_VALUE, -7.5, "-7.5", -7.5},
        {7, 0.5, "0.5", 0.5},  // an unknown type is a float
    };
    for (const auto& c : cases) {
        // The limits are 0 to 1600, or 0 to 10 frames for a time, so -330, 16000 and -7.5 lie
        // outside them and must still come through unclamped.
        SpinnerControl* control = Make(-1, 0, 0, 1600, c.type);
        control->SetValue(c.value);
        EXPECT_EQ(c.shown, Shown(control)) << c.type << " " << c.value;
        EXPECT_EQ(c.returned, control->GetValue()) << c.type << " " << c.value;
        control->Destroy();
    }
    // Made with a value in ticks.
    SpinnerControl* time = Make(-1, 2400, 0, 16000, SpinnerControl::TIME_VALUE);
    EXPECT_EQ("15", Shown(time));
    EXPECT_EQ(2400.0, time->GetValue());
    SpinnerControl* infinite = Make(-1, infinity, 0, 1, SpinnerControl::FLOAT_VALUE);
    EXPECT_TRUE(std::isinf(infinite->GetValue()));
}

// Text that is no number as a whole (a decimal comma, letters after the digits), or a number past what
// the edit reads ("1e999"), leaves the value as it was.
TEST_F(Spinners, TypedTextFollowsTheHostsRulesWithinTheLimits)
{
    // Every case starts at 3, so a result of 3 means the text was refused. "-50" is a number, so
    // it is read and then raised to the minimum.
    const struct {
        int type;
        const char* typed;
        double value;
    } cases[] = {
        {SpinnerControl::INT_VALUE, "7", 7},       {SpinnerControl::INT_VALUE, "abc", 3},
        {SpinnerControl::INT_VALUE, "1e999", 3},  {SpinnerControl::INT_VALUE, "nan", 3},
        {SpinnerControl::INT_VALUE, "-50", 0},     {SpinnerControl::FLOAT_VALUE, "2.5", 2.5},
        {SpinnerControl::FLOAT_VALUE, "1e999", 3}, {SpinnerControl::FLOAT_VALUE, "0,25", 3},
        {SpinnerControl::FLOAT_VALUE, "0.35abc", 3}, {SpinnerControl::FLOAT_VALUE, " 2.5 ", 2.5},
        {SpinnerControl::FLOAT_VALUE, "+.5", 0.5}, {SpinnerControl::FLOAT_VALUE, "5e-1", 0.5},
        {SpinnerControl::INT_VALUE, "2,5", 3},     {SpinnerControl::TIME_VALUE, "4", 640},
        {SpinnerControl::TIME_VALUE, "99", 1600},
    };
    for (const auto& c : cases) {
        // The constructor takes ticks while typed text counts frames, so start and limits are
        // scaled for a time. Typing 4 gives 4 * 160 = 640, and 99 is cut to 10 frames, or 1600.
        const double ticks = c.type == SpinnerControl::TIME_VALUE ? 160 : 1;
        SpinnerControl* control = Make(-1, 3 * ticks, 0, 10 * ticks, c.type);
        MaxSdk::TypeText(control->GetEditBox(), c.typed);
        EXPECT_EQ(c.value, control->GetValue()) << c.typed;
        control->Destroy();
    }
}

TEST_F(Spinners, TheScaleAndDecimalsFollowTypeAndPrecisionAndSetTypeKeepsTheStoredLimits)
{
    // For a float or a length the step is ten to the power of minus the precision: 2 gives 0.01
    // and -1 gives 10. For an integer or a time the precision is itself the step, so 5 gives 5.
    const struct {
        int type, precision;
        float scale;
    } cases[] = {{SpinnerControl::FLOAT_VALUE, 2, 0.01f}, {SpinnerControl::UNIVERSE_VALUE, 1, 0.1f},
                 {SpinnerControl::FLOAT_VALUE, -1, 10.0f}, {SpinnerControl::INT_VALUE, 1, 1.0f},
                 {SpinnerControl::TIME_VALUE, 5, 5.0f}};
    for (const auto& c : cases) {
        SpinnerControl* control = Make(-1, 0, 0, 100, c.type, c.precision);
        ISpinnerControl* spinner = GetISpinner(control->GetSpinner());
        EXPECT_FLOAT_EQ(c.scale, spinner->GetScale()) << c.type << " " << c.precision;
        ReleaseISpinner(spinner);
        control->Destroy();
    }
    // A number shows the decimals of its step; a length at least that many in the host's own format.
    const struct {
        // A step of 10 shows no decimals, so 12.0 reads 12. The length 0.254 keeps its third
        // decimal although the precision asks for two.
        int type, precision;
        double value;
        std::string shown;
    } shownCases[] = {{SpinnerControl::FLOAT_VALUE, 5, 0.00125, "0.00125"},
                      {SpinnerControl::FLOAT_VALUE, 2, 0.25, "0.25"},
                      {SpinnerControl::FLOAT_VALUE, -1, 12.0, "12"},
                      {SpinnerControl::UNIVERSE_VALUE, 2, 10.0, "10.00"},
                      {SpinnerControl::UNIVERSE_VALUE, 2, 0.254, "0.254"}};
    for (const auto& c : shownCases) {
        SpinnerControl* control = Make(-1, c.value, 0, 100, c.type, c.precision);
        EXPECT_EQ(c.shown, Shown(control)) << c.type << " " << c.precision;
        control->Destroy();
    }
    // Limits of 0 to 1600 ticks are kept as 10 frames; an integer type then takes 10 itself.
    SpinnerControl* control = Make(-1, 0, 0, 1600, SpinnerControl::TIME_VALUE);
    // Were the limits still in ticks, 500 would lie below 1600 and be accepted; being cut to 10
    // shows that they are stored in frames.
    control->SetType(SpinnerControl::INT_VALUE);
    MaxSdk::TypeText(control->GetEditBox(), "500");
    EXPECT_EQ(10.0, control->GetValue());
}

TEST_F(Spinners, EveryNotificationReachesTheParentOnceWithTheValueThen)
{
    SpinnerControl* control = Make(-1, 5, 0, 10, SpinnerControl::INT_VALUE);
    std::vector<std::pair<int, double>> heard;
    frame->Bind(wxEVT_SPINNER_CONTROL, [&heard](SpinnerControlEvent& event) {
        heard.emplace_back(event.GetId(), event.GetValue());
        EXPECT_NE(nullptr, dynamic_cast<SpinnerControl*>(event.GetEventObject()));
    });
    // Pressed, one step up, released.
    ASSERT_TRUE(MaxSdk::DragSpinner(control->GetSpinner(), {1.0f}));
    // The press is heard before the value moves, so it carries 5. The step and the release both
    // carry 6.
    EXPECT_EQ((std::vector<std::pair<int, double>>{{77, 5}, {77, 6}, {77, 6}}), heard);
    heard.clear();
    MaxSdk::TypeText(control->GetEditBox(), "9");
    EXPECT_EQ((std::vector<std::pair<int, double>>{{77, 9}}), heard);

    SpinnerControlEvent event(wxEVT_SPINNER_CONTROL, 3, 1.5);
    // wxWidgets queues a pending event as a clone, so the copy has to carry the value as well as
    // the id.
    std::unique_ptr<wxEvent> copy(event.Clone());
    EXPECT_EQ(1.5, static_cast<SpinnerControlEvent*>(copy.get())->GetValue());
    EXPECT_EQ(3, copy->GetId());
    // Creation by name works only if the class is registered with wx's runtime type information
    // and has a default constructor.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("SpinnerControlEvent"));
    EXPECT_NE(nullptr, dynamic_cast<SpinnerControlEvent*>(made.get()));
}

TEST_F(Spinners, DisablingGreysBothControlsWhileThePanelStaysEnabledAndFocusGoesToTheEditBox)
{
    SpinnerControl* control = Make(-1, 5, 0, 10, SpinnerControl::INT_VALUE);
    EXPECT_TRUE(control->IsEnabled());
    EXPECT_TRUE(control->Enable(false));
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_FALSE(control->IsThisEnabled());
    EXPECT_FALSE(IsWindowEnabled(control->GetSpinner()));
    // IsThisEnabled looks at the window's own flag and ignores its parents, so this shows that the
    // edit box and the spinner are disabled themselves and not merely through the panel.
    EXPECT_FALSE(MaxSdk::WindowOf(control->GetEditBox())->IsThisEnabled());
    EXPECT_FALSE(MaxSdk::WindowOf(control->GetSpinner())->IsThisEnabled());
    EXPECT_FALSE(MaxSdk::DragSpinner(control->GetSpinner(), {1.0f})) << "a greyed spinner takes no drag";
    control->Enable(true);
    EXPECT_TRUE(control->IsEnabled());

    // Focus is dropped first, so that the edit box cannot already hold it when the message is
    // sent.
    SetFocus(nullptr);
    SendMessage(MaxSdk::HandleOf(control), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(control->GetEditBox(), GetFocus());
    frame->Show();
    control->SetFocus();
    wxWindow* edit = MaxSdk::WindowOf(control->GetEditBox());
    // Focus arrives through events that come later, so the queue is run every 5 ms until the edit
    // box has it. After ten seconds the loop gives up and the check below fails.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!edit->HasFocus() && std::chrono::steady_clock::now() < limit) {
        WxTestApplication::DispatchPending();
        wxMilliSleep(5);
    }
    EXPECT_TRUE(edit->HasFocus()) << "focus given to the panel goes to the edit box";
}

}  // namespace
