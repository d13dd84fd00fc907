/*
 * Builds a manual skeleton, then ties it by name to a clone of the crate mesh, so the shared crate
 * mesh keeps no skeleton. Skeleton and mesh names derive from the entity name, which must
 * therefore be unused.
 */
#include "RiggedEntity.h"

#include <Ogre.h>

namespace QuorvelTest {

Ogre::Entity* CreateRiggedEntity(Ogre::SceneManager& manager, const std::string& name,
                                 const std::vector<std::string>& animations)
{
    const Ogre::String group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    const Ogre::String skeletonName = name + ".skeleton";
    // A manual skeleton needs no loader: it is complete once built here.
    Ogre::SkeletonPtr skeleton = Ogre::SkeletonManager::getSingleton().create(skeletonName, group, true);
    // The first bone gets handle 0, the handle the node tracks below are created with.
    skeleton->createBone("Root");
    for (const std::string& animation : animations)
        skeleton->createAnimation(animation, 1.0f)->createNodeTrack(0, skeleton->getBone("Root"));
    skeleton->setBindingPose();

    Ogre::MeshPtr crate = Ogre::MeshManager::getSingleton().getByName("Crate.mesh", group);
    if (!crate)
        crate = Ogre::MeshManager::getSingleton().load("Crate.mesh", group);
    Ogre::MeshPtr mesh = crate->clone(name + ".mesh");
    // The skeleton is looked up by this name, so it must exist by now.
    mesh->setSkeletonName(skeletonName);
    return manager.createEntity(name, mesh);
}

}  // namespace QuorvelTest
