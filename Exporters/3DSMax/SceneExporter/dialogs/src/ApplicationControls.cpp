#include "dialogs/ApplicationControls.h"

#include "dialogs/ApplicationColours.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace Quorvel {

namespace {

wxSize AtLeast(const wxSize& needed, const wxSize& least)
{
    return wxSize(std::max(needed.x, least.x), std::max(needed.y, least.y));
}

// The width of the box's value as the box's font draws it, with the toolkit's margins.
int ValueWidth(const wxTextCtrl* box)
{
    wxClientDC dc(const_cast<wxTextCtrl*>(box));
    dc.SetFont(box->GetFont());
    return box->GetSizeFromTextSize(dc.GetTextExtent(box->GetValue()).x).x;
}

// What the toolkit's boxes keep above and below their line of text.
constexpr int BOX_MARGINS = 6;

}  // namespace

int OneLineBoxHeight(const wxTextCtrl* box)
{
    wxClientDC dc(const_cast<wxTextCtrl*>(box));
    dc.SetFont(box->GetFont());
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent("Mg_", &width, &height);
    return height + BOX_MARGINS;
}

ApplicationStaticTextCtrl::ApplicationStaticTextCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                                                     const wxSize& size, long style, const wxString& name)
    : leastSize(size)
{
    Create(parent, id, label, wxDefaultPosition, wxDefaultSize, style, name);
}

wxSize ApplicationStaticTextCtrl::DoGetBestSize() const
{
    return AtLeast(wxStaticText::DoGetBestSize(), leastSize);
}

ApplicationTextCtrl::ApplicationTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size,
                                         long style, const wxString& name)
    : leastSize(size)
{
    Create(parent, id, text, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
}

// Asked afresh at every layout, so a value set after the box was made is measured too.
wxSize ApplicationTextCtrl::GetMinSize() const
{
    wxSize least = wxTextCtrl::GetMinSize();
    if (!IsMultiLine() && leastSize.x > 0)
        least.x = std::max({least.x, leastSize.x, ValueWidth(this)});
    return least;
}

wxSize ApplicationTextCtrl::DoGetBestSize() const
{
    const wxSize toolkit = wxTextCtrl::DoGetBestSize();
    if (IsMultiLine())
        return AtLeast(toolkit, leastSize);
    const int height = std::max(toolkit.y, OneLineBoxHeight(this));
    if (leastSize.x <= 0)
        return AtLeast(wxSize(toolkit.x, height), leastSize);
    return AtLeast(wxSize(ValueWidth(this), height), leastSize);
}

ApplicationListBox::ApplicationListBox(wxWindow* parent, wxWindowID id, const wxSize& size, long style,
                                       const wxString& name)
{
    Create(parent, id, wxDefaultPosition, size, 0, nullptr, style, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
}

ApplicationListCtrl::ApplicationListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, long style,
                                         const wxString& name)
{
    Create(parent, id, wxDefaultPosition, size, style, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
}

long ApplicationListCtrl::DoInsertColumn(long column, const wxListItem& info)
{
    const long inserted = wxListCtrl::DoInsertColumn(column, info);
    if (inserted < 0 || !(info.GetMask() & wxLIST_MASK_WIDTH) || info.GetWidth() < 0)
        return inserted;
    // The toolkit's own measure of what the header's text needs; the columns are made while the list
    // is empty, so no row's text widens it.
    SetColumnWidth(inserted, wxLIST_AUTOSIZE_USEHEADER);
    if (GetColumnWidth(inserted) < info.GetWidth())
        SetColumnWidth(inserted, info.GetWidth());
    return inserted;
}

ApplicationChoiceCtrl::ApplicationChoiceCtrl(wxWindow* parent, wxWindowID id, const wxSize& size,
                                             const wxString& name)
    : leastSize(size)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
}

wxSize ApplicationChoiceCtrl::DoGetBestSize() const
{
    return AtLeast(wxChoice::DoGetBestSize(), leastSize);
}

}  // namespace Quorvel
