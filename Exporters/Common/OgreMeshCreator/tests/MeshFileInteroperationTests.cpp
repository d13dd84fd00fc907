// What the writers write must be read back by OGRE itself: its XML converter, its binary serializers
// and its mesh upgrader.
#include "MeshFilePeers.h"
#include "MeshFixtures.h"
#include "OgreMeshCreator/BinaryFormatVersions.h"
#include "OgreMeshCreator/BuiltResources.h"
#include "OgreMeshCreator/OgreMeshCreator.h"

#include <MeshLodGenerator/OgreLodConfig.h>
#include <MeshLodGenerator/OgreMeshLodGenerator.h>
#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreDistanceLodStrategy.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

using namespace QuorvelTest;

namespace {

// Adds nothing to its base and only gives these tests a suite name of their own.
class MeshFileInteroperationTest : public MeshFilePeerTest
{
};

// Creates the mesh in the Originals group. Its strategy is the one that the level-of-detail tests
// also hand to LodConfig, so mesh and configuration measure distance alike.
Ogre::MeshPtr CreateOriginal(const std::string& name)
{
    Ogre::MeshPtr mesh = CreateMesh(name, Originals);
    mesh->setLodStrategy(Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    return mesh;
}

}  // namespace

// The ampersand in the second material's name is a character that XML must escape, so an unescaped
// writer would fail here. The submesh name goes to index 1, the second strip.
TEST_F(MeshFileInteroperationTest, MultiMaterialMeshWithColoursAndTangents)
{
    Ogre::MeshPtr mesh = CreateOriginal("multi");
    AddStripOfTriangles(mesh.get(), "Red", 40, 0, false);
    AddStripOfTriangles(mesh.get(), "Blue & Green", 30, -20, false);
    mesh->nameSubMesh("blue", 1);
    mesh->getSubMesh(0)->addTextureAlias("diffuse", "red.png");
    ExpectEveryPeerReadsBack(mesh);
}

// 70000 lies beyond 65535, the highest index that 16 bits can hold, so this mesh needs 32-bit
// indices.
TEST_F(MeshFileInteroperationTest, SubmeshBeyondSixteenBitIndices)
{
    Ogre::MeshPtr mesh = CreateOriginal("large");
    AddStripOfTriangles(mesh.get(), "Large", 70000, 0, true);
    ExpectEveryPeerReadsBack(mesh);
}

// Mixes three operation types in one mesh. The six line indices form three separate segments, 0-1,
// 1-2 and 4-5, which leaves vertex 3 unused, and the point list has no indices at all.
TEST_F(MeshFileInteroperationTest, LinesPointsAndEdgeLists)
{
    Ogre::MeshPtr mesh = CreateOriginal("lines");
    AddStripOfTriangles(mesh.get(), "Solid", 12, 0, false);
    VertexBytes bytes;
    for (int vertex = 0; vertex < 6; ++vertex)
        bytes.Floats({static_cast<float>(vertex), 3, -1});
    AddSubMesh(mesh.get(), "Lines", MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}}, bytes, 6),
               {0, 1, 1, 2, 4, 5}, Ogre::RenderOperation::OT_LINE_LIST);
    AddSubMesh(mesh.get(), "Points", MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}}, bytes, 6), {},
               Ogre::RenderOperation::OT_POINT_LIST);
    SetBoundsFromPositions(mesh.get());
    // Built last, because an edge list describes the submeshes that exist when it is made.
    mesh->buildEdgeList();
    ExpectEveryPeerReadsBack(mesh);
}

