#pragma once

#include <OgreMovableObject.h>
#include <OgreSceneNode.h>
#include <OgreSharedPtr.h>
#include <OgreString.h>

#include <vector>

namespace Quorvel {
namespace Types {

struct Note
{
    float time = 0;
    Ogre::String text;
};

struct NoteTrack
{
    Ogre::String name;
    std::vector<Note> notes;
};

typedef std::vector<NoteTrack> NoteTracks;

// The identity and user data of one created object or node, handed to the application.
// Always held through Ogre::SharedPtr<ObjectExtraData>.
struct ObjectExtraData
{
    Ogre::SceneNode* node = nullptr;
    Ogre::MovableObject* object = nullptr;
    Ogre::String id;
    Ogre::String userDataReference;
    Ogre::String userData;
    // Reaches the application only; the loader does not pass it to OGRE.
    bool receiveShadows = false;
    // Set only when the element has a "noteTracks" child.
    Ogre::SharedPtr<NoteTracks> noteTracks;

    ObjectExtraData() = default;
    // A copy shares the note tracks and belongs to no node or object yet.
    ObjectExtraData(const ObjectExtraData& other);
    ObjectExtraData& operator=(const ObjectExtraData& other);

    // True when at least one of id, user data reference and user data is set.
    bool HasUserData() const;
};

typedef Ogre::SharedPtr<ObjectExtraData> ObjectExtraDataPtr;

}  // namespace Types
}  // namespace Quorvel
