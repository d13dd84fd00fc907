#pragma once

#include <wx/aui/aui.h>
#include <wx/dnd.h>
#include <wx/frame.h>

#include "WinViewer/PropertyPageHandlers.h"
#include "WinViewer/SceneTreeCtrl.h"
#include "WinViewer/SceneWindow.h"

#include <memory>
#include <functional>
#include <mutex>

class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxToolBar;

namespace Ogre {
class Timer;
}

namespace Quorvel {

// The windowed viewer's only top-level window: menus, tool bar, status bar, docking panes, idle-time
// rendering limited to the frame rate, open and reload, screenshots, the log and the about box. Keeps the
// scene tree, the property grid and the scene window showing one selection.
class QuorvelViewerFrame : public wxFrame,
                           public SceneTreeCtrl::TreeSelectionListener,
                           public SceneWindow::PickedObjectListener {
public:
    enum CommandId {
        ID_OPEN = 0,
        ID_RELOAD = 1,
        ID_SAVE_SCREENSHOT = 2,
        ID_EXIT = 3,
        ID_RESET_ANIMATIONS = 4,
        ID_PAUSE_ANIMATIONS = 5,
        ID_TOGGLE_TOOLBAR = 8,
        ID_TOGGLE_PANELS = 9,
        ID_VIEW_LOG = 10,
        ID_ABOUT = 11,
        ID_PROPERTY_GRID = 12
    };
    enum PanelMode { PANELS_TOGGLE = 0, PANELS_SHOW = 1, PANELS_HIDE = 2 };

    explicit QuorvelViewerFrame(const wxSize& size);
    ~QuorvelViewerFrame() override;

    void OpenFile(const wxString& name, bool showDialog);
    void Reload(bool resetView);
    void ResetFrameTimer();
    void ResetFrameTimerIfLoaded();
    void ShowPanels(int mode, bool update);
    void UpdateStatusBar(int field);
    void UpdatePauseLabel();

    // Selections from the scene tree and picks in the scene window.
    void AnimationStateSelected(SceneTreeCtrl* tree, Ogre::AnimationState* animationState) override;
    void MovableObjectSelected(SceneTreeCtrl* tree, Ogre::MovableObject* object) override;
    void SceneNodeSelected(SceneTreeCtrl* tree, Ogre::SceneNode* node) override;
    void SelectionCleared(SceneTreeCtrl* tree) override;
    void ObjectPicked(SceneWindow* window, Ogre::MovableObject* object) override;
    void ShowPropertyPage(PropertyGridDataHandler* handler);
    void ClearPropertyPage();
    void ShowObjectProperties(Ogre::MovableObject* object, bool selectInTree);

    // One pass of the idle handler; returns whether more idle events are wanted.
    bool RenderIfDue();

    SceneWindow* GetSceneWindow() const { return sceneWindow; }
    SceneTreeCtrl* GetSceneTree() const { return sceneTree; }
    wxPropertyGridManager* GetPropertyGrid() const { return propertyGrid; }
    PropertyGridDataHandler* GetCurrentDataHandler() const { return currentDataHandler; }
    PropertyPageHandlers& GetPropertyPages() { return propertyPages; }
    wxAuiManager& GetDockManager() { return dockManager; }
    wxToolBar* GetViewerToolBar() const { return toolBar; }
    int GetRenderedFrames() const { return renderedFrames; }

    // The filter of the Save Screenshot dialog: one entry per image codec OGRE can write.
    static wxString BuildScreenshotFilter();

private:
    class FileNameDropTarget : public wxFileDropTarget {
    public:
        explicit FileNameDropTarget(QuorvelViewerFrame* frame) : frame(frame) {}
        bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

    private:
        QuorvelViewerFrame* frame;
    };

    void BuildToolBar();
    void BuildMenus();
    void CreatePanes();
    void ReportError(const wxString& text);
    // Runs an event handler's work; whatever it throws is shown and never leaves the handler.
    void Guarded(const std::function<void()>& work);

    void OnClose(wxCloseEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnSaveScreenshot(wxCommandEvent& event);
    void OnExitCommand(wxCommandEvent& event);
    void OnResetAnimations(wxCommandEvent& event);
    void OnPauseAnimations(wxCommandEvent& event);
    void OnToggleToolbar(wxCommandEvent& event);
    void OnTogglePanels(wxCommandEvent& event);
    void OnViewLog(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnUpdateSceneCommand(wxUpdateUIEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnPropertyGridChanged(wxPropertyGridEvent& event);

    std::unique_ptr<Ogre::Timer> frameTimer;
    int renderedFrames = 0;
    double pendingTime = 0;
    wxToolBar* toolBar = nullptr;
    SceneTreeCtrl* sceneTree = nullptr;
    wxPropertyGridManager* propertyGrid = nullptr;
    PropertyGridDataHandler* currentDataHandler = nullptr;
    PropertyPageHandlers propertyPages;
    SceneWindow* sceneWindow = nullptr;
    wxAuiManager dockManager;
    std::recursive_mutex lock;
};

}  // namespace Quorvel
