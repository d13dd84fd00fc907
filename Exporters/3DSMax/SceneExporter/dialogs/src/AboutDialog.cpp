/*
 * Builds a modal about box: a logo banner, the product and host version lines, a tab row over two
 * read-only pages, and a Close button. One page shows the Ogre version and the plugins the
 * renderer reports; the other lists the third-party libraries with clickable addresses. Both pages
 * turn their data into one string with JoinLines and arrange themselves through PageLayout. All
 * content is gathered while the windows are constructed, so afterwards only tab changes, link
 * clicks and closing need handling. Link clicks go from the text control to WebAddressOpener.
 */
#include "dialogs/AboutDialog.h"

#include <OGRE/OgrePrerequisites.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "dialogs/DialogLayout.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/IconResources.h"
#include "dialogs/TabRow.h"
#include "dialogs/WebAddressOpener.h"
#include "foundation/StringConstants.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

namespace {

// Shared by both pages. wxTE_AUTO_URL is what makes the control send the wxEVT_TEXT_URL events
// that OnTextUrl depends on; wxHSCROLL keeps long lines unwrapped, to be scrolled sideways.
const long PageTextStyle = wxTE_MULTILINE | wxTE_READONLY | wxTE_AUTO_URL | wxTE_NO_VSCROLL | wxHSCROLL;

struct Credit {
    const char* library;
    const char* address;
};
// Shown in this order, one line per entry.
const Credit Credits[] = {
    {"Ogre 3D", "https://www.ogre3d.org/"},
    {"wxWidgets", "https://www.wxwidgets.org/"},
    {"FreeImage", "https://freeimage.sourceforge.io/"},
    {"FreeType", "https://freetype.org/"},
    {"LibJPEG", "https://www.ijg.org/"},
    {"LibMNG", "https://www.libmng.com/"},
    {"LibPNG", "http://www.libpng.org/pub/png/libpng.html"},
    {"LibTIFF", "https://libtiff.gitlab.io/libtiff/"},
    {"Zlib", "https://zlib.net/"},
    {"Zziplib", "https://github.com/gdraheim/zziplib"},
    {"TinyXML", "https://sourceforge.net/projects/tinyxml/"},
};

// The break goes before a line once there is text, so no trailing break is left: "a", "", "b"
// gives "a\n\nb". Empty lines at the very start add nothing, and an empty list gives an empty
// string.
wxString JoinLines(const std::vector<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines) {
        if (!text.empty())
            text += "\n";
        text += line;
    }
    return text;
}

// A page of texts above a read-only text box that takes the rest of the page.
void PageLayout(wxWindow* page, std::initializer_list<wxWindow*> headings, wxWindow* text)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* heading : headings)
        sizer->Add(heading, 0, wxALL, 5);
    // Proportion 1 against the headings' 0 gives the box all the spare height.
    sizer->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    page->SetSizer(sizer);
    page->Layout();
}

}  // namespace

AboutDialog_OgrePage::AboutDialog_OgrePage(wxWindow* parent) : SettingsPage(parent)
{
    versionText = new ApplicationStaticTextCtrl(this, wxID_ANY,
                                                wxString::Format("Version %d.%d.%d (%s)", OGRE_VERSION_MAJOR,
                                                                 OGRE_VERSION_MINOR, OGRE_VERSION_PATCH,
                                                                 static_cast<const char*>(OGRE_VERSION_NAME)));
    // The names are read once, here; a plugin loaded while the dialog is open does not appear in
    // it.
    pluginText = new ApplicationTextCtrl(this, wxID_ANY, JoinLines(QuorvelRenderer::GetInstance().GetPluginNames()),
                                         wxDefaultSize, PageTextStyle);
    PageLayout(this, {versionText, new ApplicationStaticTextCtrl(this, wxID_ANY, "Plugins")}, pluginText);
}

wxString AboutDialog_OgrePage::GetVersionText() const { return versionText->GetLabel(); }

AboutDialog_AcknowledgmentsPage::AboutDialog_AcknowledgmentsPage(wxWindow* parent) : SettingsPage(parent)
{
    creditsText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize, PageTextStyle);
    creditsText->SetValue(CreditsText());
    PageLayout(this, {new ApplicationStaticTextCtrl(this, wxID_ANY, "3rd Party Libraries")}, creditsText);
    creditsText->Bind(wxEVT_TEXT_URL, &AboutDialog_AcknowledgmentsPage::OnTextUrl, this);
}

wxString AboutDialog_AcknowledgmentsPage::CreditsText()
{
    std::vector<wxString> lines;
    for (const Credit& credit : Credits)
        lines.push_back(wxString(credit.library) + " - " + credit.address);
    return JoinLines(lines);
}

void AboutDialog_AcknowledgmentsPage::OnTextUrl(wxTextUrlEvent& event)
{
    // A click reaches here as a press and a release; opening on both would open the page twice.
    const wxMouseEvent& mouse = event.GetMouseEvent();
    if (!mouse.ButtonUp())
        return;
    // The event carries only the link's character positions, so the address is read back from the
    // displayed text.
    const wxString address = creditsText->GetRange(event.GetURLStart(), event.GetURLEnd());
    if (!address.empty())
        WebAddressOpener::Open(address);
}

AboutDialog::AboutDialog(wxWindow* parent)
{
    // On failure the constructor stops with no pages and no handlers, since there is no window to
    // put them in.
    if (!CreateDialog(parent, wxID_ANY, "About Quorvel", wxDefaultPosition, wxSize(320, 516), wxDEFAULT_DIALOG_STYLE,
                      "dialog"))
        return;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* logo = new wxStaticBitmap(this, wxID_ANY, LoadBitmapResource("IDB_ABOUT_LOGO"), wxDefaultPosition,
                                    wxDefaultSize, 0, "staticBitmap");
    logo->SetMinSize(wxSize(320, 100));
    outer->Add(logo, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    const wxString& host = ProductTexts::FullHostName;
    inner->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Quorvel Scene Exporter for " + host), 0,
               wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const wxString version = "Version " + ProductTexts::ExporterVersion + " (Static library build for " + host + " " +
                             ApplicationAccessor::GetMaxVersionString() + ")";
    inner->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, version), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    pages = std::make_unique<TabbedPages>(this);
    // The first page added is the one shown on opening, so the order here also picks the initial
    // tab.
    pages->AddPage(new AboutDialog_OgrePage(this), "Ogre");
    pages->AddPage(new AboutDialog_AcknowledgmentsPage(this), "Acknowledgments");
    inner->Add(pages->GetTabRow(), 0, wxFIXED_MINSIZE | wxEXPAND | wxALL, 5);
    // The layout owns the page sizer from here on. Its proportion of 1 lets the pages, not the
    // rows around them, absorb extra height.
    inner->Add(pages->TakePageSizer(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    inner->Add(new wxButton(this, wxID_OK, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "button"),
               0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    outer->Add(inner, 1, wxEXPAND);

    Bind(wxEVT_CLOSE_WINDOW, &AboutDialog::OnCloseWindow, this);
    SetSizer(outer);
    // Growing needs the sizer set above, and centring comes last so that it works from the final
    // size.
    GrowToContents(this);
    CentreOnOpener(this);
}

// Closing from the title bar gives the same result as the Close button, so callers see wxID_OK
// either way. EndModal requires the dialog to have been started with ShowModal.
void AboutDialog::OnCloseWindow(wxCloseEvent&) { EndModal(wxID_OK); }

}  // namespace Quorvel
