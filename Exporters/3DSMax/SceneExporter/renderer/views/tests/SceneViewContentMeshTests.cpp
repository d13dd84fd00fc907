// The content's meshes: built as an export builds them, with the bones and poses the views drive.
#include <OgreAnimation.h>
#include <OgreDataStream.h>
#include <OgreKeyFrame.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>

#include <fstream>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "OgreMeshCreator/BuiltResources.h"
#include "SceneViewContentFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/ExportableObject.h"
#include "export/QuorvelSceneExporterContext.h"
#include "mesh/GeometryState.h"
#include "views/QuorvelSceneViewContent.h"

namespace Quorvel {
namespace {

using MaxSdk::SceneFixture;

// Adds a way to write a node to a temporary folder and load it again, so that a mesh shown in the
// views can be held against real export output.
class SceneViewContentMeshTest : public QuorvelTest::SceneViewContentFixture {
protected:
    // The node exported as the export context writes binary meshes; the file read back by OGRE.
    Ogre::MeshPtr ExportAndReadBack(INode* node) {
        // Binary on and text off, because OGRE's MeshSerializer reads the binary format.
        scene.SetExportMeshes(true);
        scene.SetExportBinaryMeshes(true);
        scene.SetExportTextMeshes(false);
        scene.SetMeshAndSkeletonNamePrefix("");
        // A copy, so that the content's own settings keep their mesh folder.
        SceneExportSettings settings = content.exportSettings;
        settings.meshDirectory = wxString::FromUTF8(folder.Path()) + "/";
        QuorvelSceneExporterContext context(nullptr, scene, settings, 0);
        ExportableObjectPtr root(new ExportableObject);
        // The tree is built before the lookup below, whose result is dereferenced at once: the
        // node must be part of the exported scene.
        root->Build(ObjectAccessor(), context);
        ExportableObject& object = *context.FindExportableObject(ObjectAccessor(node));
        wxString file;
        GeometryStateBase* geometry = context.GetOrCreateGeometry(object, nullptr, nullptr, nullptr);
        // ASSERT macros need a void function, so the failure is recorded here and an empty pointer
        // returned, which the caller asserts on.
        EXPECT_TRUE(geometry);
        if (!geometry) return Ogre::MeshPtr();
        // The address of file goes into the entry, and the calls below fill in the name; file must
        // outlive them.
        context.meshes.push_back({&object, geometry, {}, &file});
        context.AssignMeshNames();
        context.ExportMeshes();
        const std::string path = folder.Path() + "/" + file.utf8_string();
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in.good()) << path;
        // The false keeps OGRE from deleting the ifstream, which lives on the stack.
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&in, false));
        Ogre::MeshPtr mesh = CreateBuiltMesh("ReadBack", SceneViewResourceGroup);
        Ogre::MeshSerializer().importMesh(stream, mesh.get());
        return mesh;
    }

    QuorvelTest::TemporaryFolder folder;
};

// A submesh has vertices of its own or uses the mesh's shared ones, and the flag tells which of
// the two pointers may be read.
std::size_t VertexCount(const Ogre::SubMesh& submesh) {
    return submesh.useSharedVertices ? submesh.parent->sharedVertexData->vertexCount : submesh.vertexData->vertexCount;
}

