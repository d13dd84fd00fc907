#pragma once

namespace Ogre {
class Root;
}  // namespace Ogre

namespace Quorvel {

// Called before the root is initialised. OGRE 1.12's work queue can miss the wake-up its shutdown
// sends a worker thread that is just about to wait, and destroying the root then waits for that
// thread for ever. Nothing here hands OGRE background work, so the root starts no worker threads.
void UseNoWorkerThreads(Ogre::Root& root);

// Called before the root's render system starts. The software renderer starts a thread a core, and
// each thread that allocates would reserve an arena of 64 MiB of address space: under an address-space
// limit ("ulimit -v") the driver then failed inside its own start and ended the program on a signal. A
// few arenas shared by all threads serve as well.
void ShareAllocationArenas();

}  // namespace Quorvel
