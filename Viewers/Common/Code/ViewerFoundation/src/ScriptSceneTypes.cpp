/*
 * Describes OGRE's scene nodes, cameras and animation states to Lua through luabind. Free
 * functions read or write one attribute each, and ScriptSceneTypes pairs them into properties, so
 * a script's assignment ends in the matching OGRE setter. No constructors are registered: scripts
 * work on objects the host hands them and cannot create their own.
 */
#include "ScriptTypeScopes.h"

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <luabind/luabind.hpp>

// The camera's own position and orientation, relative to its node, are what scripts move; OGRE 1.12
// still offers them, marked deprecated in favour of moving the node.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Quorvel {

namespace {

using Ogre::AnimationState;
using Ogre::Camera;
using Ogre::SceneNode;
using Ogre::Quaternion;
using Ogre::Vector3;

// Each helper in this namespace needs a name of its own, as an overloaded one would make
// expressions such as &Position ambiguous in the property calls below. The getters return copies,
// so changing a component of node.Position in Lua does not move the node; the script has to assign
// the whole vector.
std::string NodeName(const SceneNode& n) { return n.getName(); }
Vector3 Position(const SceneNode& n) { return n.getPosition(); }
void SetPosition(SceneNode& n, const Vector3& v) { n.setPosition(v); }
Vector3 Scale(const SceneNode& n) { return n.getScale(); }
void SetScale(SceneNode& n, const Vector3& v) { n.setScale(v); }
Quaternion Orientation(const SceneNode& n) { return n.getOrientation(); }
void SetOrientation(SceneNode& n, const Quaternion& q) { n.setOrientation(q); }
// The derived values include all parent nodes, and OGRE brings them up to date on demand. Under a
// parent at (10,0,0) with scale 2 and no rotation, a node at (1,0,0) has the derived position
// (12,0,0). They are registered without setters.
Vector3 DerivedPosition(const SceneNode& n) { return n._getDerivedPosition(); }
Vector3 DerivedScale(const SceneNode& n) { return n._getDerivedScale(); }
Quaternion DerivedOrientation(const SceneNode& n) { return n._getDerivedOrientation(); }
void ResetOrientation(SceneNode& n) { n.resetOrientation(); }
// With cascade set, the child nodes follow too; otherwise only the objects attached to this node
// change.
void FlipVisibility(SceneNode& n, bool cascade) { n.flipVisibility(cascade); }
void SetVisible(SceneNode& n, bool visible, bool cascade) { n.setVisible(visible, cascade); }
void ShowBoundingBox(SceneNode& n, bool show) { n.showBoundingBox(show); }

std::string CameraName(const Camera& c) { return c.getName(); }
Vector3 CameraPosition(const Camera& c) { return c.getPosition(); }
void SetCameraPosition(Camera& c, const Vector3& v) { c.setPosition(v); }
Quaternion CameraOrientation(const Camera& c) { return c.getOrientation(); }
void SetCameraOrientation(Camera& c, const Quaternion& q) { c.setOrientation(q); }
float NearClip(const Camera& c) { return c.getNearClipDistance(); }
// OGRE throws when the distance is not above 0.
void SetNearClip(Camera& c, float distance) { c.setNearClipDistance(distance); }
float FarClip(const Camera& c) { return c.getFarClipDistance(); }
// OGRE takes 0 as an infinite view distance.
void SetFarClip(Camera& c, float distance) { c.setFarClipDistance(distance); }
// The angle crosses as an Ogre::Radian object, so that type has to be known to luabind as well.
Ogre::Radian FovY(const Camera& c) { return c.getFOVy(); }
void SetFovY(Camera& c, const Ogre::Radian& angle) { c.setFOVy(angle); }
// Returned as an int to match the ProjectionType constants, which luabind gives to Lua as
// integers.
int Projection(const Camera& c) { return c.getProjectionType(); }
void SetProjection(Camera& c, int type) {
    // Any number other than PT_ORTHOGRAPHIC selects perspective, so a stray value from a script
    // never reaches OGRE as an invalid enumerator.
    c.setProjectionType(type == Ogre::PT_ORTHOGRAPHIC ? Ogre::PT_ORTHOGRAPHIC : Ogre::PT_PERSPECTIVE);
}

std::string AnimationName(const AnimationState& a) { return a.getAnimationName(); }
bool Enabled(const AnimationState& a) { return a.getEnabled(); }
void SetEnabled(AnimationState& a, bool enabled) { a.setEnabled(enabled); }
bool Looped(const AnimationState& a) { return a.getLoop(); }
void SetLooped(AnimationState& a, bool looped) { a.setLoop(looped); }
// OGRE reports the end only for an animation that does not loop and has reached its length.
bool Ended(const AnimationState& a) { return a.hasEnded(); }
float TimePosition(const AnimationState& a) { return a.getTimePosition(); }
// OGRE wraps the time of a looped animation and clamps that of any other: with length 4, setting 5
// gives 1 when looped and 4 when not.
void SetTimePosition(AnimationState& a, float seconds) { a.setTimePosition(seconds); }
float Length(const AnimationState& a) { return a.getLength(); }
void SetLength(AnimationState& a, float seconds) { a.setLength(seconds); }
float Weight(const AnimationState& a) { return a.getWeight(); }
void SetWeight(AnimationState& a, float weight) { a.setWeight(weight); }
// Goes through the same wrapping or clamping as setting the time; a negative step runs backwards.
void AddTime(AnimationState& a, float seconds) { a.addTime(seconds); }

// Constant tables with nothing but their constants.
struct ScriptProjectionType {};
// A type separate from ScriptProjectionType, since luabind tells registered classes apart by their
// C++ type.
struct ScriptTransformSpace {};

}  // namespace

