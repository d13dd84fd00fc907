#pragma once

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

// The controls every dialog and page uses in place of the plain wxWidgets ones, so that text-entry
// and list controls take the host's colours. They differ from their bases only in creation.

class ApplicationStaticTextCtrl : public wxStaticText {
public:
    ApplicationStaticTextCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                              const wxSize& size = wxDefaultSize, long style = 0,
                              const wxString& name = "staticText");
};

class ApplicationTextCtrl : public wxTextCtrl {
public:
    ApplicationTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");
};

class ApplicationListBox : public wxListBox {
public:
    ApplicationListBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "listBox");
};

// The report list of the settings pages: one selectable row at a time, grid lines, headers that do
// not sort.
class ApplicationListCtrl : public wxListCtrl {
public:
    static constexpr long REPORT_STYLE = wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxLC_NO_SORT_HEADER;

    ApplicationListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
                        long style = REPORT_STYLE, const wxString& name = "listCtrl");
};

class ApplicationChoiceCtrl : public wxChoice {
public:
    ApplicationChoiceCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
                          const wxString& name = "choice");
};

}  // namespace Quorvel
