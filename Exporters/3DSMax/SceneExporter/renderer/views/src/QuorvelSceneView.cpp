/*
 * Keeps one view of the scene content alive: a native window, free or embedded in a parent, with
 * an OGRE render window, scene manager, camera and viewport on top of it. These are built in that
 * order and taken down in reverse, since each stage depends on the one before. The scene manager
 * can be thrown away and rebuilt while the window stays open. After a frame the view writes a
 * requested screenshot and refreshes a free window's title. The locked camera and the screenshot
 * name each have their own mutex, and selection changes are handed on to the content.
 */
#include "views/QuorvelSceneView.h"

#include <OgreCamera.h>
#include <OgreMovablePlane.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneManagerEnumerator.h>
#include <OgreViewport.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <fstream>

#include "MaxSdk/Interface.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "views/QuorvelSceneViewWindows.h"

namespace Quorvel {

namespace {

const char* const CameraName = "__QuorvelSceneViewCamera";
// Names are never reused within a process, so OGRE never meets an old view's render window.
int viewCounter = 0;

// Serves positions and sizes alike. Both values must agree: (0, 0) and (-1, -1) count as not
// given, while (0, -1) or (0, 200) is taken as a real choice.
bool IsDefaultPlace(int a, int b) { return (a == 0 && b == 0) || (a == -1 && b == -1); }

// Neither an unknown extension nor a folder that refuses the file may end the frame.
void WriteScreenshot(Ogre::RenderTarget& target, const std::string& fileName) {
    try {
        target.writeContentsToFile(fileName);
    } catch (const std::exception& exception) {
        LogMessage(LOG_PROBLEM, "The screenshot '%s' could not be written: %s", fileName.c_str(), exception.what());
        return;
    }
    // Not every image codec reports a file it could not create.
    if (!std::ifstream(fileName).good()) LogMessage(LOG_PROBLEM, "The screenshot '%s' could not be written.", fileName.c_str());
}

HWND HostMainWindow() {
    Interface* host = GetCOREInterface();
    return host ? host->GetMAXHWnd() : nullptr;
}

}  // namespace

QuorvelSceneView::QuorvelSceneView(QuorvelSceneViewContent& content, int kind, HWND parent, int x, int y, int width,
                                   int height, bool selectedOnly)
    : content_(content), kind_(kind), selectedOnly_(selectedOnly), parentWindow_(parent ? parent : HostMainWindow()),
      x_(x), y_(y), width_(width), height_(height) {
    // The selection is read here at construction, so the set holds what was selected when the view
    // was made.
    if (selectedOnly_) {
        std::vector<ObjectAccessor> selection;
        ObjectAccessor::GetSelectedObjects(selection);
        shownObjects_.insert(selection.begin(), selection.end());
    }
    // Only a free view without a given size takes the one from the settings. Every other size is
    // raised to at least 100 each way, so an embedded view asked for at 0 by 0 gets 100 by 100,
    // and 640 by 50 becomes 640 by 100.
    if (kind_ == SCENE_VIEW_FREE && IsDefaultPlace(width, height)) {
        const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
        width_ = settings.sceneViewWindowWidth;
        height_ = settings.sceneViewWindowHeight;
    } else {
        width_ = std::max(width_, 100);
        height_ = std::max(height_, 100);
    }
    // Must be set before Create, because the window, the render window and the scene manager all
    // take this name, and the render window is later destroyed by it.
    name_ = "QuorvelSceneViewRenderWindow" + std::to_string(viewCounter++);
    Create();
}

// The render target goes first because it draws into the native window's handle.
QuorvelSceneView::~QuorvelSceneView() {
    DestroyRenderTarget();
    DestroyWindow();
}

// Can be called again: a window that still exists is kept and, if free, only shown, while after
// DestroyWindow a new one is built from the stored place and size.
void QuorvelSceneView::Create() {
    if (!window_) {
        const wxString name = wxString::FromUTF8(name_);
        if (kind_ == SCENE_VIEW_FREE) {
            window_ = std::make_unique<QuorvelSceneViewWindowFree>(*this, parentWindow_, wxPoint(x_, y_),
                                                                   wxSize(width_, height_), name);
        } else {
            window_ = std::make_unique<QuorvelSceneViewWindowEmbedded>(*this, parentWindow_, wxSize(width_, height_), name);
        }
        CreateRenderTarget();
    }
    if (QuorvelSceneViewWindowFree* frame = GetFreeWindow()) frame->CentreAndShow(IsDefaultPlace(x_, y_));
}

// Does nothing when a target already exists or there is no window yet.
void QuorvelSceneView::CreateRenderTarget() {
    if (renderTarget_ || !window_) return;
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // Without a render system (no display, or a failed start) the view stays a bare window.
    if (!renderer.IsInitialized() || !renderer.HasRenderSystem()) return;
    // OGRE draws only into the client area, so the size excludes the frame and title bar.
    const wxSize size = window_->GetClientSize();
    renderWindow_ = renderer.CreateRenderWindow(window_->GetNativeWindowHandle(), size.x, size.y, wxString::FromUTF8(name_));
    renderTarget_ = renderWindow_;
    CreateSceneManager();
}

// Builds only what is absent. After ResetSceneManager(false) a manager exists without a viewport,
// so this call keeps that manager and adds the camera and viewport to it.
void QuorvelSceneView::CreateSceneManager() {
    if (!renderTarget_) return;
    if (!sceneManager_) sceneManager_ = Ogre::Root::getSingleton().createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, name_);
    if (viewport_) return;
    Ogre::Camera* camera = sceneManager_->createCamera(CameraName);
    const QuorvelGlobalSettings& settings = QuorvelGlobalSettings::GetInstance();
    camera_.Initialize(camera, content_.exportSettings.upAxisConversion.upAxis, content_.exportSettings.scaleFactor,
                       settings.cameraNear, settings.cameraFar);
    viewport_ = renderTarget_->addViewport(camera, 0, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Empties the view by destroying its scene manager. With destroyOnly none replaces it; otherwise
// an empty one is made under the same name, still without camera or viewport until
// CreateSceneManager runs.
void QuorvelSceneView::ResetSceneManager(bool destroyOnly) {
    if (!renderTarget_) return;
    UnlockCamera();
    if (!sceneManager_) return;
    // The viewports, the camera wrapper and the shadow plane let go before the manager is
    // destroyed, because the viewports and the wrapper point at a camera that the manager owns.
    renderTarget_->removeAllViewports();
    viewport_ = nullptr;
    camera_.Reset();
    shadowPlane_.reset();
    sceneManager_->setShadowTechnique(Ogre::SHADOWTYPE_NONE);
    sceneManager_->clearScene();
    Ogre::Root::getSingleton().destroySceneManager(sceneManager_);
    sceneManager_ = nullptr;
    // Every OGRE object went with the scene manager.
    objects_.clear();
    if (!destroyOnly) sceneManager_ = Ogre::Root::getSingleton().createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, name_);
}

// The scene manager is emptied and destroyed while the render target still exists, because
// ResetSceneManager returns at once without one.
void QuorvelSceneView::DestroyRenderTarget() {
    if (!renderTarget_) return;
    ResetSceneManager(true);
    // The sky materials belong to the view's resource group, which the manager removes; only the
    // connectors' pointers must not outlive them.
    skyMaterials_.clear();
    if (Ogre::RenderSystem* system = Ogre::Root::getSingleton().getRenderSystem()) system->destroyRenderWindow(name_);
    renderWindow_ = nullptr;
    renderTarget_ = nullptr;
}

void QuorvelSceneView::DestroyWindow() {
    if (!window_) return;
    // The place is read before the window goes, so a later Create opens the new window where the
    // old one stood.
    const wxRect place = window_->GetPositionAndSize();
    x_ = place.x;
    y_ = place.y;
    width_ = place.width;
    height_ = place.height;
    window_.reset();
}

void QuorvelSceneView::OnWindowSized(const wxSize& clientSize) {
    // A minimised window can report a client size of zero, which would otherwise reach the
    // division for the aspect ratio below.
    if (clientSize.x <= 0 || clientSize.y <= 0 || !renderWindow_) return;
    renderWindow_->windowMovedOrResized();
    // OGRE keeps a window it does not own at the size it was made with: its viewport follows only
    // when it is told the size.
    renderWindow_->resize(unsigned(clientSize.x), unsigned(clientSize.y));
    // The width is converted before dividing, so 800 by 600 gives about 1.33 and not the integer
    // 1.
    if (Ogre::Camera* camera = camera_.GetTargetCamera()) camera->setAspectRatio(Ogre::Real(clientSize.x) / clientSize.y);
}

void QuorvelSceneView::OnWindowMoved() {
    if (renderWindow_) renderWindow_->windowMovedOrResized();
}

// Searches all objects one by one. A null scene node is turned away first, since it would match
// the first object that has no scene node of its own.
ObjectAccessor QuorvelSceneView::FindObjectOfSceneNode(const Ogre::SceneNode* sceneNode) const {
    if (!sceneNode) return ObjectAccessor(nullptr);
    for (const auto& entry : objects_) {
        if (entry.second.sceneNode == sceneNode) return entry.first;
    }
    return ObjectAccessor(nullptr);
}

// Returns a copy made under the lock, so the caller can use it after the lock is released.
ObjectAccessor QuorvelSceneView::GetLockedCamera() {
    std::lock_guard<std::recursive_mutex> lock(cameraLock_);
    return lockedCamera_;
}

bool QuorvelSceneView::IsLockedCamera(const ObjectAccessor& node) {
    std::lock_guard<std::recursive_mutex> lock(cameraLock_);
    return lockedCamera_ == node;
}

void QuorvelSceneView::SetLockedCamera(const ObjectAccessor& node) {
    std::lock_guard<std::recursive_mutex> lock(cameraLock_);
    lockedCamera_ = node;
}

void QuorvelSceneView::UnlockCamera() { SetLockedCamera(ObjectAccessor(nullptr)); }

// Holds one request at a time: a second name set before the frame ends replaces the first.
void QuorvelSceneView::SetPendingScreenshot(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(screenshotLock_);
    pendingScreenshot_ = fileName;
}

void QuorvelSceneView::AfterRenderFrame() {
    {
        std::lock_guard<std::mutex> lock(screenshotLock_);
        // The lock is held while the file is written, so a new request waits until then. The name
        // is cleared whether or not the write worked, so a failed screenshot isn't tried again on
        // the next frame.
        if (!pendingScreenshot_.empty() && renderTarget_) WriteScreenshot(*renderTarget_, pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    if (QuorvelSceneViewWindowFree* frame = GetFreeWindow()) frame->SetTitle(GetTitle());
    overlayDrawn_ = false;
}

// With nothing locked a free view is titled "Quorvel Scene"; a locked node whose full name is
// Camera01 makes it "Quorvel Scene - Camera01".
wxString QuorvelSceneView::GetTitle() {
    wxString title = kind_ == SCENE_VIEW_EMBEDDED ? "Quorvel Viewport" : "Quorvel Scene";
    const ObjectAccessor locked = GetLockedCamera();
    if (locked.node) title += " - " + locked.GetFullName();
    return title;
}

// Draws into a context that belongs to the caller, so the background mode, font, pen and brush are
// saved first and put back at the end.
void QuorvelSceneView::DrawOverlay(wxDC& dc, const wxString& title, const wxFont& font, const wxPen& pen) {
    const int backgroundMode = dc.GetBackgroundMode();
    const wxFont oldFont = dc.GetFont();
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(font);
    dc.SetPen(*wxWHITE_PEN);
    // Without a transparent brush the selection rectangle would be filled and hide the scene
    // beneath it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (!title.empty()) {
        dc.SetTextForeground(ApplicationAccessor::GetUIWxColour());
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(title, &width, &height);
        // Kept from the last title drawn; an empty title leaves the old extent in place.
        titleExtent_ = wxSize(width, height);
        dc.DrawText(title, 0, 0);
    }
    const QuorvelSceneViewWindowCommon* common = GetWindowCommon();
    if (common && common->HasSelectionRectangle()) {
        dc.SetPen(pen);
        dc.DrawRectangle(common->GetSelectionRectangle());
    }
    dc.SetBackgroundMode(backgroundMode);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    dc.SetFont(oldFont);
    overlayDrawn_ = true;
}

// An empty list clears the selection only in replace mode and changes nothing in the others. A
// free window takes the focus in either case.
void QuorvelSceneView::ChangeSelection(const std::vector<ObjectAccessor>& nodes, int mode) {
    if (nodes.empty()) {
        if (mode == SELECTION_REPLACE) content_.ClearSelection();
    } else {
        std::vector<ObjectAccessor> select;
        std::vector<ObjectAccessor> deselect;
        for (const ObjectAccessor& node : nodes) {
            // Toggle splits the list by the present state: with A selected and B not, toggling
            // both puts A in deselect and B in select.
            const bool remove = mode == SELECTION_REMOVE || (mode == SELECTION_TOGGLE && content_.IsSelected(node));
            (remove ? deselect : select).push_back(node);
        }
        switch (mode) {
        case SELECTION_ADD: content_.ChangeSelection(&select, nullptr); break;
        case SELECTION_REMOVE: content_.ChangeSelection(nullptr, &deselect); break;
        case SELECTION_TOGGLE: content_.ChangeSelection(&select, &deselect); break;
        case SELECTION_REPLACE: content_.SetSelection(select); break;
        default: break;
        }
    }
    if (QuorvelSceneViewWindowFree* frame = GetFreeWindow()) frame->TakeFocus();
}

QuorvelSceneViewWindowCommon* QuorvelSceneView::GetWindowCommon() const { return window_ ? &window_->common : nullptr; }

HWND QuorvelSceneView::GetWindowHandle() const { return window_ ? window_->GetHandle() : nullptr; }

// The cast relies on Create making a free window for exactly this kind. The result is also null
// while no window exists.
QuorvelSceneViewWindowFree* QuorvelSceneView::GetFreeWindow() const {
    return kind_ == SCENE_VIEW_FREE ? static_cast<QuorvelSceneViewWindowFree*>(window_.get()) : nullptr;
}

}  // namespace Quorvel
