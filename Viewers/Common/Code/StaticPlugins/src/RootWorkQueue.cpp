/*
 * Limits threads and their memory before OGRE starts: one setting belongs to a root, the other to
 * the whole process.
 */
#include "StaticPlugins/RootWorkQueue.h"

#include <OgreRoot.h>
#include <OgreWorkQueue.h>

#include <malloc.h>

namespace Quorvel {

void UseNoWorkerThreads(Ogre::Root& root)
{
    if (auto* queue = dynamic_cast<Ogre::DefaultWorkQueueBase*>(root.getWorkQueue()))
        queue->setWorkerThreadCount(0);
}

void ShareAllocationArenas()
{
    const int arenas = 4;
    mallopt(M_ARENA_MAX, arenas);
}

}  // namespace Quorvel
