#pragma once

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePlane.h>
#include <OgreQuaternion.h>
#include <OgreSkeleton.h>
#include <OgreVector.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "export/SceneExportSettings.h"
#include "materials/QuorvelMaterialConnector.h"
#include "mesh/MeshMorpher.h"
#include "mesh/MeshSkeleton.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SubmeshSettings.h"

namespace Ogre {
class Camera;
class Light;
}  // namespace Ogre

namespace Quorvel {

class DetectableObjectType;
struct QuorvelMaterialMessage;
struct SceneViewObject;

// The resource group every OGRE resource of the live views lives in, removed as a whole.
extern const char* const SceneViewResourceGroup;
// The mesh animation whose pose influences follow the host's morph weights.
extern const char* const SceneViewMorphAnimationName;
extern const char* const SceneViewShadowCasterMaterialName;
extern const char* const SceneViewShadowReceiverMaterialName;

// What changed in the scene during the last update, for the views and the manager.
enum SceneViewChangeFlags : std::uint64_t {
    SCENE_SCALE_CHANGED = 0x1,
    UP_AXIS_CHANGED = 0x4,
    RENDER_SYSTEM_KIND_CHANGED = 0x8,
    TANGENT_SEMANTICS_CHANGED = 0x10,
    GENERATE_BINORMALS_CHANGED = 0x20,
    GENERATE_TANGENTS_CHANGED = 0x40,
    SPLIT_MIRRORED_TANGENTS_CHANGED = 0x80,
    SPLIT_ROTATED_TANGENTS_CHANGED = 0x100,
    STORE_TANGENT_PARITY_CHANGED = 0x200,
    GENERATE_EDGE_LISTS_CHANGED = 0x400,
    VERTEX_COLOR_WHITE_CHANGED = 0x800,
    SHADOW_TECHNIQUE_CHANGED = 0x1000,
    SHADOW_CAMERA_CHANGED = 0x2000,
    SHADOW_TEXTURES_CHANGED = 0x4000,
    SHADOW_CASTER_MATERIAL_CHANGED = 0x8000,
    SHADOW_RECEIVER_MATERIAL_CHANGED = 0x10000,
    // Any of these rebuilds every object.
    REBUILD_ALL_OBJECTS = 0xfff,
    // Every bit from 31 up: the views re-apply everything.
    EVERYTHING_CHANGED = 0xffffffff80000000ull
};

// What changed in one object during the last update; any bit re-creates it in every view.
enum SceneViewObjectChangeFlags : std::uint32_t {
    OBJECT_TANGENT_SEMANTICS_CHANGED = 0x4,
    OBJECT_GENERATE_BINORMALS_CHANGED = 0x8,
    OBJECT_GENERATE_TANGENTS_CHANGED = 0x10,
    OBJECT_SPLIT_MIRRORED_TANGENTS_CHANGED = 0x20,
    OBJECT_SPLIT_ROTATED_TANGENTS_CHANGED = 0x40,
    OBJECT_STORE_TANGENT_PARITY_CHANGED = 0x80,
    OBJECT_GENERATE_EDGE_LISTS_CHANGED = 0x100,
    OBJECT_PRIMITIVE_KIND_CHANGED = 0x200,
    OBJECT_SUBMESHES_CHANGED = 0x400
};

// The scene-wide state the views apply, re-read by the content's updates.
struct SceneViewEnvironment {
    Ogre::ColourValue backgroundColour = Ogre::ColourValue::Black;
    Ogre::ColourValue ambientColour = Ogre::ColourValue::Black;
    bool generateTangents = true;
    bool generateBinormals = false;
    bool generateEdgeLists = true;
    bool vertexColorWhite = false;
    bool splitMirroredTangents = false;
    bool splitRotatedTangents = false;
    bool storeTangentParityInW = false;
    Ogre::ColourValue fogColour = Ogre::ColourValue::Black;
    // OGRE's fog mode: 0 none, 1 exp, 2 exp2, 3 linear.
    int fogMode = 0;
    float fogStart = 0;
    float fogEnd = 0;
    float fogDensity = 0;
    // OGRE's shadow technique value.
    int shadowTechnique = 0;
    Ogre::ColourValue shadowColour = Ogre::ColourValue::Black;
    // OGRE's pixel format of the shadow textures.
    int shadowTextureFormat = 0;
    Ogre::Plane shadowPlane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 0);
    bool selfShadow = true;
    bool shadowTexturesApplied = false;
    bool aggressiveFocusRegion = true;
    bool simpleOptimalAdjust = true;
    float optimalAdjustFactor = 0.1f;
    float lightDirectionThreshold = 0.45102623f;
    int splitCount = 3;
    float splitNearDistance = 100;      // × scale
    float splitFarDistance = 100000;    // × scale
    float splitReduction = 0.95f;
    float splitPadding = 1.0f;          // × scale
    float shadowFarDistance = 100000;   // × scale
    int shadowTextureSize = 0;
    int shadowTextureCount = 0;
    float shadowTextureOffset = 0;
    float shadowTextureFadeStart = 0;
    float shadowTextureFadeEnd = 0;
    wxString shadowCameraType;
};

