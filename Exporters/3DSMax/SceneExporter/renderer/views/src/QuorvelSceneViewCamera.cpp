/*
 * Drives the OGRE camera of a view, either from a locked host camera's transform or from the
 * position and orientation the base class already holds. Initialize binds the OGRE camera and sets
 * up axis, projection and clip distances, UpdateCamera pushes the current state into it, and Reset
 * lets it go before its scene manager is destroyed.
 */
#include "views/QuorvelSceneViewCamera.h"

#include "foundation/MaxUpAxisConversion.h"

#include <OgreCamera.h>

namespace Quorvel {

namespace {

DecomposedTransform IdentityTransform() {
    DecomposedTransform transform;
    // Fills the separate parts, which UpdateCamera reads for translation and rotation.
    transform.Decompose();
    return transform;
}

}  // namespace

// The windows scale every move by the view's own speed already.
QuorvelSceneViewCamera::QuorvelSceneViewCamera() : maxTransform(IdentityTransform()) { SetMoveSpeed(1.0f); }

void QuorvelSceneViewCamera::ResetProjection() {
    projectionType = Ogre::PT_PERSPECTIVE;
    orthoWindowWidth = 50.0f;
    orthoWindowHeight = 50.0f;
}

void QuorvelSceneViewCamera::Initialize(Ogre::Camera* camera, int upAxis, float scale, float nearDistance,
                                        float farDistance) {
    MaxUpAxisConversion conversion;
    conversion.SetUpAxis(upAxis);
    maxTransform = ObjectAccessor::ConvertTransform(ObjectAccessor::GetAxisConversionTransform(), conversion, scale);
    SetCamera(camera, false, true);
    // Any value other than Z is treated as Y.
    SetUpAxis(upAxis == UP_AXIS_Z ? UP_AXIS_Z : UP_AXIS_Y, true);
    ResetProjection();
    nearClipDistance = nearDistance;
    farClipDistance = farDistance;
}

void QuorvelSceneViewCamera::UpdateCamera(int contentUpAxis, bool locked) {
    Ogre::Camera* camera = GetTargetCamera();
    if (locked) {
        const Point3& translation = maxTransform.parts.t;
        SetPosition(Ogre::Vector3(translation.x, translation.y, translation.z));
        // As the export writes the camera: the host's quaternion inverted into OGRE's handedness, then
        // turned for the up axis, so the view looks where the exported camera looks.
        Quat rotation = maxTransform.parts.q.Inverse();
        MaxUpAxisConversion conversion;
        conversion.SetUpAxis(contentUpAxis);
        conversion.ConvertCameraOrientation(rotation);
        // OGRE's constructor takes w first, whereas the host's quaternion stores it last.
        SetOrientation(Ogre::Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
    }
    UpdateTarget();
    // The position and orientation above are kept even without an OGRE camera; only the projection
    // needs one.
    if (!camera) return;
    camera->setFOVy(Ogre::Radian(fieldOfView));
    camera->setProjectionType(static_cast<Ogre::ProjectionType>(projectionType));
    // In OGRE this call also sets the aspect ratio, 50 by 50 giving 1, so in perspective it would
    // overwrite the ratio taken from the window size.
    if (projectionType == Ogre::PT_ORTHOGRAPHIC) camera->setOrthoWindow(orthoWindowWidth, orthoWindowHeight);
    camera->setNearClipDistance(nearClipDistance);
    camera->setFarClipDistance(farClipDistance);
}

void QuorvelSceneViewCamera::Reset() {
    SetCamera(nullptr, false, false);
    fieldOfView = defaultFieldOfView;
    maxTransform = IdentityTransform();
    ResetProjection();
    nearClipDistance = 1.0f;
    farClipDistance = 100000.0f;
}

}  // namespace Quorvel
