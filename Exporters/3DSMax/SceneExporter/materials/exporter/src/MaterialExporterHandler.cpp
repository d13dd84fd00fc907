/*
 * Turns one scene material into OGRE script text, from the choice of its handler to the finished
 * block. The factories are asked in registration order and the first that accepts a material
 * creates its handler. That handler needs Initialize before RunExport(std::ostream&), which goes
 * through WriteConverted to the overload filling a temporary OGRE material and then writes that
 * out as text. Files and render textures met on the way collect in the handler, where the exporter
 * reads them after the run. RegisterFactories has to come before FindFactory, which has nothing to
 * offer from an empty registry.
 */
#include "materials/MaterialExporterHandler.h"

#include <OgreTechnique.h>

#include <algorithm>
#include <sstream>

#include "OgreMeshCreator/ScopedOgreMaterial.h"
#include "foundation/LogScope.h"
#include "foundation/TextConversions.h"
#include "materials/MaterialNames.h"
#include "materials/MaxMaterialExporterHandlers.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelRenderTexture.h"
#include "settings/BitmapRenaming.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"

namespace Quorvel {

namespace {

// The exporter's listener: records every file and render texture the conversion uses and gives
// bitmaps their exported names.
class ExporterMaterialConnectorListener : public QuorvelMaterialConnector::Listener {
public:
    // The renaming is read from the handler's scene settings here, so the handler must be
    // initialized before a listener is made for it.
    explicit ExporterMaterialConnectorListener(QuorvelMaterialExporterHandler& handler)
        : handler_(handler), renaming_(handler.sceneSettings) {}
    std::string GetTextureName(const std::string& fileName) override { return renaming_.RenamedUtf8(fileName); }
    std::string GetImageTextureName(const std::string& path) override {
        return handler_.GetImageTextureName(path, renaming_);
    }
    std::string GetRenderTextureName(const RenderTextureUse& use, const std::string& name) override {
        return handler_.GetRenderTextureName(use.renderTexture, name);
    }
    void LookUpTexmap(const RenderTextureUse& use) override { handler_.renderTextureUses.insert(use); }
    void OnTextureFile(const std::string& path) override { Record(path, TextureFileRecord::SingleImage, 0); }
    void OnTextureFrames(const std::string& path, int count) override { Record(path, TextureFileRecord::Frames, count); }
    void OnCubicTextureFiles(const std::string& path) override { Record(path, TextureFileRecord::CubeFaces, 0); }

private:
    // Empty paths are dropped, so a map without a file leaves no record. The count carries meaning
    // for frames only; single images and cube faces pass 0.
    void Record(const std::string& path, int kind, int count) {
        if (!path.empty()) handler_.textureFiles.insert({path, kind, count});
    }
    QuorvelMaterialExporterHandler& handler_;
    // A material names many bitmaps: the scene's renaming is read once for them all.
    const BitmapRenaming renaming_;
};

// Goes left to right and resumes behind the inserted text, so a replacement containing the search
// text is not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. An empty search text
// would match at every position and never end, hence the early return.
void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return;
    for (auto at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size()))
        text.replace(at, search.size(), replacement);
}

// Ties a handler type to a test on the material. The test is a plain function pointer, so only
// lambdas without captures can be passed.
template <class Handler>
class HandlerFactory : public MaterialExporterHandlerFactory {
public:
    using Test = bool (*)(Mtl* material);
    explicit HandlerFactory(Test accepts) : accepts_(accepts) {}
    bool Accepts(const MaterialReference& reference) override { return accepts_(reference.material); }
    // The caller owns the result. Each material gets a fresh handler, so recorded files and the
    // cached plug-in lookup never carry over to the next one.
    MaterialExporterHandler* CreateHandler() override { return new Handler(); }

private:
    Test accepts_;
};

}  // namespace

bool IsStandardMaterialClass(const Class_ID& id) { return id == Class_ID(2, 0) || id == Class_ID(3, 0); }

// The same three ids select the branch in VRayMaterialsExporterHandler::RunExport. An id added
// only here would be accepted but exported as a bare pass.
bool IsVRayMaterialClass(const Class_ID& id) {
    return id == Class_ID(0x5c007c6f, 0x10cd7b63) || id == Class_ID(0x7ccf263e, 0x3f5b39b9) ||
           id == Class_ID(0x37bf3f2f, 0x7034695c);
}

