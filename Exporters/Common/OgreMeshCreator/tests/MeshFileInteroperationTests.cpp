// What the writers write must be read back by OGRE itself: its XML converter, its binary serializers
// and its mesh upgrader.
#include "MeshFixtures.h"
#include "OgreMeshCreator/BinaryFormatVersions.h"
#include "OgreMeshCreator/OgreMeshCreator.h"
#include "OgreMeshCreator/XMLMeshSerializer.h"
#include "OgreMeshCreator/XMLSkeletonSerializer.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <MeshLodGenerator/OgreLodConfig.h>
#include <MeshLodGenerator/OgreMeshLodGenerator.h>
#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreDistanceLodStrategy.h>
#include <OgreEdgeListBuilder.h>
#include <OgreKeyFrame.h>
#include <OgreLodStrategy.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

using namespace QuorvelTest;

namespace {

// The originals live in a group of their own, the files read back in another, so names never clash.
const char* const Originals = "Originals";
const char* const Peers = "Peers";

// What must survive a round trip, as text, so that a difference shows where it lies.
struct MeshSummary {
    std::string subMeshes;
    std::string animations;
    std::string poses;
    std::string lod;
    std::string assignments;
};

std::string FloatText(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The elements as semantic, index and, when exact, type; sorted, as OGRE may reorganise buffers.
std::string Declaration(const Ogre::VertexDeclaration* declaration, bool exact)
{
    std::vector<std::string> elements;
    for (const Ogre::VertexElement& element : declaration->getElements())
        elements.push_back(std::to_string(element.getSemantic()) + "." + std::to_string(element.getIndex()) +
                           (exact ? "." + std::to_string(element.getType()) : ""));
    std::sort(elements.begin(), elements.end());
    std::string text;
    for (const std::string& element : elements)
        text += element + ",";
    return text;
}

// Binary peers keep everything exactly; OGRE's XML converter repacks colours and drops line indices.
MeshSummary Summarise(const Ogre::Mesh* mesh, bool exact)
{
    const bool withLineIndices = exact;
    const bool withMaterials = exact;
    MeshSummary summary;
    for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
    {
        const Ogre::VertexData* data = subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
        const bool lines = subMesh->operationType == Ogre::RenderOperation::OT_LINE_LIST;
        summary.subMeshes += (withMaterials ? subMesh->getMaterialName() + ":" : "") +
                             std::to_string(subMesh->operationType) + ":" + std::to_string(data->vertexCount) + ":" +
                             (lines && !withLineIndices ? "-" : std::to_string(subMesh->indexData->indexCount)) + ":" +
                             Declaration(data->vertexDeclaration, exact) + " ";
        summary.assignments += std::to_string(subMesh->getBoneAssignments().size()) + " ";
    }
    for (unsigned short index = 0; index < mesh->getNumAnimations(); ++index)
    {
        const Ogre::Animation* animation = mesh->getAnimation(index);
        summary.animations += animation->getName() + ":" + FloatText(animation->getLength()) + ":" +
                              std::to_string(animation->getNumVertexTracks()) + " ";
    }
    for (const Ogre::Pose* pose : mesh->getPoseList())
        summary.poses += pose->getName() + ":" + std::to_string(pose->getTarget()) + ":" +
                         std::to_string(pose->getVertexOffsets().size()) + " ";
    summary.lod = std::to_string(mesh->getNumLodLevels()) + (mesh->hasManualLodLevel() ? " manual" : "");
    if (mesh->getNumLodLevels() > 1)
    {
        summary.lod += " " + mesh->getLodStrategy()->getName();
        for (unsigned short level = 1; level < mesh->getNumLodLevels(); ++level)
        {
            summary.lod += " " + FloatText(mesh->getLodLevel(level).userValue) + " " + mesh->getLodLevel(level).manualName;
            if (!mesh->hasManualLodLevel())
                for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
                    summary.lod += ":" + std::to_string(subMesh->mLodFaceList[level - 1]->indexCount);
        }
    }
    return summary;
}

void ExpectSame(const MeshSummary& expected, const MeshSummary& actual)
{
    EXPECT_EQ(actual.subMeshes, expected.subMeshes);
    EXPECT_EQ(actual.animations, expected.animations);
    EXPECT_EQ(actual.poses, expected.poses);
    EXPECT_EQ(actual.lod, expected.lod);
    EXPECT_EQ(actual.assignments, expected.assignments);
}

std::string BoneNames(const Ogre::Skeleton* skeleton)
{
    std::string names;
    for (unsigned short handle = 0; handle < skeleton->getNumBones(); ++handle)
        names += skeleton->getBone(handle)->getName() + " ";
    return names;
}

std::string Animations(const Ogre::Skeleton* skeleton)
{
    std::string text;
    for (unsigned short index = 0; index < skeleton->getNumAnimations(); ++index)
        text += skeleton->getAnimation(index)->getName() + ":" + FloatText(skeleton->getAnimation(index)->getLength()) +
                ":" + std::to_string(skeleton->getAnimation(index)->getNumNodeTracks()) + " ";
    for (const Ogre::LinkedSkeletonAnimationSource& link : skeleton->getLinkedSkeletonAnimationSources())
        text += "link " + link.skeletonName;
    return text;
}

class MeshFileInteroperationTest : public ::testing::Test
{
protected:
    MeshFileInteroperationTest()
    {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.createResourceGroup(Originals, false);
        groups.createResourceGroup(Peers, false);
        groups.addResourceLocation(folder.Path(), "FileSystem", Peers);
        groups.initialiseResourceGroup(Peers);
    }

    // Runs one of OGRE's tools in the folder; its exit code.
    int Run(const std::vector<std::string>& arguments)
    {
        ChildProcess::Options options;
        options.workingDirectory = folder.Path();
        options.outputFile = folder.File("tool-output.txt");
        ChildProcess tool(arguments, options);
        const int exitCode = tool.WaitForExit(120);
        EXPECT_EQ(exitCode, 0) << folder.Read("tool-output.txt");
        return exitCode;
    }

    // Materials the read-back submeshes name must exist, or OGRE forgets the names.
    void PrepareMaterials(const Ogre::Mesh* mesh)
    {
        for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
            if (!Ogre::MaterialManager::getSingleton().resourceExists(subMesh->getMaterialName(), Peers))
                Ogre::MaterialManager::getSingleton().create(subMesh->getMaterialName(), Peers);
    }

    // OGRE indexes a folder's files when the folder is added; files written since need a new index.
    void IndexFolder()
    {
        auto& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.removeResourceLocation(folder.Path(), Peers);
        groups.addResourceLocation(folder.Path(), "FileSystem", Peers);
    }

    Ogre::MeshPtr Load(const std::string& file)
    {
        IndexFolder();
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(file, Peers);
        EXPECT_TRUE(mesh && mesh->isLoaded()) << file;
        return mesh;
    }

    // Every bone index is below the bone count of the skeleton the mesh links.
    void ExpectAssignmentsWithinSkeleton(const Ogre::MeshPtr& mesh)
    {
        if (!mesh->hasSkeleton())
            return;
        ASSERT_TRUE(mesh->getSkeleton()) << mesh->getSkeletonName();
        ASSERT_TRUE(mesh->getSkeleton()->isLoaded()) << mesh->getSkeleton()->getGroup() << " " << mesh->getSkeleton()->getName();
        const unsigned short bones = mesh->getSkeleton()->getNumBones();
        for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes())
            for (const auto& entry : subMesh->getBoneAssignments())
                ASSERT_LT(entry.second.boneIndex, bones) << mesh->getSkeleton()->getGroup();
    }

    // The mesh, written both ways, read back by every peer.
    void ExpectEveryPeerReadsBack(const Ogre::MeshPtr& original, const std::vector<Ogre::SkeletonPtr>& skeletons = {})
    {
        const std::string name = original->getName();
        PrepareMaterials(original.get());
        for (const Ogre::SkeletonPtr& skeleton : skeletons)
        {
            Ogre::XMLSkeletonSerializer().exportSkeleton(skeleton.get(), folder.File(skeleton->getName() + ".xml"));
            Ogre::SkeletonSerializer().exportSkeleton(skeleton.get(), folder.File(skeleton->getName()),
                                                      Quorvel::ExportedSkeletonVersion);
        }
        const MeshSummary expected = Summarise(original.get(), true);
        const MeshSummary expectedFromText = Summarise(original.get(), false);

        {
            SCOPED_TRACE("binary");
            Ogre::MeshSerializer().exportMesh(original.get(), folder.File(name + ".mesh"), Quorvel::ExportedMeshVersion);
            Ogre::MeshPtr binary = Load(name + ".mesh");
            ExpectSame(expected, Summarise(binary.get(), true));
            EXPECT_EQ(binary->getBounds(), original->getBounds());
            EXPECT_FLOAT_EQ(binary->getBoundingSphereRadius(), original->getBoundingSphereRadius());
            EXPECT_EQ(binary->getSkeletonName(), original->getSkeletonName());
            EXPECT_EQ(binary->isEdgeListBuilt(), original->isEdgeListBuilt());
            if (original->isEdgeListBuilt())
            {
                EXPECT_EQ(binary->getEdgeList()->edgeGroups.size(), original->getEdgeList()->edgeGroups.size());
            }
            ExpectAssignmentsWithinSkeleton(binary);
        }
        {
            SCOPED_TRACE("upgraded");
            Run({"/usr/bin/OgreMeshUpgrader", "-e", name + ".mesh", name + ".upgraded.mesh"});
            ExpectSame(expected, Summarise(Load(name + ".upgraded.mesh").get(), true));
        }
        {
            SCOPED_TRACE("text");
            Ogre::XMLMeshSerializer().exportMesh(original.get(), folder.File(name + ".mesh.xml"));
            Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", name + ".mesh.xml",
                 name + ".text.mesh"});
            for (const Ogre::SkeletonPtr& skeleton : skeletons)
                Run({"/usr/bin/OgreXMLConverter", "-q", "-log", "converter.log", skeleton->getName() + ".xml",
                     "text_" + skeleton->getName()});
            Ogre::MeshPtr text = Load(name + ".text.mesh");
            ExpectSame(expectedFromText, Summarise(text.get(), false));
            const PositionBounds bounds = BoundsOfPositions(original.get());
            EXPECT_TRUE(text->getBounds().getMinimum().positionEquals(bounds.box.getMinimum(), 1e-3f));
            EXPECT_TRUE(text->getBounds().getMaximum().positionEquals(bounds.box.getMaximum(), 1e-3f));
            EXPECT_NEAR(text->getBoundingSphereRadius(), bounds.radius, 1e-3f);
        }
        for (const Ogre::SkeletonPtr& skeleton : skeletons)
        {
            SCOPED_TRACE(skeleton->getName());
            for (const std::string& file : {skeleton->getName(), "text_" + skeleton->getName()})
            {
                IndexFolder();
                Ogre::SkeletonPtr loaded = Ogre::static_pointer_cast<Ogre::Skeleton>(Ogre::SkeletonManager::getSingleton().load(file, Peers));
                EXPECT_EQ(BoneNames(loaded.get()), BoneNames(skeleton.get()));
                EXPECT_EQ(Animations(loaded.get()), Animations(skeleton.get()));
                EXPECT_TRUE(loaded->getBone(0)->getInitialPosition().positionEquals(
                    skeleton->getBone(0)->getInitialPosition(), 1e-4f));
            }
        }
    }

    TemporaryFolder folder;
    HeadlessOgre ogre;
};

