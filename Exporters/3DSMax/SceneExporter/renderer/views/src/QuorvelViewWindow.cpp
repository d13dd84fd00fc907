#include "views/QuorvelViewWindow.h"

#include <vector>

#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

QuorvelViewWindow& QuorvelViewWindow::GetInstance() {
    static QuorvelViewWindow instance;
    return instance;
}

const TCHAR* QuorvelViewWindow::GetName() { return "Quorvel Viewport"; }

HWND QuorvelViewWindow::CreateViewWindow(HWND parent, int x, int y, int width, int height) {
    QuorvelSceneView* view =
        QuorvelSceneViewManager::GetInstance().CreateView(SCENE_VIEW_EMBEDDED, parent, x, y, width, height, false);
    return view ? view->GetWindowHandle() : nullptr;
}

void QuorvelViewWindow::DestroyViewWindow(HWND window) { QuorvelSceneViewManager::GetInstance().DestroyView(window); }

void QuorvelViewWindow::DestroyAllViews() {
    UnRegisterViewWindow(this);
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    std::vector<HWND> windows;
    for (const auto& view : manager.GetViews()) {
        if (view->GetKind() == SCENE_VIEW_EMBEDDED) windows.push_back(view->GetWindowHandle());
    }
    for (HWND window : windows) manager.DestroyView(window);
}

}  // namespace Quorvel
