#pragma once

#include "FlyingCamera/FlyingCamera.h"
#include "settings/ObjectAccessor.h"

#include <OgreMath.h>

namespace Ogre {
class Camera;
}

namespace Quorvel {

// The camera of one live view: it flies freely as the viewers' camera does, or, while the view is
// locked to a host camera, takes that camera's transform (already in export axes and scale) and
// projection every frame. Its OGRE camera hangs from no node.
struct QuorvelSceneViewCamera : FlyingCamera {
    QuorvelSceneViewCamera();

    // Right after the view made its camera: the axis conversion for the up axis, the camera's own
    // placement, the orientation that looks along the horizon, and the clip distances.
    void Initialize(Ogre::Camera* camera, int upAxis, float scale, float nearDistance, float farDistance);
    // Every frame: places the OGRE camera (from the host camera while locked) and sets its projection.
    // contentUpAxis is the scene's up axis as the content read it.
    void UpdateCamera(int contentUpAxis, bool locked);
    // Before the view's scene manager goes: forgets the OGRE camera and returns to the default
    // projection; position and orientation stay until the next Initialize.
    void Reset();

    DecomposedTransform maxTransform;
    float defaultFieldOfView = 60.0f * Ogre::Math::PI / 180.0f;
    float fieldOfView = defaultFieldOfView;
    // OGRE's projection numbers: 1 perspective, 0 orthographic.
    int projectionType = 1;
    float nearClipDistance = 1.0f;
    float farClipDistance = 100000.0f;
    float orthoWindowWidth = 50.0f;
    float orthoWindowHeight = 50.0f;

private:
    void ResetProjection();
};

}  // namespace Quorvel
