/*
 * Reads the settings that scene objects have in common. Flags pass through
 * Types::ObjectParameters, so a loader can read them before the object exists and apply them once
 * it is created.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelUtilities.h"

#include <tinyxml.h>

namespace Quorvel {

void QuorvelScene::LoadObjectFlags(const TiXmlElement* element, Types::ObjectParameters& parameters)
{
    parameters.queryFlags = QuorvelUtilities::GetUIntAttribute(element, "queryFlags", 0);
    parameters.visibilityFlags = QuorvelUtilities::GetUIntAttribute(element, "visibilityFlags", 0);
    parameters.visibility = QuorvelUtilities::GetObjectVisibilityAttribute(element, "visible");
}

// Zero stands for "not given": queryFlags="0" has the same effect as leaving the attribute out,
// and the object keeps the flags it has. Visibility has its own default value for this.
void QuorvelScene::ApplyObjectFlags(Ogre::MovableObject* object, const Types::ObjectParameters& parameters)
{
    if (parameters.queryFlags != 0)
        object->setQueryFlags(parameters.queryFlags);
    if (parameters.visibilityFlags != 0)
        object->setVisibilityFlags(parameters.visibilityFlags);
    if (parameters.visibility != Types::OBJECT_VISIBILITY_DEFAULT)
        object->setVisible(parameters.visibility == Types::OBJECT_VISIBLE);
}

// Answers whether the element was one of the three known here; for others extraData is left
// untouched.
bool QuorvelScene::LoadObjectUserDataElement(const TiXmlElement* child, Types::ObjectExtraData& extraData)
{
    const Ogre::String& name = child->ValueStr();
    if (name == "userDataReference") {
        QuorvelUtilities::LoadId(child, extraData.userDataReference);
    } else if (name == "userData") {
        extraData.userData = QuorvelUtilities::GetElementText(child);
    } else if (name == "noteTracks") {
        // A repeated element replaces the earlier list rather than adding to it.
        extraData.noteTracks.reset(new Types::NoteTracks);
        QuorvelUtilities::LoadNoteTracks(child, *extraData.noteTracks);
    } else {
        return false;
    }
    return true;
}

}  // namespace Quorvel
