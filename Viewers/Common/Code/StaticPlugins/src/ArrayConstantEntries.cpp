/*
 * Sets a static OGRE switch, so it holds for the whole process, not for one root.
 */
#include "StaticPlugins/ArrayConstantEntries.h"

#include <OgreGpuProgramParams.h>

namespace Quorvel {

void ListEveryArrayConstantEntry()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Ogre::GpuNamedConstants::setGenerateAllConstantDefinitionArrayEntries(true);
#pragma GCC diagnostic pop
}

}  // namespace Quorvel
