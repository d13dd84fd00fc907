#include "MaxSdk/HostHeap.h"

#include <malloc.h>

namespace MaxSdk {

void KeepFreedMemory() {
    // Large blocks come from the heap too: a block mapped on its own goes back to the system when freed.
    mallopt(M_MMAP_MAX, 0);
    // -1: the heap's top is never trimmed.
    mallopt(M_TRIM_THRESHOLD, -1);
}

}  // namespace MaxSdk
