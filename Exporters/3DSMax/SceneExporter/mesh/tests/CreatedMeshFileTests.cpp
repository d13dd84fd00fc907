// Meshes and skeletons built from gathered host scenes, read back by OGRE's peers and played by OGRE
// against the stand-in's own deformation.
#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>

#include "MaxSdk/SceneFixture.h"
#include "MeshFilePeers.h"
#include "export/SceneExportSettings.h"
#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshAnimationsEvaluator.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// A textured grid on a two-bone arm whose bones turn and move, with a Morpher channel that lifts it.
struct DeformedArm {
    // Declared first because the node members below are initialized through it.
    SceneFixture scene;
    INode* upper = scene.AddNode("Upper");
    INode* lower = scene.AddNode("Lower", nullptr, upper);
    INode* mesh = scene.AddMeshNode("Arm", SceneFixture::TexturedGridMesh(2));
    // Stays null when the arm is built for the skin track.
    MorpherModifier* morpher = nullptr;
    QuorvelObjectSettingsAccessor settings;
    SceneExportSettings exportSettings;
    GeometryState state;

    // Builds the scene first, then its settings, and last gathers the state from both. The track
    // "morpher" gives the mesh a Morpher; any other value gives it a skin on the two bones.
    DeformedArm(const char* type, const char* track) {
        GetClassDirectory().Clear();
        // The settings classes are registered before the settings accessors below are used.
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        scene.SetPosition(lower, Point3(1, 0, 0));
        const Mesh grid = SceneFixture::TexturedGridMesh(2);
        SceneFixture::Weights weights;
        // The weights of a vertex add up to 1 and shift from the upper to the lower bone along x:
        // all upper at x = 0, half and half at x = 1, all lower at x = 2.
        for (const Point3& p : grid.verts)
            weights.push_back({{0, 1.0f - 0.5f * p.x}, {1, 0.5f * p.x}});
        if (std::string(track) == "morpher") {
            morpher = scene.AddMorpher(mesh);
            std::vector<Point3> raised = grid.verts;
            // The lift grows with x, from 1 at x = 0 to 2 at x = 1, so vertices at different x
            // rise by different amounts.
            for (Point3& p : raised) p.z += 1.0f + p.x;
            morpher->AddChannel("Raise", raised, 50.0f);
            morpher->GetChannel(0)->weight->AddKey(0, 0, 0.0f);
            morpher->GetChannel(0)->weight->AddKey(0, 4800, 100.0f);
        } else {
            scene.AddSkin(mesh, {upper, lower}, weights);
            // The upper bone makes a quarter turn about Z while the lower one turns 60 degrees
            // about X and shifts, so the child's motion has to be combined with its parent's.
            scene.AddRotationKeys(upper, {{0, Quat()}, {4800, Quat(RotateZMatrix(static_cast<float>(M_PI / 2)))}});
            scene.AddRotationKeys(lower, {{0, Quat()}, {4800, Quat(RotateXMatrix(static_cast<float>(M_PI / 3)))}});
            scene.AddPositionKeys(lower, {{0, Point3(1, 0, 0)}, {4800, Point3(1.5f, 0.5f, 0)}});
        }
        QuorvelSceneSettingsAccessor sceneSettings(true);
        settings = sceneSettings.GetObjectSettings(ObjectAccessor(mesh), true);
        settings.SetMeshAnimationType(type);
        QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
        animation.SetAnimationName("Move");
        animation.SetTrackName(track);
        animation.SetTimeInterval(Interval(0, 4800));

        exportSettings.upAxisConversion.SetUpAxis(0);
        // The evaluator is given a pointer to the export settings, so the axis is set before it is
        // made.
        MeshAnimationsEvaluator evaluator(&exportSettings);
        evaluator.Load(ObjectAccessor(mesh), settings);
        state.exportOptions.LoadForView(ObjectAccessor(mesh), settings, sceneSettings);
        // The mesh is gathered with skin and morpher disabled, so the state holds the undeformed
        // shape that the animations are later applied to.
        EXPECT_TRUE(state.Create(ObjectAccessor(mesh), exportSettings.upAxisConversion, 1.0f, 0,
                                 DisableSkinModifier | DisableMorpherModifier, nullptr));
        // Half a second is 2400 ticks, so the range is sampled at 0, 2400 and 4800, the times the
        // skin test compares.
        evaluator.Evaluate(state, settings, GlobalSampleIntervals{0.5f, 0.5f});
    }
    // This body runs before the members are destroyed, so the scene can still be used. The class
    // directory is global and is emptied for the next test.
    ~DeformedArm() {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    // The stand-in's deformed submesh 0 at the time, in export axes.
    std::vector<MorphKeyframeVertex> Deformed(TimeValue time) {
        std::vector<std::vector<MorphKeyframeVertex>> out;
        EXPECT_TRUE(state.SampleVertices(out, exportSettings.upAxisConversion, 1.0f, time, 0));
        // A failed sampling gives an empty list, which the callers' size checks turn into a test
        // failure before any vertex is indexed.
        return out.empty() ? std::vector<MorphKeyframeVertex>() : out[0];
    }
};

// Shared by both tests: vertex animations, poses and bone assignments are all switched on,
// whichever of them the state holds.
MeshCreationOptions ExportOptions() {
    MeshCreationOptions options;
    options.exportVertexAnimations = options.exportPoses = options.exportBoneAssignments = true;
    options.alwaysSetMaterialName = true;
    options.systemMemoryBuffers = true;
    return options;
}

// Finds the position through the vertex declaration, so it works wherever the element lies in its
// buffer. The data must have a position element of three floats, and v must be below the vertex
// count.
Ogre::Vector3 PositionOf(const Ogre::VertexData* data, std::size_t v) {
    const Ogre::VertexElement* element = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    float p[3];
    // The bytes are copied out while the lock is held, so the result stays valid after the buffer
    // is unlocked.
    std::memcpy(p, static_cast<const unsigned char*>(lock.pData) + v * buffer->getVertexSize() + element->getOffset(),
                sizeof(p));
    return Ogre::Vector3(p);
}

class CreatedMeshFileTest : public QuorvelTest::MeshFilePeerTest {};

// Skins the mesh by hand from OGRE's bone matrices and bone assignments and compares each vertex
// with the host's deformation at the same time.
TEST_F(CreatedMeshFileTest, SkinnedMeshPlaysAsTheHostDeformsIt) {
    DeformedArm arm("", "skin");
    ASSERT_EQ(2u, arm.state.skeleton.bones.size());
    ASSERT_EQ(1u, arm.state.skeletonAnimations.size());
    const MeshCreationOptions options = ExportOptions();
    Ogre::MeshPtr mesh = GeometryMeshCreator::CreateOgreMesh(
        options, arm.state, QuorvelSceneSettingsAccessor(), arm.exportSettings, arm.settings, {}, {}, "Arm",
        QuorvelTest::Originals, "Arm.skeleton");
    // The skeleton name passed last equals the one given to the mesh, so the link stored in the
    // mesh leads to this skeleton when it is loaded.
    Ogre::SkeletonPtr skeleton = GeometryMeshCreator::CreateSkeleton(
        options, arm.state, QuorvelSceneSettingsAccessor(), "conversionSkeleton", QuorvelTest::Originals, nullptr,
        "Arm.skeleton");
    ASSERT_TRUE(mesh && skeleton);
    ExpectEveryPeerReadsBack(mesh, {skeleton});

    // OGRE plays the files it read: each vertex follows its bones' matrices, weighted.
    IndexFolder();
    Ogre::MeshPtr played = Ogre::MeshManager::getSingleton().load("Arm.mesh", QuorvelTest::Peers);
    // The skeleton is reached through the mesh's own link, so this also checks that the link
    // resolves.
    ASSERT_TRUE(played->getSkeleton());
    Ogre::Skeleton& bones = *played->getSkeleton();
    Ogre::AnimationStateSet states;
    // Makes a state for each animation of the skeleton; without it the lookup of "Move" below
    // would fail.
    bones._initAnimationState(&states);
    Ogre::AnimationState* move = states.getAnimationState("Move");
    move->setEnabled(true);
    move->setLoop(false);  // a looping state plays its end as its start
    const Ogre::SubMesh* subMesh = played->getSubMesh(0);
    for (TimeValue time : {0, 2400, 4800}) {
        SCOPED_TRACE(time);
        // OGRE counts in seconds: 2400 ticks become 0.5.
        move->setTimePosition(time / 4800.0f);
        // Resets the bones and applies the enabled animation, so it has to come before the
        // matrices are fetched.
        bones.setAnimationState(states);
        std::vector<Ogre::Affine3> matrices(bones.getNumBones());
        // Writes one matrix per bone, hence the vector's size. Each already includes the inverse
        // of the binding pose, so it applies directly to an undeformed vertex.
        bones._getBoneMatrices(matrices.data());
        const std::vector<MorphKeyframeVertex> host = arm.Deformed(time);
        ASSERT_EQ(subMesh->vertexData->vertexCount, host.size());
        for (std::size_t v = 0; v < host.size(); ++v) {
            const Ogre::Vector3 p = PositionOf(subMesh->vertexData, v);
            Ogre::Vector3 skinned = Ogre::Vector3::ZERO;
            // Assignments are keyed by vertex index, several to a vertex. The weighted sum is not
            // divided by anything, so it matches the host only if the weights add up to 1.
            const auto range = subMesh->getBoneAssignments().equal_range(v);
            for (auto it = range.first; it != range.second; ++it)
                skinned += it->second.weight * (matrices[it->second.boneIndex] * p);
            EXPECT_TRUE(skinned.positionEquals(Ogre::Vector3(host[v].position), 1e-3f))
                << v << ": " << skinned << " against " << Ogre::Vector3(host[v].position);
        }
    }
}

// Compares the positions stored in each morph key with the host's deformed mesh at that key's
// time; no skeleton takes part.
TEST_F(CreatedMeshFileTest, MorphedMeshPlaysAsTheHostDeformsIt) {
    DeformedArm arm("morphOnly", "morpher");
    ASSERT_EQ(1u, arm.state.morphAnimations.size());
    Ogre::MeshPtr mesh = GeometryMeshCreator::CreateOgreMesh(
        ExportOptions(), arm.state, QuorvelSceneSettingsAccessor(), arm.exportSettings, arm.settings, {}, {}, "Lift",
        QuorvelTest::Originals, "Lift.skeleton");
    ASSERT_TRUE(mesh);
    ExpectEveryPeerReadsBack(mesh);

    IndexFolder();
    Ogre::MeshPtr played = Ogre::MeshManager::getSingleton().load("Lift.mesh", QuorvelTest::Peers);
    const Ogre::Animation* move = played->getAnimation("Move");
    // The range of 4800 ticks is one second.
    EXPECT_FLOAT_EQ(1.0f, move->getLength());
    // Track handle 0 stands for shared geometry in OGRE, so submesh 0 has handle 1.
    const Ogre::VertexAnimationTrack* track = move->getVertexTrack(1);
    for (unsigned short k = 0; k < track->getNumKeyFrames(); ++k) {
        const auto* key = static_cast<const Ogre::VertexMorphKeyFrame*>(track->getKeyFrame(k));
        SCOPED_TRACE(key->getTime());
        // The cast truncates, but keys at 0, 0.5 and 1 second give exactly 0, 2400 and 4800 ticks.
        const std::vector<MorphKeyframeVertex> host = arm.Deformed(static_cast<TimeValue>(key->getTime() * 4800));
        Ogre::HardwareBufferLockGuard lock(key->getVertexBuffer(), Ogre::HardwareBuffer::HBL_READ_ONLY);
        // Morph keys hold whole positions, not offsets, so they compare directly. The step of
        // three floats relies on keys without normals.
        const auto* positions = static_cast<const float*>(lock.pData);
        ASSERT_EQ(played->getSubMesh(0)->vertexData->vertexCount, host.size());
        for (std::size_t v = 0; v < host.size(); ++v)
            EXPECT_TRUE(Ogre::Vector3(positions + 3 * v).positionEquals(Ogre::Vector3(host[v].position), 1e-4f)) << v;
    }
}

}  // namespace
