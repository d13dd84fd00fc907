/*
 * Writes sky boxes, domes and planes on top of a base that supplies what they share. A Write
 * method opens its element, calls WriteCommonStart, adds the attributes of its own kind and
 * finishes with WriteAnimations, all while the element's scope is open. The animations come in
 * earlier through AddItem, which sorts incoming items by their dynamic type.
 */
#include "foundation/QuorvelSceneDocumentSky.h"

#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

QuorvelSceneDocument_Sky::QuorvelSceneDocument_Sky(QuorvelSceneDocument* document)
    : QuorvelSceneDocument_Item(document)
{
}

QuorvelSceneDocument_Sky::~QuorvelSceneDocument_Sky() = default;

// A null item is ignored. A whole animation container and a single animation both end up at the
// animations member, by different helpers, and an item of another type becomes an ordinary child.
void QuorvelSceneDocument_Sky::AddItem(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    if (auto container = dynamic_cast<QuorvelSceneDocument_NodeAnimations*>(item))
        FillSlot(animations, container);
    else if (dynamic_cast<QuorvelSceneDocument_NodeAnimation*>(item))
        AddToContainer(animations, item, document);
    else
        AddChild(item);
}

void QuorvelSceneDocument_Sky::WriteAnimations(ExporterDocumentSet& documentSet)
{
    if (!animations)
        return;
    // A sky has a rotation but no position or scale of its own, so the other keys are removed
    // before writing. This is called on the stored container, not on a copy.
    animations->KeepOnlyRotationKeys();
    animations->Write(documentSet);
}

// The element is passed beside the document set because attributes are set on it directly, and
// enable is passed in because each derived class hands over its own value.
void QuorvelSceneDocument_Sky::WriteCommonStart(ExporterDocumentSet& documentSet, DataElement& element, bool enable)
{
    WriteUserData(documentSet, false);
    if (!materialName.empty())
        element.SetAttribute(SceneVocabulary::Material, materialName);
    element.AddQuaternionElement(SceneVocabulary::Rotation, rotation);
    element.SetAttribute(SceneVocabulary::Enable, enable);
}

void WriteSegments(DataElement& element, int32_t xSegments, int32_t ySegments)
{
    // The two counts are written together or not at all: 16 and 0 writes neither attribute.
    if (xSegments > 0 && ySegments > 0) {
        element.SetAttribute(SceneVocabulary::XSegments, static_cast<int>(xSegments));
        element.SetAttribute(SceneVocabulary::YSegments, static_cast<int>(ySegments));
    }
}

wxString QuorvelSceneDocument_SkyBox::GetTypeName() const
{
    return SceneVocabulary::SkyBox;
}

void QuorvelSceneDocument_SkyBox::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, GetTypeName());
    WriteCommonStart(documentSet, *element, enable);
    // Zero or less means unset and leaves the attribute out, while drawFirst is written for both
    // of its values.
    if (distance > 0)
        element->SetAttribute(SceneVocabulary::Distance, distance, 6);
    element->SetAttribute(SceneVocabulary::DrawFirst, drawFirst);
    WriteAnimations(documentSet);
}

wxString QuorvelSceneDocument_SkyDome::GetTypeName() const
{
    return SceneVocabulary::SkyDome;
}

void QuorvelSceneDocument_SkyDome::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, GetTypeName());
    WriteCommonStart(documentSet, *element, enable);
    if (distance > 0)
        element->SetAttribute(SceneVocabulary::Distance, distance, 6);
    element->SetAttribute(SceneVocabulary::DrawFirst, drawFirst);
    if (curvature > 0)
        element->SetAttribute(SceneVocabulary::Curvature, curvature, 6);
    if (tiling > 0)
        element->SetAttribute(SceneVocabulary::Tiling, tiling, 6);
    WriteSegments(*element, xSegments, ySegments);
    WriteAnimations(documentSet);
}

wxString QuorvelSceneDocument_SkyPlane::GetTypeName() const
{
    return SceneVocabulary::SkyPlane;
}

// A plane has no distance attribute here; its position comes from the plane value, which is
// written without a test.
void QuorvelSceneDocument_SkyPlane::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, GetTypeName());
    WriteCommonStart(documentSet, *element, enable);
    element->SetAttribute(SceneVocabulary::DrawFirst, drawFirst);
    element->SetPlane(plane, true);
    if (scale > 0)
        element->SetAttribute(SceneVocabulary::Scale, scale, 6);
    if (bow > 0)
        element->SetAttribute(SceneVocabulary::Bow, bow, 6);
    if (tiling > 0)
        element->SetAttribute(SceneVocabulary::Tiling, tiling, 6);
    WriteSegments(*element, xSegments, ySegments);
    WriteAnimations(documentSet);
}

}  // namespace Quorvel
