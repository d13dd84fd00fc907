#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/SubmeshSettings.h"

namespace Quorvel {

// The edits of a submesh's texture coordinate sets. A list's destinations always follow positions
// (0, 1, 2 ...): the sets are the mesh's texture coordinates in order.
using TextureCoordinateSetList = std::vector<SubmeshSettings::TextureCoordinateSet>;

// Whether the two lists have the same sets in the same order: equal sources (and, when both are
// given by name, equal names), destinations and components. Symmetric.
bool EntryListsEqual(const TextureCoordinateSetList& a, const TextureCoordinateSetList& b);
// Whether every submesh has the first one's sets; true for zero or one submesh.
bool AllSubmeshTextureCoordinateSetsEqual(const std::vector<SubmeshSettings>& submeshes);
// Erases the set at the row and renumbers the destinations. The row to select afterwards (clamped
// to the list), -1 when the list is now empty or the row was outside it.
int RemoveTextureCoordinateSet(TextureCoordinateSetList& list, int row);
// Moves the set at the row one place up (negative direction) or down; destinations stay with the
// positions. The row it moved to, -1 when it could not move.
int MoveTextureCoordinateSet(TextureCoordinateSetList& list, int row, int direction);
// The source as a list shows it: the name of a set given by name, else the channel number.
wxString GetSourceText(const SubmeshSettings::TextureCoordinateSet& set);
// "U", "UV" or "UVW" by the components, reading on while each next one is set; "UV" when U is not.
wxString GetComponentsText(int components);

}  // namespace Quorvel
