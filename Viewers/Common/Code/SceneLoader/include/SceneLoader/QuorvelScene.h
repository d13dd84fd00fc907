#pragma once

#include "SceneLoader/AttachmentTarget.h"
#include "SceneLoader/ExternalParameters.h"
#include "SceneLoader/ObjectExtraData.h"
#include "SceneLoader/ObjectNameSet.h"
#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/ProgressCalculator.h"
#include "SceneLoader/RenderTextureParameters.h"
#include "SceneLoader/ResourceLocation.h"
#include "SceneLoader/UnknownWordLog.h"
#include "SceneLoader/UpAxis.h"
#include "SceneLoader/Version.h"

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreNode.h>
#include <OgreRenderTargetListener.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <vector>

class TiXmlElement;

namespace Quorvel {

class QuorvelRenderWindowIterator;
class QuorvelModel;
class QuorvelSceneCallback;

namespace Types {
struct ShadowParameters;
}

// The loaded form of one .scene document. It reads the document into an OGRE scene manager, keeps
// what the document said about the scene and owns the few objects of its own making. Everything it
// creates in OGRE (scene manager, nodes, objects, resources) belongs to the caller.
class QuorvelScene : public Ogre::RenderTargetListener {
public:
    using ProgressCalculator = SceneLoading::ProgressCalculator;

    enum LoadOptions : std::uint32_t {
        LOAD_NO_ENVIRONMENT = 0x1,
        LOAD_NO_SHADOWS = 0x2,
        LOAD_NO_SKIES = 0x4,
        LOAD_NO_NODES = 0x8,
        LOAD_NO_EXTERNALS = 0x10,
        LOAD_NO_TERRAIN = 0x20,
        LOAD_NO_QUERY_FLAG_ALIASES = 0x200,
        LOAD_NO_VISIBILITY_FLAG_ALIASES = 0x400,
        LOAD_NO_RESOURCE_LOCATIONS = 0x800,
        LOAD_NO_ANIMATION_STATES = 0x1000,
        LOAD_DONT_KEEP_EXTERNAL_ITEMS = 0x2000,
        LOAD_FROM_RESOURCE_GROUP = 0x4000,
        LOAD_DEFAULT_LIGHT = 0x8000,
        LOAD_FROM_TEXT = 0x10000
    };

    QuorvelScene();
    // Releases what the scene owns and unhooks it from OGRE, whether the scene manager still lives
    // or was destroyed first.
    ~QuorvelScene() override;
    QuorvelScene(const QuorvelScene&) = delete;
    QuorvelScene& operator=(const QuorvelScene&) = delete;

    // Loads from a file (a backslash also separates folders), from a file in the resource group
    // (LOAD_FROM_RESOURCE_GROUP, or a bare name absent from the current folder) or from XML text
    // (LOAD_FROM_TEXT). A null scene manager is created from the document; a null root node means the
    // scene manager's root. Failures are Ogre::Exception; the callback then has had FinishedLoad(false).
    void Load(const Ogre::String& fileNameOrText, QuorvelRenderWindowIterator* renderWindows,
              std::uint32_t options, Ogre::SceneManager* sceneManager, Ogre::SceneNode* rootNode,
              QuorvelSceneCallback* callback, const Ogre::String& resourceGroupName);
    // The same for a single window (null allowed), wrapped for the span of the call.
    void Load(const Ogre::String& fileNameOrText, Ogre::RenderWindow* renderWindow, std::uint32_t options,
              Ogre::SceneManager* sceneManager, Ogre::SceneNode* rootNode, QuorvelSceneCallback* callback,
              const Ogre::String& resourceGroupName);
    // The second half of Load, for the root element of a parsed document.
    void LoadFromElement(const TiXmlElement* rootElement, QuorvelRenderWindowIterator* renderWindows,
                         std::uint32_t options, Ogre::SceneManager* sceneManager, Ogre::SceneNode* rootNode,
                         QuorvelSceneCallback* callback, const Ogre::String& resourceGroupName);

