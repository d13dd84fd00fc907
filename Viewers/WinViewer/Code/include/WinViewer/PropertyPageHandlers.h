#pragma once

#include "WinViewer/AnimationDataHandler.h"
#include "WinViewer/MovableObjectPages.h"
#include "WinViewer/SceneDataHandler.h"

#include <OgrePrerequisites.h>

#include <map>
#include <string>

namespace Quorvel {

// One handler of every page, kept for the frame's whole life, and the choice of page for a movable object
// by OGRE's movable type name.
class PropertyPageHandlers {
public:
    PropertyPageHandlers();
    PropertyPageHandlers(const PropertyPageHandlers&) = delete;
    PropertyPageHandlers& operator=(const PropertyPageHandlers&) = delete;

    // The object's page handler, holding the object; null when its type has no page (or the object is null).
    MovableObjectDataHandler* ForMovableObject(Ogre::MovableObject* object);

    SceneDataHandler sceneDataHandler;
    EntityDataHandler entityDataHandler;
    LightDataHandler lightDataHandler;
    CameraDataHandler cameraDataHandler;
    AnimationDataHandler animationDataHandler;

private:
    std::map<std::string, MovableObjectDataHandler*> movableObjectDataHandlers;
};

}  // namespace Quorvel
