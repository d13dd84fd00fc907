#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "MaxSdk/Biped.h"
#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/Morpher.h"
#include "MaxSdk/NoteTrack.h"
#include "MaxSdk/Physique.h"
#include "MaxSdk/Skin.h"

namespace MaxSdk {

// A test plug-in class's reference 0: one descriptor-built block, as the plug-in's classes hold theirs.
template <class Base>
class BlockHolder : public Base {
public:
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    IParamBlock2* GetParamBlockByID(short id) override { return block && block->ID() == id ? block : nullptr; }
    using Base::GetParamBlock;
    IParamBlock2* block = nullptr;
};

// Host objects a test makes and keeps itself, as a host's own tables keep objects no reference holds:
// no release of a reference deletes them, and they go with the holder, whatever still refers to them.
class HeldTargets {
public:
    template <class T>
    T* Hold(T* target) {
        target->SetHeldElsewhere(true);
        targets_.emplace_back(target);
        return target;
    }

private:
    std::vector<std::unique_ptr<ReferenceTarget>> targets_;
};

// Builds host scenes for tests in a few lines. Construction resets the process-wide host (scene,
// selection, time, units, directories are left alone) and the recorders and the renderer's script;
// destruction clears the scene.
class SceneFixture {
public:
    SceneFixture();
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    Interface& Host() { return *GetCOREInterface(); }
    INode* Root() { return Host().GetRootNode(); }

    // A node with the given name and object under the parent (the root when null), created the way
    // the host creates nodes, so it raises NOTIFY_SCENE_ADDED_NODE.
    INode* AddNode(const char* name, Object* object = nullptr, INode* parent = nullptr);
    INode* AddMeshNode(const char* name, const Mesh& mesh, INode* parent = nullptr);

    // A one-triangle-per-quad grid mesh of n x n quads in the XY plane, one unit per quad.
    static Mesh GridMesh(int quads = 1);
    // The grid with texture channel 1: each grid point's map vertex at (x / quads, y / quads, 0).
    static Mesh TexturedGridMesh(int quads = 1);
    static Mesh TriangleMesh();

    void SetPosition(INode* node, const Point3& position);
    void SetRotation(INode* node, const Quat& rotation);
    void SetScale(INode* node, const Point3& scale);
    void AddPositionKeys(INode* node, const std::vector<std::pair<TimeValue, Point3>>& keys);
    void AddRotationKeys(INode* node, const std::vector<std::pair<TimeValue, Quat>>& keys);
    void AddScaleKeys(INode* node, const std::vector<std::pair<TimeValue, Point3>>& keys);
    // A camera as the host creates one "with target": it looks along its local -Z (local +Y up) at a
    // helper node of its own, "<name>.Target", through a look-at constraint.
    INode* AddTargetCamera(const char* name, const Point3& position, const Point3& targetPosition);
    // Gives the node a transform controller of another class (footsteps, a plug-in's), keeping its
    // transform at the current time.
    PRSControl* SetTMControllerClass(INode* node, Class_ID classId);
    void AddNoteTrack(Animatable* owner, const std::vector<std::pair<TimeValue, const char*>>& notes);

    // The node's object wrapped in a derived object when it has none yet.
    IDerivedObject* StackOf(INode* node);
    // Puts the modifier on top of the node's stack.
    void AddModifier(INode* node, Modifier* modifier);

    // Binds the node's mesh to the bones at the current time: their node transforms and the mesh's
    // object transform become the init transforms. weights[v] lists vertex v's (bone index, weight).
    using Weights = std::vector<std::vector<BoneDeformer::Influence>>;
    SkinModifier* AddSkin(INode* node, const std::vector<INode*>& bones, const Weights& weights);
    PhysiqueModifier* AddPhysique(INode* node, const std::vector<INode*>& bones, const Weights& weights);
    MorpherModifier* AddMorpher(INode* node);
    // Gives the node a Biped body (root) or slave transform controller.
    BipedControl* MakeBipedNode(INode* node, bool body);

private:
    template <class NewControl>
    NewControl* ReplaceTMController(INode* node, NewControl* control);
    void Bind(BoneDeformer* deformer, INode* node, const std::vector<INode*>& bones, const Weights& weights);
};

}  // namespace MaxSdk
