#pragma once

#include <utility>
#include <vector>

#include "MaxSdk/HostRecorder.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/NoteTrack.h"

namespace MaxSdk {

// Builds host scenes for tests in a few lines. Construction resets the process-wide host (scene,
// selection, time, units, directories are left alone) and the recorders; destruction clears the scene.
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
    static Mesh TriangleMesh();

    void SetPosition(INode* node, const Point3& position);
    void SetRotation(INode* node, const Quat& rotation);
    void SetScale(INode* node, const Point3& scale);
    void AddPositionKeys(INode* node, const std::vector<std::pair<TimeValue, Point3>>& keys);
    void AddRotationKeys(INode* node, const std::vector<std::pair<TimeValue, Quat>>& keys);
    // Gives the node a transform controller of another class (Biped, footsteps), keeping its values.
    PRSControl* SetTMControllerClass(INode* node, Class_ID classId);
    void AddNoteTrack(Animatable* owner, const std::vector<std::pair<TimeValue, const char*>>& notes);

    // The node's object wrapped in a derived object when it has none yet.
    IDerivedObject* StackOf(INode* node);
    // Puts the modifier on top of the node's stack.
    void AddModifier(INode* node, Modifier* modifier);
};

}  // namespace MaxSdk
