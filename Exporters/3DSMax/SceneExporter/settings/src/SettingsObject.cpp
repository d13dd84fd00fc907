/*
 * Carries what the settings objects share: one parameter block held as reference 0, text reads
 * from it, cloning, and the upkeep that keeps paired tables at equal length.
 */
#include "settings/SettingsObject.h"

#include <algorithm>

#include "foundation/MaxSceneQueries.h"

namespace Quorvel {

HINSTANCE SettingsModule() { return GetResourceModule(); }

wxString SettingsObject::GetText(ParamID id, int tabIndex) const {
    const TCHAR* text = pblock ? pblock->GetStr(id, 0, tabIndex) : nullptr;
    return text ? wxString::FromUTF8(text) : wxString();
}

void SettingsObject::SetReference(int i, RefTargetHandle target) {
    if (i != 0) return;
    // A target that is not a parameter block clears the pointer. BlockChanged has to come after,
    // so that it sees the new block.
    pblock = dynamic_cast<IParamBlock2*>(target);
    BlockChanged();
}

RefResult SettingsObject::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    if (!pblock || hTarget != pblock) return REF_SUCCEED;
    int index = 0;
    const ParamID table = pblock->LastNotifyParamID(index);
    for (const TableUpkeep& rule : Info().upkeep) {
        if (rule.message != message || rule.nulledTable != table) continue;
        // Only an element that really is empty goes: the message may also come when the block itself
        // is being deleted, naming whatever changed last.
        if (index < 0 || index >= pblock->Count(table) || pblock->GetReferenceTarget(table, 0, index)) continue;
        // If slot 2 of the nulled table was emptied, entry 2 leaves each paired table that reaches
        // that far, and the later rows still match.
        for (ParamID paired : rule.pairedTables)
            if (index < pblock->Count(paired)) pblock->Delete(paired, index, 1);
    }
    return REF_SUCCEED;
}

ReferenceTarget* SettingsObject::Clone(RemapDir& remap) {
    auto* clone = static_cast<SettingsObject*>(Descriptor().Create(FALSE));
    // Cloning through remap lets references inside the block follow objects cloned in the same
    // operation.
    clone->ReplaceReference(0, remap.CloneRef(pblock));
    BaseClone(this, clone, remap);
    return clone;
}

}  // namespace Quorvel
