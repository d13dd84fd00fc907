/*
 * Ties a stored keyword to each row of a choice, so that code can select and read rows by keyword
 * while the user sees labels.
 */
#include "dialogs/KeywordChoice.h"

#include <wx/choice.h>
#include <wx/clntdata.h>

namespace Quorvel {

namespace {

wxString KeywordAt(const wxChoice* choice, int index)
{
    // The cast requires that each row's client object was added as wxStringClientData, as
    // AppendKeywordEntry does.
    auto* data = static_cast<wxStringClientData*>(choice->GetClientObject(static_cast<unsigned>(index)));
    return data ? data->GetData() : wxString();
}

int FindKeyword(const wxChoice* choice, const wxString& stored, bool ignoreCase)
{
    for (unsigned index = 0; index < choice->GetCount(); ++index) {
        const wxString keyword = KeywordAt(choice, static_cast<int>(index));
        if (ignoreCase ? keyword.IsSameAs(stored, false) : keyword == stored)
            return static_cast<int>(index);
    }
    return wxNOT_FOUND;
}

}  // namespace

void FillKeywordChoice(wxChoice* choice, std::initializer_list<KeywordEntry> entries)
{
    choice->Clear();
    for (const KeywordEntry& entry : entries)
        AppendKeywordEntry(choice, entry.label, entry.keyword);
}

void AppendKeywordEntry(wxChoice* choice, const wxString& label, const wxString& keyword)
{
    // The control owns the client object and deletes it with the row.
    choice->Append(label, new wxStringClientData(keyword));
}

// An exact match wins over an earlier row that differs only in case. False means that the default
// was selected instead.
bool SelectKeyword(wxChoice* choice, const wxString& stored, int defaultIndex)
{
    int index = FindKeyword(choice, stored, false);
    if (index == wxNOT_FOUND)
        index = FindKeyword(choice, stored, true);
    choice->SetSelection(index == wxNOT_FOUND ? defaultIndex : index);
    return index != wxNOT_FOUND;
}

wxString GetSelectedKeyword(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    // No selection gives an empty keyword.
    return selection == wxNOT_FOUND ? wxString() : KeywordAt(choice, selection);
}

}  // namespace Quorvel
