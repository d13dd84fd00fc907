#pragma once

#include <vector>

#include <OgrePlane.h>
#include <OgreString.h>

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelSceneCallback.h"

namespace QuorvelTest {

// Keeps the records the loader hands out before it builds an object, so a round trip can compare
// the values that OGRE does not let one read back (buffer usages, sky distances, plane sizes).
class RoundTripRecords : public Quorvel::QuorvelSceneCallback {
public:
    std::vector<Quorvel::Types::PlaneParameters> planes;
    std::vector<Ogre::Plane> createdPlanes;
    std::vector<Quorvel::Types::SkyBoxParameters> skyBoxes;
    std::vector<Quorvel::Types::SkyDomeParameters> skyDomes;
    std::vector<Quorvel::Types::SkyPlaneParameters> skyPlanes;
    std::vector<Ogre::String> terrains;
    std::vector<Quorvel::Types::ShadowParameters> shadows;

    // Entity records own their bone attachments and cannot be copied, so only their plain values are
    // kept, one entry per entity.
    struct EntityValues {
        Ogre::String name;
        int vertexBufferUsage;
        int indexBufferUsage;
        bool vertexShadowBuffer;
        bool indexShadowBuffer;
    };
    std::vector<EntityValues> entityValues;

    void CreatingEntity(Quorvel::QuorvelScene* scene, Quorvel::Types::EntityParameters& parameters) override;
    void CreatingPlane(Quorvel::QuorvelScene* scene, Quorvel::Types::PlaneParameters& parameters) override;
    void CreatedPlane(Quorvel::QuorvelScene* scene, const Ogre::Plane& plane, Ogre::Entity* entity) override;
    void CreatingSkyBox(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyBoxParameters& parameters) override;
    void CreatingSkyDome(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyDomeParameters& parameters) override;
    void CreatingSkyPlane(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyPlaneParameters& parameters) override;
    void CreatedTerrain(Quorvel::QuorvelScene* scene, const Ogre::String& dataFileName) override;
    void CreatingShadows(Quorvel::QuorvelScene* scene, Quorvel::Types::ShadowParameters& parameters) override;
};

}  // namespace QuorvelTest
