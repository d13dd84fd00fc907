/*
 * Appends what a scene load reports to one list per kind of object, in the order the calls arrive.
 * The handlers copy what they keep and change no parameters, so recording leaves the values for
 * the build as they were. No handler clears a list, so an object used for two loads holds the
 * records of both.
 */
#include "RoundTripRecords.h"

namespace QuorvelTest {

void RoundTripRecords::CreatingEntity(Quorvel::QuorvelScene*, Quorvel::Types::EntityParameters& parameters)
{
    // The values follow the member order of EntityValues; swapping the two usages or the two flags
    // would still compile.
    entityValues.push_back({parameters.name, parameters.vertexBufferUsage, parameters.indexBufferUsage,
                            parameters.vertexShadowBuffer, parameters.indexShadowBuffer});
}

void RoundTripRecords::CreatingPlane(Quorvel::QuorvelScene*, Quorvel::Types::PlaneParameters& parameters)
{
    planes.push_back(parameters);
}

void RoundTripRecords::CreatedPlane(Quorvel::QuorvelScene* scene, const Ogre::Plane& plane, Ogre::Entity* entity)
{
    createdPlanes.push_back(plane);
    QuorvelSceneCallback::CreatedPlane(scene, plane, entity);
}

void RoundTripRecords::CreatingSkyBox(Quorvel::QuorvelScene*, Quorvel::Types::SkyBoxParameters& parameters)
{
    skyBoxes.push_back(parameters);
}

void RoundTripRecords::CreatingSkyDome(Quorvel::QuorvelScene*, Quorvel::Types::SkyDomeParameters& parameters)
{
    skyDomes.push_back(parameters);
}

void RoundTripRecords::CreatingSkyPlane(Quorvel::QuorvelScene*, Quorvel::Types::SkyPlaneParameters& parameters)
{
    skyPlanes.push_back(parameters);
}

void RoundTripRecords::CreatedTerrain(Quorvel::QuorvelScene*, const Ogre::String& dataFileName)
{
    terrains.push_back(dataFileName);
}

void RoundTripRecords::CreatingShadows(Quorvel::QuorvelScene*, Quorvel::Types::ShadowParameters& parameters)
{
    shadows.push_back(parameters);
}

}  // namespace QuorvelTest
