/*
 * Turns a mesh's bones and skeleton animations into OGRE skeletons: a main one and, where the
 * caller takes them, one more for each animation exported to its own file. CreateSkeleton works
 * out which bones fit, reports what is lost, sorts the animations and runs one SkeletonBuilder
 * over every skeleton. Throughout, a kept bone's OGRE handle is its index in the state's bone
 * list, which relies on parents standing before their children. OGRE exceptions end the building
 * early, but what was built up to then is returned.
 */
#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreSkeletonManager.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "OgreMeshCreator/BuiltResources.h"
#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"
#include "mesh/OgreBonePose.h"
#include "mesh/SkeletonBoneLimit.h"

namespace Quorvel {

// Reserved for the extra bone that takes vertices without a kept ancestor; UniqueBoneNames gives
// it to no other bone.
const char* const DummyBoneName = "__dummy__";

namespace {

using Animations = std::vector<const MeshSkeletonBase::Animation*>;
using BoneHandles = std::map<const MeshBone*, unsigned short>;

// OGRE's constructor takes w first.
Ogre::Quaternion ToOgre(const Quat& q) { return Ogre::Quaternion(q.w, q.x, q.y, q.z); }

// OGRE does not check handles in release builds.
Ogre::Bone* BoneAt(const Ogre::Skeleton& skeleton, unsigned short handle) {
    // The bone count serves as the upper bound because Build hands out handles from 0 without
    // gaps.
    if (handle >= skeleton.getNumBones())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "No bone with handle " + std::to_string(handle),
                    "GeometryMeshCreator::CreateSkeleton");
    return skeleton.getBone(handle);
}

// The bones' names, a repeated one made unique with "_1", "_2", ..., which OGRE would refuse.
std::vector<std::string> UniqueBoneNames(const std::vector<MeshBonePtr>& bones, const std::string& node) {
    // The result runs parallel to the bones, dropped ones included, so an index fits both lists.
    // Names "A", "A", "A_1" become "A", "A_1", "A_1_1": the third finds its own name already taken
    // by the renamed second.
    std::set<std::string> taken;
    std::vector<std::string> names;
    for (const MeshBonePtr& bone : bones) {
        const std::string original = bone->node.GetName(true).ToStdString(wxConvUTF8);
        std::string name = original;
        // The insertion both tests and reserves a candidate. A bone that carries the dummy's name
        // is inserted without trouble, so the second test is needed to send it on to the suffix
        // "_1".
        for (int n = 1; !taken.insert(name).second || name == DummyBoneName; ++n) name = original + "_" + std::to_string(n);
        if (name != original)
            LogMessage(2, "The bone '%s' of '%s' is named '%s', as another bone has its name.", original.c_str(),
                       node.c_str(), name.c_str());
        names.push_back(name);
    }
    return names;
}

// Takes the latest last key of the tracks, so the keys of a track must be in order of time.
// Without keys the length is 0.
float AnimationLength(const MeshSkeletonBase::Animation& animation) {
    float length = 0.0f;
    for (const auto& boneAnimation : animation.boneAnimations)
        if (!boneAnimation->keyframes.empty())
            length = std::max(length, KeyTimeSeconds(boneAnimation->keyframes.back().time));
    return length;
}

// This is the host's name, not the unique one, so messages show what the user sees in the scene.
std::string BoneName(const MeshBone& bone) { return bone.node.GetName(true).ToStdString(wxConvUTF8); }

// "the bone 'A'", or "the 3 bones 'A', 'B', 'C'".
std::string BoneList(const std::vector<const MeshBone*>& bones) {
    std::string list = bones.size() == 1 ? "the bone " : "the " + std::to_string(bones.size()) + " bones ";
    for (std::size_t i = 0; i < bones.size(); ++i) list += (i > 0 ? ", '" : "'") + BoneName(*bones[i]) + "'";
    return list;
}

// Both change what the mesh does, so both are problems the user is told of, with where the vertices of
// every dropped bone went.
void ReportBoneLimit(const SkeletonBoneLimit& limit, const std::vector<MeshBonePtr>& bones, const std::string& node) {
    // The dummy needs a handle too, so a count equal to the maximum is still too much when there
    // is one. With a maximum of 10, 10 bones pass alone but 10 bones and a dummy make 11.
    const int count = limit.BoneCount();
    if (count > MaximumBoneCount)
        LogMessage(LOG_PROBLEM, "Skeleton for '%s' has %d bones, which exceeds the current maximum of %d", node.c_str(),
                   count, MaximumBoneCount);
    else if (count == MaximumBoneCount && limit.HasDummy())
        LogMessage(LOG_PROBLEM, "Skeleton for '%s' has %d bones plus 1 dummy bone, which exceeds the current maximum of %d",
                   node.c_str(), count, MaximumBoneCount);
    // Past this point at least one bone was dropped.
    if (limit.KeptCount() == count) return;
    LogMessage(LOG_PROBLEM, "The skeleton of '%s' keeps its first %d bones with their animations%s.", node.c_str(),
               limit.KeptCount(), limit.HasDummy() ? " and a dummy bone, which does not move" : "");
    for (const auto& [handle, dropped] : limit.DroppedBones()) {
        // The dummy has no entry in the bone list, so its handle must be sorted out before the
        // other branch uses the handle as an index.
        if (handle == limit.DummyHandle())
            LogMessage(LOG_PROBLEM, "The vertices of %s have no kept ancestor and stay with the dummy bone.",
                       BoneList(dropped).c_str());
        else
            LogMessage(LOG_PROBLEM, "The vertices of %s follow their nearest kept ancestor '%s'.",
                       BoneList(dropped).c_str(), BoneName(*bones[std::size_t(handle)]).c_str());
    }
    for (const auto& [bone, count] : limit.SharesHeldStill())
        LogMessage(LOG_PROBLEM, "The bone '%s' shares %d %s with kept bones: the dummy bone, which does not move, "
                   "takes its share of %s.", BoneName(*bone).c_str(), count, count == 1 ? "vertex" : "vertices",
                   count == 1 ? "it" : "them");
}

// One line for each bone whose motion OGRE's bones cannot play at some keys of the animations, with what
// makes it so and the number of those keys.
void ReportUnplayableBones(const Animations& animations, const SkeletonBoneLimit& limit, const GeometryStateBase& state,
                           const std::string& node) {
    // For each bone, the sum of its unplayable keys over the animations and the first known cause.
    // A new entry starts with 0 and null, so 3 keys in one animation and 4 in another give 7.
    std::map<const MeshBone*, std::pair<int, const MeshBone*>> unplayable;
    for (const MeshSkeletonBase::Animation* animation : animations) {
        for (const auto& track : animation->boneAnimations) {
            // Dropped bones are passed over, as their tracks are not built and ReportBoneLimit has
            // already named them.
            if (!track->bone || track->unplayableKeys == 0 ||
                state.skeleton.GetBoneIndex(track->bone->node) >= limit.KeptCount())
                continue;
            auto& [keys, cause] = unplayable[track->bone];
            keys += track->unplayableKeys;
            if (!cause) cause = track->unevenlyScaled;
        }
    }
    // Walking the bone list rather than the map gives the messages in skeleton order; the map is
    // ordered by pointer, which changes between runs.
    for (const MeshBonePtr& bone : state.skeleton.bones) {
        const auto found = unplayable.find(bone.get());
        if (found == unplayable.end()) continue;
        const auto& [keys, cause] = found->second;
        // The cause may be the bone itself, another bone whose scale reaches it, or unknown, when
        // only the shear can be stated.
        const std::string why = cause == bone.get() ? "is scaled unevenly across its turned binding pose"
                                : cause            ? "turns under the uneven scale of '" + BoneName(*cause) + "', a shear"
                                                   : "is sheared";
        LogMessage(LOG_PROBLEM, "The bone '%s' of '%s' %s, which OGRE's bones cannot play: the vertices it moves "
                   "stray from the host's shape at %d %s.", BoneName(*bone).c_str(), node.c_str(), why.c_str(), keys,
                   keys == 1 ? "key" : "keys");
    }
}

// Builds any number of skeletons with the same bones, handles and names, differing only in their
// animations. It keeps references to the options, state and limit, which must outlive it.
class SkeletonBuilder {
public:
    SkeletonBuilder(const MeshCreationOptions& options, const GeometryStateBase& state, const SkeletonBoneLimit& limit,
                    std::vector<std::string> boneNames, bool optimise)
        : m_options(options), m_state(state), m_limit(limit), m_boneNames(std::move(boneNames)), m_optimise(optimise) {}

