#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/SettingsMixins.h"
#include "settings/SettingsValues.h"

class wxCriticalSection;

namespace Quorvel {

// Every scene setting the accessors offer, in the order of their operations: kind, stem and the
// parameter id (a group's first table). The scene block's own table lives with its class; a test
// holds the two together.
#define QUORVEL_SCENE_SETTINGS(X) \
    X(Bool, ExportToDefaultSceneFile, 89) \
    X(Text, DefaultSceneFileName, 90) \
    X(Int, BaseDefaultSceneFileDirectoryType, 91) \
    X(Text, BaseDefaultSceneFileDirectory, 92) \
    X(Text, UpAxis, 33) \
    X(Text, SceneScaleUnit, 77) \
    X(Float, SceneScaleDivide, 35) \
    X(Bool, IgnoreHiddenObjects, 43) \
    X(Bool, ExportUserDataToSeparateFile, 19) \
    X(Int, UpdateCounter, 95) \
    X(Text, SceneManager, 11) \
    X(Text, NodeNamePrefix, 17) \
    X(Bool, PrefixNodeAnimationsWithNodeName, 18) \
    X(Bool, ExportQueryFlags, 78) \
    X(Aliases, QueryFlagNames, 79) \
    X(Bool, ExportVisibilityFlags, 81) \
    X(Aliases, VisibilityFlagNames, 82) \
    X(Text, MeshFormat, 112) \
    X(Text, MeshAndSkeletonNamePrefix, 53) \
    X(Text, SubmeshNaming, 114) \
    X(Text, SubmeshCustomName, 115) \
    X(Bool, ExportVertexColors, 56) \
    X(Text, VertexColorFormat, 64) \
    X(Bool, VertexColorWhite, 94) \
    X(Bool, ExportTextMeshes, 57) \
    X(Bool, ExportBinaryMeshes, 58) \
    X(Text, ByteOrder, 65) \
    X(Bool, ExportAnimatedNormals, 127) \
    X(Bool, GenerateNormals, 129) \
    X(Bool, GenerateTangents, 59) \
    X(Bool, GenerateBinormals, 60) \
    X(Text, TangentBinormalSemantics, 61) \
    X(Bool, SplitMirroredTangents, 106) \
    X(Bool, SplitRotatedTangents, 107) \
    X(Bool, StoreTangentParityInW, 108) \
    X(Bool, GenerateEdgeLists, 62) \
    X(Bool, FastExport, 63) \
    X(Bool, ExportMeshesImmediately, 117) \
    X(Bool, CheckMeshInstances, 111) \
    X(Bool, AlwaysCreateNewSubmeshesWhenMerging, 116) \
    X(Bool, OptimizeSkeletonAnimations, 105) \
    X(Bool, GenerateLOD, 4) \
    X(Int, NumLODLevels, 5) \
    X(Float, LODDistance, 6) \
    X(Float, LODReductionAmount, 8) \
    X(Text, LODReductionType, 7) \
    X(Bool, ExportMeshes, 54) \
    X(Nodes, DisallowedMeshes, 55) \
    X(Int, BaseUserDataTypesDirectoryType, 88) \
    X(Text, BaseUserDataTypesDirectory, 49) \
    X(Locations, UserDataTypesLocations, 50) \
    X(Bool, IncludeParentMaterialName, 93) \
    X(Text, MaterialNamePrefix, 68) \
    X(Text, NoMaterialName, 69) \
    X(Bool, ExportMaterials, 66) \
    X(Materials, AdditionalMaterials, 113) \
    X(Materials, DisallowedMaterials, 67) \
    X(Bool, CopyBitmaps, 41) \
    X(Text, BitmapPrefix, 110) \
    X(Pairs, RenameBitmapsFrom, 71) \
    X(Pairs, RenameBitmapExtensionsFrom, 73) \
    X(Bool, ExportEnvironment, 96) \
    X(Colour, AmbientLightColor, 97) \
    X(Int, AmbientLightColorSync, 98) \
    X(Colour, BackgroundColor, 99) \
    X(Int, BackgroundColorSync, 100) \
    X(Float, EnvironmentNear, 12) \
    X(Float, EnvironmentFar, 13) \
    X(Node, EnvironmentFarObject, 14) \
    X(Int, FogSync, 101) \
    X(Text, FogMode, 15) \
    X(Float, FogDensity, 16) \
    X(Float, FogStart, 102) \
    X(Float, FogEnd, 103) \
    X(Colour, FogColor, 104) \
    X(Text, ShadowTechnique, 20) \
    X(Bool, SelfShadow, 21) \
    X(Bool, ShadowUseDepthTexture, 128) \
    X(Colour, ShadowColor, 22) \
    X(Int, ShadowTextureSize, 23) \
    X(Int, ShadowTextureCount, 24) \
    X(Text, ShadowCameraType, 25) \
    X(Node, ShadowPlaneObject, 26) \
    X(Bool, ShadowUseAggressiveFocusRegion, 118) \
    X(Bool, ShadowUseSimpleOptimalAdjust, 119) \
    X(Float, ShadowOptimalAdjustFactor, 120) \
    X(Float, ShadowLightDirectionThreshold, 121) \
    X(Int, ShadowSplitCount, 122) \
    X(Float, ShadowSplitNearDistance, 123) \
    X(Float, ShadowSplitFarDistance, 124) \
    X(Float, ShadowSplitReduction, 125) \
    X(Float, ShadowSplitPadding, 126) \
    X(Float, ShadowFarDistance, 27) \
    X(Float, ShadowTextureOffset, 28) \
    X(Float, ShadowTextureFadeStart, 29) \
    X(Float, ShadowTextureFadeEnd, 30) \
    X(Material, ShadowTextureCasterMaterial, 31) \
    X(Material, ShadowTextureReceiverMaterial, 32) \
    X(Text, ExportPath, 36) \
    X(Text, MaterialPath, 38) \
    X(Text, MeshPath, 37) \
    X(Text, ModelPath, 39) \
    X(Text, BitmapPath, 40) \
    X(Texts, BeforeExportCommands, 75) \
    X(Texts, AfterExportCommands, 76) \
    X(Text, RenderSystem, 70) \
    X(Bool, ExportResourceLocations, 44) \
    X(Int, BaseResourceDirectoryType, 87) \
    X(Text, BaseResourceDirectory, 45) \
    X(Locations, ResourceLocations, 46) \
    X(Locations, OtherResourceLocations, 84)

// A resource location as the export writes it: a folder unless its type is "zip".
struct ResourceLocation {
    bool isDirectory = true;
    wxString path;
    bool recursive = false;
};

// The typed getter and setter of each kind of setting; a group has a count, an element getter, a
// clear and an add.
#define QUORVEL_SCENE_GETTER_Bool(Stem, tail) virtual bool Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Int(Stem, tail) virtual int Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Float(Stem, tail) virtual float Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Text(Stem, tail) virtual wxString Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Colour(Stem, tail) virtual AColor Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Node(Stem, tail) virtual ObjectAccessor Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Material(Stem, tail) virtual MaterialReference Get##Stem() const tail;
#define QUORVEL_SCENE_GETTER_Locations(Stem, tail)     \
    virtual int Get##Stem##Count() const tail; \
    virtual void Get##Stem(int index, wxString& path, wxString& type, bool* recursive = nullptr) const tail;
#define QUORVEL_SCENE_GETTER_Pairs(Stem, tail)         \
    virtual int Get##Stem##Count() const tail; \
    virtual void Get##Stem(int index, wxString& from, wxString& to) const tail;
#define QUORVEL_SCENE_GETTER_Aliases(Stem, tail)       \
    virtual int Get##Stem##Count() const tail; \
    virtual int Get##Stem(int index, wxString& name, int& bit) const tail;
#define QUORVEL_SCENE_GETTER_Texts(Stem, tail)         \
    virtual int Get##Stem##Count() const tail; \
    virtual wxString Get##Stem(int index) const tail;
#define QUORVEL_SCENE_GETTER_Nodes(Stem, tail)         \
    virtual int Get##Stem##Count() const tail; \
    virtual ObjectAccessor Get##Stem(int index) const tail;
#define QUORVEL_SCENE_GETTER_Materials(Stem, tail)     \
    virtual int Get##Stem##Count() const tail; \
    virtual MaterialReference Get##Stem(int index) const tail;

#define QUORVEL_SCENE_SETTER_Bool(Stem, tail) virtual void Set##Stem(bool value) tail;
#define QUORVEL_SCENE_SETTER_Int(Stem, tail) virtual void Set##Stem(int value) tail;
#define QUORVEL_SCENE_SETTER_Float(Stem, tail) virtual void Set##Stem(float value) tail;
#define QUORVEL_SCENE_SETTER_Text(Stem, tail) virtual void Set##Stem(const wxString& value) tail;
#define QUORVEL_SCENE_SETTER_Colour(Stem, tail) virtual void Set##Stem(const AColor& value) tail;
#define QUORVEL_SCENE_SETTER_Node(Stem, tail) virtual void Set##Stem(const ObjectAccessor& value) tail;
#define QUORVEL_SCENE_SETTER_Material(Stem, tail) virtual void Set##Stem(const MaterialReference& value) tail;
#define QUORVEL_SCENE_SETTER_Locations(Stem, tail) \
    virtual void Clear##Stem() tail;         \
    virtual void Add##Stem(const wxString& path, const wxString& type, bool recursive) tail;
#define QUORVEL_SCENE_SETTER_Pairs(Stem, tail) \
    virtual void Clear##Stem() tail;     \
    virtual void Add##Stem(const wxString& from, const wxString& to) tail;
#define QUORVEL_SCENE_SETTER_Aliases(Stem, tail) \
    virtual void Clear##Stem() tail;       \
    virtual void Add##Stem(const wxString& name, int bit) tail;
#define QUORVEL_SCENE_SETTER_Texts(Stem, tail) \
    virtual void Clear##Stem() tail;     \
    virtual void Add##Stem(const wxString& text) tail;
#define QUORVEL_SCENE_SETTER_Nodes(Stem, tail) \
    virtual void Clear##Stem() tail;     \
    virtual void Add##Stem(const ObjectAccessor& node) tail;
#define QUORVEL_SCENE_SETTER_Materials(Stem, tail) \
    virtual void Clear##Stem() tail;         \
    virtual void Add##Stem(const MaterialReference& material) tail;

#define QUORVEL_SCENE_DECLARE_GETTER(Kind, Stem, Id) QUORVEL_SCENE_GETTER_##Kind(Stem, = 0)
#define QUORVEL_SCENE_DECLARE_SETTER(Kind, Stem, Id) QUORVEL_SCENE_SETTER_##Kind(Stem, = 0)

// The scene settings as every reader sees them, whether they live in the scene or in a copy: abstract
// getters and setters, and the values derived from them.
class QuorvelSceneSettingsAccessorBase : public UserDataSettingsAccessor {
public:
    QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_DECLARE_GETTER)
    QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_DECLARE_SETTER)

    // The exported name of a bitmap: renamed by the first matching name pair, else by the first
    // matching extension pair, with the bitmap prefix before it.
    wxString GetRenamedBitmapPath(const wxString& fileName) const;
    // Whether the node's mesh is exported.
    bool AccessorIncludesObject(ObjectAccessor object) const;
    // The scene scale in the chosen unit, divided by the divisor unless that is 0.
    float GetScaleFactor() const;
    // The stored colour, or the host's for source 1; black for an unknown source.
    AColor GetAmbientColour() const;
    AColor GetBackgroundColour() const;
    // 0 keeps the colour apart from the host, 1 takes the host's, 2 gives it to the host.
    void SetAmbientColourSource(int source, const AColor& colour);
    void SetBackgroundColourSource(int source, const AColor& colour);
    // The mean half extent of the far object's box, else the stored far distance; 100000 when not
    // above 0.
    float GetEnvironmentFarDistance() const;
    // The object's query (visibility) flags, its named entries through the scene's aliases.
    std::uint64_t ComputeFlagMask(QuorvelObjectSettingsAccessor object) const;
    std::uint64_t ComputeFlagMask2(QuorvelObjectSettingsAccessor object) const;
    // Whether vertex colours are written in the OpenGL order.
    bool IsOpenGLRenderSystem() const;
    // OGRE's shadow technique for the stored word (GetShadowTechnique gives the word itself).
    int GetOgreShadowTechnique() const;
    // The resolved base resource, user data types and default scene file directories.
    wxString GetResolvedBaseDirectory() const;
    wxString GetResolvedBaseDirectory2() const;
    wxString GetResolvedBaseDirectory3() const;
    void GetResourceLocations(std::vector<ResourceLocation>& locations) const;
    // Stores the fog and, by the source, reads it from or writes it into the host's first standard fog.
    void SetFogSource(int source, const wxString& mode, const AColor& colour, float density, float start, float end,
                      TimeValue t);

