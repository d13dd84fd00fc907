/*
 * Fills Win32 combo boxes with the display words of a table and turns the chosen row back into the
 * stored word. Rows go in table order, so a row number serves as a table index too, which holds
 * only while the combo does not sort its rows.
 */
#include "materials/MaterialWordCombos.h"

#include <algorithm>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/Gdi.h"

namespace Quorvel {

void FillWordCombo(HWND combo, const MaterialWordTable& table) { FillTextCombo(combo, table.displayWords); }

void FillTextCombo(HWND combo, const std::vector<std::string>& texts) {
    HDC dc = GetDC(combo);
    int widest = 0;
    for (const std::string& word : texts) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word.c_str()));
        SIZE size{};
        GetTextExtentPoint32(dc, word.c_str(), static_cast<int>(word.size()), &size);
        widest = std::max(widest, MulDiv(size.cx, 72, GetDeviceCaps(dc, LOGPIXELSX)));
    }
    ReleaseDC(combo, dc);
    SendMessage(combo, CB_SETDROPPEDWIDTH, widest + 5, 0);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void SelectWordCombo(HWND combo, const MaterialWordTable& table, const std::string& word) {
    SendMessage(combo, CB_SETCURSEL, table.SelectIndex(word), 0);
}

std::string GetWordCombo(HWND combo, const MaterialWordTable& table) {
    // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, and StoredWordAt turns that
    // into an empty string.
    return table.StoredWordAt(static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)));
}

}  // namespace Quorvel