TEST_F(MeshFileInteroperationTest, SkinnedMeshWithSkeletonAnimationAndLinkedAnimation)
{
    Ogre::SkeletonPtr skeleton = Quorvel::CreateBuiltSkeleton("skinned.skeleton", Originals);
    Ogre::Bone* root = skeleton->createBone("Root", 0);
    root->setPosition(0, 1, 0);
    Ogre::Bone* arm = root->createChild(1);
    arm->setPosition(1, 0, 0);
    // A second root bone without a parent or a track, so the skeleton covers a bone that appears
    // in no parent link and no animation.
    skeleton->createBone("Dummy", 2);
    // Fixes the rest pose once all bones are placed, as Ogre takes the key frames added below
    // relative to it.
    skeleton->setBindingPose();
    Ogre::Animation* wave = skeleton->createAnimation("Wave", 2);
    Ogre::NodeAnimationTrack* track = wave->createNodeTrack(1, arm);
    track->createNodeKeyFrame(0);
    track->createNodeKeyFrame(2)->setRotation(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Z));
    skeleton->addLinkedSkeletonAnimationSource("skinned_Jump.skeleton");

    // The linked skeleton repeats the handles 0, 1 and 2 with the same parentage, since Ogre
    // matches the tracks of a linked animation to bones by handle.
    Ogre::SkeletonPtr jump = Quorvel::CreateBuiltSkeleton("skinned_Jump.skeleton", Originals);
    Ogre::Bone* jumpRoot = jump->createBone("Root", 0);
    jumpRoot->createChild(1);
    jump->createBone("Dummy", 2);
    jump->createAnimation("Jump", 1.5f)->createNodeTrack(0, jumpRoot)->createNodeKeyFrame(1.5f)->setTranslate(
        Ogre::Vector3(0, 2, 0));

    Ogre::MeshPtr mesh = CreateOriginal("skinned");
    Ogre::SubMesh* subMesh = AddStripOfTriangles(mesh.get(), "Skin", 20, 0, false);
    // Vertices alternate between the root and the arm and all lean on the dummy bone: vertex 5
    // gets 0.75 from bone 1 and 0.25 from bone 2. Each pair adds up to exactly 1, so normalising
    // the weights leaves them unchanged.
    for (unsigned int vertex = 0; vertex < 20; ++vertex)
    {
        subMesh->addBoneAssignment({vertex, static_cast<unsigned short>(vertex % 2), 0.75f});
        subMesh->addBoneAssignment({vertex, 2, 0.25f});
    }
    // Ogre looks the skeleton up by name at this point, so it has to be registered beforehand.
    mesh->setSkeletonName("skinned.skeleton");
    ExpectEveryPeerReadsBack(mesh, {skeleton, jump});
}

TEST_F(MeshFileInteroperationTest, PosesWithPoseAndMorphAnimations)
{
    Ogre::MeshPtr mesh = CreateOriginal("posed");
    AddStripOfTriangles(mesh.get(), "Face", 10, 0, false);
    AddStripOfTriangles(mesh.get(), "Eyes", 6, 5, false);
    // Pose targets and vertex track handles count from 1 for submeshes, as 0 means the shared
    // geometry. Here 1 is "Face" and 2 is "Eyes".
    Ogre::Pose* smile = mesh->createPose(1, "smile");
    for (size_t vertex : {1, 4, 7})
        smile->addVertex(vertex, Ogre::Vector3(0, 0.5f, 0));
    // The tiny z offset would become 0 in a text form with six fixed decimals, so it tests the
    // precision of the written floats.
    mesh->createPose(1, "frown")->addVertex(2, Ogre::Vector3(0, -0.5f, 1e-8f));

    Ogre::Animation* talk = mesh->createAnimation("talk", 1);
    Ogre::VertexAnimationTrack* poseTrack = talk->createVertexTrack(1, Ogre::VAT_POSE);
    // A key without pose references stands for the undeformed face, from which the next key blends
    // in.
    poseTrack->createVertexPoseKeyFrame(0);
    Ogre::VertexPoseKeyFrame* key = poseTrack->createVertexPoseKeyFrame(1);
    // Poses are referenced by their position in the mesh's pose list: 0 is the smile at full
    // weight and 1 is the frown at half. At time 1 vertex 1 is raised by 0.5 and vertex 2 is
    // lowered by 0.25.
    key->addPoseReference(0, 1);
    key->addPoseReference(1, 0.5f);

    Ogre::VertexData* eyes = mesh->getSubMesh(1)->vertexData;
    Ogre::Animation* blink = mesh->createAnimation("blink", 0.5f);
    Ogre::VertexAnimationTrack* morph = blink->createVertexTrack(2, eyes, Ogre::VAT_MORPH);
    // A morph key replaces the positions of the whole submesh, so each buffer holds three floats
    // for every vertex of "Eyes". Between the two keys vertex 3 moves from (3, 0, 0) to (3, 0.5,
    // 0).
    for (float time : {0.0f, 0.5f})
    {
        VertexBytes positions;
        for (size_t vertex = 0; vertex < eyes->vertexCount; ++vertex)
            positions.Floats({static_cast<float>(vertex), time, 0});
        Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
            3 * sizeof(float), eyes->vertexCount, Ogre::HardwareBuffer::HBU_STATIC, true);
        buffer->writeData(0, positions.Bytes().size(), positions.Bytes().data());
        morph->createVertexMorphKeyFrame(time)->setVertexBuffer(buffer);
    }
    ExpectEveryPeerReadsBack(mesh);
}