    // An object of the document that the load left out because a resource it names is missing or
    // unreadable; the rest of the scene loads without it.
    struct LeftOutObject {
        Ogre::String object;    // its kind and name: entity "Robot"
        Ogre::String resource;  // what it lacks: mesh "robot.mesh"
        Ogre::String node;      // the node it was to hang on; empty for none
        int line = 0;           // of its element in the scene file
        Ogre::String reason;    // OGRE's own description
        // The log line and the viewers' message.
        Ogre::String Describe() const;
    };

    // The OGRE version this viewer runs, which a scene's "minOgreVersion" is compared with.
    static const Version& GetRunningOgreVersion();

    // What was read.
    std::uint32_t GetLoadOptions() const { return loadOptions; }
    Ogre::SceneManager* GetSceneManager() const { return sceneManager; }
    Ogre::SceneNode* GetRootNode() const { return rootNode; }
    const Ogre::String& GetResourceGroupName() const { return resourceGroupName; }
    const Ogre::String& GetBaseDirectory() const { return baseDirectory; }
    const Types::ObjectExtraData& GetSceneExtraData() const { return sceneExtraData; }
    const Version& GetFormatVersion() const { return formatVersion; }
    const Version& GetMinOgreVersion() const { return minOgreVersion; }
    const Version& GetQuorvelVersion() const { return quorvelVersion; }
    const Ogre::String& GetAuthor() const { return author; }
    const Ogre::String& GetApplication() const { return application; }
    UpAxis GetUpAxis() const { return upAxis; }
    const Ogre::Vector3& GetUpVector() const;
    float GetUnitsPerMeter() const { return unitsPerMeter; }
    const Ogre::String& GetUnitType() const { return unitType; }
    const Ogre::ColourValue& GetBackgroundColor() const { return backgroundColor; }
    float GetNearClipDistance() const { return nearClipDistance; }
    float GetFarClipDistance() const { return farClipDistance; }
    const Types::ObjectExtraData& GetSkyBoxExtraData() const { return skyBoxExtraData; }
    const Types::ObjectExtraData& GetSkyDomeExtraData() const { return skyDomeExtraData; }
    const Types::ObjectExtraData& GetSkyPlaneExtraData() const { return skyPlaneExtraData; }
    Ogre::SceneNode* GetSkyNode() const { return skyNode; }
    const Types::ObjectExtraData& GetTerrainExtraData() const { return terrainExtraData; }
    const ResourceLocations& GetResourceLocations() const { return resourceLocations; }
    // Null for names that are not there.
    Ogre::AnimationState* GetAnimationState(const Ogre::String& name) const;
    Ogre::Camera* GetCamera(const Ogre::String& name) const;
    Ogre::SceneNode* GetSceneNode(const Ogre::String& name) const;
    Ogre::Entity* GetEntity(const Ogre::String& name) const;
    // The model of that file, read on first use in the scene's resource group and kept for the
    // scene's life; a model that fails to load is not kept and its exception passes on.
    QuorvelModel* GetModel(const Ogre::String& fileName);
    const Types::FlagAliases& GetQueryFlagAliases() const { return queryFlagAliases; }
    const Types::FlagAliases& GetVisibilityFlagAliases() const { return visibilityFlagAliases; }
    const std::vector<Types::ExternalUserData>& GetExternalUserData() const { return externalUserData; }
    const std::vector<Types::ExternalItem>& GetExternalItems() const { return externalItems; }
    const std::vector<LeftOutObject>& GetLeftOutObjects() const { return leftOutObjects; }
    // One line per left-out object, after a heading: what a viewer shows. Empty when none was.
    Ogre::String GetLeftOutReport() const;

    // Object naming shared by the element readers: the element's "name", else the node's name.
    // Raises Ogre::ItemIdentityException when the name is in use by any object of the scene.
    Ogre::String GetNewObjectName(const TiXmlElement* element, Ogre::SceneNode* node) const;
    // Enters a created object's name; readers call it after creating and attaching the object.
    void AddObjectName(const Ogre::String& name);
    // Reports the extra data of a created object or node to the callback and keeps it.
    void HandleObjectExtraData(Types::ObjectExtraDataPtr extraData);
    Types::ObjectExtraDataPtr GetObjectExtraData(Ogre::MovableObject* object) const;
    Types::ObjectExtraDataPtr GetNodeExtraData(Ogre::Node* node) const;

