#pragma once

#include <wx/string.h>

#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"

#include <map>
#include <set>
#include <vector>

class wxTextCtrl;

namespace Quorvel {

// The list settings of the scene pages are edited as text, one entry per line (TextLines.h reads
// and writes the lines).

// Appends one entry and its line break at the end of the entry's text; a text whose last line has
// lost its line break gets one first, so the new entry never joins the line before it.
void AppendListLine(wxTextCtrl* entry, const wxString& line);

// Whether a list entry stands for no material or no node (a default accessor is the scene's root).
inline bool StandsForNothing(const MaterialReference& material) { return material.material == nullptr; }
inline bool StandsForNothing(const ObjectAccessor& node) { return node.node == nullptr; }

// The references behind the lines of a list entry. A line the page wrote keeps standing for its own
// reference while it is unchanged, so entries that share a name, or whose names a trim would change,
// come back as themselves; any other line is looked up by its trimmed text.
template <class Reference>
class LineReferences {
public:
    void Remember(const wxString& line, const Reference& reference) { byLine[line].push_back(reference); }

    // The references of the text's lines in line order, each once (at its first line); lines that
    // stand for nothing are left out. lookUp(name) gives a reference, or one that stands for nothing.
    template <class LookUp>
    std::vector<Reference> Resolve(const wxString& text, LookUp lookUp) const
    {
        std::vector<Reference> references;
        std::set<Reference> seen;
        std::map<wxString, size_t> used;
        size_t start = 0;
        while (start <= text.length()) {
            size_t end = text.find('\n', start);
            if (end == wxString::npos)
                end = text.length();
            wxString line = text.substr(start, end - start);
            start = end + 1;
            if (line.EndsWith("\r"))
                line.RemoveLast();
            Reference reference;
            auto remembered = byLine.find(line);
            size_t& next = used[line];
            if (remembered != byLine.end() && next < remembered->second.size()) {
                reference = remembered->second[next++];
            } else {
                wxString name = line;
                name.Trim(true).Trim(false);
                if (name.empty())
                    continue;
                reference = lookUp(name);
            }
            if (StandsForNothing(reference) || !seen.insert(reference).second)
                continue;
            references.push_back(reference);
        }
        return references;
    }

private:
    std::map<wxString, std::vector<Reference>> byLine;
};

}  // namespace Quorvel