TEST_F(MeshFileInteroperationTest, GeneratedLevelsOfDetail)
{
    Ogre::MeshPtr mesh = CreateOriginal("generated");
    AddStripOfTriangles(mesh.get(), "Body", 200, 0, false);
    AddStripOfTriangles(mesh.get(), "Head", 60, 10, false);
    Ogre::MeshLodGenerator generator;
    Ogre::LodConfig config(mesh, Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    config.advanced.useCompression = false;
    // The second argument is the share of vertices to remove, so the two levels aim at half and at
    // a fifth of the original count.
    config.createGeneratedLodLevel(100, 0.5f);
    config.createGeneratedLodLevel(200, 0.8f);
    generator.generateLodLevels(config);
    // Two generated levels plus the full mesh as level 0. Stopping here keeps a generator that
    // made fewer levels from passing unnoticed.
    ASSERT_EQ(mesh->getNumLodLevels(), 3);
    // Ogre keeps an edge list for each level of detail, so the levels must exist first.
    mesh->buildEdgeList();
    ExpectEveryPeerReadsBack(mesh);
}

TEST_F(MeshFileInteroperationTest, ManualLevelsOfDetail)
{
    Ogre::MeshPtr far = CreateOriginal("far.mesh");
    AddStripOfTriangles(far.get(), "Body", 10, 0, false);
    Ogre::MeshPtr mesh = CreateOriginal("manual");
    AddStripOfTriangles(mesh.get(), "Body", 40, 0, false);
    Ogre::MeshLodGenerator generator;
    Ogre::LodConfig config(mesh, Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    config.createManualLodLevel(150, "far.mesh");
    generator.generateLodLevels(config);
    ASSERT_TRUE(mesh->hasManualLodLevel());
    // A manual level is stored only as the name of another mesh, so that mesh gets a file of its
    // own before the main mesh is checked.
    Ogre::MeshSerializer().exportMesh(far.get(), folder.File("far.mesh"), Quorvel::ExportedMeshVersion);
    ExpectEveryPeerReadsBack(mesh);
}

// In "tex0tex1" mode the tangents with their parity are four-float texture coordinates.
TEST_F(MeshFileInteroperationTest, PrimitivesInBothTangentModes)
{
    // The group stays out of the global pool, so its resources are found only by naming the group.
    // That is why the material lookup below passes the mesh's own group.
    Ogre::ResourceGroupManager::getSingleton().createResourceGroup(Quorvel::OgreMeshCreator::MaterialViewerGroup, false);
    for (int tangentSemantics : {0, 1})
    {
        SCOPED_TRACE(tangentSemantics);
        Quorvel::PrimitiveVertexOptions options;
        options.tangentSemantics = tangentSemantics;
        options.generateTangents = true;
        options.generateBinormals = true;
        options.tangentParityInW = true;
        const Quorvel::UpAxisConversion yUp;
        const std::vector<Ogre::MeshPtr> meshes = {
            Quorvel::OgreMeshCreator::CreateCube(options, yUp, 70),
            Quorvel::OgreMeshCreator::CreateSphere(options, yUp, 50),
            Quorvel::OgreMeshCreator::CreatePlane(options, "plane" + std::to_string(tangentSemantics), Originals,
                                                  Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 100, 100, 10, 10, true, 6, 1,
                                                  1, Ogre::Vector3::UNIT_Z, Ogre::HardwareBuffer::HBU_STATIC,
                                                  Ogre::HardwareBuffer::HBU_STATIC, true, true)};
        for (const Ogre::MeshPtr& mesh : meshes)
        {
            SCOPED_TRACE(mesh->getName());
            // The material is made once for each group: cube and sphere share theirs, and in the
            // second round it still exists because only meshes are removed.
            if (!Ogre::MaterialManager::getSingleton().resourceExists("Primitive", mesh->getGroup()))
                Ogre::MaterialManager::getSingleton().create("Primitive", mesh->getGroup());
            mesh->getSubMesh(0)->setMaterialName("Primitive");
            ExpectEveryPeerReadsBack(mesh);
        }
        // Cube and sphere have fixed names, so the second round could not create them again while
        // the first ones are registered. The plane avoids this by carrying the mode in its name.
        Ogre::MeshManager::getSingleton().removeAll();
    }
}