    // Resource locations: read from the element (only for a scene loaded from a file), offered to
    // the table (true when new, or when it makes a listed folder recursive) and handed to OGRE.
    bool LoadResourceLocations(const TiXmlElement* element);
    bool AddResourceLocation(SceneResourceLocation location);
    void AddPendingResourceLocations();

    // Look and track targets, collected while reading and applied once every node exists.
    void LoadLookTarget(const TiXmlElement* element, Ogre::SceneNode* node, Ogre::Camera* camera);
    void LoadTrackTarget(const TiXmlElement* element, Ogre::SceneNode* node, Ogre::Camera* camera);
    void ApplyTargets();

    // A plane-optimal shadow camera set-up on the scene's one shadow optimal plane (made on first use,
    // later calls overwrite its plane). The scene takes it back from OGRE before freeing the plane.
    Ogre::ShadowCameraSetupPtr CreatePlaneOptimalShadowCameraSetup(const Ogre::Plane& plane);
    // The movable plane kept under the name, made on first use; owned by the scene.
    Ogre::MovablePlane* GetRenderTexturePlane(const Ogre::String& name, bool* created = nullptr);
    Ogre::MovablePlane* FindRenderTexturePlane(const Ogre::String& name) const;

    // The render textures in document order, with what the load made for them.
    using RenderTextureList = std::vector<std::unique_ptr<Types::RenderTextureParameters>>;
    const RenderTextureList& GetRenderTextures() const { return renderTextures; }
    // The "name" of every childName child, in document order (an absent name reads as empty).
    static void LoadObjectNames(const TiXmlElement* element, const char* childName, std::vector<Ogre::String>& names);
    // Finds the scene nodes of a render texture's hidden and exclusive entities and hides them: both
    // show only as the texture's updates decide.
    void HideRenderTextureObjects(Types::RenderTextureParameters& renderTexture);

    // Around each update of one of the scene's render textures: its material scheme, the objects it
    // must not or alone may see, and its cube face cameras. Other targets are left alone.
    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    // Advances one calculator of the load progress and reports the overall progress.
    void UpdateLoadProgress(ProgressCalculator* calculator, float amount);

    // The load progress: one child per stage that reports progress.
    class LoadSceneProgressCalculator : public ProgressCalculator {
    public:
        LoadSceneProgressCalculator();
        ProgressCalculator* GetNodesCalculator() const { return nodesCalculator; }

    private:
        ProgressCalculator* nodesCalculator;
    };

    // Installed for one load only: a resource whose name is taken is dropped instead of failing.
    class ResourceLoadingListener : public Ogre::ResourceLoadingListener {
    public:
        Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                            Ogre::Resource* resource) override;
        void resourceStreamOpened(const Ogre::String& name, const Ogre::String& group,
                                  Ogre::Resource* resource, Ogre::DataStreamPtr& dataStream) override;
        bool resourceCollision(Ogre::Resource* resource, Ogre::ResourceManager* resourceManager) override;
    };

private:
    struct LookTarget {
        Ogre::SceneNode* node = nullptr;
        Ogre::Camera* camera = nullptr;
        Ogre::String nodeName;
        Ogre::Node::TransformSpace relativeTo = Ogre::Node::TS_LOCAL;
        bool hasPosition = false;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 localDirection = Ogre::Vector3::NEGATIVE_UNIT_Z;
    };

    struct TrackTarget {
        Ogre::SceneNode* node = nullptr;
        Ogre::Camera* camera = nullptr;
        Ogre::String nodeName;
        Ogre::Vector3 offset = Ogre::Vector3::ZERO;
        Ogre::Vector3 localDirection = Ogre::Vector3::NEGATIVE_UNIT_Z;
    };

