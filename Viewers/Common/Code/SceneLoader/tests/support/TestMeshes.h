#pragma once

#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreString.h>

#include <vector>

namespace QuorvelTest {

// A small mesh in the group "General" with one triangle per sub-mesh, sub-mesh i using
// materials[i] (created when missing). With a bone name the mesh gets a one-bone skeleton.
Ogre::MeshPtr CreateSectionMesh(Ogre::SceneManager* sceneManager, const Ogre::String& name,
                                const std::vector<Ogre::String>& materials, const Ogre::String& boneName = "");

}  // namespace QuorvelTest
