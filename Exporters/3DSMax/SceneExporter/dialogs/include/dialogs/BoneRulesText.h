#pragma once

#include "dialogs/AnimationSettingsRecords.h"

#include <wx/string.h>

#include <vector>

namespace Quorvel {

// A mesh animation's bone rules as the user edits them, one line per rule:
// "bone <name> = include" for the bone alone, "boneTree <name> = exclude" for it and its descendants.

// One rule's line, ending in "\n".
wxString FormatBoneRule(const AllowExportBoneEntry& rule);
// Every rule's line in order.
wxString FormatBoneRules(const std::vector<AllowExportBoneEntry>& rules);

// The rules of a text, in line order. The keyword ("bone" or "boneTree") and the value ("include",
// anything else excludes) ignore letter case; the name runs to the line's last "=", so a bone whose
// name holds "=" keeps its rule. Lines with another keyword, without "=", with an empty name or one
// that begins with "#", and lines naming no scene node are dropped. Line breaks may be "\n" or "\r\n".
std::vector<AllowExportBoneEntry> ParseBoneRules(const wxString& text);

}  // namespace Quorvel
