/*
 * Builds a plane's mesh in OGRE's mesh manager from the sizes, tiling and buffer settings of its
 * record, first clearing the name it needs.
 */
#include "PlaneMesh.h"

#include <OgreMeshManager.h>

namespace Quorvel {

void CreatePlaneMesh(const Ogre::String& meshName, const Ogre::String& groupName, const Ogre::Plane& plane,
                     const Types::PlaneParameters& record)
{
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    // createPlane raises an exception when the group already has a mesh of that name.
    if (const Ogre::MeshPtr earlier = meshes.getByName(meshName, groupName))
        meshes.remove(earlier);
    meshes.createPlane(meshName, groupName, plane, record.width, record.height, record.xSegments, record.ySegments,
                       record.normals, static_cast<unsigned short>(record.numTexCoordSets), record.uTile,
                       record.vTile, record.upVector, record.vertexBufferUsage, record.indexBufferUsage,
                       record.vertexShadowBuffer, record.indexShadowBuffer);
}

}  // namespace Quorvel
