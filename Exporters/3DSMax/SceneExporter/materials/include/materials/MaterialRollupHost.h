#pragma once

#include <functional>

#include "MaxSdk/Windows.h"

class Mtl;

namespace Quorvel {

class QuorvelMaterial;
struct WaveformTransformAnimation;

// Told after the scene's OGRE resources changed (resource locations or render systems): textures and
// programs may now resolve differently.
class ResourcesChangedListener {
public:
    virtual ~ResourcesChangedListener() = default;
    virtual void OnResourcesChanged() = 0;
};

// What the material rollups need of the plug-in above them: while a main rollup is open, the material
// viewer shown (counted) and the rollup told of resource changes; the renderer's lock around work that
// replaces what it draws with; the material chooser and the user data dialog. The renderer and the
// dialogs sit above the material classes, so the plug-in installs this; without it the rollups work
// on their own (no viewer, no lock, nothing chosen).
class MaterialRollupHost {
public:
    virtual ~MaterialRollupHost() = default;
    // Counted show of the material viewer, then the listener registered.
    virtual void RollupOpened(ResourcesChangedListener* listener) = 0;
    // Every registration of the listener removed, then counted hide of the material viewer.
    virtual void RollupClosed(ResourcesChangedListener* listener) = 0;
    // Only the registration (listen) or its removal, for rollups that show no viewer.
    virtual void ListenResourcesChanged(ResourcesChangedListener* /*listener*/, bool /*listen*/) {}
    // Runs the work while the renderer draws nothing.
    virtual void RunLocked(const std::function<void()>& work) { work(); }
    // The material the user chose in the material chooser (owned by the window), or null.
    virtual Mtl* ChooseSourceMaterial(HWND /*owner*/) { return nullptr; }
    // The user data dialog of the material, owned by the window.
    virtual void EditUserData(QuorvelMaterial& /*material*/, HWND /*owner*/) {}
    // The waveform transform animation dialog, owned by the window, over the animation; `changed`
    // (when set) hears every edit while it runs. True for OK, with the animation as confirmed.
    virtual bool EditWaveformTransformAnimation(HWND /*owner*/, WaveformTransformAnimation& /*animation*/,
                                                const std::function<void(const WaveformTransformAnimation&)>& /*changed*/) {
        return false;
    }
};

// Null removes the host.
void SetMaterialRollupHost(MaterialRollupHost* host);
MaterialRollupHost* GetMaterialRollupHost();
// The work under the installed host's lock, or alone without a host.
void RunWithRendererLocked(const std::function<void()>& work);

}  // namespace Quorvel
