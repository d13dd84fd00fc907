#pragma once

#include "MaxSdk/ClassDesc.h"

namespace Quorvel {

// The descriptors the host learns from the library, in directory order. The library entry fills it
// once; filling it again changes nothing.
void FillClassDirectory();
int GetClassDirectoryCount();
// The entry at the index, or null outside 0 .. count - 1.
ClassDesc* GetClassDirectoryEntry(int index);

}  // namespace Quorvel