// Keeps the settings pointer, not a copy, so the settings must outlive the handler. They may be
// null: the time is then 0 and the Quorvel conversion uses a scale of 1.
bool MaterialExporterHandler::Initialize(const MaterialReference& reference, const QuorvelSceneSettingsAccessor& scene,
                                         const SceneExportSettings* settings, int handlerFlags,
                                         const std::string& exportedName) {
    material = reference;
    name = exportedName;
    time = settings ? settings->evaluationTime : 0;
    sceneSettings = scene;
    exportSettings = settings;
    flags = handlerFlags;
    // Added after the flags are assigned, or the assignment would wipe it. A nameless conversion
    // claims no exported bitmap names.
    if (name.empty()) flags |= Nameless;
    return true;
}

std::string MaterialExporterHandler::GetImageTextureName(const std::string& path) const {
    return GetImageTextureName(path, BitmapRenaming(sceneSettings));
}

// The claim is keyed by the full path, so "a/wood.png" and "b/wood.png" reach the name book as two
// bitmaps although both ask for the same file name. Without a name book, a path or bitmap copying
// there is nothing to keep apart, and the renamed file name is used as it is.
std::string MaterialExporterHandler::GetImageTextureName(const std::string& path, const BitmapRenaming& renaming) const {
    if (!names || path.empty() || !sceneSettings.GetCopyBitmaps()) return renaming.RenamedUtf8(FileNameOf(path));
    const wxString renamed = renaming.Renamed(wxString::FromUTF8(FileNameOf(path)));
    return names->bitmaps.Claim(path, "bitmap '" + wxString::FromUTF8(path) + "'", renamed).utf8_string();
}

// With a name book the passed name is ignored: the exported name is claimed from the render
// texture itself and the scene's prefix.
std::string MaterialExporterHandler::GetRenderTextureName(QuorvelRenderTexture* renderTexture,
                                                          const std::string& name) const {
    if (!names) return name;
    const QuorvelRenderTextureAccessor accessor(renderTexture);
    return ClaimRenderTextureName(names->renderTextures, accessor, sceneSettings.GetMaterialNamePrefix()).utf8_string();
}

// The output stream is touched only at the very end, so an exception during conversion leaves no
// half-written block. The prefix is put in front after the replacements and is not changed by
// them.
void MaterialExporterHandler::WriteConverted(std::ostream& out, const std::string& prefix,
                                             const std::vector<std::pair<std::string, std::string>>* replacements) {
    ScopedOgreMaterial scoped(wxString::FromUTF8(name));
    RunExport(*scoped.GetMaterial());
    std::ostringstream text;
    scoped.Write(text);
    std::string script = text.str();
    // Pairs are applied in order, so a later pair also sees text that an earlier one inserted.
    if (replacements)
        for (const auto& pair : *replacements) ReplaceAll(script, pair.first, pair.second);
    out << prefix << script;
}

// A local static exists from the first call on, whatever the order in which other static objects
// are set up.
std::vector<MaterialExporterHandlerFactory*>& MaterialExporterHandlerFactory::Registry() {
    static std::vector<MaterialExporterHandlerFactory*> registry;
    return registry;
}

void MaterialExporterHandlerFactory::AddFactory(MaterialExporterHandlerFactory* factory) {
    auto& registry = Registry();
    if (factory && std::find(registry.begin(), registry.end(), factory) == registry.end()) registry.push_back(factory);
}

// The order is the priority. The fallback accepts everything, even a null material, so it has to
// stay last or it would hide the factories behind it. The factories are static, which keeps the
// registered pointers valid; a repeated call clears the list, including factories added from
// elsewhere, and enters the same four again.
void MaterialExporterHandlerFactory::RegisterFactories() {
    static HandlerFactory<QuorvelMaterialExporterHandler> quorvel(
        [](Mtl* m) { return m && m->GetInterface(QUORVEL_MATERIAL_INTERFACE_ID) != nullptr; });
    static HandlerFactory<VRayMaterialsExporterHandler> vray([](Mtl* m) { return m && IsVRayMaterialClass(m->ClassID()); });
    static HandlerFactory<StandardMaterialsExporterHandler> standard(
        [](Mtl* m) { return m && IsStandardMaterialClass(m->ClassID()); });
    static HandlerFactory<DefaultMaterialExporterHandler> fallback([](Mtl*) { return true; });
    Registry().clear();
    for (MaterialExporterHandlerFactory* factory : {static_cast<MaterialExporterHandlerFactory*>(&quorvel),
                                                    static_cast<MaterialExporterHandlerFactory*>(&vray),
                                                    static_cast<MaterialExporterHandlerFactory*>(&standard),
                                                    static_cast<MaterialExporterHandlerFactory*>(&fallback)})
        AddFactory(factory);
}

