#pragma once

#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "materials/QuorvelMaterialConnector.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "views/QuorvelSceneViewCamera.h"
#include "views/QuorvelSceneViewContent.h"
#include "views/SceneViewObject.h"

class wxDC;
class wxFont;
class wxPen;

namespace Ogre {
class MovablePlane;
class RenderTarget;
class RenderWindow;
class SceneManager;
class ShadowCameraSetup;
class Viewport;
}  // namespace Ogre

namespace Quorvel {

class QuorvelSceneViewWindow;
class QuorvelSceneViewWindowEmbedded;
class QuorvelSceneViewWindowFree;
class QuorvelSceneViewWindowCommon;
struct QuorvelMaterialMessage;

enum SceneViewKind { SCENE_VIEW_EMBEDDED = 1, SCENE_VIEW_FREE = 4 };
enum SceneViewSkyKind { SKY_NONE = 0, SKY_BOX = 1, SKY_DOME = 2, SKY_PLANE = 3 };
// How picking changes the selection.
enum SceneViewSelectionMode { SELECTION_ADD = 0, SELECTION_REMOVE = 1, SELECTION_TOGGLE = 2, SELECTION_REPLACE = 3 };
// The OGRE query flags of each kind of object, for picking.
enum SceneViewQueryFlags : unsigned {
    QUERY_ENTITY = 1,
    QUERY_LIGHT = 2,
    QUERY_CAMERA = 4,
    QUERY_BILLBOARD_SET = 8,
    QUERY_PARTICLE_SYSTEM = 16
};

// One live OGRE view of the host scene: a window (a frame of its own or a child of a host
// viewport), an OGRE render window in it, a scene manager and camera of its own, and the OGRE
// objects that mirror the shared content's objects. The scene view manager makes, drives and
// destroys views, always under the renderer's render lock or pause. A view without render target
// (no render system, or between a renderer stop and start) ignores everything but its window.
class QuorvelSceneView {
public:
    // kind: SceneViewKind. parent: the host viewport's window (embedded) or the frame's owner; null
    // takes the host's main window. A free view sized 0 by 0 or -1 by -1 takes the global window
    // size, at 0, 0 or -1, -1 it opens centred; other sizes are raised to at least 100 by 100.
    QuorvelSceneView(QuorvelSceneViewContent& content, int kind, HWND parent, int x, int y, int width, int height,
                     bool selectedOnly);
    ~QuorvelSceneView();
    QuorvelSceneView(const QuorvelSceneView&) = delete;
    QuorvelSceneView& operator=(const QuorvelSceneView&) = delete;

    // The window (once) and the OGRE objects.
    void Create();
    void CreateRenderTarget();
    void CreateSceneManager();
    // Destroys every OGRE object at once with the scene manager, and unless destroyOnly makes a new
    // scene manager without camera and viewport.
    void ResetSceneManager(bool destroyOnly);
    void DestroyRenderTarget();
    // Closes the window, keeping its position and size for a later Create.
    void DestroyWindow();
    // The canvas changed size: OGRE's window and the camera's aspect follow; an empty client area
    // (a window being laid out or minimised) changes nothing.
    void OnWindowSized(const wxSize& clientSize);
    void OnWindowMoved();

    ObjectAccessor GetLockedCamera();
    bool IsLockedCamera(const ObjectAccessor& node);
    void SetLockedCamera(const ObjectAccessor& node);
    // The host node a scene node of this view shows; an empty accessor for none or a null node.
    ObjectAccessor FindObjectOfSceneNode(const Ogre::SceneNode* sceneNode) const;
    void UnlockCamera();

    // Written after the next frame; OGRE picks the format from the extension. A file that cannot be
    // written is a problem in the log, and the request is dropped either way.
    void SetPendingScreenshot(const std::string& fileName);
    // After a frame: the pending screenshot, a free view's frame title, and the overlay marked as
    // not drawn.
    void AfterRenderFrame();
    wxString GetTitle();
    // Draws the title (measured into the title extent) and the selection rectangle over OGRE's picture.
    void DrawOverlay(wxDC& dc, const wxString& title, const wxFont& font, const wxPen& pen);
    bool IsOverlayDrawn() const { return overlayDrawn_; }

    void ChangeSelection(const std::vector<ObjectAccessor>& nodes, int mode);