private:
    std::uint64_t FlagMask(const QuorvelObjectSettingsAccessor& object, bool visibility) const;
};

#define QUORVEL_SCENE_OVERRIDE_GETTER(Kind, Stem, Id) QUORVEL_SCENE_GETTER_##Kind(Stem, override)
#define QUORVEL_SCENE_OVERRIDE_SETTER(Kind, Stem, Id) QUORVEL_SCENE_SETTER_##Kind(Stem, override)

// The settings of the open scene, in its scene settings object; found, or created on its hidden node,
// when the accessor is made. Holding no object, it answers with the block's defaults and ignores writes.
class QuorvelSceneSettingsAccessor : public QuorvelSceneSettingsAccessorBase, public ExtendedValueAccessor {
public:
    // With create, the scene has a settings object afterwards, filled with the process-wide defaults
    // when it is new.
    explicit QuorvelSceneSettingsAccessor(bool create);
    // An accessor holding nothing.
    QuorvelSceneSettingsAccessor() = default;

    bool HoldsObject() const { return object != nullptr; }
    QuorvelSceneSettingsObject* GetObject() const { return object; }

    QUORVEL_SETTINGS_MIXINS(MixinIds)

    // The node's settings, created when asked and missing.
    QuorvelObjectSettingsAccessor GetObjectSettings(ObjectAccessor node, bool create, bool* created = nullptr);
    // Folds the object settings of every further scene settings node of the scene into the first and
    // deletes it; its scene settings are dropped, with a warning.
    static void MergeSceneSettings();
    // An opened scene's settings tables pair by index: unpaired entries are dropped.
    static void RepairSceneSettings();

