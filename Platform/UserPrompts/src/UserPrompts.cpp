/*
 * Shows message boxes and file choosers, or hands the request to a handler when one is installed.
 * Each kind of prompt keeps its handler in a function-local static, which SetHandler replaces and
 * Show tests on every call, so a change takes effect with the next prompt.
 */
#include "UserPrompts/UserPrompts.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace Quorvel {

namespace {

MessagePrompt::Handler& MessageHandler()
{
    static MessagePrompt::Handler handler;
    return handler;
}

FilePrompt::Handler& FileHandler()
{
    static FilePrompt::Handler handler;
    return handler;
}

// The style is passed on as given, except for a folder chooser, where 0 becomes
// wxDD_DEFAULT_STYLE.
FilePrompt::Answer ShowRealFileDialog(const FilePrompt::Request& request)
{
    FilePrompt::Answer answer;
    if (request.chooseDirectory) {
        wxDirDialog dialog(request.parent, request.message, request.directory,
                           request.style ? request.style : wxDD_DEFAULT_STYLE, wxDefaultPosition,
                           wxDefaultSize, "wxDirCtrl");
        answer.result = dialog.ShowModal();
        // The path is read whatever the dialog returned, so the result, not the path, tells
        // whether something was chosen.
        answer.path = dialog.GetPath();
        return answer;
    }
    wxFileDialog dialog(request.parent, request.message, request.directory, request.fileName, request.wildcard,
                        request.style, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(request.filterIndex);
    answer.result = dialog.ShowModal();
    answer.path = dialog.GetPath();
    return answer;
}

}  // namespace

int MessagePrompt::Show(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    if (MessageHandler())
        return MessageHandler()(Request{parent, text, caption, style});
    return wxMessageBox(text, caption, style, parent);
}

void MessagePrompt::SetHandler(Handler handler)
{
    MessageHandler() = std::move(handler);
}

FilePrompt::Answer FilePrompt::Show(const Request& request)
{
    if (FileHandler())
        return FileHandler()(request);
    return ShowRealFileDialog(request);
}

void FilePrompt::SetHandler(Handler handler)
{
    FileHandler() = std::move(handler);
}

}  // namespace Quorvel
