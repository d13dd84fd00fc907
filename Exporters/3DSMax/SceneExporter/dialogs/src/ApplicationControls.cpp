#include "dialogs/ApplicationControls.h"

#include "dialogs/ApplicationColours.h"

namespace Quorvel {

ApplicationStaticTextCtrl::ApplicationStaticTextCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                                                     const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, label, wxDefaultPosition, size, style, name);
}

ApplicationTextCtrl::ApplicationTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size,
                                         long style, const wxString& name)
{
    Create(parent, id, text, wxDefaultPosition, size, style, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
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

ApplicationChoiceCtrl::ApplicationChoiceCtrl(wxWindow* parent, wxWindowID id, const wxSize& size,
                                             const wxString& name)
{
    Create(parent, id, wxDefaultPosition, size, 0, nullptr, 0, wxDefaultValidator, name);
    ApplyApplicationTextColours(this);
}

}  // namespace Quorvel