Ogre::MeshPtr CreateOriginal(const std::string& name)
{
    Ogre::MeshPtr mesh = CreateMesh(name, Originals);
    mesh->setLodStrategy(Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    return mesh;
}

}  // namespace

TEST_F(MeshFileInteroperationTest, MultiMaterialMeshWithColoursAndTangents)
{
    Ogre::MeshPtr mesh = CreateOriginal("multi");
    AddStripOfTriangles(mesh.get(), "Red", 40, 0, false);
    AddStripOfTriangles(mesh.get(), "Blue & Green", 30, -20, false);
    mesh->nameSubMesh("blue", 1);
    mesh->getSubMesh(0)->addTextureAlias("diffuse", "red.png");
    ExpectEveryPeerReadsBack(mesh);
}

TEST_F(MeshFileInteroperationTest, SubmeshBeyondSixteenBitIndices)
{
    Ogre::MeshPtr mesh = CreateOriginal("large");
    AddStripOfTriangles(mesh.get(), "Large", 70000, 0, true);
    ExpectEveryPeerReadsBack(mesh);
}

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
    mesh->buildEdgeList();
    ExpectEveryPeerReadsBack(mesh);
}

TEST_F(MeshFileInteroperationTest, SkinnedMeshWithSkeletonAnimationAndLinkedAnimation)
{
    Ogre::SkeletonPtr skeleton = Ogre::SkeletonManager::getSingleton().create("skinned.skeleton", Originals, true);
    Ogre::Bone* root = skeleton->createBone("Root", 0);
    root->setPosition(0, 1, 0);
    Ogre::Bone* arm = root->createChild(1);
    arm->setPosition(1, 0, 0);
    skeleton->createBone("Dummy", 2);
    skeleton->setBindingPose();
    Ogre::Animation* wave = skeleton->createAnimation("Wave", 2);
    Ogre::NodeAnimationTrack* track = wave->createNodeTrack(1, arm);
    track->createNodeKeyFrame(0);
    track->createNodeKeyFrame(2)->setRotation(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Z));
    skeleton->addLinkedSkeletonAnimationSource("skinned_Jump.skeleton");

    Ogre::SkeletonPtr jump = Ogre::SkeletonManager::getSingleton().create("skinned_Jump.skeleton", Originals, true);
    Ogre::Bone* jumpRoot = jump->createBone("Root", 0);
    jumpRoot->createChild(1);
    jump->createBone("Dummy", 2);
    jump->createAnimation("Jump", 1.5f)->createNodeTrack(0, jumpRoot)->createNodeKeyFrame(1.5f)->setTranslate(
        Ogre::Vector3(0, 2, 0));

    Ogre::MeshPtr mesh = CreateOriginal("skinned");
    Ogre::SubMesh* subMesh = AddStripOfTriangles(mesh.get(), "Skin", 20, 0, false);
    for (unsigned int vertex = 0; vertex < 20; ++vertex)
    {
        subMesh->addBoneAssignment({vertex, static_cast<unsigned short>(vertex % 2), 0.75f});
        subMesh->addBoneAssignment({vertex, 2, 0.25f});
    }
    mesh->setSkeletonName("skinned.skeleton");
    ExpectEveryPeerReadsBack(mesh, {skeleton, jump});
}

