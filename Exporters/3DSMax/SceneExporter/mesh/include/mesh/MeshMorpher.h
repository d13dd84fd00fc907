#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "settings/ObjectAccessor.h"

class INode;
class IParamBlock;
class Modifier;

namespace Quorvel {

class GeometryStateBase;
class GeometryStateSubmesh;
class MeshNormals;
struct MaxUpAxisConversion;

// One vertex of a pose: the submesh vertex with its base and target position and normal.
struct MorphVertex {
    int32_t vertexIndex = 0;
    float targetPosition[3] = {0.0f, 0.0f, 0.0f};
    float targetNormal[3] = {0.0f, 0.0f, 0.0f};
    float basePosition[3] = {0.0f, 0.0f, 0.0f};
    float baseNormal[3] = {0.0f, 0.0f, 0.0f};
};

// One morph channel's target shape, cut per submesh once the geometry state is finished.
class MeshMorphTargetBase {
public:
    // One target restricted to one submesh.
    struct Subtarget {
        // Borrowed from the geometry state.
        GeometryStateSubmesh* submesh = nullptr;
        // The pose mesh creation made of this subtarget.
        uint32_t poseIndex = 0;
        std::vector<MorphVertex> vertices;
    };

    virtual ~MeshMorphTargetBase() = default;
    // The channel weight at t as a fraction, 1 for 100 percent.
    virtual float GetWeight(TimeValue t) const = 0;
    // In place: positions by the position matrix, normals by the normal matrix, renormalised.
    void Transform(const Matrix3& positionMatrix, const Matrix3& normalMatrix);

    // Empty when the channel has no target node.
    ObjectAccessor object{nullptr};
    // The node's name, else the target's position among the targets.
    wxString name;
    // One per target mesh position, in export units and axes.
    std::vector<Point3> positions;
    // The target mesh's normals; null when the target has no node.
    Ogre::SharedPtr<MeshNormals> normals;
    // By submesh index.
    std::vector<Ogre::SharedPtr<Subtarget>> subtargets;
};

// A target whose weight is the Morpher channel's percentage.
class MeshMorphTarget : public MeshMorphTargetBase {
public:
    // The block's parameter 0 at t divided by 100; 0 without a block.
    float GetWeight(TimeValue t) const override;

    // Owned by the host.
    IParamBlock* weightBlock = nullptr;
};

using MeshMorphTargetPtr = Ogre::SharedPtr<MeshMorphTarget>;

struct MorphTargetWeight {
    MeshMorphTarget* target = nullptr;
    float weight = 0.0f;
};

// One target's weight in a pose keyframe.
struct PoseReference {
    MeshMorphTargetBase::Subtarget* subtarget = nullptr;
    float weight = 0.0f;
};

struct PoseKeyframe {
    int32_t time = 0;
    std::vector<PoseReference> references;
};

// A vertex of a sampled vertex animation.
struct MorphKeyframeVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float normal[3] = {0.0f, 0.0f, 0.0f};
};

struct MorphKeyframe {
    int32_t time = 0;
    // One per submesh vertex, in the submesh's vertex order.
    std::vector<MorphKeyframeVertex> vertices;
};

// The shape both sampled vertex animations share: a name and per-submesh keyframe lists.
template <class Keyframe>
struct SubmeshAnimation {
    struct Subanimation {
        GeometryStateSubmesh* submesh = nullptr;
        std::vector<Keyframe> keyframes;
    };
    wxString name;
    // One slot per submesh index.
    std::vector<Ogre::SharedPtr<Subanimation>> subanimations;
};

// The morph targets of a mesh.
class MeshMorpherBase {
public:
    // Pose animation: target weights over time.
    using Animation = SubmeshAnimation<PoseKeyframe>;
    using Subanimation = Animation::Subanimation;

    explicit MeshMorpherBase(GeometryStateBase* owner = nullptr);
    virtual ~MeshMorpherBase();
    MeshMorpherBase(const MeshMorpherBase&) = delete;
    MeshMorpherBase& operator=(const MeshMorpherBase&) = delete;

    // Appends the targets with a weight above 0 at t (NaN and negative weights are left out), or every
    // target when includeAll is set.
    void GetActiveTargets(std::vector<MorphTargetWeight>& out, TimeValue t, bool includeAll) const;
    // Cuts every target into one subtarget per submesh of the finished geometry state. A target with
    // fewer positions than the state, or normals of other faces, gets none and is logged at level 2.
    void FinishCreate();
    // Moves the source's targets, transformed, to the end of this morpher's list.
    void Merge(MeshMorpherBase& source, const Matrix3& positionMatrix, const Matrix3& normalMatrix);

    // Null for a stand-alone morpher.
    GeometryStateBase* geometryState;
    // In channel order.
    std::vector<MeshMorphTargetPtr> targets;
};

// Sampled vertex animation: positions and normals over time.
using MeshMorphAnimation = SubmeshAnimation<MorphKeyframe>;

// The morpher a geometry state gathers from the node's Morpher modifier.
class MeshMorpher : public MeshMorpherBase {
public:
    explicit MeshMorpher(GeometryStateBase* owner = nullptr);

    // Rebuilds the targets from the node's Morpher modifier: one per active channel, in channel order.
    // With a geometry state the target shapes are read too, at time 0, in export axes with the scale.
    // True when there is a target.
    bool Create(INode* node, const MaxUpAxisConversion& conversion, float scale);

    // Owned by the host; null when the node has none.
    Modifier* modifier = nullptr;
    // The modifier existed and was enabled when it was found.
    bool modifierEnabled = false;
};

}  // namespace Quorvel
