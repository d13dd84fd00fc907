#pragma once

#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <OgreMesh.h>
#include <OgreSkeleton.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuorvelTest {

// The originals live in a group of their own, the files read back in another, so names never clash.
extern const char* const Originals;
extern const char* const Peers;

// A headless OGRE and a folder in which meshes and skeletons are written in both forms and read back
// by OGRE's own peers: its binary serializers, its mesh upgrader and its XML converter.
class MeshFilePeerTest : public ::testing::Test
{
protected:
    MeshFilePeerTest();

    // Runs one of OGRE's tools in the folder; its exit code.
    int Run(const std::vector<std::string>& arguments);

    // Materials the read-back submeshes name must exist, or OGRE forgets the names.
    void PrepareMaterials(const Ogre::Mesh* mesh);

    // OGRE indexes a folder's files when the folder is added; files written since need a new index.
    void IndexFolder();

    Ogre::MeshPtr Load(const std::string& file);

    // Every bone index is below the bone count of the skeleton the mesh links.
    void ExpectAssignmentsWithinSkeleton(const Ogre::MeshPtr& mesh);

    // The files an export wrote into the folder: "<mesh>.mesh" and "<mesh>.mesh.xml", and for each
    // skeleton "<name>.skeleton" and "<name>.skeleton.xml". The text forms, converted by OGRE's XML
    // converter, read back as the binary forms do; the binary mesh as OGRE's serializer read it.
    Ogre::MeshPtr ExpectWrittenFormsAgree(const std::string& meshName, const std::vector<std::string>& skeletonNames = {});

    // The mesh, written both ways, read back by every peer.
    void ExpectEveryPeerReadsBack(const Ogre::MeshPtr& original, const std::vector<Ogre::SkeletonPtr>& skeletons = {});

    TemporaryFolder folder;
    HeadlessOgre ogre;
};

}  // namespace QuorvelTest
