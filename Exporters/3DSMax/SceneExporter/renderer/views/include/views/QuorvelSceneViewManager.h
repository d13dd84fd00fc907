#pragma once

#include <list>
#include <memory>
#include <set>

#include "MaxSdk/MaxTypes.h"
#include "materials/QuorvelMaterialMessage.h"
#include "renderer/QuorvelRendererDependent.h"
#include "settings/ObjectAccessor.h"
#include "views/QuorvelSceneViewContent.h"

class wxFont;
class wxPen;

namespace Quorvel {

class QuorvelSceneView;

// Owns every live scene view and the one content they all show, and fans every object creation,
// destruction and refresh out to all views. A renderer dependent (its OGRE resources follow the
// renderer's stops and starts), a frame listener (scene changes go in before each frame, screenshots
// and refreshes after it) and a material listener (live edits reach the views' materials). All calls
// come on the host's user-interface thread.
class QuorvelSceneViewManager : public QuorvelRendererDependent,
                                public RenderFrameListener,
                                public QuorvelMaterialMessage::Listener {
public:
    // Flags of DestroyAllViewObjects.
    enum DestroyFlags { REBUILD = 0x1, RENDERER_GOING = 0x2, LAST_VIEW_GOING = 0x4 };

    static QuorvelSceneViewManager& GetInstance();

    // kind: SceneViewKind; see QuorvelSceneView for the other arguments.
    QuorvelSceneView* CreateView(int kind, HWND parent, int x, int y, int width, int height, bool selectedOnly);
    // The view whose window has the handle; nothing for an unknown handle.
    void DestroyView(HWND window);
    // Every view, through DestroyView.
    void DestroyAllViews();
    bool HasViews() const { return !views_.empty(); }
    const std::list<std::unique_ptr<QuorvelSceneView>>& GetViews() const { return views_; }

    // The refresh commands: nothing without views, else under the render lock.
    void RefreshAllObjects();
    void RefreshSelectedObjects();
    void RefreshSkies();
    void RefreshSelectedMaterial();
    void RefreshMaterialsForSelectedObjects();
    void RefreshMaterials(const std::set<ObjectAccessor>& nodes);

    // Node notifications and tools: nothing without views, else under the render lock.
    void AddObject(ObjectAccessor node);
    void RemoveObject(ObjectAccessor node);
    void RefreshObjects(ObjectAccessor node);

    void CreateAllViewObjects();
    void DestroyAllViewObjects(int flags);
    void CreateViewObjects(ObjectAccessor node, bool notified);
    void DestroyViewObjects(ObjectAccessor node, bool notified);

    // Off while a scene file opens, so that no view objects are made from a half-read scene.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    QuorvelSceneViewContent& GetContent() { return content_; }

    void CreateDependent() override;
    void DestroyDependent() override;
    void CreateDependentOgreResources() override;
    void DestroyDependentOgreResources() override;

    void BeforeRenderFrame() override;
    void AfterRenderFrame() override;
    void AfterSwapBuffers() override;

    void OnMaterialMessage(const QuorvelMaterialMessage& message) override;

    ~QuorvelSceneViewManager() override;

private:
    QuorvelSceneViewManager();
    void CreateResourceGroup();
    void RemoveResourceGroup();
    void CreateViewObjectsForView(QuorvelSceneView& view);
    void RefreshAllObjectsLocked();
    void RecreateViewObjects(ObjectAccessor node);
    void CreateWaitingViewObjects();
    // An OGRE exception while one view applies the content is logged with the view's name and stops
    // only that view's update.
    void UpdateViewFromContent(QuorvelSceneView& view);

    std::list<std::unique_ptr<QuorvelSceneView>> views_;
    bool enabled_ = true;
    std::unique_ptr<wxFont> overlayFont_;
    std::unique_ptr<wxPen> selectionPen_;
    QuorvelSceneViewContent content_;
    // Handles of the nodes reported as added whose objects could not be made then (the host builds a
    // new node's mesh once its operation is over); the next frame makes them, whatever notifications
    // the operation sends after.
    std::set<ULONG> waitingNodes_;
};

}  // namespace Quorvel