// One bone of a shown skinned mesh, posed relative to its parent bone (or the object's node for a
// top bone), in export axes and units.
struct SceneViewBoneInfo {
    // The bone node's host handle, so a deleted bone is never touched.
    ULONG nodeHandle = 0;
    std::uint16_t index = 0;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    MeshBonePtr bone;
};

// The values of a sky box, dome or plane item that the views need.
struct SceneViewSkyValues {
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    bool enabled = true;
    bool drawFirst = true;
    float distance = 0;        // box, dome
    float curvature = 0;       // dome
    float tiling = 1;          // dome, plane
    float scale = 1;           // plane
    float bow = 0;             // plane
    int xSegments = 1;         // dome, plane
    int ySegments = 1;         // dome, plane
    Ogre::Plane plane = Ogre::Plane(Ogre::Vector3::ZERO, 0);  // plane
};

struct SceneViewBillboardSetValues {
    float defaultWidth = 0;
    float defaultHeight = 0;
    Ogre::Vector3 commonDirection = Ogre::Vector3::ZERO;
    Ogre::Vector3 commonUpVector = Ogre::Vector3::ZERO;
    int billboardType = 0;
    int billboardOrigin = 4;
    int billboardRotationType = 1;
    int poolSize = 0;
    bool autoExtendPool = true;
    bool cullIndividually = false;
    bool sortBillboards = false;
    bool accurateFacing = false;
};

struct SceneViewBillboardInfo {
    float width = 0;
    float height = 0;
    Ogre::ColourValue colour = Ogre::ColourValue::White;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float rotation = 0;  // radians
};

// The one copy of the host scene that every live view shows. It builds what it shows through the
// export's own model (type detection, export context, settings items, geometry state, mesh creator,
// material connectors and exporters), so a node looks in a view as it would after an export. It does
// not render: the views make their OGRE objects from its objects and read its scene-wide state.
// Object and material operations run under the renderer's render lock; the camera list and the
// selection take their own locks, inside the render lock when it is held, never the other way round.
class QuorvelSceneViewContent {
public:
    using ChangeFlags = std::uint64_t;
    using ObjectChangeFlags = std::uint32_t;

