/*
 * Writes a scene's shadow settings as one element, with a colour child and, when texture settings
 * exist, a shadow camera setup and a child describing the textures. QuorvelSceneDocument_Shadows
 * opens its element through a SceneElementScope and then calls the camera setup and its other
 * children, which get just the document set, so the open scope is what tells them where they are.
 * The camera setup classes share one element name and differ in the type attribute and the
 * parameters that follow it.
 */
#include "foundation/QuorvelSceneDocumentShadows.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

QuorvelSceneDocument_Shadows::QuorvelSceneDocument_Shadows(QuorvelSceneDocument* document)
    : QuorvelSceneDocument_Item(document)
{
}

QuorvelSceneDocument_Shadows::~QuorvelSceneDocument_Shadows() = default;

void QuorvelSceneDocument_Shadows::Write(ExporterDocumentSet& documentSet)
{
    // An empty technique stands for no shadow settings, so the camera setup and the children are
    // dropped along with the element.
    if (technique.empty())
        return;
    // Stays on the stack of scene elements until this method returns, so the nested Write calls
    // must come before the end of this scope.
    SceneElementScope element(documentSet, SceneVocabulary::Shadows);
    element->SetAttribute(SceneVocabulary::Technique, technique);
    // Self shadowing goes with techniques whose text begins with "texture", in that case:
    // "textureAdditive" gets the attribute, "stencilAdditive" does not.
    if (technique.StartsWith("texture"))
        element->SetAttribute(SceneVocabulary::SelfShadow, selfShadow);
    element->SetAttribute(SceneVocabulary::FarDistance, farDistance, 6);
    element->AddColourElement(SceneVocabulary::ColourShadow, shadowColour, false);
    if (textureSettings) {
        // Nested in the test for texture settings, so a camera setup without them is not written.
        if (cameraSetup)
            cameraSetup->Write(documentSet);
        auto textures = element->AddElement(SceneVocabulary::ShadowTextures);
        textures->SetAttribute(SceneVocabulary::UseDepthTexture, textureSettings->useDepthTexture);
        // Zero or less counts as unset for these numbers, and the attribute is left out: a size of
        // 0 writes nothing, 1024 writes the attribute. An offset or fade of exactly 0 therefore
        // looks the same in the output as one that was not given.
        if (textureSettings->size > 0)
            textures->SetAttribute(SceneVocabulary::Size, static_cast<int>(textureSettings->size));
        if (textureSettings->count > 0)
            textures->SetAttribute(SceneVocabulary::Count, static_cast<int>(textureSettings->count));
        if (textureSettings->offset > 0)
            textures->SetAttribute(SceneVocabulary::Offset, textureSettings->offset, 6);
        if (textureSettings->fadeStart > 0)
            textures->SetAttribute(SceneVocabulary::FadeStart, textureSettings->fadeStart, 6);
        if (textureSettings->fadeEnd > 0)
            textures->SetAttribute(SceneVocabulary::FadeEnd, textureSettings->fadeEnd, 6);
        if (!textureSettings->shadowCasterMaterial.empty())
            textures->SetAttribute(SceneVocabulary::ShadowCasterMaterial, textureSettings->shadowCasterMaterial);
        if (!textureSettings->shadowReceiverMaterial.empty())
            textures->SetAttribute(SceneVocabulary::ShadowReceiverMaterial, textureSettings->shadowReceiverMaterial);
    }
    // Runs with or without texture settings, and while the shadows element is still on the stack.
    WriteChildren(documentSet);
}

// This setup has no parameters, so its type attribute is the whole content.
void QuorvelSceneDocument_ShadowCameraSetup_Uniform::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ShadowCameraSetup);
    element->SetAttribute(SceneVocabulary::Type, Keywords::ShadowCameraSetup::Uniform);
}

void QuorvelSceneDocument_ShadowCameraSetup_UniformFocused::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ShadowCameraSetup);
    element->SetAttribute(SceneVocabulary::Type, Keywords::ShadowCameraSetup::UniformFocused);
    element->SetAttribute(SceneVocabulary::UseAggressiveFocusRegion, useAggressiveFocusRegion);
}

void QuorvelSceneDocument_ShadowCameraSetup_LISPSM::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ShadowCameraSetup);
    element->SetAttribute(SceneVocabulary::Type, Keywords::ShadowCameraSetup::Lispsm);
    element->SetAttribute(SceneVocabulary::UseAggressiveFocusRegion, useAggressiveFocusRegion);
    element->SetAttribute(SceneVocabulary::UseSimpleOptimalAdjust, useSimpleOptimalAdjust);
    // The factor is left out when the simple adjustment is on, so the output does not hold both
    // choices at once.
    if (!useSimpleOptimalAdjust)
        element->SetAttribute(SceneVocabulary::OptimalAdjustFactor, optimalAdjustFactor, 6);
    element->SetAttribute(SceneVocabulary::LightDirectionThreshold, lightDirectionThreshold, 6);
}

// The split values are written without a test, so zeros appear in the output, unlike the unset
// numbers of the shadow textures.
void QuorvelSceneDocument_ShadowCameraSetup_PSSM::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ShadowCameraSetup);
    element->SetAttribute(SceneVocabulary::Type, Keywords::ShadowCameraSetup::Pssm);
    element->SetAttribute(SceneVocabulary::UseAggressiveFocusRegion, useAggressiveFocusRegion);
    element->SetAttribute(SceneVocabulary::SplitCount, static_cast<int>(splitCount));
    element->SetAttribute(SceneVocabulary::SplitNearDistance, splitNearDistance, 6);
    element->SetAttribute(SceneVocabulary::SplitFarDistance, splitFarDistance, 6);
    element->SetAttribute(SceneVocabulary::SplitReduction, splitReduction, 6);
    element->SetAttribute(SceneVocabulary::SplitPadding, splitPadding, 6);
}

void QuorvelSceneDocument_ShadowCameraSetup_PlaneOptimal::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::ShadowCameraSetup);
    element->SetAttribute(SceneVocabulary::Type, Keywords::ShadowCameraSetup::PlaneOptimal);
    element->SetPlane(plane, true);
}

}  // namespace Quorvel
