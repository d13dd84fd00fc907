/*
 * Gathers the materials that the scene walk meets, has their scripts written, and turns the render
 * textures they use into document items. AddMaterial fills the shared set of materials.
 * ExportMaterials then hands that set to the material exporter and keeps its results, among them
 * the list of render texture uses. ExportRenderTexturesAndBitmaps reads that list, so it has to
 * run after ExportMaterials. Along the way, names that are written or copied are defined in the
 * name check, and names that materials refer to are registered there as used.
 */
#include <algorithm>
#include <map>
#include <tuple>

#include "SceneWords/SceneWordTables.h"
#include "export/BitmapCopying.h"
#include "export/QuorvelSceneExporterContext.h"
#include "foundation/LogScope.h"
#include "foundation/QuorvelSceneDocument.h"
#include "foundation/QuorvelSceneDocumentRenderTexture.h"
#include "foundation/QuorvelSceneDocumentSceneItems.h"
#include "materials/MaterialExporter.h"
#include "materials/MaterialKeywords.h"
#include "materials/QuorvelRenderTexture.h"
#include "settings/SimpleMeshInfo.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/ApplicationAccessor.h"
#include "settings/PluginMaterialInterface.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

// The stored number of a pixel format word (without "PF_", ignoring case); 0 for an unknown one.
int StoredPixelFormat(const wxString& word) {
    for (const SceneWords::PixelFormatWord& entry : SceneWords::PIXEL_FORMATS)
        if (word.IsSameAs(entry.word, false)) return entry.storedValue;
    return 0;
}

}  // namespace

// Filters first, then inserts, then records user data. With COLLECT_ALL_MATERIALS set, neither the
// export switch nor the disallowed list is consulted.
void QuorvelSceneExporterContext::AddMaterial(const MaterialReference& reference) {
    if (!(flags & COLLECT_ALL_MATERIALS)) {
        if (!sceneSettings.GetExportMaterials()) return;
        for (int i = 0; i < sceneSettings.GetDisallowedMaterialsCount(); ++i) {
            const MaterialReference disallowed = sceneSettings.GetDisallowedMaterials(i);
            // Only the material is compared, not its parent, so a disallowed material is refused
            // under whichever multi material it is reached. The null test keeps an empty list
            // entry from matching a reference that has no material.
            if (disallowed.material && disallowed.material == reference.material) return;
        }
    }
    // A material reached again keeps the one user data item it got the first time.
    if (!materials.insert(reference)) return;
    // The material is already in the set here, so leaving early costs it only the user data item,
    // not its script.
    if (!sceneDocument || !IsPluginMaterial(reference.material)) return;
    const QuorvelMaterialAccessor material(reference.material);
    const wxString id = material.GetID(), userDataReference = material.GetUserDataReference(),
                   userData = material.GetUserData();
    // One filled field of the three is enough for an item; with all three empty nothing is added
    // to the document.
    if (id.empty() && userDataReference.empty() && userData.empty()) return;
    auto* item = new QuorvelSceneDocument_ExternalUserData(sceneDocument);
    item->type = "material";
    item->name = GetMaterialName(reference);
    item->id = id;
    item->userDataReference = userDataReference;
    item->userData = userData;
    sceneDocument->AddExternalUserData(item);
}

// Returns false only when no material was collected. Scripts that could not be written still give
// true and are listed in unwrittenFiles, so the caller goes on to the render textures.
bool QuorvelSceneExporterContext::ExportMaterials() {
    LogScope scope("QuorvelSceneExporterContext::ExportMaterials(%d)", static_cast<int>(materials.size()));
    if (materials.empty()) return false;
    MaterialExporter exporter;
    exporter.progress = materialProgress;
    // The exporter works on the context's own name tables, the same ones that the bitmap steps
    // below use, so scripts and copied files agree on names.
    exporter.names = &names;
    exporter.Export(materials, sceneSettings, exportSettings, 0);
    // The list of written scripts is replaced, while unwritten ones are appended below, so
    // failures noted earlier in the export are kept.
    writtenScripts = exporter.writtenScripts;
    // The material exporter has named each with its reason.
    unwrittenFiles.insert(unwrittenFiles.end(), exporter.unwrittenScripts.begin(), exporter.unwrittenScripts.end());
    // Only materials that were really written count as defined; the keys are UTF-8 and are
    // converted before the check sees them.
    for (const auto& written : exporter.writtenMaterials)
        nameCheck.Define(ExportedNameCheck::MATERIAL, wxString::FromUTF8(written.first));
    // Copied out because the exporter is local to this method. It must happen before
    // UseTextureNames, which reads this member, and the later render texture export reads it
    // again.
    renderTextureReferences.assign(exporter.renderTextureUses.begin(), exporter.renderTextureUses.end());
    UseTextureNames(exporter.writtenMaterials);
    CopyBitmaps(exporter.textureFiles);
    return true;
}

