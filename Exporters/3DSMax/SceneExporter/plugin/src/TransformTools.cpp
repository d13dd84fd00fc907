/*
 * Selects mirrored nodes, stands selected planes upright and moves node scaling into a modifier on
 * the mesh. All the scale work rests on one affine decomposition, whose parts SignedScale folds
 * into a single factor per axis. The two operations that change nodes work at the host's current
 * time, announce each changed node to the viewports and live views, and redraw once at the end.
 */
#include "plugin/TransformTools.h"

#include <cmath>
#include <vector>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/NodeDisplay.h"
#include "MaxSdk/Object.h"
#include "foundation/Logging.h"
#include "settings/ObjectAccessor.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

const Class_ID MeshScaleModifierClassID(0x0ab12ddc, 0xadfa3211);
// These values are the parameter ids used on the modifier's block, so their order must not change.
enum MeshScaleParam : ParamID { ScaleX = 0, ScaleY, ScaleZ, FlipNormals };

bool IsInternal(INode* node) { return ObjectAccessor::IsInternalObject(ObjectAccessor(node)); }

// The host's viewports show the changed node at the next redraw; the live views make its objects
// again, as its mesh may be another one now.
void ShowChangedNode(INode* node, TimeValue t) {
    NodeDisplayChanged(node, t, 0);
    QuorvelSceneViewManager::GetInstance().RefreshObjects(ObjectAccessor(node));
}

// An internal node ends the descent, so its children are skipped too. Transforms are read at time
// 0.
void CollectMirrored(INode* node, std::vector<INode*>& mirrored) {
    if (IsInternal(node)) return;
    if (Mirrors(node->GetNodeTM(0))) mirrored.push_back(node);
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectMirrored(node->GetChildNode(i), mirrored);
}

bool IsMeshObject(Object* object) {
    if (!object) return false;
    const Class_ID id = object->ClassID();
    return id == polyObjectClassID || id == triObjectClassID || object->CanConvertToType(triObjectClassID);
}

// The plug-in's mesh scale modifier, from the class directory, set to the scale in percent.
Modifier* NewMeshScaleModifier(const Point3& scale) {
    auto* modifier = static_cast<Modifier*>(CreateInstance(OSM_CLASS_ID, MeshScaleModifierClassID));
    IParamBlock2* block = modifier ? modifier->GetParamBlockByID(0) : nullptr;
    if (!block) {
        // An instance without a parameter block is of no use and has no other owner yet, so it is
        // deleted here.
        if (modifier) modifier->DeleteThis();
        LogMessage(0, "The mesh scale modifier class is not available: mesh scaling stays in the node transforms.");
        return nullptr;
    }
    // A factor of 1.5 is stored as 150.
    block->SetValue(ScaleX, 0, 100.0f * scale.x);
    block->SetValue(ScaleY, 0, 100.0f * scale.y);
    block->SetValue(ScaleZ, 0, 100.0f * scale.z);
    // Only an odd number of negative axes turns the faces inside out: (-1, 1, 1) gives 1, while
    // (-1, -1, 1) gives 0.
    block->SetValue(FlipNormals, 0, scale.x * scale.y * scale.z < 0.0f ? 1 : 0);
    return modifier;
}

}  // namespace

// Carries the decomposition's sign f into its scale factors k. A uniform scale is unaffected by
// the rotation around it, so k = (2, 1, 1) with f = -1 gives (-2, -1, -1).
Point3 SignedScale(const Matrix3& transform) {
    AffineParts parts;
    decomp_affine(transform, &parts);
    Matrix3 stretch;
    parts.u.MakeMatrix(stretch);
    return Inverse(stretch) * ScaleMatrix(Point3(parts.f, parts.f, parts.f)) * stretch * parts.k;
}

bool Mirrors(const Matrix3& transform) {
    AffineParts parts;
    decomp_affine(transform, &parts);
    const Point3 s = SignedScale(transform);
    return s.x < 0.0f || s.y < 0.0f || s.z < 0.0f || parts.f < 0.0f;
}

void SelectNegativelyScaledObjects() {
    Interface* host = GetCOREInterface();
    std::vector<INode*> mirrored;
    INode* root = host->GetRootNode();
    for (int i = 0; i < root->NumberOfChildren(); ++i) CollectMirrored(root->GetChildNode(i), mirrored);
    // The old selection goes even when nothing is mirrored, which leaves nothing selected.
    host->ClearNodeSelection(TRUE);
    for (INode* node : mirrored) host->SelectNode(node, 0);
}

void RotateSelectedPlanesForBillboardUse() {
    Interface* host = GetCOREInterface();
    std::vector<ObjectAccessor> selected;
    ObjectAccessor::GetSelectedObjects(selected);
    const TimeValue t = host->GetTime();
    const Matrix3 upright = RotateXMatrix(float(M_PI / 2.0));
    for (const ObjectAccessor& object : selected) {
        INode* node = object.node;
        // A plane under a modifier is a derived object here, and is left as it is.
        Object* reference = node ? node->GetObjectRef() : nullptr;
        if (!reference || reference->ClassID() != planeObjectClassID) continue;
        // Only the position survives: a plane at (10, 0, 5), turned and scaled by 2, ends at (10,
        // 0, 5), upright and unscaled.
        Matrix3 transform = upright;
        transform.SetTrans(node->GetNodeTM(t).GetTrans());
        node->SetNodeTM(t, transform);
        ShowChangedNode(node, t);
    }
    host->RedrawViews(t, REDRAW_NORMAL);
}

void NormalizeMeshScaling() {
    Interface* host = GetCOREInterface();
    const TimeValue t = host->GetTime();
    std::vector<INode*> selected;
    // The selection is copied first, so changes to the nodes cannot disturb the loop.
    for (int i = 0; i < host->GetSelNodeCount(); ++i) selected.push_back(host->GetSelNode(i));
    for (INode* node : selected) {
        if (!node || !IsMeshObject(node->EvalWorldState(0).obj)) continue;
        const Matrix3 former = node->GetNodeTM(t);
        AffineParts parts;
        decomp_affine(former, &parts);
        // Made before the node is touched. If the class is missing, the loop stops with this node
        // unchanged, as the next one would fail alike.
        Modifier* modifier = NewMeshScaleModifier(SignedScale(former));
        if (!modifier) break;
        Matrix3 unscaled;
        // The new transform keeps rotation and position; the scale now lives in the modifier
        // alone.
        parts.q.MakeMatrix(unscaled);
        unscaled.SetTrans(parts.t);
        node->SetNodeTM(t, unscaled);
        // The modifier works in the object's space as the node now places it.
        auto* space = new Matrix3(Inverse(node->GetObjectTM(t) * Inverse(node->GetNodeTM(t))));
        // Wraps the node's present object, so modifiers already on it stay beneath the new one.
        IDerivedObject* derived = CreateDerivedObject(node->GetObjectRef());
        derived->AddModifier(modifier, new ModContext(space, nullptr, nullptr), 0);
        node->SetObjectRef(derived);
        ShowChangedNode(node, t);
    }
    host->RedrawViews(t, REDRAW_NORMAL);
}

}  // namespace Quorvel
