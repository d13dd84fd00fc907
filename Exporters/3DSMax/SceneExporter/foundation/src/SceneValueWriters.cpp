/*
 * Turns numeric settings into the words and child elements of the scene format. Most writers look
 * their value up in a word table and leave the attribute out when the table has no word for it;
 * the buffer usage writer falls back to a default word instead. The functions keep no state and
 * write to the element they are given.
 */
#include "foundation/SceneValueWriters.h"

#include "foundation/DataElement.h"
#include "SceneWords/SceneWordTables.h"
#include "foundation/StringConstants.h"

#include <string>

namespace Quorvel {

namespace {

// The array reference lets the compiler deduce Count, so the whole table with its length reaches
// WordOf.
template <size_t Count>
void WriteWord(DataElement& element, const char* attribute, const SceneWords::Word (&table)[Count], int value)
{
    if (const char* word = SceneWords::WordOf(table, value))
        element.SetAttribute(attribute, word);
}

}  // namespace

// The main queue without an offset is treated as the default and not written. An offset of zero or
// less counts as none, so the queue word then stands alone.
void WriteRenderQueue(DataElement& element, int queue, int offset)
{
    const bool hasOffset = offset > 0;
    if (queue == SceneWords::MAIN_RENDER_QUEUE && !hasOffset)
        return;
    const char* word = SceneWords::WordOf(SceneWords::RENDER_QUEUES, queue);
    if (!word)
        return;
    // With an offset of 5 the text becomes the queue's word followed by "+5".
    wxString text(word);
    if (hasOffset)
        text << "+" << offset;
    element.SetAttribute(SceneVocabulary::RenderQueue, text);
}

// Static usage with a shadow buffer is the default and adds no child. In other cases the child is
// added even for an unknown usage, which is then written with the static word, so that the shadow
// flag is not lost.
void WriteBufferUsage(DataElement& element, int usage, bool shadowed, const wxString& childName)
{
    if (usage == SceneWords::STATIC_BUFFER_USAGE && shadowed)
        return;
    const char* word = SceneWords::WordOf(SceneWords::BUFFER_USAGES, usage);
    auto child = element.AddElement(childName);
    child->SetAttribute(SceneVocabulary::Usage, word ? word : SceneWords::WordOf(SceneWords::BUFFER_USAGES, SceneWords::STATIC_BUFFER_USAGE));
    child->SetAttribute(SceneVocabulary::UseShadow, shadowed);
}

void WriteCustomParameters(DataElement& element, const std::vector<DocumentCustomParameter>& parameters)
{
    // Returning here avoids an empty container element.
    if (parameters.empty())
        return;
    auto container = element.AddElement(SceneVocabulary::CustomParameters);
    for (const DocumentCustomParameter& parameter : parameters) {
        auto child = container->AddElement(SceneVocabulary::CustomParameter);
        child->SetAttribute(SceneVocabulary::Id, std::to_string(parameter.index).c_str());
        child->SetVector4(parameter.value);
    }
}

void WriteSkeletonAnimationBlendMode(DataElement& element, int mode)
{
    WriteWord(element, SceneVocabulary::SkeletonAnimationBlendMode, SceneWords::SKELETON_ANIMATION_BLEND_MODES, mode);
}

void WriteBillboardType(DataElement& element, int type)
{
    WriteWord(element, SceneVocabulary::Type, SceneWords::BILLBOARD_TYPES, type);
}

void WriteBillboardOrigin(DataElement& element, int origin)
{
    WriteWord(element, SceneVocabulary::Origin, SceneWords::BILLBOARD_ORIGINS, origin);
}

void WriteBillboardRotationType(DataElement& element, int rotationType)
{
    WriteWord(element, SceneVocabulary::RotationType, SceneWords::BILLBOARD_ROTATION_TYPES, rotationType);
}

// The pixel format table has its own entry type and lookup, so WriteWord does not fit. A format
// that the lookup does not find leaves the attribute out.
void WritePixelFormat(DataElement& element, int format)
{
    if (const SceneWords::PixelFormatWord* entry = SceneWords::FindStoredPixelFormat(format))
        element.SetAttribute(SceneVocabulary::PixelFormat, entry->word);
}

void WriteTextureType(DataElement& element, int textureType)
{
    WriteWord(element, SceneVocabulary::TextureType, SceneWords::TEXTURE_TYPES, textureType);
}

// Writes the three parts without a test for defaults, so an identity transform appears in full.
void WriteTransform(DataElement& element, const Ogre::Vector3& position, const Ogre::Quaternion& rotation,
                    const Ogre::Vector3& scale)
{
    element.AddVector3Element(SceneVocabulary::Position, position);
    element.AddQuaternionElement(SceneVocabulary::Rotation, rotation);
    element.AddVector3Element(SceneVocabulary::Scale, scale);
}

}  // namespace Quorvel