TEST_F(SceneViewContentMeshTest, TheContentsMeshMatchesTheExportedFile) {
    // Each corner a vertex of its own, as the views always build.
    scene.SetFastExport(true);
    INode* box = Mesh("Box", 8.0f);
    fixture.SetPosition(box, Point3(5, 0, 2));
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(box), false));
    const Ogre::MeshPtr shown = Object(box).mesh;
    const Ogre::MeshPtr exported = ExportAndReadBack(box);
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->getNumSubMeshes(), shown->getNumSubMeshes());
    // Submeshes are compared by index, so both builds must also put them in the same order.
    for (unsigned short i = 0; i < shown->getNumSubMeshes(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VertexCount(*exported->getSubMesh(i)), VertexCount(*shown->getSubMesh(i)));
        EXPECT_EQ(exported->getSubMesh(i)->indexData->indexCount, shown->getSubMesh(i)->indexData->indexCount);
    }
    // The views pad their bounds a little; the box itself is the same.
    const Ogre::AxisAlignedBox& a = exported->getBounds();
    const Ogre::AxisAlignedBox& b = shown->getBounds();
    // The tolerance grows with the box: for a diagonal of 10 units each corner may be off by less
    // than 0.5.
    const float tolerance = 0.05f * a.getSize().length();
    EXPECT_LT(a.getMinimum().distance(b.getMinimum()), tolerance);
    EXPECT_LT(a.getMaximum().distance(b.getMaximum()), tolerance);
    EXPECT_NEAR(exported->getBoundingSphereRadius(), shown->getBoundingSphereRadius(), tolerance);
}

TEST_F(SceneViewContentMeshTest, ASkinnedMeshGetsABoneEntryForEveryBoneButTheDummy) {
    INode* upper = fixture.AddNode("Upper");
    INode* lower = fixture.AddNode("Lower", nullptr, upper);
    fixture.SetPosition(lower, Point3(1, 0, 0));
    INode* arm = fixture.AddMeshNode("Arm", SceneFixture::GridMesh(2));
    SceneFixture::Weights weights;
    // The first vertex is weighed by no bone, so the mesh creator adds its extra bone.
    weights.push_back({});
    // Starts at 1 because vertex 0 already has its empty entry. Each pair is a position in the
    // bone list given to AddSkin and a weight, and the two halves add up to 1.
    for (std::size_t v = 1; v < SceneFixture::GridMesh(2).verts.size(); ++v) weights.push_back({{0, 0.5f}, {1, 0.5f}});
    fixture.AddSkin(arm, {upper, lower}, weights);
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(arm), false));
    const auto& object = Object(arm);
    ASSERT_TRUE(object.skeleton);
    // Two host bones and the extra one make three. The extra bone follows no node, so the map
    // checked next holds just two.
    EXPECT_EQ(3u, object.skeleton->getNumBones());
    ASSERT_EQ(2u, object.bones.size());
    // The indices follow the order of the list given to AddSkin: upper, then lower.
    EXPECT_EQ(0, object.bones.at(ObjectAccessor(upper)).index);
    EXPECT_EQ(1, object.bones.at(ObjectAccessor(lower)).index);
    EXPECT_EQ(object.name, object.mesh->getSkeletonName());
    // OGRE leaves manually controlled bones alone when it resets a skeleton for animation, so the
    // poses set by the content are kept.
    EXPECT_TRUE(object.skeleton->getBone(0)->isManuallyControlled());

    // The lower bone is posed against the upper one; moving it shows at the next update.
    fixture.SetPosition(lower, Point3(2, 0, 0));
    content.Update(0);
    // Upper stands at the origin, so lower's position against it is two units long. Comparing the
    // length keeps the check free of the axis conversion.
    EXPECT_NEAR(2.0f, object.bones.at(ObjectAccessor(lower)).position.length(), 1e-3f);

    // A deleted bone is no longer posed; the mesh stays.
    fixture.Host().DeleteNode(lower);
    // The node removed here is a bone and no shown object: its entry has to leave the map of the
    // mesh it moves, which goes from two bones to one.
    content.RemoveObject(ObjectAccessor(lower), true);
    EXPECT_EQ(1u, object.bones.size());
    EXPECT_TRUE(content.objects.count(ObjectAccessor(arm)));
    // The mesh is still updated with one bone gone, and that must not reach for the deleted node.
    EXPECT_NO_THROW(content.Update(0));
}