    struct ContentObject {
        ObjectAccessor node{nullptr};
        // The node's host handle: the node is asked about only while the host still finds it by it.
        ULONG nodeHandle = 0;
        QuorvelObjectSettingsAccessor objectSettings;
        const DetectableObjectType* type = nullptr;
        // "__viewportObject_<n>_<element>"; also the name of its OGRE mesh and skeleton.
        std::string name;
        Ogre::MeshPtr mesh;
        Ogre::SkeletonPtr skeleton;
        // The morph targets of the geometry, in target order; their weights drive the pose influences.
        std::vector<MeshMorphTargetPtr> morphTargets;
        wxString fileName;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
        Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
        std::string materialName;
        DecomposedTransform worldTransform;
        Ogre::Vector3 rootOffset = Ogre::Vector3::ZERO;
        MaterialReference materialReference;
        SceneViewSkyValues sky;
        SceneViewBillboardSetValues billboardSet;
        std::vector<SceneViewBillboardInfo> billboards;
        ObjectChangeFlags changes = 0;
        int tangentSemantics = 0;
        bool generateTangents = false;
        bool generateBinormals = false;
        bool splitMirroredTangents = false;
        bool splitRotatedTangents = false;
        bool storeTangentParityInW = false;
        bool generateEdgeLists = false;
        // 0 automatic, 2 points, 3 lines.
        int primitiveKind = 0;
        bool useCustomSubmeshes = false;
        std::vector<SubmeshSettings> submeshSettings;
        int renderQueue = 50;
        float renderingDistance = 0;
        std::map<ObjectAccessor, SceneViewBoneInfo> bones;
    };

    // One OGRE material per host material reference in use, with the nodes that use it.
    struct ViewMaterial {
        ViewMaterial();
        QuorvelMaterialConnector connector;
        Ogre::MaterialPtr material;
        std::set<ObjectAccessor> users;
    };

    QuorvelSceneViewContent();
    ~QuorvelSceneViewContent();
    QuorvelSceneViewContent(const QuorvelSceneViewContent&) = delete;
    QuorvelSceneViewContent& operator=(const QuorvelSceneViewContent&) = delete;

    // --- objects and materials (render lock held)
    // Makes the node's content object when it qualifies; notified when the host has just created it
    // (only target-less cameras and lights are made then). True when an object was added.
    bool AddObject(ObjectAccessor node, bool notified);
    // Forgets the node; notified when the host deletes it or it has gone.
    void RemoveObject(ObjectAccessor node, bool notified);
    // The OGRE material's name for the reference into name, created on first use; false (and an
    // empty name) when the reference holds no material.
    bool GetViewMaterial(const MaterialReference& reference, ObjectAccessor user, std::string& name);
    // Drops the user from every view material; a material left without users is destroyed.
    void ReleaseMaterials(ObjectAccessor user);
    void GetMaterialUsers(const MaterialReference& reference, std::set<ObjectAccessor>& users) const;
    void CollectMaterialUsers(const std::vector<MaterialReference>& references, std::set<ObjectAccessor>& users) const;
    void RemoveMaterial(const MaterialReference& reference);
    void CreateShadowMaterials();
    // Back to "not loaded": the next Update initialises everything again.
    void ClearEnvironment();
    // Drops every OGRE pointer the content holds (objects, view materials, shadow materials) and every
    // object, so that nothing outlives the OGRE root; the resource group removal frees the resources.
    void ReleaseOgreResources();

    // --- updates (render lock held)
    // flags: 0x4 initialise only, 0x2 a forced full re-read that marks everything.
    enum UpdateFlags { UPDATE_FORCE = 0x2, UPDATE_INITIALIZE_ONLY = 0x4 };
    void Update(int flags);
    void UpdateObject(ContentObject& object);
    void ApplyObject(SceneViewObject& viewObject);
    // Copies the camera node's world transform out and sets the OGRE camera as the export would.
    void ApplyCamera(ObjectAccessor node, Ogre::Camera* camera, DecomposedTransform& transform);
    void UpdateOgreCamera(Ogre::Camera* camera, ObjectAccessor node, QuorvelObjectSettingsAccessor settings);
    void UpdateOgreLight(Ogre::Light* light, ObjectAccessor node, QuorvelObjectSettingsAccessor settings);
    Ogre::ColourValue GetAmbientLightColor();
    void OnMaterialMessage(const QuorvelMaterialMessage& message);

