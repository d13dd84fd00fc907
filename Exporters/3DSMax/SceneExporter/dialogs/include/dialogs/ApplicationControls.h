#pragma once

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

// The controls every dialog and page uses in place of the plain wxWidgets ones, so that text-entry
// and list controls take the host's colours. A size given to a label, a one-line text box or a choice
// is its least size: it grows to what its text needs on this toolkit, whose font and controls are
// larger than those the dialogs' sizes were made for.

class ApplicationStaticTextCtrl : public wxStaticText {
public:
    ApplicationStaticTextCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                              const wxSize& size = wxDefaultSize, long style = 0,
                              const wxString& name = "staticText");

protected:
    wxSize DoGetBestSize() const override;

private:
    wxSize leastSize;
};

// The height a one-line box needs for a line of its own font, descenders and underscores included,
// with the margins the toolkit gives its boxes. Boxes are no lower than this and than the toolkit asks:
// the toolkit's own answer can keep a smaller font's height when a larger one is set.
int OneLineBoxHeight(const wxTextCtrl* box);

class ApplicationTextCtrl : public wxTextCtrl {
public:
    ApplicationTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");

    // A one-line box made with a width is as wide as its value needs, at least that width.
    wxSize GetMinSize() const override;

protected:
    wxSize DoGetBestSize() const override;

private:
    wxSize leastSize;
};

class ApplicationListBox : public wxListBox {
public:
    ApplicationListBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "listBox");
};

// The report list of the settings pages: one selectable row at a time, grid lines, headers that do
// not sort. A width given to a column is its least width: it grows to what its header's text needs.
class ApplicationListCtrl : public wxListCtrl {
public:
    static constexpr long REPORT_STYLE = wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxLC_NO_SORT_HEADER;

    ApplicationListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
                        long style = REPORT_STYLE, const wxString& name = "listCtrl");

protected:
    long DoInsertColumn(long column, const wxListItem& info) override;
};

class ApplicationChoiceCtrl : public wxChoice {
public:
    ApplicationChoiceCtrl(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize,
                          const wxString& name = "choice");

protected:
    wxSize DoGetBestSize() const override;

private:
    wxSize leastSize;
};

}  // namespace Quorvel
