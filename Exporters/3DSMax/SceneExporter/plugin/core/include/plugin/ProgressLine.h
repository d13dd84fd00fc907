#pragma once

#include <wx/string.h>

#include <string>

namespace Quorvel {

// The line an export shows and logs for each unit of work done: "Exporting <name> <done> of <total>"
// in UTF-8. An export makes two a node, so the text keeps its buffer and the name's UTF-8 form while
// the name stays the same.
class ProgressLine {
public:
    // The line for a category of `count` units, `fraction` of them done; empty for a category without
    // a name. Valid until the next call.
    const std::string& Make(const wxString& name, float count, float fraction);

private:
    wxString name_;
    std::string utf8Name_;
    std::string text_;
};

}  // namespace Quorvel
