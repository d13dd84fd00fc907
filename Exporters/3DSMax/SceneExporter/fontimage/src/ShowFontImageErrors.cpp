/*
 * Joins the messages, read as UTF-8, with a line break between them and shows them in one prompt
 * over the parent. An empty list still brings up the prompt, with a general text.
 */
#include "fontimage/ShowFontImageErrors.h"

#include "UserPrompts/UserPrompts.h"

#include <wx/defs.h>

namespace Quorvel {

const char kFontImageErrorCaption[] = "Quorvel Font Image Creator Error";
const char kFontImageCaption[] = "Quorvel Font Image Creator";

void ShowFontImageErrors(const std::vector<std::string>& messages, wxWindow* parent)
{
    wxString text;
    for (const std::string& message : messages)
        text += (text.empty() ? "" : "\n") + wxString::FromUTF8(message);
    if (messages.empty())
        text = "Unknown error.";
    MessagePrompt::Show(parent, text, kFontImageErrorCaption, wxOK | wxICON_INFORMATION);
}

}  // namespace Quorvel
