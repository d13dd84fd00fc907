#include "StaticPlugins/RootWorkQueue.h"

#include <OgreRoot.h>
#include <OgreWorkQueue.h>

namespace Quorvel {

void UseNoWorkerThreads(Ogre::Root& root)
{
    if (auto* queue = dynamic_cast<Ogre::DefaultWorkQueueBase*>(root.getWorkQueue()))
        queue->setWorkerThreadCount(0);
}

}  // namespace Quorvel
