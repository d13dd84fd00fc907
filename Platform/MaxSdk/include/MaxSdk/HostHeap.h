#pragma once

namespace MaxSdk {

// The host program's heap keeps the memory it is given back, however large the block, for the next
// allocation rather than returning it to the system: the scene's reading frees what its export needs
// next, and pages the system maps anew cost more than the export's own work on them. The host sets it
// as it starts; it lasts for the process.
void KeepFreedMemory();

}  // namespace MaxSdk
