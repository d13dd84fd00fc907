#include "mesh/BoneKeyFitting.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>

#include "MaxSdk/AffineParts.h"
#include "mesh/OgreBonePose.h"

namespace Quorvel {

namespace {

// Scale factors that differ by less than this part are even.
constexpr float EvenScaleTolerance = 1e-4f;

Ogre::Vector3 ToOgre(const Point3& p) { return Ogre::Vector3(p.x, p.y, p.z); }

// The host transform (row vectors, translation in the fourth row) in OGRE's column form.
Ogre::Affine3 ToOgreAffine(const Matrix3& m) {
    return Ogre::Affine3(m[0][0], m[1][0], m[2][0], m[3][0], m[0][1], m[1][1], m[2][1], m[3][1], m[0][2], m[1][2],
                         m[2][2], m[3][2]);
}

// The bind pose as the written skeleton holds it.
OgreBonePose BindLocal(const MeshBone& bone) {
    OgreBonePose local;
    local.position = ToOgre(bone.bindPosition);
    local.orientation = Ogre::Quaternion(bone.bindOrientation.w, bone.bindOrientation.x, bone.bindOrientation.y,
                                         bone.bindOrientation.z);
    local.scale = WrittenScale(ToOgre(bone.bindScale));
    return local;
}

// The key that takes the bind to the local pose, and the local pose OGRE makes of it as written.
OgreBonePose SetKey(BoneKeyframe& key, const OgreBonePose& bind, const OgreBonePose& local) {
    const Ogre::Vector3 translation = local.position - bind.position;
    Ogre::Quaternion rotation = bind.orientation.Inverse() * local.orientation;
    rotation.normalise();
    const Ogre::Vector3 scale = local.scale / bind.scale;
    for (int c = 0; c < 3; ++c) {
        key.translation[c] = translation[c];
        key.scale[c] = scale[c];
    }
    key.rotation[0] = rotation.x;
    key.rotation[1] = rotation.y;
    key.rotation[2] = rotation.z;
    key.rotation[3] = rotation.w;
    OgreBonePose played;
    played.position = bind.position + translation;
    played.orientation = bind.orientation * rotation;
    played.scale = bind.scale * WrittenScale(scale);
    return played;
}

bool UnevenlyScaled(const Matrix3& local) {
    AffineParts parts;
    decomp_affine(local, &parts);
    const float largest = std::max({parts.k.x, parts.k.y, parts.k.z});
    const float smallest = std::min({parts.k.x, parts.k.y, parts.k.z});
    return largest - smallest > EvenScaleTolerance * largest;
}

class KeyFitter {
public:
    KeyFitter(MeshSkeletonBase::Animation& animation, const MeshSkeletonBase& skeleton)
        : m_animation(animation), m_skeleton(skeleton), m_tracks(skeleton.bones.size(), nullptr) {
        for (std::size_t i = 0; i < skeleton.bones.size(); ++i) m_places[skeleton.bones[i].get()] = i;
        for (const auto& track : animation.boneAnimations) {
            const auto found = track ? m_places.find(track->bone) : m_places.end();
            if (found == m_places.end()) continue;
            m_tracks[found->second] = track.get();
            track->unplayableKeys = 0;
            track->unevenlyScaled = nullptr;
        }
    }

    void Fit() {
        const std::vector<MeshBonePtr>& bones = m_skeleton.bones;
        std::vector<OgreBonePose> binds(bones.size());
        Walk(binds, [this](std::size_t i, const OgreBonePose& parent) { return parent.Derive(BindLocal(*m_skeleton.bones[i])); });
        std::vector<OgreBonePose> posed(bones.size());
        for (std::size_t k = 0; k < m_animation.frames.size(); ++k)
            Walk(posed, [&](std::size_t i, const OgreBonePose& parent) { return Pose(i, k, parent, binds[i]); });
    }

private:
    // Fills every bone's derived pose, each parent's before its children's.
    void Walk(std::vector<OgreBonePose>& poses, const std::function<OgreBonePose(std::size_t, const OgreBonePose&)>& make) {
        std::vector<bool> done(poses.size(), false);
        const std::function<const OgreBonePose&(std::size_t)> get = [&](std::size_t i) -> const OgreBonePose& {
            if (!done[i]) {
                const MeshBone* parent = m_skeleton.bones[i]->parent;
                const auto found = parent ? m_places.find(parent) : m_places.end();
                poses[i] = make(i, found == m_places.end() ? OgreBonePose() : get(found->second));
                done[i] = true;
            }
            return poses[i];
        };
        for (std::size_t i = 0; i < poses.size(); ++i) get(i);
    }

    // The bone's derived pose at key k under its parent's, its key fitted when it has a track.
    OgreBonePose Pose(std::size_t i, std::size_t k, const OgreBonePose& parent, const OgreBonePose& bind) {
        const MeshBone& bone = *m_skeleton.bones[i];
        MeshSkeletonBase::BoneAnimation* track = m_tracks[i];
        if (!track || k >= track->poses.size() || k >= track->keyframes.size()) return parent.Derive(BindLocal(bone));
        // The host moves the bone's vertices, in the mesh's frame, from the bind to the pose.
        const Matrix3 motion = m_skeleton.skinTransform * Inverse(bone.worldBind) * track->poses[k] *
                               Inverse(m_animation.frames[k]);
        OgreBonePose wanted;
        if (!PoseForMotion(bind, ToOgreAffine(motion), wanted)) {
            ++track->unplayableKeys;
            if (!track->unevenlyScaled) track->unevenlyScaled = UnevenlyScaledBone(i, k);
        }
        return parent.Derive(SetKey(track->keyframes[k], BindLocal(bone), parent.LocalOf(wanted)));
    }

    // The host pose at key k of the bone's track; null without one.
    const Matrix3* HostPose(const MeshBone* bone, std::size_t k) const {
        const auto found = m_places.find(bone);
        const MeshSkeletonBase::BoneAnimation* track = found == m_places.end() ? nullptr : m_tracks[found->second];
        return track && k < track->poses.size() ? &track->poses[k] : nullptr;
    }

    // The bone itself, or its nearest ancestor, whose host transform under its parent is scaled unevenly
    // at key k; null when none is, as far as the tracks tell.
    const MeshBone* UnevenlyScaledBone(std::size_t i, std::size_t k) const {
        for (const MeshBone* bone = m_skeleton.bones[i].get(); bone; bone = bone->parent) {
            const Matrix3* pose = HostPose(bone, k);
            const Matrix3* parentPose = bone->parent ? HostPose(bone->parent, k) : &m_animation.frames[k];
            if (!pose || !parentPose) return nullptr;
            if (UnevenlyScaled(*pose * Inverse(*parentPose))) return bone;
        }
        return nullptr;
    }

    MeshSkeletonBase::Animation& m_animation;
    const MeshSkeletonBase& m_skeleton;
    std::map<const MeshBone*, std::size_t> m_places;
    std::vector<MeshSkeletonBase::BoneAnimation*> m_tracks;
};

}  // namespace

void FitBoneKeyframes(MeshSkeletonBase::Animation& animation, const MeshSkeletonBase& skeleton) {
    KeyFitter(animation, skeleton).Fit();
}

}  // namespace Quorvel
