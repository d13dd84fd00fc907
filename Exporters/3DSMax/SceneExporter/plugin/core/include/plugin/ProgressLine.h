#pragma once

#include <wx/string.h>

#include <string>

namespace Quorvel {

// The line an export shows and logs for each unit of work done: "Exporting <name> <done> of <total>",
// in UTF-8 for the host and the log. An export makes two a node, so the text keeps its buffer.
class ProgressLine {
public:
    // Makes the line for a category (its name in UTF-8) of `count` units, `fraction` of them done;
    // empty for a category without a name. Text holds it until the next call.
    void Make(const std::string& name, float count, float fraction);

    const std::string& Text() const { return text_; }
    // The line as a wxString, for a window that shows it; made on each call.
    wxString Line() const { return wxString::FromUTF8(text_.data(), text_.size()); }

private:
    std::string text_;
};

}  // namespace Quorvel
