/*
 * Builds the main window with its menus, toolbar, docked panes and status bar, and drives
 * rendering from idle events. Opening goes from the menu, a dropped file or start-up through
 * OpenFile to Reload, which empties the tree and property page, rebuilds the scene and fills the
 * tree again. Idle events call RenderIfDue, which paces frames with frameTimer and pendingTime;
 * loading resets both. A recursive lock covers rendering and reloading, and Guarded turns
 * exceptions from handlers into error boxes. On closing, the layout is saved and the scene is torn
 * down before the window.
 */
#include "WinViewer/QuorvelViewerFrame.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "ViewerIcons.h"
#include "WinViewer/FileOpenDialog.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/ScreenshotFormats.h"
#include "WinViewer/SceneWindow.h"
#include "UserPrompts/UserPrompts.h"
#include "WinViewer/ViewerErrors.h"
#include "WinViewer/ViewerWindowSettings.h"
#include "ViewerFoundation/QuorvelIcon.xpm"

#include <Ogre.h>
#include <wx/mimetype.h>
#include <wx/propgrid/manager.h>

namespace Quorvel {

namespace {

const char* const ProgramVersion = "2.3.6";
const char* const BuildName = "64-bit";

// One row per command: the menu item and the tool that share its id.
struct CommandText {
    int id;
    const char* menuLabel;
    const char* help;
    const char* toolLabel;  // null: no tool
    ViewerIcon icon;
};

// In a menu label the text after the tab is the keyboard shortcut, and "&" marks the mnemonic
// letter. Rows with a null tool label must stay out of ToolOrder.
const CommandText Commands[] = {
    {QuorvelViewerFrame::ID_OPEN, "&Open...\tCtrl+O", "Open File", "Open", ViewerIcon::Open},
    {QuorvelViewerFrame::ID_RELOAD, "&Reload\tCtrl+R", "Reload Current File", "Reload", ViewerIcon::Reload},
    {QuorvelViewerFrame::ID_SAVE_SCREENSHOT, "&Save Screenshot...", "Save Screenshot", "Screenshot",
     ViewerIcon::Screenshot},
    {QuorvelViewerFrame::ID_EXIT, "E&xit", "Exit", nullptr, ViewerIcon::Exit},
    {QuorvelViewerFrame::ID_RESET_ANIMATIONS, "&Reset Animations\tCtrl+A", "Reset Animations", "Reset",
     ViewerIcon::Reset},
    {QuorvelViewerFrame::ID_PAUSE_ANIMATIONS, "&Pause/Unpause Animations\tCtrl+P", "Pause/Unpause Animations",
     "Pause", ViewerIcon::Pause},
    {QuorvelViewerFrame::ID_TOGGLE_TOOLBAR, "Toggle &Toolbar", "Toggle Toolbar", nullptr, ViewerIcon::Panels},
    {QuorvelViewerFrame::ID_TOGGLE_PANELS, "Toggle &Panels", "Toggle Panels", "Panels", ViewerIcon::Panels},
    {QuorvelViewerFrame::ID_VIEW_LOG, "&Log...", "View Log", "Log", ViewerIcon::Log},
    {QuorvelViewerFrame::ID_ABOUT, "&About...", "About Quorvel WinViewer", nullptr, ViewerIcon::About},
};

// The result of the search is dereferenced unchecked, so the id must have a row in Commands. Each
// id in ToolOrder and Menus does; a new entry there needs a row here first.
const CommandText& FindCommand(int id)
{
    return *std::find_if(std::begin(Commands), std::end(Commands), [id](const CommandText& c) { return c.id == id; });
}

// A separator is written as -1.
const int ToolOrder[] = {QuorvelViewerFrame::ID_OPEN, QuorvelViewerFrame::ID_RELOAD, -1,
                         QuorvelViewerFrame::ID_SAVE_SCREENSHOT, -1, QuorvelViewerFrame::ID_RESET_ANIMATIONS,
                         QuorvelViewerFrame::ID_PAUSE_ANIMATIONS, -1, QuorvelViewerFrame::ID_TOGGLE_PANELS, -1,
                         QuorvelViewerFrame::ID_VIEW_LOG};

struct MenuLayout {
    const char* title;
    // Command ids in display order, with -1 for a separator as in ToolOrder.
    std::vector<int> items;
};

const MenuLayout Menus[] = {
    {"&File", {QuorvelViewerFrame::ID_OPEN, QuorvelViewerFrame::ID_RELOAD, -1, QuorvelViewerFrame::ID_SAVE_SCREENSHOT,
               -1, QuorvelViewerFrame::ID_EXIT}},
    {"&Edit", {QuorvelViewerFrame::ID_RESET_ANIMATIONS, QuorvelViewerFrame::ID_PAUSE_ANIMATIONS}},
    {"&View", {QuorvelViewerFrame::ID_TOGGLE_TOOLBAR, QuorvelViewerFrame::ID_TOGGLE_PANELS, -1,
               QuorvelViewerFrame::ID_VIEW_LOG}},
    {"&Help", {QuorvelViewerFrame::ID_ABOUT}},
};

}  // namespace

QuorvelViewerFrame::QuorvelViewerFrame(const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "Quorvel WinViewer", wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, "frame")
{
    ViewerWindowSettings& windowSettings = ViewerWindowSettings::GetInstance();
    // Saved geometry replaces the size passed in only if both dimensions are positive; otherwise,
    // as when nothing usable was saved, the constructor's size stays.
    if (windowSettings.width > 0 && windowSettings.height > 0)
        SetSize(windowSettings.x, windowSettings.y, windowSettings.width, windowSettings.height, wxSIZE_AUTO);
    dockManager.SetManagedWindow(this);
    dockManager.SetFlags(dockManager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE);
    SetIcon(wxIcon(QuorvelIcon));
    SetMinSize(wxSize(120, 90));
    // The window takes ownership of the drop target.
    SetDropTarget(new FileNameDropTarget(this));

    // The toolbar must exist before CreatePanes docks it, and the status bar before
    // UpdateStatusBar writes to it.
    BuildToolBar();
    CreateStatusBar(3, wxST_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    UpdateStatusBar(0);
    BuildMenus();
    CreatePanes();
    // A saved layout refers to panes by name, so it can be loaded only after CreatePanes has added
    // them.
    if (!windowSettings.layout.empty())
        dockManager.LoadPerspective(windowSettings.layout, false);
    // Applied after the saved layout, so that hiding the panels by setting overrides what was
    // saved. The single Update below shows the outcome of both steps.
    if (!GetViewerApp().settings.showInfo)
        ShowPanels(PANELS_HIDE, false);
    dockManager.Update();
    UpdatePauseLabel();
    frameTimer = std::make_unique<Ogre::Timer>();

    Bind(wxEVT_CLOSE_WINDOW, &QuorvelViewerFrame::OnClose, this);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnOpen, this, ID_OPEN);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnReload, this, ID_RELOAD);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnSaveScreenshot, this, ID_SAVE_SCREENSHOT);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnExitCommand, this, ID_EXIT);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnResetAnimations, this, ID_RESET_ANIMATIONS);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnPauseAnimations, this, ID_PAUSE_ANIMATIONS);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnToggleToolbar, this, ID_TOGGLE_TOOLBAR);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnTogglePanels, this, ID_TOGGLE_PANELS);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnViewLog, this, ID_VIEW_LOG);
    Bind(wxEVT_MENU, &QuorvelViewerFrame::OnAbout, this, ID_ABOUT);
    // These commands need a scene; OnUpdateSceneCommand greys them out while there is none.
    for (int id : {ID_RELOAD, ID_SAVE_SCREENSHOT, ID_RESET_ANIMATIONS, ID_PAUSE_ANIMATIONS})
        Bind(wxEVT_UPDATE_UI, &QuorvelViewerFrame::OnUpdateSceneCommand, this, id);
    // Bound once the scene window and frameTimer exist, since RenderIfDue uses both.
    Bind(wxEVT_IDLE, &QuorvelViewerFrame::OnIdle, this);
    Bind(wxEVT_PG_CHANGED, &QuorvelViewerFrame::OnPropertyGridChanged, this, ID_PROPERTY_GRID);
}

