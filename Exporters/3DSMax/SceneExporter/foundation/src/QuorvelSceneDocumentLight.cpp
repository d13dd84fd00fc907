/*
 * Writes one light with its colours, attenuation and, for a spotlight, its cone. The light's
 * element is opened first so that WriteAttributes finds it as the current one, and it stays open
 * until the children are written.
 */
#include "foundation/QuorvelSceneDocumentLight.h"

#include "foundation/DataElement.h"
#include "foundation/SceneElementScope.h"
#include "SceneWords/SceneWordTables.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// This factor is multiplied by the squared distance, so rounding errors in it grow fastest: at
// 1000 units an error of 0.000001 already shifts the sum by 1.
const int QUADRATIC_ATTENUATION_PRECISION = 10;

}  // namespace

void QuorvelSceneDocument_Light::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::Light);
    WriteAttributes(documentSet, WRITE_NAME | WRITE_ID | WRITE_USER_DATA | WRITE_NOTE_TRACKS);
    element->SetAttribute(SceneVocabulary::Visible, visible);
    // A light type without an entry in the word table leaves the attribute out.
    if (const char* word = SceneWords::WordOf(SceneWords::LIGHT_TYPES, lightType))
        element->SetAttribute(SceneVocabulary::Type, word);
    element->SetAttribute(SceneVocabulary::CastShadows, castShadows);
    element->SetAttribute(SceneVocabulary::Power, power, 6);
    element->AddColourElement(SceneVocabulary::ColourDiffuse, diffuseColour, false);
    element->AddColourElement(SceneVocabulary::ColourSpecular, specularColour, false);
    auto attenuation = element->AddElement(SceneVocabulary::LightAttenuation);
    // A range of 0 or less is omitted, but the three factors below are written whatever their
    // value.
    if (attenuationRange > 0)
        attenuation->SetAttribute(SceneVocabulary::Range, attenuationRange, 6);
    attenuation->SetAttribute(SceneVocabulary::Constant, attenuationConstant, 6);
    attenuation->SetAttribute(SceneVocabulary::Linear, attenuationLinear, 6);
    attenuation->SetAttribute(SceneVocabulary::Quadric, attenuationQuadratic, QUADRATIC_ATTENUATION_PRECISION);
    // Inner and outer angles describe a cone, so other light types get no range element.
    if (lightType == SPOT_LIGHT) {
        auto range = element->AddElement(SceneVocabulary::LightRange);
        range->SetAttribute(SceneVocabulary::Inner, spotInnerAngle, 6);
        range->SetAttribute(SceneVocabulary::Outer, spotOuterAngle, 6);
    }
    WriteChildren(documentSet);
}

}  // namespace Quorvel