    // The skeleton goes to the caller's pointer as soon as it exists, so an exception keeps what was built.
    void Build(const std::string& name, const std::string& group, const Animations& animations,
               Ogre::SkeletonPtr& skeleton) {
        auto& manager = Ogre::SkeletonManager::getSingleton();
        // A mesh that linked a missing skeleton leaves an unloaded one of the name behind.
        Ogre::ResourcePtr leftover = manager.getResourceByName(name, group);
        // OGRE refuses a second resource of the same name and group, so the unloaded leftover has
        // to go first. A loaded one is not removed here.
        if (leftover && !leftover->isLoaded()) manager.remove(leftover);
        skeleton = CreateBuiltSkeleton(name, group);
        const std::vector<MeshBonePtr>& bones = m_state.skeleton.bones;
        const std::size_t created = static_cast<std::size_t>(m_limit.KeptCount());
        // All bones are created before any is linked, so that the parent lookup below finds its
        // target. With 5 kept bones the handles are 0 to 4 and the dummy gets 5.
        for (std::size_t i = 0; i < created; ++i) {
            skeleton->createBone(m_boneNames[i], static_cast<unsigned short>(i));
            m_handles[bones[i].get()] = static_cast<unsigned short>(i);
        }
        // The dummy is not entered in m_handles and gets no parent or track, so it stays a root
        // that no animation moves.
        if (m_limit.HasDummy()) skeleton->createBone(DummyBoneName, static_cast<unsigned short>(created));
        // Only the kept bones are made; as parents come first, each keeps its parent.
        for (std::size_t i = 0; i < created; ++i)
            if (bones[i]->parent) Bone(*skeleton, bones[i]->parent)->addChild(BoneAt(*skeleton, static_cast<unsigned short>(i)));
        for (std::size_t i = 0; i < created; ++i) {
            Ogre::Bone* bone = BoneAt(*skeleton, static_cast<unsigned short>(i));
            SetBindingPose(*bone, *bones[i], false);
            bone->setManuallyControlled(m_options.manuallyControlledBones);
        }
        // The dummy rests in the pose of the first bone, with the scale set in every case.
        if (m_limit.HasDummy() && !bones.empty())
            SetBindingPose(*BoneAt(*skeleton, static_cast<unsigned short>(created)), *bones.front(), true);
        for (const MeshSkeletonBase::Animation* animation : animations) AddAnimation(*skeleton, *animation);
        // Must follow the last track, since OGRE optimises what exists at the time. With false,
        // tracks that change nothing are removed as well.
        if (m_optimise) skeleton->optimiseAllAnimations(false);
    }

private:
    // Finds the OGRE bone made for a mesh bone. Null and dropped bones have no handle and throw,
    // which ends the build.
    Ogre::Bone* Bone(const Ogre::Skeleton& skeleton, const MeshBone* bone) const {
        const auto found = m_handles.find(bone);
        if (found == m_handles.end())
            OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "A bone beyond the skeleton's bones",
                        "GeometryMeshCreator::CreateSkeleton");
        return BoneAt(skeleton, found->second);
    }

