#pragma once

#include <initializer_list>

#include <wx/string.h>

class wxChoice;

namespace Quorvel {

// A choice whose entries stand for stored words: each entry keeps its word as client data, so the
// pages store the word, not the label, and show the entry a stored word names.
struct KeywordEntry {
    const char* label;
    const char* keyword;
};

// Replaces the choice's entries by these, in order.
void FillKeywordChoice(wxChoice* choice, std::initializer_list<KeywordEntry> entries);
// Appends one entry.
void AppendKeywordEntry(wxChoice* choice, const wxString& label, const wxString& keyword);
// Selects the entry whose word is the stored one; when none is exactly, the first that differs only
// in case (the settings' readers ignore case, so such a word keeps its meaning); otherwise the
// default entry. Returns whether an entry matched.
bool SelectKeyword(wxChoice* choice, const wxString& stored, int defaultIndex = 0);
// The word of the selected entry; empty when none is selected.
wxString GetSelectedKeyword(const wxChoice* choice);

}  // namespace Quorvel
