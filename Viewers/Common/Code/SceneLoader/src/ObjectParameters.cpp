#include <SceneLoader/ObjectParameters.h>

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

}  // namespace Types
}  // namespace Quorvel
