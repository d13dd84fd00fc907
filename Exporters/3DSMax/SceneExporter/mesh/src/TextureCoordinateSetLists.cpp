/*
 * Compares, edits and describes lists of texture coordinate sets. The editing functions keep each
 * destination index tied to its row and return the row to select next, or -1 when there is none or
 * nothing changed. The text functions turn a set's source and component bits into what a user
 * reads.
 */
#include "mesh/TextureCoordinateSetLists.h"

#include <algorithm>
#include <utility>

namespace Quorvel {

namespace {

// A set with this source channel is identified by its name instead of a channel number.
constexpr int SOURCE_BY_NAME = 0xffff;

bool SameSet(const SubmeshSettings::TextureCoordinateSet& a, const SubmeshSettings::TextureCoordinateSet& b)
{
    if (a.sourceChannel != b.sourceChannel)
        return false;
    // The name matters only for sets chosen by name; numbered channels with different names still
    // count as the same.
    if (a.sourceChannel == SOURCE_BY_NAME && a.name != b.name)
        return false;
    return a.destinationIndex == b.destinationIndex && a.components == b.components;
}

void RenumberDestinations(TextureCoordinateSetList& list)
{
    for (size_t position = 0; position < list.size(); ++position)
        list[position].destinationIndex = static_cast<int>(position);
}

}  // namespace

bool EntryListsEqual(const TextureCoordinateSetList& a, const TextureCoordinateSetList& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameSet);
}

bool AllSubmeshTextureCoordinateSetsEqual(const std::vector<SubmeshSettings>& submeshes)
{
    // With no submeshes the lambda never runs, so front() is not called on an empty vector and the
    // answer is true.
    return std::all_of(submeshes.begin(), submeshes.end(), [&submeshes](const SubmeshSettings& submesh) {
        return EntryListsEqual(submesh.textureCoordinateSets, submeshes.front().textureCoordinateSets);
    });
}

int RemoveTextureCoordinateSet(TextureCoordinateSetList& list, int row)
{
    if (row < 0 || row >= static_cast<int>(list.size()))
        return -1;
    list.erase(list.begin() + row);
    RenumberDestinations(list);
    if (list.empty())
        return -1;
    // The row that moved up is selected, or the new last one: removing row 2 of 3 gives 1.
    return std::min(row, static_cast<int>(list.size()) - 1);
}

int MoveTextureCoordinateSet(TextureCoordinateSetList& list, int row, int direction)
{
    const int last = static_cast<int>(list.size()) - 1;
    if (row < 0 || row > last)
        return -1;
    const int target = std::clamp(direction < 0 ? row - 1 : row + 1, 0, last);
    if (target == row)
        return -1;
    std::swap(list[row], list[target]);
    // Swaps the destinations back, so they stay with the rows: A to 0 and B to 1 becomes B to 0
    // and A to 1.
    std::swap(list[row].destinationIndex, list[target].destinationIndex);
    return target;
}

wxString GetSourceText(const SubmeshSettings::TextureCoordinateSet& set)
{
    return set.sourceChannel == SOURCE_BY_NAME ? set.name : wxString::Format("%d", set.sourceChannel);
}

// Each letter needs the ones before it, so V or W without U falls back to "UV".
wxString GetComponentsText(int components)
{
    wxString text;
    if (components & SubmeshSettings::U) {
        text = "U";
        if (components & SubmeshSettings::V) {
            text += "V";
            if (components & SubmeshSettings::W)
                text += "W";
        }
    }
    return text.empty() ? wxString("UV") : text;
}

}  // namespace Quorvel
