/*
 * Holds a single host pointer shared by the functions below, null until one is set and never
 * deleted here.
 */
#include "materials/MaterialRollupHost.h"

namespace Quorvel {

namespace {
MaterialRollupHost*& Installed() {
    static MaterialRollupHost* host = nullptr;
    return host;
}
}  // namespace

void SetMaterialRollupHost(MaterialRollupHost* host) { Installed() = host; }
MaterialRollupHost* GetMaterialRollupHost() { return Installed(); }

void RunWithRendererLocked(const std::function<void()>& work) {
    // With no host installed the work still runs, directly and without a lock.
    if (MaterialRollupHost* host = Installed())
        host->RunLocked(work);
    else
        work();
}

}  // namespace Quorvel
