/*
 * Carries the environment of the shared scene content into one view's OGRE scene manager, viewport
 * and camera. UpdateFromContent is the way in: it sets background, ambient light and fog, applies
 * the view's objects, fills in the camera and ends in ApplyShadows. The content's change flags
 * decide how much is redone: plain values are simply set again, while the shadow technique,
 * textures, materials and camera set-up are touched only when a flag asks for it. ApplyShadows and
 * CreateShadowCameraSetup share shadowPlane_, to which OGRE holds a pointer.
 */
#include "views/QuorvelSceneView.h"

#include <OgreCamera.h>
#include <OgreMovablePlane.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderTarget.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreShadowCameraSetupFocused.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <OgreShadowCameraSetupPSSM.h>
#include <OgreShadowCameraSetupPlaneOptimal.h>
#include <OgreViewport.h>

#include "plugin/QuorvelGlobalSettings.h"
#include "views/QuorvelSceneViewWindows.h"

namespace Quorvel {

namespace {

using ChangeFlags = QuorvelSceneViewContent::ChangeFlags;

const char* const ShadowPlaneName = "__shadowOptimalPlane";
// The content re-read its environment from scratch.
const QuorvelSceneViewContent::ChangeFlags EnvironmentReinitialised = 0x2;
// A quarter turn about X (w = x = cos 45°). It takes OGRE's default view direction -Z to +Y and
// the camera's up from +Y to +Z, so the view starts upright in a Z-up scene.
const Ogre::Quaternion ZUpCameraOrientation(0.707107f, 0.707107f, 0.0f, 0.0f);

// True when at least one of the given bits is set, so callers can pass several flags joined with |
// to mean "either of these".
bool Has(ChangeFlags flags, ChangeFlags bits) { return (flags & bits) != 0; }

// Clearing the lowest set bit leaves nothing only for a power of two: 512 & 511 is 0, but 600 &
// 599 is 592. Zero would pass that test too, so it is ruled out first.
bool IsPowerOfTwo(unsigned value) { return value != 0 && (value & (value - 1)) == 0; }

}  // namespace

// Does nothing until the view has a render target, scene manager and viewport. The camera lock is
// held to the end, because the camera's fields are rewritten one by one and must not be used half
// changed.
void QuorvelSceneView::UpdateFromContent() {
    if (!renderTarget_ || !sceneManager_ || !viewport_) return;
    std::lock_guard<std::recursive_mutex> lock(cameraLock_);
    if (window_) window_->common.UpdateKeyboardNavigation();
    const SceneViewEnvironment& environment = content_.environment;
    const ChangeFlags flags = content_.flags;
    viewport_->setBackgroundColour(environment.backgroundColour);
    sceneManager_->setAmbientLight(environment.ambientColour);
    sceneManager_->setFog(static_cast<Ogre::FogMode>(environment.fogMode), environment.fogColour, environment.fogDensity,
                          environment.fogStart, environment.fogEnd);
    for (auto& entry : objects_) {
        // The locked camera is left out here, since its settings go to the view's own camera
        // through ApplyCamera further down.
        if (entry.first != lockedCamera_) content_.ApplyObject(entry.second);
    }
    const bool everything = Has(flags, EVERYTHING_CHANGED);
    // On a full change, a view that follows no camera locks to the first one the content lists.
    // With no cameras in the scene it stays unlocked and uses the global settings below.
    if (everything && !lockedCamera_.node) {
        std::vector<ObjectAccessor> cameras;
        content_.GetCameras(cameras);
        if (!cameras.empty()) lockedCamera_ = cameras.front();
    }
    // Any value other than Z counts as Y, so the code below has just two cases to deal with.
    const int upAxis = content_.exportSettings.upAxisConversion.upAxis == UP_AXIS_Z ? UP_AXIS_Z : UP_AXIS_Y;
    // This puts the camera back at the origin and drops whatever orientation it had, so it must
    // stay tied to these flags and not run on every update.
    if (everything || Has(flags, EnvironmentReinitialised | UP_AXIS_CHANGED)) {
        camera_.SetUpAxis(static_cast<UpAxis>(upAxis), false);
        camera_.SetOrientation(upAxis == UP_AXIS_Z ? ZUpCameraOrientation : Ogre::Quaternion::IDENTITY);
        camera_.SetPosition(Ogre::Vector3::ZERO);
    }
    Ogre::Camera* camera = camera_.GetTargetCamera();
    const bool locked = lockedCamera_.node != nullptr;
    if (locked && camera) {
        content_.ApplyCamera(lockedCamera_, camera, camera_.maxTransform);
        // ApplyCamera wrote to the OGRE camera, so the results are read back into camera_.
        // UpdateCamera then works from the same clip distances, projection and window size.
        camera_.nearClipDistance = camera->getNearClipDistance();
        camera_.farClipDistance = camera->getFarClipDistance();
        camera_.fieldOfView = camera->getFOVy().valueRadians();
        camera_.projectionType = camera->getProjectionType();
        camera_.orthoWindowWidth = camera->getOrthoWindowWidth();
        camera_.orthoWindowHeight = camera->getOrthoWindowHeight();
    } else {
        const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
        camera_.projectionType = Ogre::PT_PERSPECTIVE;
        camera_.nearClipDistance = settings.cameraNear;
        camera_.farClipDistance = settings.cameraFar;
        camera_.orthoWindowWidth = 50.0f;
        camera_.orthoWindowHeight = 50.0f;
    }
    // Comes after both branches, because it needs the fields they have just filled in.
    camera_.UpdateCamera(upAxis, locked);
    ApplyShadows(flags);
}

void QuorvelSceneView::ApplyShadows(ChangeFlags flags) {
    const SceneViewEnvironment& environment = content_.environment;
    // A new technique makes everything that depends on it due again, so "full" overrides the
    // single flags further down.
    const bool full = Has(flags, SHADOW_TECHNIQUE_CHANGED | EVERYTHING_CHANGED);
    if (!full && environment.shadowTechnique == 0) return;
    // Technique 0 is passed on as well, before the return below; otherwise switching shadows off
    // would leave the old technique running.
    if (full) sceneManager_->setShadowTechnique(static_cast<Ogre::ShadowTechnique>(environment.shadowTechnique));
    if (environment.shadowTechnique == 0) return;
    sceneManager_->setShadowTextureSelfShadow(environment.selfShadow);
    sceneManager_->setShadowColour(environment.shadowColour);
    sceneManager_->setShadowFarDistance(environment.shadowFarDistance);
    // OGRE's technique values are bit sets. Additive texture shadows are 0x21 and contain the
    // texture bit 0x20; modulative stencil shadows are 0x12 and do not, so they skip this block.
    const bool textureBased = (environment.shadowTechnique & Ogre::SHADOWDETAILTYPE_TEXTURE) != 0;
    if (textureBased) {
        if (full || Has(flags, SHADOW_TEXTURES_CHANGED)) ApplyShadowTextureSettings();
        sceneManager_->setShadowDirLightTextureOffset(environment.shadowTextureOffset);
        sceneManager_->setShadowTextureFadeStart(environment.shadowTextureFadeStart);
        sceneManager_->setShadowTextureFadeEnd(environment.shadowTextureFadeEnd);
        if (full || Has(flags, SHADOW_CASTER_MATERIAL_CHANGED)) sceneManager_->setShadowTextureCasterMaterial(content_.casterMaterial);
        if (full || Has(flags, SHADOW_RECEIVER_MATERIAL_CHANGED)) {
            sceneManager_->setShadowTextureReceiverMaterial(content_.receiverMaterial);
        }
    }
    if (full || Has(flags, SHADOW_CAMERA_CHANGED)) {
        // The shared pointer takes over the raw pointer that CreateShadowCameraSetup returns, and
        // frees the set-up once OGRE lets go of it.
        sceneManager_->setShadowCameraSetup(Ogre::ShadowCameraSetupPtr(CreateShadowCameraSetup()));
    }
    // The plane-optimal set-up reads the plane through its pointer, so writing the new values here
    // is enough and no new set-up is needed. On a full change CreateShadowCameraSetup has already
    // copied them.
    if (!full && shadowPlane_) {
        shadowPlane_->normal = environment.shadowPlane.normal;
        shadowPlane_->d = environment.shadowPlane.d;
    }
}

unsigned QuorvelSceneView::ShadowTextureSize(int wanted, bool renderToTexture, bool nonPowerOfTwo, unsigned targetWidth,
                                             unsigned targetHeight) {
    // Held to what the 16-bit size OGRE takes can carry, and to a texture that exists at all.
    unsigned size = static_cast<unsigned>(std::min(std::max(wanted, 1), 32768));
    // Without hardware render-to-texture, OGRE draws the shadow map into the window's own buffer,
    // so it cannot be larger than the target in either direction.
    if (!renderToTexture) size = std::min({size, targetWidth, targetHeight});
    if (!IsPowerOfTwo(size) && !nonPowerOfTwo) {
        // Rounds down to the nearest power of two. A wanted 2048 on an 800 by 600 target without
        // render-to-texture is first cut to 600; the loop then doubles up to 512 and stops, as
        // 1024 is not below 600.
        unsigned power = 1;
        while (power * 2 < size) power *= 2;
        size = power;
    }
    return size;
}

void QuorvelSceneView::ApplyShadowTextureSettings() {
    const SceneViewEnvironment& environment = content_.environment;
    const Ogre::RenderSystemCapabilities* capabilities = Ogre::Root::getSingleton().getRenderSystem()->getCapabilities();
    const unsigned size = ShadowTextureSize(environment.shadowTextureSize,
                                            capabilities->hasCapability(Ogre::RSC_HWRENDER_TO_TEXTURE),
                                            capabilities->hasCapability(Ogre::RSC_NON_POWER_OF_2_TEXTURES),
                                            renderTarget_->getWidth(), renderTarget_->getHeight());
    sceneManager_->setShadowTextureSettings(static_cast<std::uint16_t>(size),
                                            static_cast<std::uint16_t>(environment.shadowTextureCount),
                                            static_cast<Ogre::PixelFormat>(environment.shadowTextureFormat));
}

// Returns a new object that the caller must own. The type word is compared in lower case, so its
// spelling in the settings may use capitals freely.
Ogre::ShadowCameraSetup* QuorvelSceneView::CreateShadowCameraSetup() {
    const SceneViewEnvironment& environment = content_.environment;
    const wxString type = environment.shadowCameraType.Lower();
    if (type.empty() || type == "uniform") return new Ogre::DefaultShadowCameraSetup();
    if (type == "uniformfocused") {
        auto* setup = new Ogre::FocusedShadowCameraSetup();
        setup->setUseAggressiveFocusRegion(environment.aggressiveFocusRegion);
        return setup;
    }
    if (type == "lispsm") {
        auto* setup = new Ogre::LiSPSMShadowCameraSetup();
        setup->setUseSimpleOptimalAdjust(environment.simpleOptimalAdjust);
        // With the simple adjustment on, the factor is forced to 0 and the one in the environment
        // is ignored.
        setup->setOptimalAdjustFactor(environment.simpleOptimalAdjust ? 0.0f : environment.optimalAdjustFactor);
        setup->setCameraLightDirectionThreshold(Ogre::Radian(environment.lightDirectionThreshold));
        return setup;
    }
    if (type == "pssm") {
        auto* setup = new Ogre::PSSMShadowCameraSetup();
        setup->calculateSplitPoints(static_cast<Ogre::uint>(std::max(1, environment.splitCount)), environment.splitNearDistance,
                                    environment.splitFarDistance, environment.splitReduction);
        setup->setSplitPadding(environment.splitPadding);
        return setup;
    }
    if (type == "planeoptimal") {
        // The plane is made once and then reused. The set-up keeps only a raw pointer to it, so
        // the plane must live on in the view for as long as OGRE may use the set-up.
        if (!shadowPlane_) shadowPlane_ = std::make_unique<Ogre::MovablePlane>(ShadowPlaneName);
        const Ogre::Plane& plane = environment.shadowPlane;
        shadowPlane_->normal = plane.normal;
        shadowPlane_->d = plane.d;
        return new Ogre::PlaneOptimalShadowCameraSetup(shadowPlane_.get());
    }
    // An unknown word keeps OGRE's default set-up: without one, texture shadows have no camera set-up.
    return new Ogre::DefaultShadowCameraSetup();
}

}  // namespace Quorvel
