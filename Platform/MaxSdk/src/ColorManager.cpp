#include "MaxSdk/ColorManager.h"

namespace {
const int kBackground = 0;
}  // namespace

IColorManager::IColorManager() { ResetColors(); }

COLORREF IColorManager::GetColor(int id) const {
    auto found = colors_.find(id);
    if (found == colors_.end()) found = colors_.find(kBackground);
    return found->second;
}

void IColorManager::SetColor(int id, COLORREF color) { colors_[id] = color; }

void IColorManager::ResetColors() {
    // A light grey scheme with dark text on light entry fields; pressed check buttons glow amber.
    colors_ = {{kBackground, RGB(197, 197, 197)}, {4, RGB(255, 190, 60)}, {7, RGB(232, 232, 232)}, {12, RGB(16, 16, 16)}};
}

IColorManager* GetColorManager() {
    static IColorManager manager;
    return &manager;
}
