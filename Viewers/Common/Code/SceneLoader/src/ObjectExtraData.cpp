/*
 * Copies the extra data of a scene object without its ties to the scene, so that one record can
 * serve several objects.
 */
#include <SceneLoader/ObjectExtraData.h>

namespace Quorvel {
namespace Types {

ObjectExtraData::ObjectExtraData(const ObjectExtraData& other)
    : id(other.id),
      userDataReference(other.userDataReference),
      userData(other.userData),
      receiveShadows(other.receiveShadows),
      noteTracks(other.noteTracks)
{
}

ObjectExtraData& ObjectExtraData::operator=(const ObjectExtraData& other)
{
    if (this != &other)
    {
        // The links belong to one node or object; whoever uses the copy sets them anew.
        node = nullptr;
        object = nullptr;
        id = other.id;
        userDataReference = other.userDataReference;
        userData = other.userData;
        receiveShadows = other.receiveShadows;
        noteTracks = other.noteTracks;
    }
    return *this;
}

bool ObjectExtraData::HasUserData() const
{
    // Shadow and note track settings alone do not count.
    return !id.empty() || !userDataReference.empty() || !userData.empty();
}

}  // namespace Types
}  // namespace Quorvel
