/*
 * Writes a billboard set and its billboards as scene elements, leaving out values that say nothing
 * beyond the defaults. The set writes its shared settings and then its children. A billboard looks
 * at its parent set to decide whether its own size needs writing, so the parent link must be in
 * place before Write.
 */
#include "foundation/QuorvelSceneDocumentBillboardSet.h"

#include <cmath>

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// A billboard's own size is written only when it differs from its set's default by more than this.
const float SIZE_TOLERANCE = 0.0001f;

// The comparison is exact, so a rectangle that is off by a rounding error counts as a part of the
// texture and is written.
bool IsWholeTexture(const Ogre::FloatRect& rectangle)
{
    return rectangle.left == 0 && rectangle.top == 0 && rectangle.right == 1 && rectangle.bottom == 1;
}

}  // namespace

void QuorvelSceneDocument_BillboardSet::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::BillboardSet);
    WriteAttributes(documentSet, PARTICLE_SYSTEM_ATTRIBUTES);
    if (!material.empty())
        element->SetAttribute(SceneVocabulary::Material, material);
    WriteBillboardType(*element, billboardType);
    WriteBillboardOrigin(*element, billboardOrigin);
    WriteBillboardRotationType(*element, billboardRotationType);
    if (poolSize > 0)
        element->SetAttribute(SceneVocabulary::PoolSize, static_cast<int>(poolSize));
    element->SetAttribute(SceneVocabulary::AutoExtendPool, autoExtendPool);
    element->SetAttribute(SceneVocabulary::CullIndividual, cullIndividually);
    element->SetAttribute(SceneVocabulary::Sort, sort);
    element->SetAttribute(SceneVocabulary::AccurateFacing, accurateFacing);
    // The two sizes go together: if either is zero or negative, neither is written.
    if (defaultWidth > 0 && defaultHeight > 0) {
        element->SetAttribute(SceneVocabulary::Width, defaultWidth, 6);
        element->SetAttribute(SceneVocabulary::Height, defaultHeight, 6);
    }
    // A zero vector has no direction, so it stands for "not set" here and for the up vector below.
    if (commonDirection != Ogre::Vector3::ZERO)
        element->AddVector3Element(SceneVocabulary::CommonDirection, commonDirection);
    if (commonUpVector != Ogre::Vector3::ZERO)
        element->AddVector3Element(SceneVocabulary::CommonUpVector, commonUpVector);
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_Billboard::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Billboard);
    if (!id.empty())
        element->SetAttribute(SceneVocabulary::Id, id);
    if (width > 0 && height > 0) {
        // Stays true when the parent is not a billboard set, since there is then no default to
        // fall back on.
        bool differsFromSet = true;
        if (auto set = dynamic_cast<const QuorvelSceneDocument_BillboardSet*>(parent))
            differsFromSet = std::fabs(width - set->defaultWidth) > SIZE_TOLERANCE ||
                             std::fabs(height - set->defaultHeight) > SIZE_TOLERANCE;
        // One differing side writes both. In a 10 by 10 set, a 10 by 12 billboard writes width and
        // height, while a 10 by 10.00005 one writes neither.
        if (differsFromSet) {
            element->SetAttribute(SceneVocabulary::Width, width, 6);
            element->SetAttribute(SceneVocabulary::Height, height, 6);
        }
    }
    const Ogre::FloatRect& rectangle = textureCoordinates;
    // A rectangle with no width or no height, such as all zeros, counts as unset. One from 0, 0 to
    // 0.5, 0.5 is written.
    if (rectangle.right != rectangle.left && rectangle.bottom != rectangle.top && !IsWholeTexture(rectangle))
        element->AddRectangleElement(SceneVocabulary::TexCoordRectangle, rectangle);
    if (position != Ogre::Vector3::ZERO)
        element->AddVector3Element(SceneVocabulary::Position, position);
    if (rotation != 0)
        element->SetAttribute(SceneVocabulary::Rotation, rotation, 6);
    element->AddColourElement(SceneVocabulary::ColourDiffuse, colour, false);
}

}  // namespace Quorvel
