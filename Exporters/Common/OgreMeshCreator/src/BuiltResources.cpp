#include "OgreMeshCreator/BuiltResources.h"

#include <OgreMeshManager.h>
#include <OgreSkeletonManager.h>

namespace Quorvel {

namespace {

// Loading a hand-built resource leaves it as it is; OGRE only counts it as loaded.
class KeepAsBuilt : public Ogre::ManualResourceLoader
{
public:
    void loadResource(Ogre::Resource*) override {}
};

KeepAsBuilt& AsBuilt()
{
    // Never destroyed: resources that outlive this library's statics still name it as their loader.
    static KeepAsBuilt* loader = new KeepAsBuilt;
    return *loader;
}

}  // namespace

Ogre::MeshPtr CreateBuiltMesh(const Ogre::String& name, const Ogre::String& group)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, group, &AsBuilt());
    mesh->load();
    return mesh;
}

Ogre::SkeletonPtr CreateBuiltSkeleton(const Ogre::String& name, const Ogre::String& group)
{
    Ogre::SkeletonPtr skeleton = Ogre::SkeletonManager::getSingleton().create(name, group, true, &AsBuilt());
    skeleton->load();
    return skeleton;
}

}  // namespace Quorvel