// Registers each texture file and render texture as used, together with the material that needs
// it. A material called Rock is recorded as the user "material 'Rock'".
void QuorvelSceneExporterContext::UseTextureNames(const std::map<std::string, TextureFileRecords>& filesByMaterial) {
    const auto user = [](const wxString& material) { return "material '" + material + "'"; };
    // Under the names the copies get, which are the files OGRE looks for (frames and faces expanded).
    std::vector<BitmapCopy> files;
    for (const auto& [material, records] : filesByMaterial)
        for (const TextureFileRecord& record : records) {
            BuildBitmapCopies(record, sceneSettings, files, &names.bitmaps);
            for (const BitmapCopy& file : files)
                nameCheck.Use(ExportedNameCheck::TEXTURE, file.targetName, user(wxString::FromUTF8(material)));
        }
    for (const RenderTextureUse& use : renderTextureReferences)
        nameCheck.Use(ExportedNameCheck::RENDER_TEXTURE,
                      GetRenderTextureName(QuorvelRenderTextureAccessor(use.renderTexture)),
                      user(GetMaterialName(MaterialReference(use.parent, use.maxMaterial))));
}

// Copies the texture files that the material exporter collected. With copying switched off it
// returns at once, and no texture name is defined through the callback below.
void QuorvelSceneExporterContext::CopyBitmaps(const std::set<TextureFileRecord>& bitmaps) {
    if (!sceneSettings.GetCopyBitmaps()) return;
    BitmapCopyingOptions options;
    options.bitmapDirectory = exportSettings.bitmapDirectory;
    options.projectDirectory = ApplicationAccessor::GetProjectDirectory();
    options.progress = bitmapProgress;
    // The search overwrites the name it is given with the path it found. Working on a copy means
    // foundPath changes only when the search succeeds.
    options.findResourceFile = [](const wxString& fileName, wxString& foundPath, bool& temporary) {
        wxString name = fileName;
        if (!QuorvelResourceManager::FindResourceFile(name, temporary)) return false;
        foundPath = name;
        return true;
    };
    options.names = &names.bitmaps;
    // Defines a texture under its target name, the same kind of name that UseTextureNames
    // registered, so uses and definitions can be matched.
    options.onCopied = [this](const wxString& targetName) { nameCheck.Define(ExportedNameCheck::TEXTURE, targetName); };
    CopyBitmapFiles(bitmaps, sceneSettings, options);
}

