/*
 * Picks the property page handler for a movable object by its OGRE type name and gives it the
 * object; other types and null yield null.
 */
#include "WinViewer/PropertyPageHandlers.h"

#include <OgreMovableObject.h>

namespace Quorvel {

PropertyPageHandlers::PropertyPageHandlers()
    : movableObjectDataHandlers{{"Entity", &entityDataHandler}, {"Light", &lightDataHandler},
                                {"Camera", &cameraDataHandler}}
{
}

MovableObjectDataHandler* PropertyPageHandlers::ForMovableObject(Ogre::MovableObject* object)
{
    if (object == nullptr)
        return nullptr;
    const auto found = movableObjectDataHandlers.find(object->getMovableType());
    if (found == movableObjectDataHandlers.end())
        return nullptr;
    // Objects of one type share a handler, so each call retargets it.
    found->second->SetObject(object);
    return found->second;
}

}  // namespace Quorvel
