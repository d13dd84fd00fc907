#pragma once

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "materials/TextureFileRecord.h"
#include "settings/QuorvelMaterialAccessors.h"
#include "settings/QuorvelTextureUnitAccessors.h"

class Mtl;

namespace Quorvel {

class QuorvelMaterial;
class QuorvelTechnique;
class QuorvelPass;
class QuorvelTextureUnit;
class QuorvelRenderTexture;
struct QuorvelMaterialMessage;

// Keeps one OGRE material in step with one plug-in material tree: the only place where techniques,
// passes and texture units of the tree become OGRE's. Every setting is read through the material
// accessors, so the export, the views and the dialogs read each stored word alike. The records
// mirror the enabled entries of each level in order, so OGRE object i of a level belongs to record i.
class QuorvelMaterialConnector {
public:
    // Hears about every texture a conversion uses and names textures for OGRE. Notices come in any
    // order and number, also for files that do not exist.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual std::string GetTextureName(const std::string& fileName) = 0;
        virtual void LookUpTexmap(const RenderTextureUse& use) = 0;
        virtual void OnTextureFile(const std::string& path) = 0;
        virtual void OnTextureFrames(const std::string& baseName, int frameCount) = 0;
        virtual void OnCubicTextureFiles(const std::string& baseName) = 0;
        // The texture name of one image file (a bitmap, a frame, a cube face): by default that of its
        // file name. An export that copies bitmaps keeps apart files of one name from two folders here.
        virtual std::string GetImageTextureName(const std::string& path);
        // The name a render texture shows under, told after its use; by default the connector's name.
        virtual std::string GetRenderTextureName(const RenderTextureUse& use, const std::string& name);
    };

    using TechniqueEntry = QuorvelMaterialAccessor::TechniqueEntry;
    struct ConnectedPass;
    struct ConnectedTechnique;

    struct ConnectedTextureUnit {
        QuorvelTextureUnit* unit = nullptr;
        Ogre::TextureUnitState* state = nullptr;
        int position = 0;
        ConnectedPass* owner = nullptr;
    };

    struct ConnectedPass {
        QuorvelPass* pass = nullptr;
        Ogre::Pass* ogrePass = nullptr;
        int position = 0;
        ConnectedTechnique* owner = nullptr;
        std::vector<std::unique_ptr<ConnectedTextureUnit>> textureUnits;

        void Init(QuorvelPass* map, Ogre::Pass* created, int index, ConnectedTechnique* technique);
        bool HasSameTextureUnits(const std::vector<QuorvelTextureUnit*>& units) const;
        // True when the units differ; unless checking only, rebuilds them with new OGRE states.
        bool SyncTextureUnits(bool checkOnly);
        ConnectedTextureUnit* FindTextureUnit(const QuorvelTextureUnit* map) const;
    };

    struct ConnectedTechnique {
        QuorvelTechnique* technique = nullptr;
        float lodDistance = 0.0f;
        Ogre::Technique* ogreTechnique = nullptr;
        int position = 0;
        std::vector<std::unique_ptr<ConnectedPass>> passes;

        void Init(const TechniqueEntry& entry, Ogre::Technique* created, int index);
        bool HasSamePasses(const std::vector<QuorvelPass*>& list) const;
        bool SyncPasses(bool checkOnly);
        ConnectedPass* FindPass(const QuorvelPass* map) const;
    };

    QuorvelMaterialConnector();
    QuorvelMaterialConnector(const QuorvelMaterialConnector&) = delete;
    QuorvelMaterialConnector& operator=(const QuorvelMaterialConnector&) = delete;
    QuorvelMaterialConnector(QuorvelMaterialConnector&&) = default;
    QuorvelMaterialConnector& operator=(QuorvelMaterialConnector&&) = default;

    QuorvelMaterial* GetMaxMaterial() const { return material_; }
    // Connects a plug-in material (or none); a new one drops the records, and none leaves the OGRE
    // material with one default technique and pass. The caller runs Update next.
    void SetMaxMaterial(QuorvelMaterial* material);
    // The full rebuild; ensureTechnique leaves at least one technique with one pass.
    void Update(bool ensureTechnique);
    void ConvertMaterial(const std::vector<TechniqueEntry>& techniques);
    void UpdateLodValues(const std::vector<TechniqueEntry>& techniques);
    // Mode 0 follows any material (the material viewer); mode 1 only the connected one (the views).
    void OnMaterialMessage(const QuorvelMaterialMessage& message, int mode);

    // The enabled techniques of the connected material, in slot order; none without one.
    std::vector<TechniqueEntry> ReadTechniques() const;

