/*
 * Lets the host show a scene view inside a window of its own: it passes a parent and gets back the
 * handle of an embedded view made by the manager. The same handle is later the key for destroying
 * that view, so no view is kept here.
 */
#include "views/QuorvelViewWindow.h"

#include <vector>

#include "MaxSdk/StringTable.h"
#include "foundation/LogScope.h"
#include "foundation/MaxSceneQueries.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {
const UINT ViewportNameString = 149;
}  // namespace

QuorvelViewWindow& QuorvelViewWindow::GetInstance() {
    static QuorvelViewWindow instance;
    return instance;
}

const TCHAR* QuorvelViewWindow::GetName() {
    static TCHAR name[513];
    // The buffer is static so that the returned pointer stays valid; a string that cannot be
    // loaded gives null.
    return LoadStringA(GetResourceModule(), ViewportNameString, name, int(sizeof name)) > 0 ? name : nullptr;
}

HWND QuorvelViewWindow::CreateViewWindow(HWND parent, int x, int y, int width, int height) {
    LogScope scope("QuorvelViewWindow::CreateViewWindow()");
    QuorvelSceneView* view =
        QuorvelSceneViewManager::GetInstance().CreateView(SCENE_VIEW_EMBEDDED, parent, x, y, width, height, false);
    return view ? view->GetWindowHandle() : nullptr;
}

void QuorvelViewWindow::DestroyViewWindow(HWND window) {
    LogScope scope("QuorvelViewWindow::DestroyViewWindow()");
    QuorvelSceneViewManager::GetInstance().DestroyView(window);
}

void QuorvelViewWindow::DestroyAllViews() {
    UnRegisterViewWindow(this);
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    // Handles, not views: a view destroyed meanwhile leaves a handle the manager no longer knows.
    std::vector<HWND> windows;
    for (const auto& view : manager.GetViews()) {
        // Embedded views are left out: just the free windows are closed here.
        if (view->GetKind() & SCENE_VIEW_FREE) windows.push_back(view->GetWindowHandle());
    }
    for (HWND window : windows) {
        // Asked before each call, since destroying one view may leave the manager with none.
        if (manager.HasViews()) manager.DestroyView(window);
    }
}

}  // namespace Quorvel
