/*
 * Small helpers that read and write strings and bitmap paths in a param block and redraw the
 * controls of its last changed parameter.
 */
#include "materials/QuorvelMaterialClass.h"

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/ParamMap2.h"

namespace Quorvel {

std::string ReadWord(IParamBlock2* block, ParamID id, int tabIndex) {
    // GetStr can give null, and building a std::string from null is undefined, hence the fallback.
    const TCHAR* text = block ? block->GetStr(id, 0, tabIndex) : nullptr;
    return text ? text : "";
}

std::string ReadBitmapPath(IParamBlock2* block, ParamID id, int tabIndex) {
    PBBitmap* bitmap = block->GetBitmap(id, 0, tabIndex);
    return bitmap && bitmap->bi.Name() ? std::string(bitmap->bi.Name()) : std::string();
}

void StoreWord(IParamBlock2* block, ParamID id, const std::string& word, int tabIndex) {
    if (block) block->SetValue(id, 0, word.c_str(), tabIndex);
}

void InvalidateLastNotifiedControls(IParamBlock2* block) {
    // The walk goes on after a match, so each open map that shows the block is refreshed.
    for (IParamMap2* map : MaxSdk::OpenParamMaps())
        if (map->GetParamBlock() == block) map->Invalidate(block->LastNotifyParamID());
}

}  // namespace Quorvel