    static void SetBindingPose(Ogre::Bone& bone, const MeshBone& source, bool alwaysScale) {
        bone.setPosition(source.bindPosition.x, source.bindPosition.y, source.bindPosition.z);
        bone.setOrientation(ToOgre(source.bindOrientation));
        // A scale left out stays at OGRE's default of 1 on each axis.
        if (alwaysScale || IsWrittenScale(Ogre::Vector3(source.bindScale.x, source.bindScale.y, source.bindScale.z)))
            bone.setScale(source.bindScale.x, source.bindScale.y, source.bindScale.z);
    }

    void AddAnimation(Ogre::Skeleton& skeleton, const MeshSkeletonBase::Animation& animation) {
        // The length counts the tracks of dropped bones too, so the bone limit does not shorten an
        // animation.
        Ogre::Animation* created = skeleton.createAnimation(animation.name.ToStdString(wxConvUTF8), AnimationLength(animation));
        created->setInterpolationMode(Ogre::Animation::IM_LINEAR);
        for (const auto& boneAnimation : animation.boneAnimations) {
            // The tracks of dropped bones go with their bones; a bone the skeleton does not hold at all
            // still stops the building.
            if (!m_handles.count(boneAnimation->bone) && boneAnimation->bone &&
                m_state.skeleton.GetBoneIndex(boneAnimation->bone->node) >= m_limit.KeptCount())
                continue;
            // A track with a null bone is not skipped above and throws here.
            Ogre::Bone* bone = Bone(skeleton, boneAnimation->bone);
            // OGRE plays a track on the bone of the track's handle.
            Ogre::NodeAnimationTrack* track = created->createNodeTrack(bone->getHandle(), bone);
            for (const BoneKeyframe& key : boneAnimation->keyframes) {
                Ogre::TransformKeyFrame* frame = track->createNodeKeyFrame(KeyTimeSeconds(key.time));
                frame->setTranslate(Ogre::Vector3(key.translation[0], key.translation[1], key.translation[2]));
                // Keys store x, y, z, w, while OGRE wants w first: the stored 0, 0, 0, 1 becomes
                // the identity (1, 0, 0, 0).
                frame->setRotation(Ogre::Quaternion(key.rotation[3], key.rotation[0], key.rotation[1], key.rotation[2]));
                const Ogre::Vector3 scale(key.scale[0], key.scale[1], key.scale[2]);
                if (IsWrittenScale(scale)) frame->setScale(scale);
            }
        }
    }

