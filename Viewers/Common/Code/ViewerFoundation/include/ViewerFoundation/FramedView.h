#pragma once

#include "SceneLoader/UpAxis.h"

#include <OgreAxisAlignedBox.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class SceneManager;
}  // namespace Ogre

namespace Quorvel {

// Where a viewer first shows a single mesh, or a scene that brings no camera, from; and the clip
// distances and move speed that fit the size of what it frames.
struct FramedView {
    // The viewer camera's lens before anything is framed.
    static constexpr Ogre::Real DefaultNearClipDistance = 0.1f;
    static constexpr Ogre::Real DefaultFarClipDistance = 100000.0f;
    // The radius of a view that the user's move speed is meant for.
    static constexpr Ogre::Real ReferenceRadius = 100.0f;

    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Real nearClipDistance = DefaultNearClipDistance;
    Ogre::Real farClipDistance = DefaultFarClipDistance;
    // The factor on the user's move speed, so that a view of any size is flown through in the time
    // a view of ReferenceRadius takes.
    Ogre::Real moveSpeedScale = 1;
};

// Looks at the centre of the box from above and to the side, so that a flat mesh is not seen
// edge-on and a box shows three faces, from as far as the camera's narrower field of view needs to
// hold the whole box, with clip distances that hold it too. The view stays upright about the up axis.
// A box that is not finite, or has no size, is looked at from the origin with the default lens.
FramedView FrameBounds(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis, const Ogre::Camera& camera);

// Frames the world bounds of what the scene shows (its visible entities, billboards, manual objects
// and static geometry; cameras and lights take no room). False, and the view left as it is, when it
// shows nothing.
bool FrameShownScene(Ogre::SceneManager& sceneManager, UpAxis upAxis, const Ogre::Camera& camera, FramedView& view);

// Gives the camera the view's near and far clip distances.
void ApplyClipDistances(const FramedView& view, Ogre::Camera& camera);

// Turns the scene manager's default light to fall from above and over the viewer's shoulder, at a
// different slant on each of the three faces the mesh view shows, so that they can be told apart.
// Nothing happens without a default light.
void LightMeshView(Ogre::SceneManager& sceneManager, UpAxis upAxis);

}  // namespace Quorvel