QuorvelViewerFrame::~QuorvelViewerFrame()
{
    // The dock manager must let go of the window before the window is destroyed.
    dockManager.UnInit();
    // SetFramesPerSecond tests this pointer, so it must not go on pointing at a destroyed frame.
    GetViewerApp().frame = nullptr;
}

void QuorvelViewerFrame::BuildToolBar()
{
    toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_FLAT | wxTB_NODIVIDER | wxTB_TEXT | wxTB_HORZ_LAYOUT, "toolbar");
    toolBar->SetToolBitmapSize(wxSize(16, 16));
    for (int id : ToolOrder) {
        if (id < 0) {
            toolBar->AddSeparator();
            continue;
        }
        const CommandText& command = FindCommand(id);
        toolBar->AddTool(id, command.toolLabel, GetViewerIcon(command.icon), wxNullBitmap, wxITEM_NORMAL, command.help);
    }
    // Tools added to a wxToolBar appear only after Realize.
    toolBar->Realize();
}

void QuorvelViewerFrame::BuildMenus()
{
    auto* menuBar = new wxMenuBar;
    for (const MenuLayout& layout : Menus) {
        auto* menu = new wxMenu;
        for (int id : layout.items) {
            if (id < 0) {
                menu->AppendSeparator();
                continue;
            }
            const CommandText& command = FindCommand(id);
            auto* item = new wxMenuItem(menu, id, command.menuLabel, command.help);
            item->SetBitmap(GetViewerIcon(command.icon));
            menu->Append(item);
        }
        menuBar->Append(menu, layout.title);
    }
    SetMenuBar(menuBar);
}

