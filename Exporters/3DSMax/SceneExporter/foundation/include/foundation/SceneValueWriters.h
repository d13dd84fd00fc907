#pragma once

#include <cstddef>
#include <vector>

#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <wx/string.h>

namespace Quorvel {

class DataElement;

// One custom parameter of a renderable, handed to its renderables by index.
struct DocumentCustomParameter {
    size_t index = 0;
    Ogre::Vector4 value = Ogre::Vector4::ZERO;
};

// The writers of values that several scene document items share. Each writes on the element it is
// given and leaves out what the tables of SceneWordTables.h have no word for.

// "renderQueue" as a queue word with an optional "+offset"; nothing for the main queue without
// offset or for a queue without a word.
void WriteRenderQueue(DataElement& element, int queue, int offset);
// A childName child with "usage" and "useShadow", unless the buffer is static and shadowed.
void WriteBufferUsage(DataElement& element, int usage, bool shadowed, const wxString& childName);
// A "customParameters" child with one "customParameter" per parameter, when there are any.
void WriteCustomParameters(DataElement& element, const std::vector<DocumentCustomParameter>& parameters);
void WriteSkeletonAnimationBlendMode(DataElement& element, int mode);
void WriteBillboardType(DataElement& element, int type);
void WriteBillboardOrigin(DataElement& element, int origin);
void WriteBillboardRotationType(DataElement& element, int rotationType);
// The format is a stored pixel format number (SceneWords::PIXEL_FORMATS), never an Ogre enum value.
void WritePixelFormat(DataElement& element, int format);
void WriteTextureType(DataElement& element, int textureType);
// The children "position", "rotation" and "scale", in this order.
void WriteTransform(DataElement& element, const Ogre::Vector3& position, const Ogre::Quaternion& rotation,
                    const Ogre::Vector3& scale);

}  // namespace Quorvel
