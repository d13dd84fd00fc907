#pragma once

#include <map>
#include <utility>
#include <vector>

#include "settings/ObjectAccessor.h"

namespace Quorvel {

class GeometryStateBase;
class MeshBone;

// How a finished state's skeleton fits OGRE's 256 bone handles, which its mesh and its skeleton share.
// The first bones of the bone order are kept. Vertices that no kept bone weighs go to the dummy bone,
// which does not move, after the kept ones; a full skeleton drops its last bone to make room for it. A
// dropped bone's share of a vertex goes to its nearest kept ancestor, or to the dummy bone when it has
// none, so a vertex that kept bones weigh too keeps its blend of still and moving.
class SkeletonBoneLimit {
public:
    explicit SkeletonBoneLimit(const GeometryStateBase& state);

    int BoneCount() const { return m_boneCount; }
    // The bones with handles 0 to KeptCount() - 1.
    int KeptCount() const { return m_keptCount; }
    bool HasDummy() const { return m_hasDummy; }
    // The dummy bone's handle, the one after the kept bones.
    int DummyHandle() const { return m_keptCount; }
    // The handle that takes a weight on the node: its bone's own when kept, else its nearest kept
    // ancestor's, else the dummy bone's; -1 for a node that is no bone of the skeleton.
    int HandleOf(const ObjectAccessor& node) const;
    // The dropped bones by the handle their vertices go to, the dummy's included, in bone order.
    std::map<int, std::vector<const MeshBone*>> DroppedBones() const;
    // The dropped bones without a kept ancestor that share vertices with kept bones, with the number of
    // those vertices, whose share of them the dummy bone holds; in bone order.
    std::vector<std::pair<const MeshBone*, int>> SharesHeldStill() const;

private:
    // Whether some vertex that a submesh uses would have a weight, or all of its weight, that no bone
    // within the first `kept` takes.
    bool LeavesWeightWithoutBone(int kept) const;
    // The handle of the bone at the index, or of its nearest ancestor, among the first `kept`; -1 for none.
    int KeptHandle(int index, int kept) const;

    const GeometryStateBase& m_state;
    int m_boneCount;
    int m_keptCount;
    bool m_hasDummy;
};

}  // namespace Quorvel