    // --- cameras (camera lock)
    void AddCamera(ObjectAccessor node);
    // The cameras ordered by node pointer.
    void GetCameras(std::vector<ObjectAccessor>& cameras);

    // --- selection (selection lock; the host's selection lock after it, or inside it when reading)
    void ReadSelection();
    void ChangeSelection(const std::vector<ObjectAccessor>* add, const std::vector<ObjectAccessor>* remove);
    void Deselect(ObjectAccessor node, bool keepMaxSelection);
    void SetSelection(const std::vector<ObjectAccessor>& nodes);
    void ClearSelection();
    bool IsSelected(ObjectAccessor node);
    bool SelectionCastsShadows();
    void SetSelectionCastShadows(bool castShadows);

    // --- builders (render lock held); true when the object can be shown
    bool CreateMesh(ContentObject& object);
    bool CreatePlane(ContentObject& object);
    bool CreateSky(ContentObject& object);
    bool CreateBillboardSet(ContentObject& object);

    // Whether the host still has the node the handle was taken from.
    static bool NodeExists(ObjectAccessor node, ULONG handle);
    static ULONG HandleOf(ObjectAccessor node);

    // The process-wide counters that name objects and materials.
    static std::int32_t GetObjectCounter();
    static std::int32_t GetMaterialCounter();

    // Read directly by the manager and the views.
    QuorvelSceneSettingsAccessor sceneSettings;
    SceneExportSettings exportSettings;
    bool environmentLoaded = false;
    std::int32_t lastUpdateCounter = -1;
    std::map<ObjectAccessor, ContentObject> objects;
    std::set<ObjectAccessor> missing;
    ChangeFlags flags = 0;
    std::recursive_mutex cameraLock;
    std::vector<ObjectAccessor> cameras;
    std::recursive_mutex selectionLock;
    std::set<ObjectAccessor> selected;
    SceneViewEnvironment environment;
    Ogre::MaterialPtr casterMaterial;
    QuorvelMaterialConnector casterConnector;
    MaterialReference casterReference;
    Ogre::MaterialPtr receiverMaterial;
    QuorvelMaterialConnector receiverConnector;
    MaterialReference receiverReference;
    std::map<MaterialReference, ViewMaterial> materials;

private:
    // The scene's mesh options as every object's tri-state settings fall back to them, read once per
    // update instead of once per object.
    struct SceneMeshOptions {
        bool generateTangents = true;
        bool generateBinormals = false;
        bool splitMirroredTangents = false;
        bool splitRotatedTangents = false;
        bool storeTangentParityInW = false;
        bool generateEdgeLists = true;
    };
    void ReadSceneMeshOptions();
    // A bone node's world transform in export axes and units, evaluated once per update however many
    // skeletons share the bone.
    const DecomposedTransform& BoneWorldTransform(const MeshBoneBase& bone);

    void ReadShadowSettings();
    void ReadMeshOptions();
    void ReadFog();
    void UpdateShadowMaterial(const MaterialReference& reference, MaterialReference& held,
                              QuorvelMaterialConnector& connector, ChangeFlags bit);
    void UpdateBones(ContentObject& object);
    void UpdateMorphWeights(ContentObject& object);

    SceneMeshOptions sceneMeshOptions_;
    std::map<INode*, DecomposedTransform> boneTransforms_;
};

// OGRE's fog mode of a stored word (ignoring case): "linear" 3, "exp" 1, "exp2" 2, anything else 0.
int ParseFogMode(const wxString& word);
// 2 for "points", 3 for "lines" (ignoring case), else 0.
int ParsePrimitiveKind(const wxString& word);
// The shadow texture format: luminance without depth textures, else 16-bit float red on OpenGL
// (also when no render system runs) and 32-bit float red otherwise.
int ShadowTextureFormat(bool useDepthTexture, const wxString& renderSystemName);

}  // namespace Quorvel