// Bones under a mirrored root are posed as their binds are taken, without their mirrors: standing as
// they were bound, each bone's pose is its binding pose.
TEST_F(SceneViewContentMeshTest, MirroredBonesStandingAsBoundArePosedInTheirBindingPose) {
    INode* root = fixture.AddNode("MirrorRoot");
    fixture.SetPosition(root, Point3(0, 0, 5));
    // The negative X scale mirrors the root, and the child below inherits the mirror.
    fixture.SetScale(root, Point3(-1, 1, 1));
    INode* child = fixture.AddNode("MirroredChild", nullptr, root);
    fixture.SetPosition(child, Point3(2, 0, 0));
    // These are the sine and cosine of 22.5 degrees, which makes a turn of 45 degrees about Z.
    fixture.SetRotation(child, Quat(0, 0, 0.3826834f, 0.9238795f));
    INode* limb = fixture.AddMeshNode("Limb", SceneFixture::GridMesh(2));
    SceneFixture::Weights weights(SceneFixture::GridMesh(2).verts.size(), {{0, 0.5f}, {1, 0.5f}});
    fixture.AddSkin(limb, {root, child}, weights);
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(limb), false));
    content.Update(0);
    const auto& object = Object(limb);
    ASSERT_EQ(2u, object.bones.size());
    for (const auto& entry : object.bones) {
        const SceneViewBoneInfo& bone = entry.second;
        SCOPED_TRACE(bone.index);
        const Point3& bound = bone.bone->bindPosition;
        EXPECT_TRUE(bone.position.positionEquals(Ogre::Vector3(bound.x, bound.y, bound.z), 1e-4f)) << bone.position;
        const Quat& turned = bone.bone->bindOrientation;
        // OGRE's quaternion constructor takes w first, unlike the host's, which takes it last.
        EXPECT_TRUE(bone.orientation.equals(Ogre::Quaternion(turned.w, turned.x, turned.y, turned.z), Ogre::Radian(1e-3f)))
            << bone.orientation;
        // The root was scaled by -1 along X; a positive value shows that the mirror did not get
        // into the pose.
        EXPECT_GT(bone.scale.x, 0.0f);
    }
}

TEST_F(SceneViewContentMeshTest, MorphTargetsBecomeOnePoseAnimationThatFollowsTheWeights) {
    INode* sheet = fixture.AddMeshNode("Sheet", SceneFixture::GridMesh(2));
    MorpherModifier* morpher = fixture.AddMorpher(sheet);
    // Both targets start as copies of the base grid and hold whole positions, each moved by one
    // unit along one axis.
    std::vector<Point3> raised = SceneFixture::GridMesh(2).verts, pushed = raised;
    for (Point3& p : raised) p.z += 1.0f;
    for (Point3& p : pushed) p.x += 1.0f;
    morpher->AddChannel("Raise", raised, 25.0f);
    morpher->AddChannel("Push", pushed, 75.0f);
    content.Update(0);
    ASSERT_TRUE(content.AddObject(ObjectAccessor(sheet), false));
    const auto& object = Object(sheet);
    ASSERT_EQ(2u, object.morphTargets.size());
    ASSERT_TRUE(object.mesh->hasAnimation(SceneViewMorphAnimationName));
    Ogre::Animation* animation = object.mesh->getAnimation(SceneViewMorphAnimationName);
    ASSERT_EQ(1u, animation->getNumVertexTracks());
    // OGRE keeps handle 0 for shared vertices and numbers submeshes from 1, so this is the track
    // of the first submesh.
    Ogre::VertexAnimationTrack* track = animation->getVertexTrack(1);
    // One key frame is enough: the updates change the influences in it, and nothing runs over
    // time.
    ASSERT_EQ(1u, track->getNumKeyFrames());
    content.Update(0);
    const Ogre::VertexPoseKeyFrame::PoseRefList& references = track->getVertexPoseKeyFrame(0)->getPoseReferences();
    ASSERT_EQ(2u, references.size());
    // Channel weights are percentages and influences fractions: 25 becomes 0.25 and 75 becomes
    // 0.75, in the order the channels were added.
    EXPECT_FLOAT_EQ(0.25f, references[0].influence);
    EXPECT_FLOAT_EQ(0.75f, references[1].influence);
}

}  // namespace
}  // namespace Quorvel
