#include "TestMeshes.h"

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreSkeletonManager.h>

namespace QuorvelTest {

namespace {

// A hand-made resource has nothing to load; the loader only lets OGRE count it as loaded.
class KeepAsBuilt : public Ogre::ManualResourceLoader
{
public:
    void loadResource(Ogre::Resource*) override {}
};

}  // namespace

Ogre::MeshPtr CreateSectionMesh(Ogre::SceneManager* sceneManager, const Ogre::String& name,
                                const std::vector<Ogre::String>& materials, const Ogre::String& boneName)
{
    Ogre::ManualObject* builder = sceneManager->createManualObject();
    for (const Ogre::String& material : materials)
    {
        Ogre::MaterialManager::getSingleton().createOrRetrieve(material, "General");
        builder->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST, "General");
        builder->position(0, 0, 0);
        builder->position(1, 0, 0);
        builder->position(0, 1, 0);
        builder->triangle(0, 1, 2);
        builder->end();
    }
    Ogre::MeshPtr mesh = builder->convertToMesh(name, "General");
    sceneManager->destroyManualObject(builder);
    if (!boneName.empty())
    {
        // Marked loaded before the bone is made, so that OGRE's unload frees the bone with the skeleton.
        static KeepAsBuilt asBuilt;
        Ogre::SkeletonPtr skeleton =
            Ogre::SkeletonManager::getSingleton().create(name + ".skeleton", "General", true, &asBuilt);
        skeleton->load();
        skeleton->createBone(boneName);
        skeleton->setBindingPose();
        mesh->_notifySkeleton(skeleton);
    }
    return mesh;
}

}  // namespace QuorvelTest