// If none accepts, the last registered factory is used; null comes back only from an empty
// registry.
MaterialExporterHandlerFactory* MaterialExporterHandlerFactory::FindFactory(const MaterialReference& reference) {
    const auto& registry = Registry();
    for (MaterialExporterHandlerFactory* factory : registry)
        if (factory->Accepts(reference)) return factory;
    return registry.empty() ? nullptr : registry.back();
}

// Guarantees a technique with a pass, so a material of unknown class still gets a valid entry with
// OGRE's default values.
void DefaultMaterialExporterHandler::RunExport(Ogre::Material& ogreMaterial) {
    Ogre::Technique* technique =
        ogreMaterial.getNumTechniques() ? ogreMaterial.getTechnique(0) : ogreMaterial.createTechnique();
    if (technique->getNumPasses() == 0) technique->createPass();
}

bool DefaultMaterialExporterHandler::RunExport(std::ostream& out) {
    WriteConverted(out, std::string(), nullptr);
    return true;
}

// The separate flag lets a null result be remembered too, so a material that is no Quorvel
// material is looked up only once.
QuorvelMaterial* QuorvelMaterialExporterHandler::GetQuorvelMaterial() {
    if (!lookedUp_) {
        quorvelMaterial_ = AsQuorvelMaterial(material.material);
        lookedUp_ = true;
    }
    return quorvelMaterial_;
}

bool QuorvelMaterialExporterHandler::ExportToSeparateFile() {
    QuorvelMaterial* plugin = GetQuorvelMaterial();
    return plugin && QuorvelMaterialAccessor(plugin).GetExportToSeparateFile();
}

// All connector fields must be set before Update, which does the conversion with them. The
// listener is declared before the connector and so outlives it. The replacements are copied out at
// the end because the connector dies with this call.
void QuorvelMaterialExporterHandler::RunExport(Ogre::Material& ogreMaterial) {
    LogScope scope("QuorvelMaterialExporterHandler::RunExport(material)");
    ExporterMaterialConnectorListener exporterListener(*this);
    QuorvelMaterialConnector connector;
    connector.ogreMaterial = &ogreMaterial;
    connector.SetMaxMaterial(GetQuorvelMaterial());
    connector.materialReference.parent = material.parent;
    connector.materialReference.material = material.material;
    connector.scale = exportSettings ? exportSettings->scaleFactor : 1.0f;
    connector.exportTextureSources = true;
    connector.materialNamePrefix = sceneSettings.GetMaterialNamePrefix().utf8_string();
    if (!(flags & Nameless)) connector.listener = &exporterListener;
    connector.Update(false);
    textReplacements = connector.textureSourceReplacements;
}

// Returns false, with nothing written, when there is no Quorvel material or when it is excluded
// from export and the flags do not ask for skipped materials. The exporter then does not count its
// name as written.
bool QuorvelMaterialExporterHandler::RunExport(std::ostream& out) {
    LogScope scope("QuorvelMaterialExporterHandler::RunExport(out)");
    textReplacements.clear();
    QuorvelMaterial* plugin = GetQuorvelMaterial();
    if (!plugin) return false;
    const QuorvelMaterialAccessor reader(plugin);
    if (!reader.GetExportMaterial() && !(flags & ExportSkippedMaterials)) return false;
    std::string comments;
    if (reader.GetExportNotes()) {
        // Each line of the notes needs its own "//", since a script comment ends with its line and
        // the next one would be read as script. Notes of "a", an empty line and "b" give "//a" and
        // "//b".
        std::vector<wxString> lines;
        SplitString(lines, reader.GetNotes().Trim(true).Trim(false), "\n",
                    SPLIT_TRIM | SPLIT_SKIP_EMPTY);
        for (const wxString& line : lines) comments += "//" + line.utf8_string() + "\n";
    }
    // The replacement pairs come from the conversion, which runs inside.
    WriteConverted(out, comments, &textReplacements);
    return true;
}

}  // namespace Quorvel