TEST_F(MeshFileInteroperationTest, PosesWithPoseAndMorphAnimations)
{
    Ogre::MeshPtr mesh = CreateOriginal("posed");
    AddStripOfTriangles(mesh.get(), "Face", 10, 0, false);
    AddStripOfTriangles(mesh.get(), "Eyes", 6, 5, false);
    Ogre::Pose* smile = mesh->createPose(1, "smile");
    for (size_t vertex : {1, 4, 7})
        smile->addVertex(vertex, Ogre::Vector3(0, 0.5f, 0));
    mesh->createPose(1, "frown")->addVertex(2, Ogre::Vector3(0, -0.5f, 1e-8f));

    Ogre::Animation* talk = mesh->createAnimation("talk", 1);
    Ogre::VertexAnimationTrack* poseTrack = talk->createVertexTrack(1, Ogre::VAT_POSE);
    poseTrack->createVertexPoseKeyFrame(0);
    Ogre::VertexPoseKeyFrame* key = poseTrack->createVertexPoseKeyFrame(1);
    key->addPoseReference(0, 1);
    key->addPoseReference(1, 0.5f);

    Ogre::VertexData* eyes = mesh->getSubMesh(1)->vertexData;
    Ogre::Animation* blink = mesh->createAnimation("blink", 0.5f);
    Ogre::VertexAnimationTrack* morph = blink->createVertexTrack(2, eyes, Ogre::VAT_MORPH);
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
    config.createGeneratedLodLevel(100, 0.5f);
    config.createGeneratedLodLevel(200, 0.8f);
    generator.generateLodLevels(config);
    ASSERT_EQ(mesh->getNumLodLevels(), 3);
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
    Ogre::MeshSerializer().exportMesh(far.get(), folder.File("far.mesh"), Quorvel::ExportedMeshVersion);
    ExpectEveryPeerReadsBack(mesh);
}

// In "tex0tex1" mode the tangents with their parity are four-float texture coordinates.
TEST_F(MeshFileInteroperationTest, PrimitivesInBothTangentModes)
{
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
            if (!Ogre::MaterialManager::getSingleton().resourceExists("Primitive", mesh->getGroup()))
                Ogre::MaterialManager::getSingleton().create("Primitive", mesh->getGroup());
            mesh->getSubMesh(0)->setMaterialName("Primitive");
            ExpectEveryPeerReadsBack(mesh);
        }
        Ogre::MeshManager::getSingleton().removeAll();
    }
}