void QuorvelViewerFrame::CreatePanes()
{
    sceneTree = new SceneTreeCtrl(this, wxID_ANY);
    sceneTree->listeners.push_back(this);
    // Registers the optional editors, such as the spin control, before the grid that could use
    // them is made.
    wxPropertyGrid::RegisterAdditionalEditors();
    propertyGrid = new wxPropertyGridManager(this, ID_PROPERTY_GRID, wxDefaultPosition, wxDefaultSize,
                                             wxPG_AUTO_SORT | wxPG_SPLITTER_AUTO_CENTER, "wxPropertyGridManager");
    propertyGrid->GetGrid()->SetVerticalSpacing(2);
    propertyGrid->AddPage("Standard Items");
    sceneWindow = new SceneWindow(this, this, wxID_ANY);
    sceneWindow->AddPickedObjectListener(this);

    // Both side panes share layer and row, so they stack in one column at the left.
    auto sidePane = [](const char* name, const char* caption) {
        return wxAuiPaneInfo().Name(name).Caption(caption).Left().Layer(1).Row(0).Position(1)
            .BestSize(200, 300).MinSize(200, 300).MaximizeButton(true);
    };
    // The pane names are keys: ShowPanels and OnToggleToolbar look panes up by them, and saved
    // layouts store them. Renaming one breaks both uses.
    dockManager.AddPane(sceneTree, sidePane("treeView", "Scene Tree"));
    dockManager.AddPane(propertyGrid, sidePane("propertyGrid", "Properties"));
    dockManager.AddPane(sceneWindow, wxAuiPaneInfo().Name("sceneView").CenterPane().PaneBorder(false));
    // Layer 10 lies outside layer 1, so the toolbar spans the window above the side panes.
    dockManager.AddPane(toolBar, wxAuiPaneInfo().Name("toolbar").Caption("Toolbar").ToolbarPane().Top().Layer(10)
                                     .LeftDockable(false).RightDockable(false));
}

void QuorvelViewerFrame::OnIdle(wxIdleEvent& event)
{
    Guarded([&] {
        // Asking for more idle events keeps rendering going without user input. When RenderIfDue
        // returns false, the loop rests until another event arrives.
        if (RenderIfDue())
            event.RequestMore();
    });
}

// Returns whether rendering is active, not whether a frame was drawn: it is also true when the
// next frame is not yet due.
bool QuorvelViewerFrame::RenderIfDue()
{
    // Reload takes the same lock, so another thread cannot replace the scene in the middle of a
    // frame. The mutex is recursive, so the same thread may enter again.
    std::lock_guard<std::recursive_mutex> guard(lock);
    QuorvelViewerApp& app = GetViewerApp();
    // The rate test also guards the division below against zero.
    if (!app.IsActive() || IsErrorBoxShown() || sceneWindow->GetSceneManager() == nullptr ||
        app.framesPerSecond <= 0)
        return false;
    // Microseconds per frame: 30 frames per second give about 33333.
    const double interval = 1000000.0 / app.framesPerSecond;
    pendingTime += static_cast<std::uint32_t>(frameTimer->getMicroseconds());
    frameTimer->reset();
    // With 80000 microseconds pending at that rate, the loop subtracts twice and leaves about
    // 13333, and one frame is drawn instead of two.
    if (pendingTime > interval) {
        // Missed intervals are dropped, not made up: at most one is carried over.
        do
            pendingTime -= interval;
        while (pendingTime > interval);
        ++renderedFrames;
        UpdateStatusBar(1);
        Ogre::Root::getSingleton().renderOneFrame();
        // The scene advances by the nominal interval, not the time that really passed, so after a
        // delay it slows down rather than jumps. This follows the drawing, so the change shows in
        // the next frame.
        sceneWindow->Update(static_cast<float>(interval / 1000000.0));
    }
    return true;
}