    const MeshCreationOptions& m_options;
    const GeometryStateBase& m_state;
    const SkeletonBoneLimit& m_limit;
    const std::vector<std::string> m_boneNames;
    const bool m_optimise;
    // Filled by Build with the kept bones only; later builds write the same handles again.
    BoneHandles m_handles;
};

}  // namespace

// Returns null if bone assignments are not exported or there are no bones, and then leaves
// separateSkeletons as it was. Otherwise the result may be incomplete after an OGRE error, which
// is logged rather than passed on.
Ogre::SkeletonPtr GeometryMeshCreator::CreateSkeleton(const MeshCreationOptions& options, const GeometryStateBase& state,
                                                      QuorvelSceneSettingsAccessor sceneSettings,
                                                      const std::string& defaultName, const std::string& group,
                                                      std::vector<Ogre::SkeletonPtr>* separateSkeletons,
                                                      const std::string& name) {
    const std::string node = state.object.GetName(true).ToStdString(wxConvUTF8);
    LogScope scope("OgreMeshCreator::CreateSkeleton(%s)", node.c_str());
    const std::vector<MeshBonePtr>& bones = state.skeleton.bones;
    if (!options.exportBoneAssignments || bones.empty()) return Ogre::SkeletonPtr();
    const SkeletonBoneLimit limit(state);
    ReportBoneLimit(limit, bones, node);

    // Without a list to receive separate skeletons, the animations marked for their own files go
    // into the main one.
    Animations main, separate;
    std::set<wxString> seen;
    for (const Ogre::SharedPtr<MeshSkeletonBase::Animation>& animation : state.skeletonAnimations) {
        // The first animation of a name wins, as OGRE refuses a second of the same name in a
        // skeleton.
        if (!seen.insert(animation->name).second) continue;
        (separateSkeletons && animation->exportToSeparateFile ? separate : main).push_back(animation.get());
    }
    Animations built = main;
    built.insert(built.end(), separate.begin(), separate.end());
    ReportUnplayableBones(built, limit, state, node);
    // Slot k belongs to separate[k]. Sizing the list beforehand lets Build write straight into it,
    // so skeletons finished before an error remain with the caller.
    if (separateSkeletons) separateSkeletons->resize(separate.size());
    const std::string base = name.empty() ? defaultName : name;
    // Used for both building and linking, so the link names the skeleton that was built. Base
    // "Robot" and animation "walk/run" give "Robot_walk_run".
    const auto separateName = [&base](const MeshSkeletonBase::Animation& animation) {
        return base + "_" + FileNamePart(animation.name);
    };

    Ogre::SkeletonPtr skeleton;
    try {
        SkeletonBuilder builder(options, state, limit, UniqueBoneNames(bones, node),
                                sceneSettings.GetOptimizeSkeletonAnimations());
        // The main skeleton comes first because the links below are added to it.
        builder.Build(base, group, main, skeleton);
        for (std::size_t k = 0; k < separate.size(); ++k)
            builder.Build(separateName(*separate[k]), group, {separate[k]}, (*separateSkeletons)[k]);
        // Links are added once every separate skeleton is built, so an error in one of them leaves
        // the main skeleton without links.
        for (const MeshSkeletonBase::Animation* animation : separate)
            if (animation->linkToMainObject)
                skeleton->addLinkedSkeletonAnimationSource(separateName(*animation) + ".skeleton", 1.0f);
    } catch (const Ogre::Exception& e) {
        LogMessage(0, "The skeleton of '%s' could not be created completely: %s", node.c_str(),
                   e.getFullDescription().c_str());
    }
    return skeleton;
}

// Makes an animation name usable within a file name by replacing separators, colons and control
// characters with "_", so "walk:fast" becomes "walk_fast".
std::string FileNamePart(const wxString& name) {
    std::string part = name.ToStdString(wxConvUTF8);
    // True for an empty name as well as for "." and "..", which would name directories.
    if (part.find_first_not_of('.') == std::string::npos) return "_";
    // The name is UTF-8, whose bytes from 0x80 up are negative where char is signed. Without the
    // cast they would count as below 0x20 and every accented letter would be lost.
    for (char& c : part)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
    return part;
}

}  // namespace Quorvel