    // Tells the scene when OGRE destroys its scene manager, so it never touches it afterwards.
    class SceneManagerWatch : public Ogre::SceneManager::Listener {
    public:
        explicit SceneManagerWatch(QuorvelScene& scene) : scene(scene) {}
        void sceneManagerDestroyed(Ogre::SceneManager* source) override;

    private:
        QuorvelScene& scene;
    };

    // Sets the resource loading listener back to none when a load that installed it ends.
    class RemoveResourceLoadingListener {
    public:
        explicit RemoveResourceLoadingListener(bool installed) : installed(installed) {}
        ~RemoveResourceLoadingListener();

    private:
        bool installed;
    };

    void LoadScene(const TiXmlElement* rootElement);
    void LoadRootAttributes(const TiXmlElement* rootElement);
    void CheckMinOgreVersion() const;
    void CreateSceneManager(const TiXmlElement* rootElement);
    void WatchSceneManager(Ogre::SceneManager* manager);
    void LoadSceneUserData(const TiXmlElement* rootElement);
    void LoadSceneResourceLocations(const TiXmlElement* rootElement);
    void LoadRootChildren(const TiXmlElement* rootElement);
    void ApplyFog();
    // Records and logs an object that cannot be made without the named resource.
    void LeaveOut(const TiXmlElement* element, const Ogre::String& object, const Ogre::String& resource,
                  const Ogre::SceneNode* node, const Ogre::Exception& reason);
    void LeaveOut(const TiXmlElement* element, const Ogre::String& object, const Ogre::String& resource,
                  const Ogre::String& nodeName, const Ogre::Exception& reason);
    void LoadUserData(const TiXmlElement* element, Types::ObjectExtraData& extraData) const;

    // Flag aliases, external user data and external items (QuorvelSceneExternals.cpp).
    static void LoadFlagAliases(const TiXmlElement* element, const char* childName, Types::FlagAliases& aliases);
    void LoadExternalUserData(const TiXmlElement* element);
    void LoadExternals(const TiXmlElement* element);
    void LoadExternalItem(const TiXmlElement* element, Types::ExternalItem& item);
    // Static and instanced geometry, read after every other root child (QuorvelSceneGeometry.cpp).
    void LoadGeometries(const TiXmlElement* rootElement);
    void LoadGeometries(const TiXmlElement* element, const char* childName, const char* entityName);
    void CreateStaticGeometry(const TiXmlElement* element, const char* entityName);
    void AddGeometryEntity(const TiXmlElement* element, Ogre::StaticGeometry* geometry, const char* entityName);

    // Node readers (QuorvelSceneNodes.cpp).
    void LoadNodes(const TiXmlElement* nodesElement);
    void LoadNode(const TiXmlElement* nodeElement, Ogre::SceneNode* parentNode);
    void LoadNodeAnimations(const TiXmlElement* animationsElement, Ogre::SceneNode* node);
    void InstanceModel(const QuorvelModel& model, Ogre::SceneNode* node);

    // Movable object readers; each places its object by the target (QuorvelSceneEntities.cpp,
    // QuorvelSceneLightsAndCameras.cpp). LoadMovableObject picks the reader by the element's name and
    // answers whether the element was an object.
    bool LoadMovableObject(const TiXmlElement* element, const Types::AttachmentTarget& target);
    void LoadEntity(const TiXmlElement* entityElement, const Types::AttachmentTarget& target);
    void LoadBoneAttachments(const TiXmlElement* boneAttachmentsElement, Ogre::Entity* entity);
    void LoadBoneAttachment(const TiXmlElement* boneAttachmentElement, Ogre::Entity* entity);
    void LoadLight(const TiXmlElement* lightElement, const Types::AttachmentTarget& target);
    void LoadCamera(const TiXmlElement* cameraElement, const Types::AttachmentTarget& target);
    // Reads a "userDataReference", "userData" or "noteTracks" child of an object into its extra data;
    // answers whether the child was one of them.
    static bool LoadObjectUserDataElement(const TiXmlElement* child, Types::ObjectExtraData& extraData);
    // "queryFlags", "visibilityFlags" and "visible" of an object element, and their application: a
    // flag set of 0 and an unset visibility leave OGRE's values (QuorvelSceneObjectSettings.cpp).
    static void LoadObjectFlags(const TiXmlElement* element, Types::ObjectParameters& parameters);
    static void ApplyObjectFlags(Ogre::MovableObject* object, const Types::ObjectParameters& parameters);

