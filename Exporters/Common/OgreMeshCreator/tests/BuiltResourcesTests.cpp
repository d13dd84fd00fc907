/*
 * Checks how meshes and skeletons built in code behave once they are dropped, unloaded or created
 * twice. The mesh test watches a vertex buffer's reference count to see whether the submesh data
 * was freed, and the skeleton test counts bones across an unload and a reload. The fixture starts
 * Ogre afresh for each test, so the names taken in one test do not carry over to the next.
 */
#include "OgreMeshCreator/BuiltResources.h"
#include "TestSupport/HeadlessOgre.h"

#include <OgreBone.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

namespace {

class BuiltResources : public ::testing::Test
{
protected:
    // As a fixture member it outlives the locals of the test body, so their Ogre resources are
    // released while Ogre still runs.
    QuorvelTest::HeadlessOgre ogre;
};

// A hand-built mesh that OGRE counts as not loaded keeps its submeshes and their buffers forever.
TEST_F(BuiltResources, ADroppedMeshFreesItsSubmeshesAndTheirBuffers)
{
    Ogre::MeshPtr mesh = Quorvel::CreateBuiltMesh("built", "General");
    EXPECT_TRUE(mesh->isLoaded());
    EXPECT_TRUE(mesh->isManuallyLoaded());
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData;
    Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        12, 3, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, buffer);
    // One reference is the local variable and the other is the submesh's buffer binding.
    ASSERT_EQ(2, buffer.use_count());

    // The manager holds a reference of its own, so both it and the local pointer must let go
    // before the mesh is destroyed.
    Ogre::MeshManager::getSingleton().remove(mesh);
    mesh.reset();
    EXPECT_EQ(1, buffer.use_count()) << "the submesh's vertex data still holds the buffer";
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("built", "General"));
}

TEST_F(BuiltResources, AnUnloadedSkeletonLosesItsBonesAndReloadsAsBuiltEmpty)
{
    Ogre::SkeletonPtr skeleton = Quorvel::CreateBuiltSkeleton("built.skeleton", "General");
    EXPECT_TRUE(skeleton->isLoaded());
    skeleton->createBone("Root", 0)->createChild(1);
    ASSERT_EQ(2u, skeleton->getNumBones());
    // What the destructor does with the last reference.
    skeleton->unload();
    EXPECT_EQ(0u, skeleton->getNumBones());
    skeleton->load();
    EXPECT_TRUE(skeleton->isLoaded());
    EXPECT_EQ(0u, skeleton->getNumBones());
}

TEST_F(BuiltResources, ATakenNameRaisesOgresError)
{
    // The returned pointer is ignored, yet the name stays taken because the manager keeps the
    // mesh.
    Quorvel::CreateBuiltMesh("taken", "General");
    EXPECT_THROW(Quorvel::CreateBuiltMesh("taken", "General"), Ogre::Exception);
    Quorvel::CreateBuiltSkeleton("taken.skeleton", "General");
    EXPECT_THROW(Quorvel::CreateBuiltSkeleton("taken.skeleton", "General"), Ogre::Exception);
}

}  // namespace
