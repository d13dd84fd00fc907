/*
 * Adds the rendering attributes that scene objects share to those of the base item. The caller's
 * flags decide which groups are considered, and within some groups a value that equals "not set"
 * is still left out. Everything goes onto the current scene element, so the caller must have
 * opened one first.
 */
#include "foundation/QuorvelSceneDocumentMovableObject.h"

#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataElement.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

wxString QuorvelSceneDocument_MovableObject::GetTypeName() const
{
    return SceneVocabulary::Object;
}

void QuorvelSceneDocument_RenderableMovableObject::WriteAttributes(ExporterDocumentSet& documentSet,
                                                                    unsigned flags)
{
    // The base call comes before the element check because user data can be written to its own
    // document even when no scene element is current.
    QuorvelSceneDocument_MovableObject::WriteAttributes(documentSet, flags);
    auto element = documentSet.GetCurrentElement(ExporterDocumentSet::SCENE_ELEMENTS);
    if (!element)
        return;
    // A zero mask is left out, so the file doesn't tell an explicit 0 from a mask that was never
    // set.
    if (flags & WRITE_QUERY_VISIBILITY_FLAGS) {
        if (queryFlags != 0)
            element->SetAttribute(SceneVocabulary::QueryFlags, queryFlags);
        if (visibilityFlags != 0)
            element->SetAttribute(SceneVocabulary::VisibilityFlags, visibilityFlags);
    }
    // Visibility has more than two states: a value other than visible or hidden writes no
    // attribute and so leaves the question open in the file.
    if (flags & WRITE_VISIBLE) {
        if (visibility == VISIBILITY_VISIBLE)
            element->SetAttribute(SceneVocabulary::Visible, true);
        else if (visibility == VISIBILITY_HIDDEN)
            element->SetAttribute(SceneVocabulary::Visible, false);
    }
    if (flags & WRITE_RENDER_QUEUE)
        WriteRenderQueue(*element, renderQueue, renderQueueOffset);
    if ((flags & WRITE_RENDERING_DISTANCE) && renderingDistance != 0)
        element->SetAttribute(SceneVocabulary::RenderingDistance, renderingDistance, 6);
    if (flags & WRITE_CUSTOM_PARAMETERS)
        WriteCustomParameters(*element, customParameters);
    // Unlike the masks and the distance, the shadow settings are written for false as well as
    // true.
    if (flags & WRITE_CAST_SHADOWS)
        element->SetAttribute(SceneVocabulary::CastShadows, castShadows);
    if (flags & WRITE_RECEIVE_SHADOWS)
        element->SetAttribute(SceneVocabulary::ReceiveShadows, receiveShadows);
    if (flags & WRITE_BUFFER_USAGE) {
        WriteBufferUsage(*element, vertexBufferUsage, vertexBufferShadowed, SceneVocabulary::VertexBuffer);
        WriteBufferUsage(*element, indexBufferUsage, indexBufferShadowed, SceneVocabulary::IndexBuffer);
    }
}

}  // namespace Quorvel
