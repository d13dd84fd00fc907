/*
 * Writes node animations as keyframe lists, with the settings and total length ahead of the keys.
 * Each keyframe has presence bits that say which of translation, rotation and scale it carries,
 * and Write emits just those. KeepOnlyRotationKeys works through the same bits, so it must run
 * before Write to affect the output.
 */
#include "foundation/QuorvelSceneDocumentNodeAnimation.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

void QuorvelSceneDocument_NodeAnimation::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Animation);
    if (!name.empty())
        element->SetAttribute(SceneVocabulary::Name, name);
    element->SetAttribute(SceneVocabulary::Enable, enable);
    element->SetAttribute(SceneVocabulary::Loop, loop);
    // Any value other than 0 selects spline here and spherical for rotation below; 0 means linear
    // for both.
    element->SetAttribute(SceneVocabulary::InterpolationMode, interpolationMode != 0 ? Keywords::NodeAnimationInterpolation::Spline : SceneVocabulary::Linear);
    element->SetAttribute(SceneVocabulary::RotationInterpolationMode, rotationInterpolationMode != 0 ? Keywords::NodeAnimationInterpolation::Spherical : SceneVocabulary::Linear);
    // Keys have to be in time order, as only the first and last are read. Keys at 1.0, 1.5 and 3.0
    // give a length of 2.0, though their own times are written unshifted; a single key or none
    // gives 0.
    const float length = keyframes.size() >= 2 ? keyframes.back().time - keyframes.front().time : 0.0f;
    element->SetAttribute(SceneVocabulary::Length, length, 6);
    for (const DocumentKeyframe& keyframe : keyframes) {
        auto keyElement = element->AddElement(SceneVocabulary::Keyframe);
        keyElement->SetAttribute(SceneVocabulary::Time, keyframe.time, 6);
        if (keyframe.presence & DocumentKeyframe::HAS_TRANSLATION)
            keyElement->AddVector3Element(SceneVocabulary::Translation, keyframe.translation);
        if (keyframe.presence & DocumentKeyframe::HAS_ROTATION)
            keyElement->AddQuaternionElement(SceneVocabulary::Rotation, keyframe.rotation);
        if (keyframe.presence & DocumentKeyframe::HAS_SCALE)
            keyElement->AddVector3Element(SceneVocabulary::Scale, keyframe.scale);
    }
    WriteChildren(documentSet);
}

void QuorvelSceneDocument_NodeAnimations::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Animations);
    WriteChildren(documentSet);
}

// Clears the presence bits but leaves the stored translation and scale values in place. No
// keyframe is removed, so the times and the length stay the same.
void QuorvelSceneDocument_NodeAnimations::KeepOnlyRotationKeys()
{
    for (auto& child : children)
        if (auto animation = dynamic_cast<QuorvelSceneDocument_NodeAnimation*>(child.get()))
            for (DocumentKeyframe& keyframe : animation->keyframes)
                keyframe.presence &= ~(DocumentKeyframe::HAS_TRANSLATION | DocumentKeyframe::HAS_SCALE);
}

}  // namespace Quorvel