// The name only prefills the dialog, with the current file standing in for an empty one. Without
// the dialog the application's current file is loaded.
void QuorvelViewerFrame::OpenFile(const wxString& name, bool showDialog)
{
    if (showDialog) {
        QuorvelViewerApp& app = GetViewerApp();
        FileOpenDialog dialog(this);
        dialog.fileName = name.empty() ? app.currentFile : name;
        dialog.upAxis = app.upAxis;
        dialog.renderSystemName = app.renderSystemName;
        dialog.renderSystemNames = app.renderSystemNames;
        dialog.resourceLocations = app.resourceLocations;
        // Cancelling leaves the application's settings and the loaded scene as they were.
        if (dialog.ShowModal() != wxID_OK)
            return;
        app.SetCurrentFile(dialog.fileName);
        app.upAxis = dialog.upAxis;
        app.renderSystemName = dialog.renderSystemName;
        app.resourceLocations = dialog.resourceLocations;
    }
    Reload(true);
}

void QuorvelViewerFrame::Reload(bool resetView)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    renderedFrames = 0;
    pendingTime = 0;
    // Tree items and the property page refer to objects of the old scene, so both are emptied
    // before CreateScene replaces it.
    sceneTree->Clear();
    ClearPropertyPage();
    // Errors are caught here rather than left to Guarded, so the tree, status bar and timer are
    // still brought up to date after a failed load.
    try {
        sceneWindow->CreateScene(resetView);
    } catch (const Ogre::Exception& error) {
        ReportError("There was an error loading the file: " + wxString::FromUTF8(error.getDescription()));
    } catch (const std::exception& error) {
        ReportError("There was an error loading the file: " + wxString::FromUTF8(error.what()));
    }
    // Whatever a failed load created is shown too.
    if (sceneWindow->GetSceneManager() != nullptr)
        sceneTree->Rebuild(sceneWindow->GetSceneManager(), sceneWindow);
    UpdateStatusBar(1);
    // Time spent loading must not count as time due for frames.
    ResetFrameTimer();
}

void QuorvelViewerFrame::ResetFrameTimer()
{
    frameTimer->reset();
    pendingTime = 0;
}

void QuorvelViewerFrame::ResetFrameTimerIfLoaded()
{
    // The application calls this when the frame rate changes; time gathered under the old interval
    // is dropped.
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (sceneWindow->GetSceneManager() != nullptr)
        ResetFrameTimer();
}

void QuorvelViewerFrame::ReportError(const wxString& text)
{
    ShowErrorBox(this, text);
}

// Runs the body of an event handler so that OGRE and standard exceptions end in an error box
// instead of escaping into the event loop. Ogre::Exception derives from std::exception, so its
// handler must come first.
void QuorvelViewerFrame::Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Ogre::Exception& error) {
        ReportError(wxString::FromUTF8(error.getDescription()));
    } catch (const std::exception& error) {
        ReportError(wxString::FromUTF8(error.what()));
    }
}

void QuorvelViewerFrame::OnOpen(wxCommandEvent&)
{
    Guarded([&] { OpenFile(wxString(), true); });
}

void QuorvelViewerFrame::OnReload(wxCommandEvent&)
{
    // Passing false asks for the current view to be kept, unlike opening a file.
    Guarded([&] { Reload(false); });
}

void QuorvelViewerFrame::OnExitCommand(wxCommandEvent&)
{
    // Close sends the close event, so OnClose still saves the layout and destroys the scene.
    Close(true);
}

void QuorvelViewerFrame::OnResetAnimations(wxCommandEvent&)
{
    sceneWindow->ResetAnimations();
}

void QuorvelViewerFrame::OnPauseAnimations(wxCommandEvent&)
{
    sceneWindow->ToggleAnimationsPaused();
    UpdatePauseLabel();
}

void QuorvelViewerFrame::OnToggleToolbar(wxCommandEvent&)
{
    wxAuiPaneInfo& pane = dockManager.GetPane("toolbar");
    // This only changes the pane's description; the screen follows at Update.
    pane.Show(!pane.IsShown());
    dockManager.Update();
}

void QuorvelViewerFrame::OnTogglePanels(wxCommandEvent&)
{
    ShowPanels(PANELS_TOGGLE, true);
}

void QuorvelViewerFrame::ShowPanels(int mode, bool update)
{
    wxAuiPaneInfo& tree = dockManager.GetPane("treeView");
    wxAuiPaneInfo& grid = dockManager.GetPane("propertyGrid");
    bool show = mode == PANELS_SHOW;
    // Toggling shows the panels only if both are hidden. If just one is visible, the first toggle
    // hides it and the second shows both.
    if (mode == PANELS_TOGGLE)
        show = !tree.IsShown() && !grid.IsShown();
    tree.Show(show);
    grid.Show(show);
    // The constructor passes false because it calls Update itself afterwards.
    if (update)
        dockManager.Update();
}