    static wxCriticalSection& SceneSettingsLock();
    static wxCriticalSection& ObjectSettingsLock();

    QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_OVERRIDE_GETTER)
    QUORVEL_SCENE_SETTINGS(QUORVEL_SCENE_OVERRIDE_SETTER)
    using QuorvelSceneSettingsAccessorBase::GetResourceLocations;

private:
    SettingsValues Values() const { return SettingsValues(MixinBlock(), QuorvelSceneSettingsObject::ClassDescriptor()); }
    static constexpr SettingsMixinIds MixinIds{0, 1, 2, 3, 109};
    IParamBlock2* MixinBlock() const { return object ? object->GetBlock() : nullptr; }

    QuorvelSceneSettingsObject* object = nullptr;
};

// Each kind of setting with the C++ type its accessors use, for checks against the block.
struct SceneSettingKind {
    const char* kind;
    const char* stem;
    ParamID id;
};
const std::vector<SceneSettingKind>& GetSceneSettingKinds();

// What a newly created scene settings object receives from the process-wide settings; installed by
// the plug-in, empty until then.
using SceneSettingsInitializer = void (*)(QuorvelSceneSettingsAccessor& accessor);
void SetSceneSettingsInitializer(SceneSettingsInitializer initializer);

}  // namespace Quorvel