// Writes one document item for each render texture, however many texture units use it. Bitmap
// files are not handled here; CopyBitmaps has dealt with them by now.
void QuorvelSceneExporterContext::ExportRenderTexturesAndBitmaps(QuorvelSceneDocument& document) {
    // By name, which the export gave each render texture alone: the same scene gives the same order.
    std::map<wxString, std::pair<QuorvelRenderTexture*, std::vector<const RenderTextureUse*>>> usesByName;
    // Two texture units showing a render texture named Mirror give one map entry with two use
    // pointers. The pointers lead into renderTextureReferences, so that vector must not change
    // until this method is done.
    for (const RenderTextureUse& use : renderTextureReferences) {
        auto& entry = usesByName[GetRenderTextureName(QuorvelRenderTextureAccessor(use.renderTexture))];
        entry.first = use.renderTexture;
        entry.second.push_back(&use);
    }
    for (const auto& [name, textureUses] : usesByName) {
        QuorvelRenderTexture* const renderTexture = textureUses.first;
        const std::vector<const RenderTextureUse*>& uses = textureUses.second;
        const QuorvelRenderTextureAccessor accessor(renderTexture);
        auto* item = new QuorvelSceneDocument_RenderTexture(&document);
        // The container is made with the first render texture, so this method adds none to a
        // document that needs none.
        if (!document.renderTextures) document.SetRenderTextures(new QuorvelSceneDocument_RenderTextures(&document));
        document.renderTextures->AddItem(item);
        item->name = name;
        item->width = static_cast<float>(accessor.GetWidth());
        item->height = static_cast<float>(accessor.GetHeight());
        item->pixelFormat = StoredPixelFormat(accessor.GetPixelFormat());
        item->textureType = static_cast<int32_t>(ParseTextureType(accessor.GetTextureType().utf8_string()));
        const ObjectAccessor camera = accessor.GetCamera();
        if (camera.node) item->cameraName = GetNodeName(camera, true);
        item->scheme = accessor.GetScheme();
        item->clearEveryFrame = accessor.GetClearEveryFrame();
        item->autoUpdate = accessor.GetAutoUpdate();
        item->hideRenderObject = accessor.GetHideRenderObjectDuringRender();
        const AColor background = accessor.GetBackgroundColor();
        // The alpha is fixed at 1; only the red, green and blue of the chosen colour are taken
        // over.
        item->backgroundColour = Ogre::ColourValue(background.r, background.g, background.b, 1.0f);

        const ObjectAccessor renderObject = accessor.GetRenderObject();
        if (renderObject.node) {
            // The name is written even if the object itself is not exported. The plane needs more:
            // an exportable object whose mesh info can be calculated, with the same up axis and
            // scale as the export. Otherwise renderPlane keeps its initial value.
            item->renderObjectName = GetNodeName(renderObject, true);
            SimpleMeshInfo info;
            if (FindExportableObject(renderObject) &&
                info.Calculate(renderObject, exportSettings.upAxisConversion, exportSettings.scaleFactor, 0)) {
                const Point4& plane = info.exported.plane;
                item->renderPlane = Ogre::Vector4(plane.x, plane.y, plane.z, plane.w);
            }
        }
        // Named as the scripts define them, multi material parent included; a material reached both
        // on its own and through a multi material under one name is listed once.
        for (const RenderTextureUse* use : uses) {
            const RenderTextureMaterial entry{GetMaterialName(MaterialReference(use->parent, use->maxMaterial)),
                                              use->technique, use->pass, use->textureUnit};
            // An entry is a repeat only if all four fields agree. Water at technique 0, pass 0,
            // unit 1 met twice is listed once, while Water at unit 2 of that pass is a second
            // entry.
            const auto same = [&entry](const RenderTextureMaterial& listed) {
                return listed.materialName == entry.materialName && listed.techniqueIndex == entry.techniqueIndex &&
                       listed.passIndex == entry.passIndex && listed.textureUnitIndex == entry.textureUnitIndex;
            };
            if (std::none_of(item->materials.begin(), item->materials.end(), same)) item->materials.push_back(entry);
        }
        // Sorting by the same four fields that the repeat test compares leaves no ties, so the
        // order doesn't depend on how the uses were collected. For one material, indices 0, 0, 1
        // come before 0, 1, 0.
        std::sort(item->materials.begin(), item->materials.end(),
                  [](const RenderTextureMaterial& a, const RenderTextureMaterial& b) {
                      return std::tie(a.materialName, a.techniqueIndex, a.passIndex, a.textureUnitIndex) <
                             std::tie(b.materialName, b.techniqueIndex, b.passIndex, b.textureUnitIndex);
                  });
        std::vector<ObjectAccessor> nodes;
        accessor.GetHiddenObjects(nodes);
        for (const ObjectAccessor& node : nodes) item->hiddenObjects.push_back(GetNodeName(node, false));
        // Emptied before it is used again, so that hidden objects cannot end up in the exclusive
        // list.
        nodes.clear();
        accessor.GetExclusiveObjects(nodes);
        for (const ObjectAccessor& node : nodes) item->exclusiveObjects.push_back(GetNodeName(node, false));
    }
}

}  // namespace Quorvel
