/*
 * Makes a page's titled boxes and labels as children of the page, so wxWidgets destroys them with
 * it; the caller places them.
 */
#include "scenesettings/PageLayout.h"

#include "dialogs/ApplicationControls.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

wxStaticBoxSizer* PageGroup(wxWindow* page, const wxString& label, int orientation)
{
    return new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, label), orientation);
}

wxStaticText* PageLabel(wxWindow* page, const wxString& text)
{
    return new ApplicationStaticTextCtrl(page, wxID_ANY, text);
}

}  // namespace Quorvel