// The caller has to register the returned scope in a module before it hands a node, camera or
// animation state to Lua, because luabind cannot convert an object of an unregistered class.
luabind::scope ScriptSceneTypes() {
    using namespace luabind;
    // Properties given one function are read-only in Lua, such as the names, the derived
    // transforms and "Ended". The enumeration values are read from the class itself, as in
    // ProjectionType.PERSPECTIVE.
    return
        class_<SceneNode>("SceneNode")
            .property("Name", &NodeName)
            .property("Position", &Position, &SetPosition)
            .property("Scale", &Scale, &SetScale)
            .property("Orientation", &Orientation, &SetOrientation)
            .property("DerivedPosition", &DerivedPosition)
            .property("DerivedScale", &DerivedScale)
            .property("DerivedOrientation", &DerivedOrientation)
            .def("ResetOrientation", &ResetOrientation)
            .def("FlipVisibility", &FlipVisibility)
            .def("SetVisible", &SetVisible)
            .def("ShowBoundingBox", &ShowBoundingBox),
        class_<Camera>("Camera")
            .property("Name", &CameraName)
            .property("Position", &CameraPosition, &SetCameraPosition)
            .property("Orientation", &CameraOrientation, &SetCameraOrientation)
            .property("NearClipDistance", &NearClip, &SetNearClip)
            .property("FarClipDistance", &FarClip, &SetFarClip)
            .property("FovY", &FovY, &SetFovY)
            .property("ProjectionType", &Projection, &SetProjection),
        class_<ScriptProjectionType>("ProjectionType")
            .enum_("constants")[
                value("ORTHOGRAPHIC", Ogre::PT_ORTHOGRAPHIC),
                value("PERSPECTIVE", Ogre::PT_PERSPECTIVE)
            ],
        class_<ScriptTransformSpace>("TransformSpace")
            .enum_("constants")[
                value("LOCAL", Ogre::Node::TS_LOCAL),
                value("PARENT", Ogre::Node::TS_PARENT),
                value("WORLD", Ogre::Node::TS_WORLD)
            ],
        class_<AnimationState>("AnimationState")
            .property("Name", &AnimationName)
            .property("Enabled", &Enabled, &SetEnabled)
            .property("Looped", &Looped, &SetLooped)
            .property("Ended", &Ended)
            .property("TimePosition", &TimePosition, &SetTimePosition)
            .property("Length", &Length, &SetLength)
            .property("Weight", &Weight, &SetWeight)
            .def("AddTime", &AddTime);
}

}  // namespace Quorvel
