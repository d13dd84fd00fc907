#include "foundation/HelpController.h"

#include <MaxSdk/Interface.h>
#include <MaxSdk/WindowHandle.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>

namespace Quorvel {

namespace {

wxWindow* HostMainWindow()
{
    Interface* host = GetCOREInterface();
    return host != nullptr ? MaxSdk::WindowOf(host->GetMAXHWnd()) : nullptr;
}

// Packed books (".htb", ".zip") are read through wxWidgets' archive file system.
void EnsureArchiveFileSystem()
{
    static bool added = false;
    if (!added) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        added = true;
    }
}

}  // namespace

HelpController::HelpController(const wxString& helpFile, wxWindow* parent)
    : helpFile_(helpFile),
      viewer_(new wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent != nullptr ? parent : HostMainWindow()))
{
    EnsureArchiveFileSystem();
    wxFileName book(helpFile);
    book.ClearExt();
    // Tries the base name with ".htb", ".zip" and ".hhp" in turn.
    bookLoaded_ = book.IsOk() && viewer_->Initialize(book.GetFullPath());
}

HelpController::~HelpController()
{
    Quit();
}

bool HelpController::DisplayContents()
{
    return bookLoaded_ && viewer_->DisplayContents();
}

void HelpController::Quit()
{
    if (viewer_)
        viewer_->Quit();
}

}  // namespace Quorvel