    // Node animation readers (QuorvelSceneNodeAnimations.cpp).
    void LoadNodeAnimation(const TiXmlElement* animationElement, Ogre::SceneNode* node);
    void LoadKeyFrame(const TiXmlElement* keyFrameElement, Ogre::NodeAnimationTrack* track);

    // Particle systems, billboard sets and planes (QuorvelSceneEffects.cpp).
    void LoadParticleSystem(const TiXmlElement* particleSystemElement, const Types::AttachmentTarget& target);
    void LoadBillboardSet(const TiXmlElement* billboardSetElement, const Types::AttachmentTarget& target);
    void LoadBillboard(const TiXmlElement* billboardElement, Ogre::BillboardSet* billboardSet);
    void LoadPlane(const TiXmlElement* planeElement, const Types::AttachmentTarget& target);

    // Environment and skies (QuorvelSceneEnvironment.cpp).
    void LoadEnvironment(const TiXmlElement* environmentElement);
    void LoadSkyBox(const TiXmlElement* skyBoxElement);
    void LoadSkyDome(const TiXmlElement* skyDomeElement);
    void LoadSkyPlane(const TiXmlElement* skyPlaneElement);
    void SetSkyNode(Ogre::SceneNode* node, const Ogre::Quaternion& rotation, const TiXmlElement* animationsElement);
    void SetBackgroundColor(const Ogre::ColourValue& color);

    // Terrain and fog (QuorvelSceneTerrainAndFog.cpp).
    void LoadTerrain(const TiXmlElement* terrainElement);
    void LoadFog(const TiXmlElement* fogElement);

    // Shadows (QuorvelSceneShadows.cpp). The set-up is handed back in OGRE's shared pointer.
    void LoadShadows(const TiXmlElement* shadowsElement);
    void ApplyShadowTextureSettings(Types::ShadowParameters& parameters);
    Ogre::ShadowCameraSetupPtr LoadShadowCameraSetup(const TiXmlElement* setupElement, const Ogre::String& type);

    // Render textures (QuorvelSceneRenderTextures.cpp): created while reading, completed by FinishLoad
    // once the cameras, planes and objects they name exist.
    void LoadRenderTextures(const TiXmlElement* renderTexturesElement);
    void LoadRenderTexture(const TiXmlElement* element, Ogre::PixelFormat defaultPixelFormat);
    Ogre::PixelFormat GetDefaultRenderTexturePixelFormat() const;
    void CreateRenderTexture(Types::RenderTextureParameters& renderTexture);
    void FinishLoad();
    void CompleteRenderTexture(Types::RenderTextureParameters& renderTexture);
    void CompleteFlatRenderTexture(Types::RenderTextureParameters& renderTexture);
    void CompleteCubeRenderTexture(Types::RenderTextureParameters& renderTexture);
    Ogre::String GetCubeFaceCameraName(const Types::RenderTextureParameters& renderTexture, std::size_t face,
                                       bool distinct) const;
    // Unhooks the scene and its cameras' planes from the render textures (QuorvelSceneRenderTargetListener.cpp).
    void ReleaseRenderTextures();
    // What the render textures hold of the scene manager (viewports of its cameras, its nodes) goes
    // with it.
    void ReleaseRenderTextureSceneObjects();

    // Unhooks OGRE from what the scene is about to free (QuorvelSceneLifetime.cpp).
    void ReleaseOgreReferences();
    void DeleteOwnedPlanes();

