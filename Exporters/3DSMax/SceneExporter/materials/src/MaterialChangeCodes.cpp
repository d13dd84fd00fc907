#include "materials/MaterialChangeCodes.h"

#include <map>

namespace Quorvel {

namespace {

using CodeTable = std::map<int, int>;

int Lookup(const CodeTable& table, int id) {
    auto found = table.find(id);
    return found == table.end() ? -1 : found->second;
}

// Ids first to last, each coded id + offset.
void Shifted(CodeTable& table, int first, int last, int offset) {
    for (int id = first; id <= last; ++id) table[id] = id + offset;
}

void Same(CodeTable& table, int first, int last) { Shifted(table, first, last, 0); }

}  // namespace

int MaterialChangeCode(int id) {
    static const CodeTable table = [] {
        CodeTable t;
        Same(t, 0, 7);
        t[9] = 8;
        t[10] = 9;
        return t;
    }();
    return Lookup(table, id);
}

int TechniqueChangeCode(int id) {
    static const CodeTable table = [] {
        CodeTable t;
        Same(t, 0, 2);
        return t;
    }();
    return Lookup(table, id);
}

int PassChangeCode(int id) {
    static const CodeTable table = [] {
        CodeTable t;
        Same(t, 0, 6);
        // The alphas share their colour's code; from there on codes run four below the ids, except
        // that AttenuatePointSprites shares PointSpritesSize's code.
        Shifted(t, 7, 50, -4);
        t[23] = 20;
        Shifted(t, 97, 104, -50);
        // Each program slot: its enable flag, its program and one code for its seven tabs.
        for (int slot = 0; slot < 5; ++slot) {
            int first = 51 + 9 * slot, code = 55 + 3 * slot;
            t[first] = code;
            t[first + 1] = code + 1;
            for (int id = first + 2; id <= first + 8; ++id) t[id] = code + 2;
        }
        return t;
    }();
    return Lookup(table, id);
}

int TextureUnitChangeCode(int id) {
    static const CodeTable table = [] {
        CodeTable t;
        Same(t, 0, 64);
        t[2] = 3;
        t[64] = 2;
        t[40] = 39;
        for (int waveformTab = 57; waveformTab <= 61; ++waveformTab) t[waveformTab] = 56;
        t.erase(3);
        t.erase(62);
        t.erase(63);
        return t;
    }();
    return Lookup(table, id);
}

int RenderTextureChangeCode(int id) {
    static const CodeTable table = [] {
        CodeTable t;
        Same(t, 0, 13);
        return t;
    }();
    return Lookup(table, id);
}

}  // namespace Quorvel
