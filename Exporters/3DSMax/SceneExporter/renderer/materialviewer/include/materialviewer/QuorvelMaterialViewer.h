#pragma once

#include <wx/event.h>

#include <memory>

#include "materialviewer/QuorvelMaterialViewerState.h"
#include "materialviewer/QuorvelMaterialViewerWindow.h"
#include "materials/QuorvelMaterialMessage.h"
#include "renderer/QuorvelRendererDependent.h"

namespace Quorvel {

// Posted to the viewer window to open its settings dialog once the event loop delivers it.
wxDECLARE_EVENT(MaterialViewerEditSettingsEvent, wxCommandEvent);

// The process-wide driver of the material viewer: it owns the viewer's OGRE scene and its window,
// follows the renderer's starts and stops, hears every live material edit, and is shown while some
// material rollup is open. Requests to show are not counted beyond one: the count is 0 or 1. All
// calls come on the host's user-interface thread.
class QuorvelMaterialViewer : public RenderFrameListener,
                              public QuorvelRendererDependent,
                              public QuorvelMaterialViewerWindow::CloseListener,
                              public QuorvelMaterialMessage::Listener {
public:
    static QuorvelMaterialViewer& GetInstance();

    // Shows the viewer when it is hidden, the global auto-show setting is on and the window exists;
    // reopens the settings dialog (later, through a pending event) when it was open at the last hide.
    void CountedShow();
    // Hides a shown viewer, remembering whether its settings dialog was open.
    void CountedHide();
    // The viewer forgets its material before the scene goes, and takes the active Material Editor
    // slot's plug-in material once the new scene is open.
    void OnBeginLoadScene();
    void OnEndLoadScene();

    void BeforeRenderFrame() override;
    void AfterRenderFrame() override;

    void CreateDependent() override;
    void DestroyDependent() override;
    void CreateDependentOgreResources() override;
    void DestroyDependentOgreResources() override;

    void OnViewerWindowClose(QuorvelMaterialViewerWindow& window) override;
    void OnMaterialMessage(const QuorvelMaterialMessage& message) override;

    int GetShowCount() const { return showCount_; }
    bool WillReopenSettings() const { return reopenSettings_; }
    QuorvelMaterialViewerState& GetState() { return state_; }
    // Null before the renderer created its dependents and after its final stop.
    QuorvelMaterialViewerWindow* GetWindow() const { return window_; }

    QuorvelMaterialViewer(const QuorvelMaterialViewer&) = delete;
    QuorvelMaterialViewer& operator=(const QuorvelMaterialViewer&) = delete;

private:
    QuorvelMaterialViewer() = default;
    void PostEditSettings();

    QuorvelMaterialViewerState state_;
    // A wx window: destroyed through Destroy, never deleted here.
    QuorvelMaterialViewerWindow* window_ = nullptr;
    bool reopenSettings_ = false;
    int showCount_ = 0;
};

}  // namespace Quorvel
