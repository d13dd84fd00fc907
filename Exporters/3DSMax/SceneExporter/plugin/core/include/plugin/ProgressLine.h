#pragma once

#include <wx/string.h>

#include <string>

namespace Quorvel {

// The line an export shows and logs for each unit of work done: "Exporting <name> <done> of <total>",
// in UTF-8 for the host and as a wxString for the log. An export makes two a node, so both forms keep
// their buffers, and the name's UTF-8 form is kept while the name stays the same.
class ProgressLine {
public:
    // Makes the line for a category of `count` units, `fraction` of them done; empty for a category
    // without a name. Text and Line hold it until the next call.
    void Make(const wxString& name, float count, float fraction);

    const std::string& Text() const { return text_; }
    const wxString& Line() const { return line_; }

private:
    // ASCII text, the same characters in both forms.
    void AppendAscii(const char* text);
    void AppendNumber(long number);

    wxString name_;
    std::string utf8Name_;
    std::string text_;
    wxString line_;
};

}  // namespace Quorvel