void QuorvelViewerFrame::OnSaveScreenshot(wxCommandEvent&)
{
    FilePrompt::Request request;
    request.parent = this;
    request.message = "Save As";
    request.wildcard = BuildScreenshotFilter();
    request.style = wxFD_SAVE;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    // No image is written here: the scene window keeps the path as a pending request.
    if (answer.result == wxID_OK)
        sceneWindow->SetPendingScreenshot(answer.path.ToStdString(wxConvUTF8));
}

// Joins one description and pattern per extension: "png" and "jpg" give "PNG Files
// (*.png)|*.png|JPG Files (*.jpg)|*.jpg".
wxString QuorvelViewerFrame::BuildScreenshotFilter()
{
    wxString filter;
    for (const Ogre::String& extension : ScreenshotFormats::GetExtensions(GetViewerApp().settings.screenshotExtension)) {
        const wxString name = wxString::FromUTF8(extension);
        if (!filter.empty())
            filter += "|";
        filter += wxString::Format("%s Files (*.%s)|*.%s", name.Upper(), name, name);
    }
    return filter;
}

void QuorvelViewerFrame::OnViewLog(wxCommandEvent&)
{
    // The caller owns the returned file type, hence the unique_ptr; it is null when the system
    // knows no type for "txt", and the command then does nothing.
    std::unique_ptr<wxFileType> fileType(wxTheMimeTypesManager->GetFileTypeFromExtension("txt"));
    if (!fileType)
        return;
    const wxString command = fileType->GetOpenCommand(GetViewerApp().GetLogFileName());
    // Started asynchronously, so the viewer keeps running while the log is open.
    if (!command.empty())
        wxExecute(command, wxEXEC_ASYNC);
}

void QuorvelViewerFrame::OnAbout(wxCommandEvent&)
{
    const wxString text = wxString("Quorvel WinViewer\n\n") + wxString::Format("Version %s (%s)", ProgramVersion, BuildName);
    MessagePrompt::Show(this, text, "About Quorvel WinViewer", wxOK | wxICON_INFORMATION);
}

void QuorvelViewerFrame::OnUpdateSceneCommand(wxUpdateUIEvent& event)
{
    event.Enable(sceneWindow->GetSceneManager() != nullptr);
}

void QuorvelViewerFrame::UpdatePauseLabel()
{
    if (sceneWindow == nullptr)
        return;
    // The label names what a click will do, so it reads "Unpause" while the animations are
    // stopped.
    if (wxToolBarToolBase* tool = toolBar->FindById(ID_PAUSE_ANIMATIONS))
        tool->SetLabel(sceneWindow->AreAnimationsPlaying() ? "Pause" : "Unpause");
    // Lays the toolbar out again, since the two labels differ in width.
    toolBar->Realize();
}

void QuorvelViewerFrame::UpdateStatusBar(int field)
{
    // Fields 0 and 1 both refresh the frame count, which is shown in the field with index 1; other
    // values do nothing.
    if (field == 0 || field == 1)
        SetStatusText(wxString::Format("Frames: %d", renderedFrames), 1);
}

void QuorvelViewerFrame::OnClose(wxCloseEvent&)
{
    ViewerWindowSettings& windowSettings = ViewerWindowSettings::GetInstance();
    // Geometry and layout are read while the window and its panes still exist.
    GetPosition(&windowSettings.x, &windowSettings.y);
    GetSize(&windowSettings.width, &windowSettings.height);
    windowSettings.layout = dockManager.SavePerspective();
    windowSettings.Save();
    // Tree items and pages point into the scene: they go first.
    sceneTree->Clear();
    ClearPropertyPage();
    // The scene and its script go while the frame still exists, so "Deactivating" can report errors.
    Guarded([&] { sceneWindow->DestroyScene(); });
    // For a top-level window Destroy delays the deletion until pending events are handled, so this
    // handler can return normally.
    Destroy();
}

bool QuorvelViewerFrame::FileNameDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    // Only the first dropped file is used, and the dialog is shown so its settings can be checked.
    // Guarded is needed because this call does not come through the frame's own handlers.
    if (!fileNames.empty())
        frame->Guarded([&] { frame->OpenFile(fileNames[0], true); });
    return true;
}

}  // namespace Quorvel
