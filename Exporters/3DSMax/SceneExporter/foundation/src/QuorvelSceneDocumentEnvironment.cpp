/*
 * Writes the scene's environment: ambient and background colours, clipping, fog, shadows and
 * skies. The environment sorts added items into single slots or the sky list, and Write then emits
 * them in a fixed order. Clipping and fog decide for themselves whether they have anything to say,
 * so the environment calls them whenever their slot is filled.
 */
#include "foundation/QuorvelSceneDocumentEnvironment.h"

#include <algorithm>

#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocumentShadows.h"
#include "foundation/QuorvelSceneDocumentSky.h"
#include "foundation/SceneElementScope.h"
#include "SceneWords/SceneWordTables.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

QuorvelSceneDocument_Clipping::QuorvelSceneDocument_Clipping(QuorvelSceneDocument* document, float nearDistance,
                                                             float farDistance)
    : QuorvelSceneDocument_Item(document), nearDistance(nearDistance), farDistance(farDistance)
{
}

void QuorvelSceneDocument_Clipping::Write(ExporterDocumentSet& documentSet)
{
    // Equal distances mean no clipping range. Returning before the scope is opened avoids an empty
    // element, and the children are skipped as well.
    if (nearDistance == farDistance)
        return;
    SceneElementScope element(documentSet, SceneVocabulary::Clipping);
    element->SetAttribute(SceneVocabulary::Near, nearDistance, 6);
    element->SetAttribute(SceneVocabulary::Far, farDistance, 6);
    WriteChildren(documentSet);
}

QuorvelSceneDocument_Fog::QuorvelSceneDocument_Fog(QuorvelSceneDocument* document, int32_t mode, float expDensity,
                                                   float linearStart, float linearEnd,
                                                   const Ogre::ColourValue& colour)
    : QuorvelSceneDocument_Item(document), mode(mode), expDensity(expDensity), linearStart(linearStart),
      linearEnd(linearEnd), colour(colour)
{
}

void QuorvelSceneDocument_Fog::Write(ExporterDocumentSet& documentSet)
{
    // Fog that is switched off leaves no element, and its colour and children are dropped with it.
    if (mode == FOG_NONE)
        return;
    SceneElementScope element(documentSet, SceneVocabulary::Fog);
    // The word is null for a mode missing from the table. The element is then written without a
    // mode attribute but still with its colour.
    if (const char* word = SceneWords::WordOf(SceneWords::FOG_MODES, mode))
        element->SetAttribute(SceneVocabulary::Mode, word);
    // Density matters to the exponential modes and the distances below to linear fog, so each mode
    // writes just the values it uses.
    if (mode == FOG_EXPONENTIAL || mode == FOG_EXPONENTIAL_SQUARED)
        element->SetAttribute(SceneVocabulary::ExpDensity, expDensity, 6);
    if (mode == FOG_LINEAR) {
        element->SetAttribute(SceneVocabulary::LinearStart, linearStart, 6);
        element->SetAttribute(SceneVocabulary::LinearEnd, linearEnd, 6);
    }
    element->AddColourElement(SceneVocabulary::ColourDiffuse, colour, false);
    WriteChildren(documentSet);
}

QuorvelSceneDocument_Environment::QuorvelSceneDocument_Environment(QuorvelSceneDocument* document)
    : QuorvelSceneDocument_Item(document)
{
}

QuorvelSceneDocument_Environment::~QuorvelSceneDocument_Environment() = default;

// Clipping, fog and shadows have one slot each, while skies gather in a list. Anything else
// becomes a plain child, written after the skies. A null item is ignored.
void QuorvelSceneDocument_Environment::AddItem(QuorvelSceneDocument_Item* item)
{
    if (!item)
        return;
    if (auto clippingItem = dynamic_cast<QuorvelSceneDocument_Clipping*>(item))
        FillSlot(clipping, clippingItem);
    else if (auto fogItem = dynamic_cast<QuorvelSceneDocument_Fog*>(item))
        FillSlot(fog, fogItem);
    else if (auto shadowsItem = dynamic_cast<QuorvelSceneDocument_Shadows*>(item))
        FillSlot(shadows, shadowsItem);
    else if (auto sky = dynamic_cast<QuorvelSceneDocument_Sky*>(item))
        AddSky(sky);
    else
        AddChild(item);
}

// Takes ownership of the sky and makes this environment its parent. The list keeps the order of
// adding until Write sorts it.
void QuorvelSceneDocument_Environment::AddSky(QuorvelSceneDocument_Sky* sky)
{
    if (!sky)
        return;
    sky->parent = this;
    skies.emplace_back(sky);
}

void QuorvelSceneDocument_Environment::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Environment);
    element->AddColourElement(SceneVocabulary::ColourAmbient, ambientColour, false);
    element->AddColourElement(SceneVocabulary::ColourBackground, backgroundColour, false);
    if (clipping)
        clipping->Write(documentSet);
    if (fog)
        fog->Write(documentSet);
    if (shadows)
        shadows->Write(documentSet);
    // Equal orders keep the sequence in which they were added: skies A, B and C with orders 2, 1
    // and 1 are written as B, C, A. The member list itself is sorted, so writing again gives the
    // same result.
    std::stable_sort(skies.begin(), skies.end(),
                     [](const auto& first, const auto& second) { return first->order < second->order; });
    for (auto& sky : skies)
        sky->Write(documentSet);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
