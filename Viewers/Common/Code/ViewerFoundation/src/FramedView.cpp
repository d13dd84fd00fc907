#include "ViewerFoundation/FramedView.h"

#include "SceneLoader/QuorvelUtilities.h"

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreManualObject.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Quorvel {

namespace {

// Directions in Y-up terms, with +Z towards the viewer: where the view comes from and where the
// light comes from, both from above and in front; the light falls most steeply on the top face and
// at two different slants on the two side faces.
const Ogre::Vector3 ViewFrom(0.6f, 0.6f, 1.0f);
const Ogre::Vector3 LightFrom(0.3f, 0.85f, 0.55f);

// A Y-up direction in the scene's axes: for Z up, up is +Z and the viewer's side is -Y.
Ogre::Vector3 InSceneAxes(const Ogre::Vector3& direction, UpAxis upAxis)
{
    const Ogre::Vector3 turned =
        upAxis == UP_AXIS_Z ? Ogre::Vector3(direction.x, -direction.z, direction.y) : direction;
    return turned.normalisedCopy();
}

Ogre::Vector3 UpOf(UpAxis upAxis) { return upAxis == UP_AXIS_Z ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y; }

// The near plane lies well inside the framed box, so the user can come close before it cuts; the far
// plane lies well beyond it, so the user can back away. Their ratio stays within what a depth buffer
// tells apart.
const Ogre::Real NearClipShareOfRadius = 0.01f;
const Ogre::Real FarClipShareOfDistance = 10.0f;

// The movable type of a static geometry's regions, which no factory makes.
const char* const StaticGeometryType = "StaticGeometry";

bool TakesRoom(const Ogre::MovableObject& object)
{
    const Ogre::String& type = object.getMovableType();
    return object.isVisible() && (type == Ogre::EntityFactory::FACTORY_TYPE_NAME ||
                                  type == Ogre::BillboardSetFactory::FACTORY_TYPE_NAME ||
                                  type == Ogre::ManualObjectFactory::FACTORY_TYPE_NAME ||
                                  type == StaticGeometryType);
}

void MergeShownBounds(const Ogre::Node& node, Ogre::AxisAlignedBox& bounds)
{
    if (const auto* sceneNode = dynamic_cast<const Ogre::SceneNode*>(&node)) {
        for (const Ogre::MovableObject* object : sceneNode->getAttachedObjects()) {
            if (TakesRoom(*object))
                bounds.merge(object->getWorldBoundingBox(true));
        }
    }
    for (const Ogre::Node* child : node.getChildren())
        MergeShownBounds(*child, bounds);
}

}  // namespace

FramedView FrameBounds(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis, const Ogre::Camera& camera)
{
    const Ogre::Vector3 towardsViewer = InSceneAxes(ViewFrom, upAxis);
    const Ogre::Vector3 right = (-towardsViewer).crossProduct(UpOf(upAxis)).normalisedCopy();
    FramedView view;
    view.orientation = Ogre::Quaternion(right, towardsViewer.crossProduct(right), towardsViewer);
    const Ogre::Real radius = bounds.isFinite() ? bounds.getHalfSize().length() : 0;
    if (!(radius > 0))
        return view;
    const Ogre::Radian halfHeight = camera.getFOVy() * 0.5f;
    const Ogre::Radian halfWidth = Ogre::Math::ATan(Ogre::Math::Tan(halfHeight) * camera.getAspectRatio());
    const Ogre::Real halfAngle = std::min(halfHeight, halfWidth).valueRadians();
    const Ogre::Real distance = radius / Ogre::Math::Sin(halfAngle);
    view.position = bounds.getCenter() + towardsViewer * distance;
    view.nearClipDistance = radius * NearClipShareOfRadius;
    view.farClipDistance = (distance + radius) * FarClipShareOfDistance;
    view.moveSpeedScale = radius / FramedView::ReferenceRadius;
    return view;
}

bool FrameShownScene(Ogre::SceneManager& sceneManager, UpAxis upAxis, const Ogre::Camera& camera, FramedView& view)
{
    Ogre::AxisAlignedBox bounds;
    MergeShownBounds(*sceneManager.getRootSceneNode(), bounds);
    if (!bounds.isFinite())
        return false;
    view = FrameBounds(bounds, upAxis, camera);
    return true;
}

void ApplyClipDistances(const FramedView& view, Ogre::Camera& camera)
{
    camera.setNearClipDistance(view.nearClipDistance);
    camera.setFarClipDistance(view.farClipDistance);
}

void LightMeshView(Ogre::SceneManager& sceneManager, UpAxis upAxis)
{
    const Ogre::String& name = QuorvelUtilities::GetDefaultLightName();
    if (!sceneManager.hasLight(name) || !sceneManager.getLight(name)->getParentSceneNode())
        return;
    sceneManager.getLight(name)->getParentSceneNode()->setDirection(-InSceneAxes(LightFrom, upAxis),
                                                                    Ogre::Node::TS_PARENT,
                                                                    Ogre::Vector3::NEGATIVE_UNIT_Z);
}

}  // namespace Quorvel
