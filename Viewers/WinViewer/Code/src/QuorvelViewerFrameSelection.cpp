#include "WinViewer/QuorvelViewerFrame.h"

#include <Ogre.h>
#include <wx/propgrid/manager.h>

namespace Quorvel {

// A tree selection marks in the scene window without telling its listeners, and a pick selects in the tree,
// whose selection event then marks again: the two directions never call each other in a loop.

void QuorvelViewerFrame::AnimationStateSelected(SceneTreeCtrl*, Ogre::AnimationState* animationState)
{
    propertyPages.animationDataHandler.animationState = animationState;
    ShowPropertyPage(&propertyPages.animationDataHandler);
    sceneWindow->SelectObject(nullptr);
}

void QuorvelViewerFrame::MovableObjectSelected(SceneTreeCtrl*, Ogre::MovableObject* object)
{
    ShowObjectProperties(object, false);
    sceneWindow->SelectObject(object);
}

void QuorvelViewerFrame::SceneNodeSelected(SceneTreeCtrl*, Ogre::SceneNode* node)
{
    if (node->getParent() == nullptr) {
        ShowPropertyPage(&propertyPages.sceneDataHandler);
    } else if (node->numAttachedObjects() == 1) {
        ShowObjectProperties(node->getAttachedObject(0), false);
    } else {
        ClearPropertyPage();
    }
    sceneWindow->SelectNode(node);
}

void QuorvelViewerFrame::SelectionCleared(SceneTreeCtrl*)
{
    ClearPropertyPage();
    sceneWindow->SelectObject(nullptr);
}

void QuorvelViewerFrame::ObjectPicked(SceneWindow*, Ogre::MovableObject* object)
{
    ShowObjectProperties(object, true);
}

void QuorvelViewerFrame::ShowObjectProperties(Ogre::MovableObject* object, bool selectInTree)
{
    if (selectInTree)
        sceneTree->SelectMovableObject(object);
    if (MovableObjectDataHandler* handler = propertyPages.ForMovableObject(object)) {
        ShowPropertyPage(handler);
    } else {
        ClearPropertyPage();
    }
}

void QuorvelViewerFrame::ShowPropertyPage(PropertyGridDataHandler* handler)
{
    ClearPropertyPage();
    currentDataHandler = handler;
    if (handler != nullptr) {
        handler->AddProperties(propertyGrid);
        propertyGrid->Refresh();
    }
    // Selecting something always brings the tree and the grid back.
    ShowPanels(PANELS_SHOW, true);
}

void QuorvelViewerFrame::ClearPropertyPage()
{
    // An empty grid raises no changes, and the old handler may point at an object that is gone.
    propertyGrid->GetGrid()->Clear();
    currentDataHandler = nullptr;
}

void QuorvelViewerFrame::OnPropertyGridChanged(wxPropertyGridEvent& event)
{
    if (currentDataHandler != nullptr)
        currentDataHandler->PropertyChanged(propertyGrid, event);
}

}  // namespace Quorvel