    // Conversion of one pass and one texture unit, in full and for one changed attribute.
    void ConvertPasses(ConnectedTechnique& technique, bool sync);
    void UpdatePassAttribute(int attribute, ConnectedPass& pass);
    void ConvertTextureUnits(ConnectedPass& pass, bool sync);
    void UpdateTextureUnitAttribute(int attribute, ConnectedTextureUnit& unit, QuorvelRenderTexture* renderTexture);

    // The texture of a texture unit by its source, and the variants the one-attribute updates call.
    void ConvertTextureSource(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);
    void ConvertBitmapTexture(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);
    void ConvertFramesFromBaseName(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);
    void ConvertFrameBitmaps(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);
    void ConvertCombinedCubicTexture(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);
    void ConvertSeparateCubicTexture(ConnectedTextureUnit& unit, const QuorvelTextureUnitAccessor::Values& values);

    // Public settings: users set them after construction.
    Ogre::Material* ogreMaterial = nullptr;
    struct {
        Mtl* parent = nullptr;
        Mtl* material = nullptr;
    } materialReference;
    std::vector<std::unique_ptr<ConnectedTechnique>> techniques;
    float scale = 1.0f;
    bool allowStructureChanges = true;
    bool updateLodValues = true;
    bool allowRenderTextures = true;
    bool exportTextureSources = false;
    std::vector<std::pair<std::string, std::string>> textureSourceReplacements;
    // Render textures are named as the scene names its materials: this prefix and the map's name.
    std::string materialNamePrefix;
    int skyBoxFaceMode = 0;
    int skyBoxFaceIndex = 0;
    Listener* listener;

private:
    bool SyncTechniques(const std::vector<TechniqueEntry>& list, bool checkOnly);
    bool HasSameTechniques(const std::vector<TechniqueEntry>& list) const;
    ConnectedTechnique* FindTechnique(const QuorvelTechnique* map) const;
    void UpdateMaterialPart(const QuorvelMaterialMessage& message);
    void UpdateMaterialAttribute(int attribute);
    void UpdateTechniqueAttribute(int attribute, ConnectedTechnique& technique);
    void Rebind(const QuorvelMaterialMessage& message);
    void ConvertPass(ConnectedPass& pass);
    void ConvertTextureUnit(ConnectedTextureUnit& unit);
    void ApplySkyBoxFace(ConnectedTextureUnit& unit);
    void SwitchDepthWriteOffInSkyBoxFaceMode();
    // The listener's name for a texture, or the name itself without a listener.
    std::string MapTextureName(const std::string& name);
    // The listener's name for an image file's texture, or its file name without a listener.
    std::string MapImageName(const std::string& path);
    void BlankTexture(ConnectedTextureUnit& unit);

    QuorvelMaterial* material_ = nullptr;
};

struct ShaderParameter;

// Writes a program slot's stored values into OGRE's parameters: named constants only, manual values
// only where they fit the constant buffer, auto constants only for codes that name one.
void ApplyShaderParameters(const std::vector<ShaderParameter>& list, Ogre::GpuProgramParameters& parameters);

// The next "__QuorvelPlaceholderTexture<n>__"; the count runs for the whole process.
std::string MakePlaceholderTextureName();

// The live views' listener: texture folders become resource locations of the renderer, names stay
// as they are. The renderer is reached through a hook the plug-in sets when it starts; without one
// the folders are not registered.
class DefaultQuorvelMaterialConnectorListener : public QuorvelMaterialConnector::Listener {
public:
    static DefaultQuorvelMaterialConnectorListener& Instance();

    std::string GetTextureName(const std::string& fileName) override { return fileName; }
    void LookUpTexmap(const RenderTextureUse&) override {}
    void OnTextureFile(const std::string& path) override;
    void OnTextureFrames(const std::string& baseName, int frameCount) override;
    void OnCubicTextureFiles(const std::string&) override {}

    // Makes the file's folder a resource location of the renderer; the name OGRE finds it by (the
    // file name without a renderer).
    std::string AddResourceLocationForFile(const std::string& path);

    // The renderer's AddResourceLocationForFile; null until the renderer exists.
    using AddResourceLocation = std::string (*)(const std::string& path);
    void SetResourceLocationHook(AddResourceLocation hook) { addResourceLocation_ = hook; }
    // Joins relative frame base names to the project folder.
    using ProjectDirectory = std::string (*)();
    void SetProjectDirectoryHook(ProjectDirectory hook) { projectDirectory_ = hook; }

private:
    AddResourceLocation addResourceLocation_ = nullptr;
    ProjectDirectory projectDirectory_ = nullptr;
};

}  // namespace Quorvel
