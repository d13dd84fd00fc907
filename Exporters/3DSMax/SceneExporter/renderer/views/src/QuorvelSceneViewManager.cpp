/*
 * Keeps the list of open scene views in step with one shared content object, and both in step with
 * the renderer. The first view brings up the resource group, the overlay font and pen and the
 * listeners; the last one to go takes them down. Scene nodes are added to the content first and
 * then to the views, and removed in the opposite order. In each frame, BeforeRenderFrame brings
 * content and views up to date, AfterRenderFrame rebuilds what was marked as changed, and
 * AfterSwapBuffers draws the overlays. Refresh calls from outside hold the render lock.
 */
#include "views/QuorvelSceneViewManager.h"

#include <OgreException.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "export/ObjectTypes.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewWindows.h"

namespace Quorvel {

namespace {

// The mutex is recursive, which the refresh methods rely on: RefreshSelectedMaterial holds it and
// calls RefreshMaterials, which takes it again.
std::recursive_mutex& RenderLock() { return QuorvelRenderer::GetInstance().GetRenderLock(); }

// Depth first, each node before its children; internal objects go with their subtrees.
void CollectSceneNodes(const ObjectAccessor& parent, std::vector<ObjectAccessor>& nodes) {
    std::vector<ObjectAccessor> children;
    parent.GetChildren(children);
    for (const ObjectAccessor& child : children) {
        if (ObjectAccessor::IsInternalObject(child)) continue;
        nodes.push_back(child);
        CollectSceneNodes(child, nodes);
    }
}

}  // namespace

QuorvelSceneViewManager& QuorvelSceneViewManager::GetInstance() {
    static QuorvelSceneViewManager instance;
    return instance;
}

QuorvelSceneViewManager::QuorvelSceneViewManager() = default;

// Views still listed at exit belong to windows wxWidgets has already taken down; they are let go.
QuorvelSceneViewManager::~QuorvelSceneViewManager() {
    // release() gives up ownership without running the view's destructor, which would otherwise
    // touch the window.
    for (auto& view : views_) view.release();
}

// Rendering is paused throughout, since the view list and the shared content change together. The
// manager owns the returned view; it is given up through DestroyView with its window handle.
QuorvelSceneView* QuorvelSceneViewManager::CreateView(int kind, HWND parent, int x, int y, int width, int height,
                                                      bool selectedOnly) {
    ScopedRendererPause pause("QuorvelSceneViewManager::CreateView()");
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    const bool first = views_.empty();
    if (first) {
        CreateResourceGroup();
        // Only initialises the content, so that the view's constructor can be given it. The full
        // update follows in CreateAllViewObjects, once the view is in the list.
        if (enabled_) content_.Update(QuorvelSceneViewContent::UPDATE_INITIALIZE_ONLY);
        overlayFont_ = std::make_unique<wxFont>(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
        selectionPen_ = std::make_unique<wxPen>(wxColour(255, 255, 255, 255), 1, wxPENSTYLE_DOT);
        renderer.AddRenderFrameListener(this);
        QuorvelMaterialMessage::AddListener(this);
    }
    // Counted per view: DestroyView makes the matching CountedDisableRenderer call, so the two
    // must stay paired.
    renderer.CountedEnableRenderer();
    views_.push_back(std::make_unique<QuorvelSceneView>(content_, kind, parent, x, y, width, height, selectedOnly));
    QuorvelSceneView* view = views_.back().get();
    // The first view needs the whole scene read into the content. Later views find it filled and
    // only need their own objects made from it.
    if (first) {
        CreateAllViewObjects();
    } else {
        CreateViewObjectsForView(*view);
    }
    return view;
}

// Finds the view by its window handle; an unknown handle changes nothing, not even the renderer's
// count.
void QuorvelSceneViewManager::DestroyView(HWND window) {
    if (views_.empty()) return;
    ScopedRendererPause pause("QuorvelSceneViewManager::DestroyView()");
    auto found = std::find_if(views_.begin(), views_.end(), [window](const std::unique_ptr<QuorvelSceneView>& view) {
        return view->GetWindowHandle() == window;
    });
    if (found == views_.end()) return;
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    renderer.CountedDisableRenderer();
    // The view is taken out of the list before it is destroyed, so nothing that walks views_
    // meanwhile can meet a half-destroyed one.
    std::unique_ptr<QuorvelSceneView> view = std::move(*found);
    views_.erase(found);
    view.reset();
    if (!views_.empty()) return;
    overlayFont_.reset();
    selectionPen_.reset();
    renderer.RemoveRenderFrameListener(this);
    QuorvelMaterialMessage::RemoveListener(this);
    // By now views_ is empty, so this clears the content and the resource group only.
    DestroyAllViewObjects(LAST_VIEW_GOING);
}

void QuorvelSceneViewManager::DestroyAllViews() {
    // The handles are copied first, because DestroyView erases from views_ and would upset a loop
    // running over it.
    std::vector<HWND> windows;
    for (const auto& view : views_) windows.push_back(view->GetWindowHandle());
    for (HWND window : windows) DestroyView(window);
}

void QuorvelSceneViewManager::CreateResourceGroup() {
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    renderer.CreateResourceGroup(SceneViewResourceGroup);
    // The views' materials name the bitmaps that the scene's resource locations hold.
    renderer.ShareResourceLocations(SceneViewResourceGroup);
    if (QuorvelRenderer::IsOgreRunning()) content_.CreateShadowMaterials();
}

void QuorvelSceneViewManager::RemoveResourceGroup() {
    // The environment is cleared while the resource group still exists, as the content's shadow
    // materials are made along with that group.
    content_.ClearEnvironment();
    QuorvelRenderer::GetInstance().DestroyResourceGroup(SceneViewResourceGroup);
}

// Fills the content and all views from the whole scene. The environment comes last, because
// UpdateFromContent applies settings to the objects the views already hold.
void QuorvelSceneViewManager::CreateAllViewObjects() {
    if (!enabled_) return;
    content_.Update(QuorvelSceneViewContent::UPDATE_FORCE);
    std::vector<ObjectAccessor> nodes;
    // A default-made accessor stands for the scene root, so the walk reaches all the scene's
    // nodes.
    CollectSceneNodes(ObjectAccessor(), nodes);
    for (const ObjectAccessor& node : nodes) CreateViewObjects(node, false);
    for (auto& view : views_) UpdateViewFromContent(*view);
}

// Removes the objects from views and content, then the resource group. The flags say what follows:
// REBUILD makes the group and the scene managers anew, RENDERER_GOING drops the render targets and
// the content's OGRE pointers as well.
void QuorvelSceneViewManager::DestroyAllViewObjects(int flags) {
    waitingNodes_.clear();
    std::vector<ObjectAccessor> nodes;
    // The keys are copied, since DestroyViewObjects removes entries from the map being read.
    for (const auto& entry : content_.objects) nodes.push_back(entry.first);
    for (const ObjectAccessor& node : nodes) DestroyViewObjects(node, (flags & LAST_VIEW_GOING) != 0);
    for (auto& view : views_) view->ResetSceneManager(false);
    RemoveResourceGroup();
    // The new group has to be there before the loop below creates the scene managers.
    if (flags & REBUILD) CreateResourceGroup();
    for (auto& view : views_) {
        if (flags & RENDERER_GOING) {
            view->DestroyRenderTarget();
        } else if (flags & REBUILD) {
            view->CreateSceneManager();
        }
    }
    if (flags & RENDERER_GOING) {
        // Nothing of OGRE's may outlive the root: the content lets go of every pointer too.
        content_.ReleaseOgreResources();
        RemoveResourceGroup();
    }
}

// Adds the node to the content, then to each view. The content may turn the node down or keep no
// entry for it, in which case the views are left alone.
void QuorvelSceneViewManager::CreateViewObjects(ObjectAccessor node, bool notified) {
    try {
        if (!content_.AddObject(node, notified)) return;
        auto found = content_.objects.find(node);
        if (found == content_.objects.end()) return;
        for (auto& view : views_) view->CreateObject(found->second);
    } catch (const Ogre::Exception& exception) {
        // One node OGRE cannot take (too many bones, say) must not keep the others from showing.
        LogMessage(LOG_PROBLEM, "The objects of '%s' could not be made for the scene views: %s",
                   static_cast<const char*>(node.GetFullName().utf8_str()), exception.getDescription().c_str());
        // Some views may have got their objects before the exception, so they are cleared in all
        // views and the content entry goes too. The node is then absent everywhere, not half
        // there.
        for (auto& view : views_) view->DestroyObject(node, false);
        content_.RemoveObject(node, false);
    }
}

// Views go first, because their objects were made from the content's entry. The node is passed by
// value, so it stays valid even if the caller's copy lived in that entry.
void QuorvelSceneViewManager::DestroyViewObjects(ObjectAccessor node, bool notified) {
    for (auto& view : views_) view->DestroyObject(node, notified);
    content_.RemoveObject(node, notified);
}

void QuorvelSceneViewManager::CreateViewObjectsForView(QuorvelSceneView& view) {
    if (!enabled_) return;
    for (const auto& entry : content_.objects) view.CreateObject(entry.second);
    // The new view has seen none of the earlier changes, so it is told that everything changed.
    // The real flags are put back afterwards, or the other views would redo all their settings
    // too.
    const QuorvelSceneViewContent::ChangeFlags previous = content_.flags;
    content_.flags = EVERYTHING_CHANGED;
    UpdateViewFromContent(view);
    content_.flags = previous;
}

// An OGRE failure is logged and goes no further, so one view's trouble does not stop the loops
// that update the others.
void QuorvelSceneViewManager::UpdateViewFromContent(QuorvelSceneView& view) {
    try {
        view.UpdateFromContent();
    } catch (const Ogre::Exception& exception) {
        LogMessage(LOG_PROBLEM, "The scene view %s could not apply the scene's settings: %s", view.GetName().c_str(),
                   exception.getDescription().c_str());
    }
}

void QuorvelSceneViewManager::RefreshAllObjects() {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    RefreshAllObjectsLocked();
}

void QuorvelSceneViewManager::RefreshAllObjectsLocked() {
    std::vector<ObjectAccessor> lockedCameras;
    // Each view's locked camera is noted before the rebuild and set again after it. The two lists
    // are matched by position, which holds because a rebuild neither adds nor removes views.
    for (auto& view : views_) lockedCameras.push_back(view->GetLockedCamera());
    DestroyAllViewObjects(REBUILD);
    CreateAllViewObjects();
    auto camera = lockedCameras.begin();
    for (auto& view : views_) {
        if (camera->node) view->SetLockedCamera(*camera);
        ++camera;
    }
}

void QuorvelSceneViewManager::RecreateViewObjects(ObjectAccessor node) {
    DestroyViewObjects(node, false);
    CreateViewObjects(node, false);
}

void QuorvelSceneViewManager::RefreshSelectedObjects() {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    // Works on a copy, so the loop does not depend on the content's own set while nodes are
    // destroyed and made again.
    const std::set<ObjectAccessor> selected = content_.selected;
    for (const ObjectAccessor& node : selected) RecreateViewObjects(node);
}

void QuorvelSceneViewManager::RefreshSkies() {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    std::vector<QuorvelSceneViewContent::ContentObject*> skies;
    for (auto& entry : content_.objects) {
        if (entry.second.type && entry.second.type->GetDescriptor().IsSky()) skies.push_back(&entry.second);
    }
    // Sorted by child order, with ties left in map order: skies A, B, C with orders 2, 1, 1 are
    // rebuilt as B, C, A. The list holds node copies, because the pointers in skies may dangle
    // once rebuilding starts.
    std::vector<std::pair<int, ObjectAccessor>> ordered;
    for (QuorvelSceneViewContent::ContentObject* sky : skies) {
        QuorvelObjectSettingsAccessor settings = sky->objectSettings;
        ordered.emplace_back(settings.GetChildOrder(), sky->node);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& sky : ordered) RecreateViewObjects(sky.second);
}

void QuorvelSceneViewManager::RefreshSelectedMaterial() {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    std::vector<MaterialReference> materials;
    ApplicationAccessor::GetMaterialEditorMaterial(materials);
    if (materials.empty()) return;
    // A set, so a node that uses several of the editor's materials is rebuilt only once.
    std::set<ObjectAccessor> users;
    content_.CollectMaterialUsers(materials, users);
    RefreshMaterials(users);
}

void QuorvelSceneViewManager::RefreshMaterialsForSelectedObjects() {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    RefreshMaterials(std::set<ObjectAccessor>(content_.selected));
}

void QuorvelSceneViewManager::RefreshMaterials(const std::set<ObjectAccessor>& nodes) {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    // All nodes are destroyed before the first is made again, so a rebuilt node never stands
    // beside an old one that shares its material.
    for (const ObjectAccessor& node : nodes) DestroyViewObjects(node, false);
    for (const ObjectAccessor& node : nodes) CreateViewObjects(node, false);
}

void QuorvelSceneViewManager::AddObject(ObjectAccessor node) {
    if (views_.empty() || !enabled_) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    CreateViewObjects(node, true);
    // A node that got no entry, whether turned down or failed in OGRE, is tried again before the
    // next frame. Its handle is kept and not its pointer, as the node may be deleted in the
    // meantime.
    if (node.node && !content_.objects.count(node)) waitingNodes_.insert(QuorvelSceneViewContent::HandleOf(node));
}

void QuorvelSceneViewManager::RemoveObject(ObjectAccessor node) {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    // Without this, a node removed while still waiting would be looked up again at the next frame.
    waitingNodes_.erase(QuorvelSceneViewContent::HandleOf(node));
    DestroyViewObjects(node, true);
}

void QuorvelSceneViewManager::CreateWaitingViewObjects() {
    std::set<ULONG> waiting;
    // Swapping empties the member set first, so each waiting node gets one more try and is then
    // forgotten. A handle whose node has gone yields null and is skipped.
    waiting.swap(waitingNodes_);
    if (!enabled_) return;
    for (ULONG handle : waiting) {
        if (INode* node = GetCOREInterface()->GetINodeByHandle(handle)) CreateViewObjects(ObjectAccessor(node), false);
    }
}

void QuorvelSceneViewManager::RefreshObjects(ObjectAccessor node) {
    if (views_.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    RecreateViewObjects(node);
}

// The order matters: late nodes join the content, Update then works out what changed, nodes listed
// as missing are dropped, and only then do the views read the result.
void QuorvelSceneViewManager::BeforeRenderFrame() {
    CreateWaitingViewObjects();
    content_.Update(0);
    const std::set<ObjectAccessor> missing = content_.missing;
    for (const ObjectAccessor& node : missing) DestroyViewObjects(node, true);
    for (auto& view : views_) UpdateViewFromContent(*view);
}

void QuorvelSceneViewManager::AfterRenderFrame() {
    for (auto& view : views_) {
        if (view->GetWindow()) view->AfterRenderFrame();
    }
    // A full rebuild covers the single changed nodes as well, so the method returns without
    // looking at them.
    if (content_.flags & REBUILD_ALL_OBJECTS) {
        RefreshAllObjectsLocked();
        return;
    }
    // Gathered before rebuilding starts, because RecreateViewObjects removes and adds entries in
    // the map.
    std::vector<ObjectAccessor> changed;
    for (const auto& entry : content_.objects) {
        if (entry.second.changes) changed.push_back(entry.first);
    }
    for (const ObjectAccessor& node : changed) RecreateViewObjects(node);
}

void QuorvelSceneViewManager::AfterSwapBuffers() {
    // Font and pen exist only while there are views, so this also covers the time before the first
    // and after the last.
    if (!overlayFont_ || !selectionPen_) return;
    for (auto& view : views_) {
        QuorvelSceneViewWindow* window = view->GetWindow();
        if (view->IsOverlayDrawn() || !window) continue;
        // A free view's title is in its frame.
        const wxString title = view->GetKind() == SCENE_VIEW_FREE ? wxString() : view->GetTitle();
        if (title.empty() && !window->common.HasSelectionRectangle()) continue;
        // Drawn straight onto the window after the swap; anything painted there earlier would be
        // covered by the new frame.
        wxClientDC dc(window->GetCanvas());
        view->DrawOverlay(dc, title, *overlayFont_, *selectionPen_);
    }
}

void QuorvelSceneViewManager::OnMaterialMessage(const QuorvelMaterialMessage& message) {
    std::lock_guard<std::recursive_mutex> lock(RenderLock());
    // The content hears of the change first, so the views react to it with the content already up
    // to date.
    content_.OnMaterialMessage(message);
    for (auto& view : views_) view->OnMaterialMessage(message);
}

void QuorvelSceneViewManager::CreateDependent() {
    // The windows come first, since CreateDependentOgreResources goes on to make render targets
    // for the views.
    for (auto& view : views_) view->Create();
    CreateDependentOgreResources();
}

// Runs CreateDependent backwards: OGRE's objects go while the windows they draw into still exist.
void QuorvelSceneViewManager::DestroyDependent() {
    DestroyDependentOgreResources();
    for (auto& view : views_) {
        view->DestroyRenderTarget();
        view->DestroyWindow();
    }
}

void QuorvelSceneViewManager::CreateDependentOgreResources() {
    CreateResourceGroup();
    if (views_.empty()) return;
    content_.Update(QuorvelSceneViewContent::UPDATE_INITIALIZE_ONLY);
    // Render targets must be there before CreateAllViewObjects, because UpdateFromContent returns
    // at once for a view without one.
    for (auto& view : views_) view->CreateRenderTarget();
    CreateAllViewObjects();
}

void QuorvelSceneViewManager::DestroyDependentOgreResources() { DestroyAllViewObjects(RENDERER_GOING); }

}  // namespace Quorvel
