/*
 * Mirrors the loaded scene as a tree and reports what is selected in it. Rebuild walks the scene
 * graph from the root node and gives each item a data object that points at a node, a movable
 * object or an animation state. A selection change reads that data back and calls the matching
 * method of the listeners. For the other direction, a map from movable object to item lets a pick
 * in the scene window find its item. The tree holds bare pointers into the scene, so it has to be
 * emptied when the scene goes.
 */
#include "WinViewer/SceneTreeCtrl.h"

#include "SceneTreeIcons.h"
#include "WinViewer/SceneWindow.h"

#include <Ogre.h>
#include <wx/imaglist.h>

namespace Quorvel {

namespace {

const int IconSize = 16;

wxString FromUtf8(const Ogre::String& text)
{
    return wxString::FromUTF8(text.c_str());
}

// The tree control owns the data once it is handed to AddRoot or AppendItem and deletes it with
// the item; the node it points at still belongs to the scene manager.
SceneTreeItemData* ItemForNode(Ogre::SceneNode* node)
{
    auto* data = new SceneTreeItemData;
    data->sceneNode = node;
    return data;
}

}  // namespace

SceneTreeCtrl::SceneTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxTreeCtrl(parent, id, position, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, wxDefaultValidator, "treeCtrl")
{
    auto* images = new wxImageList(IconSize, IconSize, true);
    // The icons are added in the order the IMAGE_ constants count them, so a change to one order
    // needs the same change to the other.
    for (const wxBitmap& icon : GetSceneTreeIcons())
        images->Add(icon);
    // AssignImageList passes ownership to the control, where SetImageList would leave the list to
    // be deleted by hand.
    AssignImageList(images);
    typeImages = {{"Entity", IMAGE_ENTITY}, {"ParticleSystem", IMAGE_PARTICLE_SYSTEM}, {"Camera", IMAGE_CAMERA},
                  {"Light", IMAGE_LIGHT}};
    Bind(wxEVT_TREE_SEL_CHANGING, &SceneTreeCtrl::OnSelectionChanging, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &SceneTreeCtrl::OnSelectionChanged, this);
}

SceneTreeCtrl::~SceneTreeCtrl()
{
    // Deleting the items below raises no selection events for listeners that may already be gone.
    listeners.clear();
    objectItems.clear();
}

// Only adds items: a tree control holds a single root, so Clear has to come first when a scene is
// already shown.
void SceneTreeCtrl::Rebuild(Ogre::SceneManager* sceneManager, const SceneWindow* sceneWindow)
{
    AddSceneNode(sceneManager->getRootSceneNode(), wxTreeItemId(), sceneWindow);
    // The GTK tree selects a new root silently; a click on it must still show the scene's page.
    Unselect();
}

// The map goes first, so no lookup can return an item that is being deleted.
void SceneTreeCtrl::Clear()
{
    objectItems.clear();
    DeleteAllItems();
}

void SceneTreeCtrl::AddSceneNode(Ogre::SceneNode* node, const wxTreeItemId& parentItem,
                                 const SceneWindow* sceneWindow)
{
    std::vector<Ogre::AnimationState*> animations;
    if (sceneWindow != nullptr)
        sceneWindow->GetNodeAnimationStates(node, animations);

    // The node without a parent is the scene's root and becomes the tree's root, named after the
    // scene manager instead of the node.
    const wxTreeItemId item =
        node->getParent() != nullptr
            ? AppendItem(parentItem, wxString::Format("%s (Node)", FromUtf8(node->getName())), IMAGE_SCENE_NODE,
                         IMAGE_SCENE_NODE, ItemForNode(node))
            : AddRoot(wxString::Format("Scene (%s)", FromUtf8(node->getCreator()->getName())), IMAGE_SCENE,
                      IMAGE_SCENE, ItemForNode(node));

    for (Ogre::AnimationState* state : animations)
        AddAnimationState(state, item);
    for (unsigned short index = 0; index < node->numAttachedObjects(); ++index)
        AddMovableObject(node->getAttachedObject(index), item);
    for (unsigned short index = 0; index < node->numChildren(); ++index) {
        if (auto* child = dynamic_cast<Ogre::SceneNode*>(node->getChild(index)))
            AddSceneNode(child, item, sceneWindow);
    }
    // Expanding comes last because an item without children has nothing to expand yet.
    Expand(item);
}

void SceneTreeCtrl::AddMovableObject(Ogre::MovableObject* object, const wxTreeItemId& parentItem)
{
    const Ogre::String& type = object->getMovableType();
    const auto image = typeImages.find(type);
    const int imageIndex = image != typeImages.end() ? image->second : IMAGE_OTHER_OBJECT;
    auto* data = new SceneTreeItemData;
    data->movableObject = object;
    const wxTreeItemId item =
        AppendItem(parentItem, wxString::Format("%s (%s)", FromUtf8(object->getName()), FromUtf8(type)), imageIndex,
                   imageIndex, data);
    // Recorded for objects on bones too, since they pass through this method by the recursion
    // below, so a pick on a held weapon finds its own item.
    objectItems[object] = item;

    if (type == "Entity") {
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (Ogre::AnimationStateSet* states = entity->getAllAnimationStates()) {
            for (const auto& state : states->getAnimationStates())
                AddAnimationState(state.second, item);
        }
        for (Ogre::MovableObject* attached : entity->getAttachedObjects())
            AddMovableObject(attached, item);
    }
    Expand(item);
}

void SceneTreeCtrl::AddAnimationState(Ogre::AnimationState* state, const wxTreeItemId& parentItem)
{
    auto* data = new SceneTreeItemData;
    data->animationState = state;
    AppendItem(parentItem, wxString::Format("%s (Animation)", FromUtf8(state->getAnimationName())), IMAGE_ANIMATION,
               IMAGE_ANIMATION, data);
}

// Selecting the item raises the selection event, so the listeners hear of a pick just as they hear
// of a click. An object without an item leaves the selection as it was.
void SceneTreeCtrl::SelectMovableObject(Ogre::MovableObject* object)
{
    const wxTreeItemId item = FindMovableObjectItem(object);
    if (!item.IsOk())
        return;
    SelectItem(item);
    EnsureVisible(item);
}

wxTreeItemId SceneTreeCtrl::FindMovableObjectItem(Ogre::MovableObject* object) const
{
    const auto found = objectItems.find(object);
    return found != objectItems.end() ? found->second : wxTreeItemId();
}

SceneTreeItemData* SceneTreeCtrl::GetSceneItemData(const wxTreeItemId& item) const
{
    // The cast holds because items are only ever added here with a SceneTreeItemData; an invalid
    // item gives null, which OnSelectionChanged reports as a cleared selection.
    return item.IsOk() ? static_cast<SceneTreeItemData*>(GetItemData(item)) : nullptr;
}

void SceneTreeCtrl::OnInternalIdle()
{
    // Marks selections made by the base class during its idle work, so that OnSelectionChanging
    // can tell them from those of the user or the frame.
    idling = true;
    wxTreeCtrl::OnInternalIdle();
    idling = false;
}

void SceneTreeCtrl::OnSelectionChanging(wxTreeEvent& event)
{
    // The GTK tree selects the root by itself when idle with nothing selected. That would show the scene's
    // page after every load and bring back panels hidden on purpose; only the user and the frame select.
    if (idling)
        event.Veto();
}

void SceneTreeCtrl::OnSelectionChanged(wxTreeEvent& event)
{
    const SceneTreeItemData* data = GetSceneItemData(event.GetItem());
    for (TreeSelectionListener* listener : listeners) {
        if (data != nullptr && data->animationState != nullptr)
            listener->AnimationStateSelected(this, data->animationState);
        else if (data != nullptr && data->movableObject != nullptr)
            listener->MovableObjectSelected(this, data->movableObject);
        else if (data != nullptr && data->sceneNode != nullptr)
            listener->SceneNodeSelected(this, data->sceneNode);
        else
            listener->SelectionCleared(this);
    }
}

}  // namespace Quorvel
