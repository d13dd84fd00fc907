#pragma once

namespace Ogre {
class Root;
}  // namespace Ogre

namespace Quorvel {

// Called before the root is initialised. OGRE 1.12's work queue can miss the wake-up its shutdown
// sends a worker thread that is just about to wait, and destroying the root then waits for that
// thread for ever. Nothing here hands OGRE background work, so the root starts no worker threads.
void UseNoWorkerThreads(Ogre::Root& root);

}  // namespace Quorvel
