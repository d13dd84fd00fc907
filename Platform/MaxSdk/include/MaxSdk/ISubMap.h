#pragma once

#include "MaxSdk/MaxTypes.h"

class Texmap;
class ReferenceTarget;

// The interface id under which materials and maps hand out their sub-map part.
#define I_SUBMAP 0x1150
// The slot kinds a sub-map slot reports.
#define MAPSLOT_TEXTURE 0
#define MAPSLOT_ENVIRON 1

// The sub-map slots of a material or map: what each slot holds, whether it is on and what it is called.
class ISubMap {
public:
    virtual ~ISubMap() = default;
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int) { return nullptr; }
    virtual void SetSubTexmap(int, Texmap*) {}
    virtual int SubTexmapOn(int) { return 1; }
    virtual TSTR GetSubTexmapSlotName(int) { return TSTR(); }
    virtual int MapSlotType(int) { return MAPSLOT_TEXTURE; }
    virtual BOOL SetDlgThing(void*) { return FALSE; }
    virtual ReferenceTarget* GetRefTarget() = 0;
};
