/*
 * Describes textures that are rendered at run time: size, format, camera, background, the
 * materials that use the result and the objects hidden from or exclusive to the rendering. Values
 * go straight onto the texture's element, without WriteAttributes, so the name is set here by
 * hand. Texts, lists and the plane are written only when they hold something, while the switches
 * and sizes are always present. The containing element for all render textures simply lets each
 * child write itself.
 */
#include "foundation/QuorvelSceneDocumentRenderTexture.h"

#include "foundation/DataElement.h"
#include "foundation/QuorvelSceneDocumentItem.h"
#include "foundation/SceneElementScope.h"
#include "foundation/SceneValueWriters.h"
#include "foundation/StringConstants.h"

namespace Quorvel {

namespace {

// A container element with one child carrying "name" per object name, when there are any.
void WriteObjectNames(DataElement& element, const char* containerName, const char* childName,
                      const std::vector<wxString>& names)
{
    if (names.empty())
        return;
    auto container = element.AddElement(containerName);
    for (const wxString& objectName : names)
        container->AddElement(childName)->SetAttribute(SceneVocabulary::Name, objectName);
}

}  // namespace

void QuorvelSceneDocument_RenderTexture::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::RenderTexture);
    if (!name.empty())
        element->SetAttribute(SceneVocabulary::Name, name);
    element->SetAttribute(SceneVocabulary::Width, width, 6);
    element->SetAttribute(SceneVocabulary::Height, height, 6);
    WritePixelFormat(*element, pixelFormat);
    WriteTextureType(*element, textureType);
    // An empty camera name, like an empty scheme or object name below, means that none was given
    // and leaves no attribute.
    if (!cameraName.empty())
        element->SetAttribute(SceneVocabulary::Camera, cameraName);
    if (!scheme.empty())
        element->SetAttribute(SceneVocabulary::Scheme, scheme);
    element->SetAttribute(SceneVocabulary::ClearEveryFrame, clearEveryFrame);
    element->SetAttribute(SceneVocabulary::AutoUpdate, autoUpdate);
    element->SetAttribute(SceneVocabulary::HideRenderObject, hideRenderObject);
    element->AddColourElement(SceneVocabulary::ColourBackground, backgroundColour, false);
    if (!renderObjectName.empty())
        element->SetAttribute(SceneVocabulary::RenderObjectName, renderObjectName);
    // A plane needs a normal that isn't zero, so four zeros can stand for "no plane". The plane
    // (0, 0, 1, 0) through the origin still has a 1 in it and is written.
    if (!IsZeroVector4(renderPlane))
        element->AddVector4Element(SceneVocabulary::RenderPlane, renderPlane);
    // The check keeps an empty container element out of the file.
    if (!materials.empty()) {
        auto container = element->AddElement(SceneVocabulary::Materials);
        for (const RenderTextureMaterial& material : materials) {
            auto child = container->AddElement(SceneVocabulary::Material);
            child->SetAttribute(SceneVocabulary::Name, material.materialName);
            // The three indices lead from the material to one texture unit: a technique, a pass in
            // it, and a unit in that pass. 0 is the first of each and a valid choice, so they are
            // written without a test.
            child->SetAttribute(SceneVocabulary::Technique, static_cast<int>(material.techniqueIndex));
            child->SetAttribute(SceneVocabulary::Pass, static_cast<int>(material.passIndex));
            child->SetAttribute(SceneVocabulary::TextureUnit, static_cast<int>(material.textureUnitIndex));
        }
    }
    // Hidden and exclusive objects have the same layout and differ only in the element names, so
    // one helper writes both, and skips a list that is empty.
    WriteObjectNames(*element, SceneVocabulary::HiddenObjects, SceneVocabulary::HiddenObject, hiddenObjects);
    WriteObjectNames(*element, SceneVocabulary::ExclusiveObjects, SceneVocabulary::ExclusiveObject, exclusiveObjects);
}

void QuorvelSceneDocument_RenderTextures::Write(ExporterDocumentSet& documentSet)
{
    SceneElementScope element(documentSet, SceneVocabulary::RenderTextures);
    WriteChildren(documentSet);
}

}  // namespace Quorvel
