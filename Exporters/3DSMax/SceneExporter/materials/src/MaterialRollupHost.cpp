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

}  // namespace Quorvel
