#pragma once

#include <OgreMaterial.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MaxSdk/TimeValue.h"
#include "export/ExportNames.h"
#include "export/SceneExportSettings.h"
#include "materials/TextureFileRecord.h"
#include "settings/MaterialReference.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class BitmapRenaming;
class QuorvelMaterial;
class QuorvelRenderTexture;

// Turns one host material into an OGRE material and writes its script text. The exporter makes one
// per material; the views make nameless ones to build what they show.
class MaterialExporterHandler {
public:
    enum Flags {
        // Writes a plug-in material even when its own setting says not to.
        ExportSkippedMaterials = 1,
        // No exported name: the views' use.
        Nameless = 2
    };

    virtual ~MaterialExporterHandler() = default;
    // Stores its arguments; an empty name adds Nameless. Never fails.
    virtual bool Initialize(const MaterialReference& reference, const QuorvelSceneSettingsAccessor& scene,
                            const SceneExportSettings* settings, int handlerFlags, const std::string& exportedName);
    virtual bool ExportToSeparateFile() { return false; }
    // Converts the host material into the given OGRE material.
    virtual void RunExport(Ogre::Material& ogreMaterial) = 0;
    // Converts into a temporary OGRE material and writes its script; false when nothing was written.
    virtual bool RunExport(std::ostream& out) = 0;

    MaterialReference material;
    std::string name;
    TimeValue time = 0;
    QuorvelSceneSettingsAccessor sceneSettings;
    const SceneExportSettings* exportSettings = nullptr;
    int flags = 0;
    TextureFileRecords textureFiles;
    RenderTextureUses renderTextureUses;
    // The export's names (not owned); null in the views.
    ExportNames* names = nullptr;

    // The script's name of an image file's texture: the scene's renamed file name, apart from other
    // folders' files of that name when the export copies bitmaps into one folder.
    std::string GetImageTextureName(const std::string& path) const;
    // The same with the scene's renaming read once by the caller.
    std::string GetImageTextureName(const std::string& path, const BitmapRenaming& renaming) const;
    // The name of a render texture in the export, or the name given without the export's names.
    std::string GetRenderTextureName(QuorvelRenderTexture* renderTexture, const std::string& name) const;

protected:
    // Converts into a temporary material named by the handler and writes the serializer's text after
    // the prefix, with each replacement pair applied in order.
    void WriteConverted(std::ostream& out, const std::string& prefix,
                        const std::vector<std::pair<std::string, std::string>>* replacements);
};

// Makes the handlers of one kind of material. The registry holds one factory per kind, in the order
// that decides which kind takes a material.
class MaterialExporterHandlerFactory {
public:
    virtual ~MaterialExporterHandlerFactory() = default;
    virtual bool Accepts(const MaterialReference& reference) = 0;
    // Owned by the caller.
    virtual MaterialExporterHandler* CreateHandler() = 0;

    // Empties the registry, then adds the plug-in, V-Ray, Standard and default factories.
    static void RegisterFactories();
    // Appended unless present.
    static void AddFactory(MaterialExporterHandlerFactory* factory);
    // The first accepting factory, else the last one; null with an empty registry.
    static MaterialExporterHandlerFactory* FindFactory(const MaterialReference& reference);
    static std::vector<MaterialExporterHandlerFactory*>& Registry();
};

// One technique with one pass of OGRE's defaults, for any material.
class DefaultMaterialExporterHandler : public MaterialExporterHandler {
public:
    void RunExport(Ogre::Material& ogreMaterial) override;
    bool RunExport(std::ostream& out) override;
};

// The plug-in's own materials, through the material connector.
class QuorvelMaterialExporterHandler : public MaterialExporterHandler {
public:
    bool ExportToSeparateFile() override;
    void RunExport(Ogre::Material& ogreMaterial) override;
    bool RunExport(std::ostream& out) override;

    // The plug-in material behind the reference; null for other materials.
    QuorvelMaterial* GetQuorvelMaterial();

    std::vector<std::pair<std::string, std::string>> textReplacements;

private:
    QuorvelMaterial* quorvelMaterial_ = nullptr;
    bool lookedUp_ = false;
};

// Host material classes the handlers recognise.
bool IsStandardMaterialClass(const Class_ID& id);
bool IsVRayMaterialClass(const Class_ID& id);

}  // namespace Quorvel