    // Applies the content's state to this view's OGRE objects (every frame).
    void UpdateFromContent();
    // A new shadow camera set-up for the content's shadow camera type, or null for an unknown type.
    Ogre::ShadowCameraSetup* CreateShadowCameraSetup();
    // The size the shadow textures get: the wanted size, held to the render target without
    // render-to-texture, and to a power of two without non-power-of-two textures.
    static unsigned ShadowTextureSize(int wanted, bool renderToTexture, bool nonPowerOfTwo, unsigned targetWidth,
                                      unsigned targetHeight);

    void CreateObject(const QuorvelSceneViewContent::ContentObject& object);
    // notified: the node itself went away, not a refresh.
    void DestroyObject(const ObjectAccessor& node, bool notified);
    void OnMaterialMessage(const QuorvelMaterialMessage& message);

    int GetKind() const { return kind_; }
    QuorvelSceneViewContent& GetContent() const { return content_; }
    const std::string& GetName() const { return name_; }
    QuorvelSceneViewWindow* GetWindow() const { return window_.get(); }
    QuorvelSceneViewWindowCommon* GetWindowCommon() const;
    HWND GetWindowHandle() const;
    const wxSize& GetTitleExtent() const { return titleExtent_; }
    QuorvelSceneViewCamera& GetCamera() { return camera_; }
    Ogre::RenderTarget* GetRenderTarget() const { return renderTarget_; }
    Ogre::SceneManager* GetSceneManager() const { return sceneManager_; }
    Ogre::Viewport* GetViewport() const { return viewport_; }
    const std::map<ObjectAccessor, SceneViewObject>& GetObjects() const { return objects_; }
    bool IsSelectedOnly() const { return selectedOnly_; }
    const std::set<ObjectAccessor>& GetShownObjects() const { return shownObjects_; }
    wxRect GetWindowRectangle() const { return wxRect(x_, y_, width_, height_); }

private:
    struct SkyMaterial {
        std::vector<std::unique_ptr<QuorvelMaterialConnector>> connectors;
        std::set<ObjectAccessor> users;
        MaterialReference reference;
    };

    QuorvelSceneViewWindowFree* GetFreeWindow() const;
    void ApplyShadows(QuorvelSceneViewContent::ChangeFlags flags);
    void ApplyShadowTextureSettings();
    void ApplyShadowCasterMaterial();
    void ApplyShadowReceiverMaterial();
    Ogre::SceneNode* CreateSceneNode(const SceneViewObject& record);
    void CreateEntity(const QuorvelSceneViewContent::ContentObject& object);
    void CreateCamera(const QuorvelSceneViewContent::ContentObject& object);
    void CreateLight(const QuorvelSceneViewContent::ContentObject& object);
    void CreatePlane(const QuorvelSceneViewContent::ContentObject& object);
    void CreateBillboardSet(const QuorvelSceneViewContent::ContentObject& object);
    void CreateParticleSystem(const QuorvelSceneViewContent::ContentObject& object);
    bool CreateSky(const QuorvelSceneViewContent::ContentObject& object);
    // The view's own material for a sky, created with its connector for a new record.
    std::string CreateSkyMaterial(const QuorvelSceneViewContent::ContentObject& object, const char* kindName,
                                  bool newRecord);
    void SetSky(int skyKind, const QuorvelSceneViewContent::ContentObject& object, const std::string& material,
                const Ogre::Quaternion& orientation);
    void DisableSky(int skyKind);
    void DeactivateSky(int skyKind);
    // skip: a record that just failed and must not be tried again at once.
    void ActivatePendingSky(int skyKind, const ObjectAccessor& skip = ObjectAccessor(nullptr));
    void ReleaseSkyMaterials(const ObjectAccessor& node);

    QuorvelSceneViewContent& content_;
    int kind_;
    bool selectedOnly_;
    std::set<ObjectAccessor> shownObjects_;
    HWND parentWindow_;
    bool overlayDrawn_ = false;
    int x_, y_, width_, height_;
    std::string name_;
    std::unique_ptr<QuorvelSceneViewWindow> window_;
    Ogre::RenderWindow* renderWindow_ = nullptr;
    Ogre::RenderTarget* renderTarget_ = nullptr;
    wxSize titleExtent_;
    Ogre::SceneManager* sceneManager_ = nullptr;
    std::unique_ptr<Ogre::MovablePlane> shadowPlane_;
    Ogre::Viewport* viewport_ = nullptr;
    QuorvelSceneViewCamera camera_;
    std::map<ObjectAccessor, SceneViewObject> objects_;
    std::map<MaterialReference, SkyMaterial> skyMaterials_;
    std::mutex screenshotLock_;
    std::string pendingScreenshot_;
    std::recursive_mutex cameraLock_;
    ObjectAccessor lockedCamera_{nullptr};
};

}  // namespace Quorvel
