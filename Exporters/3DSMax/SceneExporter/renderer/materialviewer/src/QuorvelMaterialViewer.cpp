/*
 * Ties the viewer's window and scene state to the renderer's lifetime and to the Material Editor.
 * CreateDependent makes the window first, because the OGRE render window is created inside its
 * canvas, and DestroyDependent takes them down in reverse. Showing registers a frame listener and
 * one enable request with the renderer and hiding gives both back, so the two stay paired through
 * showCount_. Neither DestroyDependent nor CreateDependent changes that count, which is how a
 * shown viewer returns after a restart.
 */
#include "materialviewer/QuorvelMaterialViewer.h"

#include <wx/app.h>

#include <mutex>

#include "MaxSdk/Interface.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/LogScope.h"
#include "materials/QuorvelMaterial.h"
#include "materialviewer/QuorvelMaterialViewerSettingsDialog.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

wxDEFINE_EVENT(MaterialViewerEditSettingsEvent, wxCommandEvent);

QuorvelMaterialViewer& QuorvelMaterialViewer::GetInstance() {
    static QuorvelMaterialViewer viewer;
    return viewer;
}

// Queues the command instead of running it, so the modal dialog starts from the event loop after
// the caller has returned. It dereferences window_, so callers check the pointer first.
void QuorvelMaterialViewer::PostEditSettings() {
    wxCommandEvent event(MaterialViewerEditSettingsEvent, window_->GetId());
    event.SetEventObject(window_);
    window_->GetEventHandler()->AddPendingEvent(event);
}

void QuorvelMaterialViewer::CountedShow() {
    LogScope scope("QuorvelMaterialViewer::CountedShow()");
    if (showCount_ != 0 || !QuorvelGlobalSettings::GetInstance().materialViewAutoShow || !window_) return;
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    renderer.AddRenderFrameListener(this);
    window_->Show(true);
    if (reopenSettings_) PostEditSettings();
    renderer.CountedEnableRenderer();
    ++showCount_;
}

void QuorvelMaterialViewer::CountedHide() {
    LogScope scope("QuorvelMaterialViewer::CountedHide()");
    if (showCount_ <= 0) return;
    if (--showCount_ > 0) return;
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    if (window_) SaveWindowPlacement(window_);
    renderer.CountedDisableRenderer();
    if (window_) {
        QuorvelMaterialViewerSettingsDialog* dialog = window_->GetSettingsDialog();
        // Read before Show(false), which ends a running settings dialog and would make it look
        // closed.
        reopenSettings_ = dialog && dialog->IsShown();
        window_->Show(false);
    }
    renderer.RemoveRenderFrameListener(this);
}

void QuorvelMaterialViewer::OnBeginLoadScene() {
    LogScope scope("QuorvelMaterialViewer::OnBeginLoadScene()");
    state_.ClearViewedMaterial();
}

void QuorvelMaterialViewer::OnEndLoadScene() {
    LogScope scope("QuorvelMaterialViewer::OnEndLoadScene()");
    const int slot = GetCOREInterface7()->GetActiveMtlSlot();
    if (slot < 0) return;
    if (QuorvelMaterial* material = AsQuorvelMaterial(GetCOREInterface()->GetMtlSlot(slot))) {
        state_.SetViewedMaterial(material);
    }
}

void QuorvelMaterialViewer::BeforeRenderFrame() { state_.BeforeRenderFrame(); }

void QuorvelMaterialViewer::AfterRenderFrame() {
    if (window_) window_->Update();
    state_.AfterRenderFrame();
}

void QuorvelMaterialViewer::CreateDependent() {
    // A window needs a running GUI application; without one the viewer stays windowless, as after a
    // failed start, and still follows material edits.
    if (wxTheApp && wxTheApp->IsGUI()) window_ = new QuorvelMaterialViewerWindow(this, &state_);
    QuorvelMaterialMessage::AddListener(this);
    CreateDependentOgreResources();
    // A count of 1 kept from before a renderer stop shows the new window here; CountedShow could
    // not, because it returns early on that count.
    if (window_ && showCount_ > 0) {
        window_->Show(true);
        if (reopenSettings_) PostEditSettings();
    }
}

void QuorvelMaterialViewer::DestroyDependent() {
    LogScope scope("QuorvelMaterialViewer::DestroyDependent()");
    QuorvelMaterialMessage::RemoveListener(this);
    // Without a window there was no canvas to create OGRE resources in, so nothing is left to
    // destroy.
    if (!window_) return;
    // The render window lives inside the canvas, so it has to go before the window that holds it.
    DestroyDependentOgreResources();
    window_->Destroy();
    window_ = nullptr;
}

void QuorvelMaterialViewer::CreateDependentOgreResources() {
    LogScope scope("QuorvelMaterialViewer::CreateDependentOgreResources()");
    if (window_) state_.CreateOgreResources(window_->GetCanvas());
}

void QuorvelMaterialViewer::DestroyDependentOgreResources() {
    LogScope scope("QuorvelMaterialViewer::DestroyDependentOgreResources()");
    state_.DestroyOgreResources();
}

// Closing goes through the count, so a later CountedShow finds 0 and can show the viewer again.
void QuorvelMaterialViewer::OnViewerWindowClose(QuorvelMaterialViewerWindow&) { CountedHide(); }

void QuorvelMaterialViewer::OnMaterialMessage(const QuorvelMaterialMessage& message) {
    // Keeps an edit from changing the state in the middle of a frame; the mutex is recursive, so a
    // message sent while this thread already holds the lock does not block.
    std::lock_guard<std::recursive_mutex> lock(QuorvelRenderer::GetInstance().GetRenderLock());
    state_.OnMaterialMessage(message);
}

}  // namespace Quorvel
