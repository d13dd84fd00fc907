/*
 * Helpers for the Environment page tests. Each edit helper looks up a control through PageControl,
 * gives it the new value and then delivers the matching event to the page's own handler. Both
 * steps are needed, because setting a value from code on these wx controls sends no event, so the
 * page would not react to the edit.
 */
#pragma once

#include "dialogs/SpinnerControl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>

namespace QuorvelScenePageTest {

// The Environment page's controls by window id, and edits made as the user makes them: the value
// changes, then the control's event reaches the page.

template <class Window>
Window* PageControl(wxWindow* page, int id)
{
    // The cast makes a control of the wrong class count as missing. The expectation records a
    // failure without stopping, so null is still returned.
    auto* control = dynamic_cast<Window*>(page->FindWindow(id));
    EXPECT_NE(nullptr, control) << "window id " << id;
    return control;
}

inline void SendCommand(wxWindow* page, wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    page->GetEventHandler()->ProcessEvent(event);
}

inline void PickColour(wxWindow* page, int id, const wxColour& colour)
{
    auto* picker = PageControl<wxColourPickerCtrl>(page, id);
    picker->SetColour(colour);
    wxColourPickerEvent event(picker, id, colour);
    page->GetEventHandler()->ProcessEvent(event);
}

inline void Spin(wxWindow* page, int id, double value)
{
    auto* spinner = PageControl<Quorvel::SpinnerControl>(page, id);
    spinner->SetValue(value);
    // The spinner sends its own event here, so no event is built by hand.
    spinner->SendSpinnerEvent();
}

inline void Check(wxWindow* page, int id, bool value)
{
    auto* box = PageControl<wxCheckBox>(page, id);
    box->SetValue(value);
    SendCommand(page, box, wxEVT_CHECKBOX, value);
}

inline void Choose(wxWindow* page, int id, int entry)
{
    auto* choice = PageControl<wxChoice>(page, id);
    choice->SetSelection(entry);
    SendCommand(page, choice, wxEVT_CHOICE, entry);
}

inline void Select(wxWindow* page, int id)
{
    auto* button = PageControl<wxRadioButton>(page, id);
    button->SetValue(true);
    SendCommand(page, button, wxEVT_RADIOBUTTON, 1);
}

}  // namespace QuorvelScenePageTest
