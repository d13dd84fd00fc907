/*
 * Writes a camera element with its field of view, projection, clipping range and children. The
 * field of view is written for orthographic cameras too, and a camera without a projection type
 * attribute is a perspective one.
 */
#include "foundation/QuorvelSceneDocumentCamera.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

void QuorvelSceneDocument_Camera::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Camera);
    WriteAttributes(documentSet, WRITE_NAME | WRITE_ID | WRITE_USER_DATA | WRITE_NOTE_TRACKS);
    element->SetAttribute(SceneVocabulary::Fov, fieldOfView, 6);
    if (orthographic) {
        element->SetAttribute(SceneVocabulary::ProjectionType, "orthographic");
        element->SetAttribute(SceneVocabulary::OrthoWidth, orthographicWindowWidth, 6);
        element->SetAttribute(SceneVocabulary::OrthoHeight, orthographicWindowHeight, 6);
    }
    // Equal distances, such as 0 and 0, span no range and mean that the camera has no clipping of
    // its own.
    if (nearClipDistance != farClipDistance) {
        auto clipping = element->AddElement(SceneVocabulary::Clipping);
        clipping->SetAttribute(SceneVocabulary::Near, nearClipDistance, 6);
        clipping->SetAttribute(SceneVocabulary::Far, farClipDistance, 6);
    }
    WriteChildren(documentSet);
}

}  // namespace Quorvel
