/*
 * Turns the scene's shadow element into settings of the OGRE scene manager. LoadShadows first
 * gathers attributes into one parameter record, then applies the technique, the general settings,
 * the texture settings when the technique uses textures, and last the shadow camera setup. The
 * texture step fits the size to the hardware, tells the callback, and only then picks the pixel
 * format. A shadow material that cannot be found or an unknown camera setup raises an exception,
 * and the settings applied up to that point stay in force.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreDepthBuffer.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreShadowCameraSetup.h>
#include <OgreShadowCameraSetupFocused.h>
#include <OgreShadowCameraSetupLiSPSM.h>
#include <OgreShadowCameraSetupPSSM.h>
#include <OgreStringConverter.h>

#include <algorithm>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// Without a render system (headless loading) nothing limits the textures.
bool HasCapability(Ogre::Capabilities capability)
{
    const Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const Ogre::RenderSystemCapabilities* capabilities = renderSystem ? renderSystem->getCapabilities() : nullptr;
    // Unknown capabilities count as present, so both size limits in ApplyShadowTextureSettings are
    // then skipped.
    return !capabilities || capabilities->hasCapability(capability);
}

// A format already set in the parameters wins. Otherwise plain shadows take an 8-bit luminance
// texture and depth shadows a single float channel: 16 bits when the render system's name contains
// "GL", 32 bits for the others and when there is no render system.
Ogre::PixelFormat ChooseShadowTextureFormat(const Types::ShadowParameters& parameters)
{
    if (parameters.pixelFormat != Ogre::PF_UNKNOWN)
        return parameters.pixelFormat;
    if (!parameters.useDepthTexture)
        return Ogre::PF_L8;
    const Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const bool openGl = renderSystem && renderSystem->getName().find("GL") != Ogre::String::npos;
    return openGl ? Ogre::PF_FLOAT16_R : Ogre::PF_FLOAT32_R;
}

// OGRE 1.12 takes the shadow materials themselves; an empty name means OGRE's own material.
Ogre::MaterialPtr FindShadowMaterial(const Ogre::String& name)
{
    if (name.empty())
        return Ogre::MaterialPtr();
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!material)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Cannot locate shadow material " + name,
                    "QuorvelScene::LoadShadows");
    return material;
}

// Attributes that are left out keep the value already in the parameters, which is how the defaults
// of ShadowParameters survive. The two material names have no such fallback.
void LoadShadowTextures(const TiXmlElement* element, Types::ShadowParameters& parameters)
{
    parameters.useDepthTexture = QuorvelUtilities::GetBoolAttribute(element, "useDepthTexture", parameters.useDepthTexture);
    parameters.textureSize = QuorvelUtilities::GetCountAttribute(element, "size", parameters.textureSize,
                                                                 QuorvelUtilities::TextureSides);
    parameters.textureCount = QuorvelUtilities::GetCountAttribute(element, "count", parameters.textureCount,
                                                                  QuorvelUtilities::ShadowTextureCounts);
    parameters.textureOffset = QuorvelUtilities::GetRealAttribute(element, "offset", parameters.textureOffset);
    parameters.textureFadeStart = QuorvelUtilities::GetRealAttribute(element, "fadeStart", parameters.textureFadeStart);
    parameters.textureFadeEnd = QuorvelUtilities::GetRealAttribute(element, "fadeEnd", parameters.textureFadeEnd);
    parameters.textureShadowCasterMaterial = QuorvelUtilities::GetStringAttribute(element, "shadowCasterMaterial");
    parameters.textureShadowReceiverMaterial = QuorvelUtilities::GetStringAttribute(element, "shadowReceiverMaterial");
}

}  // namespace

void QuorvelScene::LoadShadows(const TiXmlElement* shadowsElement)
{
    // With this option the scene manager keeps whatever shadow setup it had; shadows are not
    // switched off.
    if (loadOptions & LOAD_NO_SHADOWS)
        return;
    Types::ShadowParameters parameters;
    parameters.technique =
        QuorvelUtilities::ParseShadowTechnique(QuorvelUtilities::GetStringAttribute(shadowsElement, "technique", "none"));
    parameters.selfShadow = QuorvelUtilities::GetBoolAttribute(shadowsElement, "selfShadow", parameters.selfShadow);
    parameters.farDistance = QuorvelUtilities::GetRealAttribute(shadowsElement, "farDistance", parameters.farDistance);

    // The element is kept because its remaining attributes depend on the setup type and are read
    // only when the setup is built. If there are several, the last one counts.
    const TiXmlElement* cameraSetupElement = nullptr;
    for (const TiXmlElement* child = shadowsElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "shadowTextures")
            LoadShadowTextures(child, parameters);
        else if (name == "colourShadow")
            parameters.shadowColor = QuorvelUtilities::LoadColor(child);
        else if (name == "shadowCameraSetup") {
            // An element without a type means "lispsm", while a scene without the element gets
            // OGRE's default setup further down.
            parameters.cameraSetupType = QuorvelUtilities::GetStringAttribute(child, "type", "lispsm");
            cameraSetupElement = child;
        }
    }

    // Set before everything else, because isShadowTechniqueTextureBased asks the scene manager
    // about its current technique. Setting "none" also switches off shadows left by an earlier
    // scene.
    sceneManager->setShadowTechnique(parameters.technique);
    if (parameters.technique == Ogre::SHADOWTYPE_NONE)
        return;
    sceneManager->setShadowTextureSelfShadow(parameters.selfShadow);
    sceneManager->setShadowColour(parameters.shadowColor);
    // Zero or a negative distance leaves the scene manager's own distance in place.
    if (parameters.farDistance > 0)
        sceneManager->setShadowFarDistance(parameters.farDistance);

    // Stencil techniques skip this step, and with it the CreatingShadows callback.
    if (sceneManager->isShadowTechniqueTextureBased())
        ApplyShadowTextureSettings(parameters);

    // Assigned even without an element, so the camera setup of an earlier scene does not carry
    // over.
    sceneManager->setShadowCameraSetup(cameraSetupElement
                                           ? LoadShadowCameraSetup(cameraSetupElement, parameters.cameraSetupType)
                                           : Ogre::DefaultShadowCameraSetup::create());
}

void QuorvelScene::ApplyShadowTextureSettings(Types::ShadowParameters& parameters)
{
    if (!HasCapability(Ogre::RSC_HWRENDER_TO_TEXTURE)) {
        // Without render-to-texture the shadows are drawn in the window, so they cannot be larger.
        std::int32_t limit = 4096;
        if (renderWindows && renderWindows->Start()) {
            do {
                if (const Ogre::RenderWindow* window = renderWindows->GetCurrent())
                    limit = static_cast<std::int32_t>(std::min(window->getWidth(), window->getHeight()));
            } while (renderWindows->MoveNext());
        }
        // With a single window of 1280 by 720 the limit is 720, and a size of 1024 becomes 720.
        // This has to come before the power-of-two step, since a window side is often no power of
        // two: where such textures are missing too, 720 goes down to 512.
        parameters.textureSize = std::min(parameters.textureSize, limit);
    }
    if (!QuorvelUtilities::IsPowerOfTwo(static_cast<std::uint32_t>(parameters.textureSize)) &&
        !HasCapability(Ogre::RSC_NON_POWER_OF_2_TEXTURES))
        parameters.textureSize =
            static_cast<std::int32_t>(QuorvelUtilities::PreviousPowerOfTwo(static_cast<std::uint32_t>(parameters.textureSize)));

    // The callback comes after both limits and before the choice of format. Sizes changed at this
    // point are not limited again, whereas a pixel format set by now is respected.
    if (callback)
        callback->CreatingShadows(this, parameters);

    parameters.pixelFormat = ChooseShadowTextureFormat(parameters);
    // No multisampling: the fourth argument of OGRE 1.12 is FSAA, then the default depth buffer pool.
    sceneManager->setShadowTextureSettings(static_cast<Ogre::uint16>(parameters.textureSize),
                                           static_cast<Ogre::uint16>(parameters.textureCount), parameters.pixelFormat,
                                           0, Ogre::DepthBuffer::POOL_DEFAULT);
    // The offset and both fade values are proportions of the shadow distance, not world units.
    sceneManager->setShadowDirLightTextureOffset(parameters.textureOffset);
    sceneManager->setShadowTextureFadeStart(parameters.textureFadeStart);
    sceneManager->setShadowTextureFadeEnd(parameters.textureFadeEnd);
    // The result is passed on even when it is null, which removes a custom material set for an
    // earlier scene.
    sceneManager->setShadowTextureCasterMaterial(FindShadowMaterial(parameters.textureShadowCasterMaterial));
    sceneManager->setShadowTextureReceiverMaterial(FindShadowMaterial(parameters.textureShadowReceiverMaterial));
}

Ogre::ShadowCameraSetupPtr QuorvelScene::LoadShadowCameraSetup(const TiXmlElement* setupElement, const Ogre::String& type)
{
    // The comparison ignores case; the original spelling is kept for the error message. An empty
    // type gives the default setup instead of an error.
    Ogre::String word = type;
    Ogre::StringUtil::toLowerCase(word);
    if (word.empty() || word == "uniform")
        return Ogre::DefaultShadowCameraSetup::create();

    // Read once for the three focused setups; "planeoptimal" does not use it.
    const bool aggressiveFocus = QuorvelUtilities::GetBoolAttribute(setupElement, "useAggressiveFocusRegion", true);
    if (word == "uniformfocused") {
        auto setup = std::make_shared<Ogre::FocusedShadowCameraSetup>();
        setup->setUseAggressiveFocusRegion(aggressiveFocus);
        return setup;
    }
    if (word == "lispsm") {
        auto setup = std::make_shared<Ogre::LiSPSMShadowCameraSetup>();
        setup->setUseAggressiveFocusRegion(aggressiveFocus);
        setup->setUseSimpleOptimalAdjust(QuorvelUtilities::GetBoolAttribute(setupElement, "useSimpleOptimalAdjust", true));
        // A factor of 0 goes with the simple adjustment, so the optimalAdjustFactor attribute has
        // an effect only when useSimpleOptimalAdjust is false. The flag must be set first, because
        // it is read back here.
        setup->setOptimalAdjustFactor(setup->getUseSimpleOptimalAdjust()
                                          ? 0.0f
                                          : QuorvelUtilities::GetRealAttribute(setupElement, "optimalAdjustFactor", 0.1f));
        // The threshold is stored in radians; the default is the arc cosine of 0.9.
        const float threshold = QuorvelUtilities::GetRealAttribute(setupElement, "lightDirectionThreshold", 0.45102623f);
        // OGRE takes an angle object, so the radians are converted first: 0.45102623 becomes about
        // 25.84 degrees.
        setup->setCameraLightDirectionThreshold(Ogre::Degree(threshold * Ogre::Math::fRad2Deg));
        return setup;
    }
    if (word == "pssm") {
        auto setup = std::make_shared<Ogre::PSSMShadowCameraSetup>();
        setup->setUseAggressiveFocusRegion(aggressiveFocus);
        const float reduction = QuorvelUtilities::GetRealAttribute(setupElement, "splitReduction", 0.95f);
        const float farDistance = QuorvelUtilities::GetRealAttribute(setupElement, "splitFarDistance", 100000);
        const float nearDistance = QuorvelUtilities::GetRealAttribute(setupElement, "splitNearDistance", 100);
        const std::int32_t count = QuorvelUtilities::GetIntAttribute(setupElement, "splitCount", 3);
        // OGRE blends logarithmic and even spacing, and the reduction is the weight of the
        // logarithmic part. The defaults put the split points at 100, about 2620, about 12835 and
        // 100000, so the nearest split is by far the shortest. OGRE rejects a count below two.
        setup->calculateSplitPoints(static_cast<Ogre::uint>(count), nearDistance, farDistance, reduction);
        setup->setSplitPadding(QuorvelUtilities::GetRealAttribute(setupElement, "splitPadding", 1));
        return setup;
    }
    if (word == "planeoptimal") {
        // The scene's up vector and a distance of 0 serve as the fallback plane: level ground
        // through the origin.
        const Ogre::Vector3& up = GetUpVector();
        return CreatePlaneOptimalShadowCameraSetup(QuorvelUtilities::GetPlaneAttributes(setupElement, up.x, up.y, up.z, 0));
    }
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Invalid shadow camera setup specified: " + type,
                "QuorvelScene::LoadShadowCameraSetup");
}

}  // namespace Quorvel
