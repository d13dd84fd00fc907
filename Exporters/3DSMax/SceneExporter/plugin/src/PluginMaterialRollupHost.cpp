/*
 * Connects the material rollups to the rest of the plug-in: the material viewer, the resource
 * manager, the renderer's lock and the dialogs. Rollups call one shared host object, which
 * InstallMaterialRollupHost puts in place or takes away. A rollup's listener is not the type the
 * resource manager accepts, so the host keeps an adapter for each one and registers that instead.
 * Opening and closing a rollup must come in pairs, because both the viewer's show count and the
 * listener registration depend on it.
 */
#include "plugin/PluginMaterialRollupHost.h"

#include <map>
#include <memory>
#include <mutex>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "dialogs/Dialogs.h"
#include "dialogs/WaveformTransformAnimationDialog.h"
#include "materialviewer/QuorvelMaterialViewer.h"
#include "materials/MaterialRollupHost.h"
#include "materials/QuorvelMaterial.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/MaterialChooser.h"
#include "settings/QuorvelMaterialAccessors.h"

namespace Quorvel {

namespace {

class PluginMaterialRollupHost : public MaterialRollupHost {
public:
    // While a main rollup is open the material viewer shows and the rollup hears of resource changes.
    void RollupOpened(ResourcesChangedListener* listener) override {
        QuorvelMaterialViewer::GetInstance().CountedShow();
        ListenResourcesChanged(listener, true);
    }
    // Undoes RollupOpened in reverse order: the listener goes first, then this rollup's share of
    // the viewer's show count.
    void RollupClosed(ResourcesChangedListener* listener) override {
        ListenResourcesChanged(listener, false);
        QuorvelMaterialViewer::GetInstance().CountedHide();
    }
    void ListenResourcesChanged(ResourcesChangedListener* listener, bool listen) override {
        if (listen) {
            // The lookup adds an empty slot for a new listener, and the adapter is made only if
            // the slot is empty. Listening again therefore reuses the same adapter, and one
            // listener never has two.
            std::unique_ptr<Forwarder>& forwarder = forwarders_[listener];
            if (!forwarder) forwarder = std::make_unique<Forwarder>(listener);
            QuorvelResourceManager::GetInstance().AddResourcesChangedListener(forwarder.get());
            return;
        }
        // A listener that was never added, or was already removed, is ignored.
        auto found = forwarders_.find(listener);
        if (found == forwarders_.end()) return;
        // The manager was given a raw pointer to the adapter, so it has to let go before the erase
        // destroys the adapter.
        QuorvelResourceManager::GetInstance().RemoveResourcesChangedListener(found->second.get());
        forwarders_.erase(found);
    }
    void RunLocked(const std::function<void()>& work) override {
        // The pause is declared before the lock, so on leaving, even by an exception, the lock is
        // released first and the pause ends after it. The mutex is recursive, so the work may take
        // the render lock again on this thread.
        ScopedRendererPause pause("MaterialRollups");
        std::lock_guard<std::recursive_mutex> lock(QuorvelRenderer::GetInstance().GetRenderLock());
        work();
    }
    // A rollup is no wx window and GTK adopts none: the host's main window parents the chooser.
    Mtl* ChooseSourceMaterial(HWND owner) override {
        wxWindow* parent = MaxSdk::WindowOf(owner);
        if (!parent) parent = MaxSdk::WindowOf(GetCOREInterface()->GetMAXHWnd());
        MaterialChooser chooser(parent, true);
        // Null means that the user cancelled or chose nothing. If several materials were chosen,
        // the first one is used.
        if (!chooser.Choose() || chooser.GetChosenMaterials().empty()) return nullptr;
        return chooser.GetChosenMaterials().front().material;
    }
    // The material's own user data, on the dialog over the host's main window.
    void EditUserData(QuorvelMaterial& material, HWND /*owner*/) override {
        QuorvelMaterialAccessor settings(&material);
        Dialogs::ShowUserDataSettingsDialog(&settings, UserDataClassUsage::Material, settings.GetName(),
                                            QuorvelSceneSettingsAccessor());
    }
    bool EditWaveformTransformAnimation(HWND owner, WaveformTransformAnimation& animation,
                                        const std::function<void(const WaveformTransformAnimation&)>& changed) override {
        return RunWaveformTransformAnimationDialog(owner, animation, changed);
    }

private:
    // The renderer's listener kind, telling the rollup's.
    struct Forwarder : QuorvelResourceManager::ResourcesChangedListener {
        // The target is borrowed, not owned: a rollup has to stop listening before its listener is
        // destroyed.
        explicit Forwarder(Quorvel::ResourcesChangedListener* target) : target(target) {}
        void OnResourcesChanged() override { target->OnResourcesChanged(); }
        Quorvel::ResourcesChangedListener* target;
    };
    // Owns the adapters, keyed by the rollup's listener. Each adapter lives on the heap, so the
    // address given to the manager holds while other entries come and go.
    std::map<ResourcesChangedListener*, std::unique_ptr<Forwarder>> forwarders_;
};

}  // namespace

// The host is built on the first call and kept until the process ends. Uninstalling only clears
// the pointer the rollups use, so the adapters of listeners still registered stay alive.
void InstallMaterialRollupHost(bool install) {
    static PluginMaterialRollupHost host;
    SetMaterialRollupHost(install ? &host : nullptr);
}

}  // namespace Quorvel