    std::uint32_t loadOptions = 0;
    QuorvelRenderWindowIterator* renderWindows = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::SceneNode* rootNode = nullptr;
    QuorvelSceneCallback* callback = nullptr;
    Ogre::String resourceGroupName;
    Ogre::String baseDirectory;
    bool loadedFromFile = false;
    Types::ObjectExtraData sceneExtraData;
    Version formatVersion;
    Version minOgreVersion;
    Version quorvelVersion;
    Ogre::String author;
    Ogre::String application;
    UpAxis upAxis = UP_AXIS_Y;
    float unitsPerMeter = 0;
    Ogre::String unitType;
    bool hasEnvironment = false;
    Ogre::ColourValue backgroundColor = Ogre::ColourValue::Black;
    float nearClipDistance = 0;
    float farClipDistance = 100000;
    Ogre::FogMode fogMode = Ogre::FOG_NONE;
    float fogDensity = 0.001f;
    float fogLinearStart = 0;
    float fogLinearEnd = 1;
    // OGRE's own spelling of the fog's start and end: distances, used where the fractions are absent.
    std::optional<float> fogStartDistance;
    std::optional<float> fogEndDistance;
    Ogre::ColourValue fogColor = Ogre::ColourValue::White;
    Types::ObjectExtraData skyBoxExtraData;
    Types::ObjectExtraData skyDomeExtraData;
    Types::ObjectExtraData skyPlaneExtraData;
    // The node of the sky set last.
    Ogre::SceneNode* skyNode = nullptr;
    Types::ObjectExtraData terrainExtraData;
    std::unique_ptr<Ogre::MovablePlane> shadowOptimalPlane;
    std::vector<std::weak_ptr<Ogre::ShadowCameraSetup>> shadowOptimalPlaneSetups;
    std::map<Ogre::String, std::unique_ptr<Ogre::MovablePlane>> renderTexturePlanes;
    RenderTextureList renderTextures;
    // Each face target of a render texture with its record; the target's name tells, once the record
    // is released, whether OGRE still has the target.
    struct RenderTextureTarget {
        Types::RenderTextureParameters* renderTexture;
        Ogre::String targetName;
    };
    std::map<Ogre::RenderTarget*, RenderTextureTarget> renderTexturesByTarget;
    std::size_t finishedRenderTextureCount = 0;
    // The scheme that was active before a render texture update, restored after it.
    Ogre::String savedMaterialScheme;
    // The tables filled once per object keep their entries in one growing block: a large scene's
    // entries lie together rather than among its other allocations, and go in one release.
    std::pmr::monotonic_buffer_resource objectTableMemory;
    template <typename Key, typename Value>
    using ObjectTable = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                           std::pmr::polymorphic_allocator<std::pair<const Key, Value>>>;
    // Looked up and filled once per object.
    ObjectNameSet namesInUse;
    LoadSceneProgressCalculator loadProgress;
    std::vector<LookTarget> lookTargets;
    std::vector<TrackTarget> trackTargets;
    std::map<Ogre::String, Ogre::AnimationState*> animationStates;
    ObjectTable<Ogre::MovableObject*, Types::ObjectExtraDataPtr> objectExtraData{&objectTableMemory};
    ObjectTable<Ogre::Node*, Types::ObjectExtraDataPtr> nodeExtraData{&objectTableMemory};
    ResourceLocations resourceLocations;
    // Shared pointers, so the scene's destructor needs no complete model type.
    std::map<Ogre::String, std::shared_ptr<QuorvelModel>> models;
    Types::FlagAliases queryFlagAliases;
    Types::FlagAliases visibilityFlagAliases;
    std::vector<Types::ExternalUserData> externalUserData;
    std::vector<Types::ExternalItem> externalItems;
    std::vector<LeftOutObject> leftOutObjects;
    UnknownWordLog unknownWords;
    ResourceLoadingListener resourceLoadingListener;
    SceneManagerWatch sceneManagerWatch{*this};
    // The scene manager the watch is registered with; null once OGRE destroyed it.
    Ogre::SceneManager* watchedSceneManager = nullptr;
};

}  // namespace Quorvel
