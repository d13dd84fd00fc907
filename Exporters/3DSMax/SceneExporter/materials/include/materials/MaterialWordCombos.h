#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Windows.h"
#include "materials/MaterialWordTables.h"

namespace Quorvel {

// The rollups' word combos: an unsorted drop-down list whose item index is the table index.

// Appends the texts, widens the drop-down to the widest text in points plus 5 and selects the first
// item.
void FillTextCombo(HWND combo, const std::vector<std::string>& texts);
// Appends the table's display words (a combo is filled once per rollup window), widens the drop-down
// to the widest word in points plus 5 and selects the first item.
void FillWordCombo(HWND combo, const MaterialWordTable& table);
// Shows a stored word: the table's SelectIndex rule, so a word in no table shows the empty-word entry
// or the first one. The stored value itself is left alone.
void SelectWordCombo(HWND combo, const MaterialWordTable& table, const std::string& word);
// The stored word of the selected item (empty for the default entry).
std::string GetWordCombo(HWND combo, const MaterialWordTable& table);

}  // namespace Quorvel
