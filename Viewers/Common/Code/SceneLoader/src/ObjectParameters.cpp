/*
 * Holds the destructors of the object records and the check that a plane record can be built. A
 * plane's axes come from its normal and up vector, so both need a length and must not be parallel;
 * a record that fails is logged with its reason.
 */
#include <SceneLoader/ObjectParameters.h>

#include <OgreLogManager.h>

namespace Quorvel {
namespace Types {

// Defined here so that every record's virtual table lives in one translation unit.
ObjectParameters::~ObjectParameters() = default;
LightParameters::~LightParameters() = default;
CameraParameters::~CameraParameters() = default;
ParticleSystemParameters::~ParticleSystemParameters() = default;
BillboardSetParameters::~BillboardSetParameters() = default;
PlaneParameters::~PlaneParameters() = default;
EntityParameters::~EntityParameters() = default;

namespace {

void LogSkippedPlane(const Ogre::String& name, const char* reason)
{
    // Null when no log manager exists; the message is then dropped.
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Skipping plane \"" + name + "\": " + reason, Ogre::LML_CRITICAL);
}

}  // namespace

bool IsBuildablePlane(const PlaneParameters& parameters)
{
    if (parameters.normal.isZeroLength()) {
        LogSkippedPlane(parameters.planeName, "its normal is zero");
        return false;
    }
    if (parameters.upVector.isZeroLength()) {
        LogSkippedPlane(parameters.planeName, "its up vector is zero");
        return false;
    }
    // Tested last because a zero vector also gives a zero product. Normal (0,1,0) with up (0,2,0)
    // gives (0,0,0).
    if (parameters.normal.crossProduct(parameters.upVector).isZeroLength()) {
        LogSkippedPlane(parameters.planeName, "its up vector is parallel to its normal");
        return false;
    }
    return true;
}

}  // namespace Types
}  // namespace Quorvel
