#pragma once

#include <wx/treectrl.h>

#include <map>
#include <string>
#include <vector>

namespace Ogre {
class AnimationState;
class MovableObject;
class SceneManager;
class SceneNode;
}  // namespace Ogre

namespace Quorvel {

class SceneWindow;

// What one item of the scene tree shows: exactly one of the three is set. None of them is owned.
class SceneTreeItemData : public wxTreeItemData {
public:
    Ogre::AnimationState* animationState = nullptr;
    Ogre::MovableObject* movableObject = nullptr;
    Ogre::SceneNode* sceneNode = nullptr;
};

// The loaded OGRE scene as a tree: every scene node with the node animations that move it, its attached
// objects, and each entity's animation states and the objects on its bones. Remembers which item shows
// which object, so an object picked in the render view can be selected here.
class SceneTreeCtrl : public wxTreeCtrl {
public:
    // Told of every selection the user (or code) makes in the tree.
    class TreeSelectionListener {
    public:
        virtual ~TreeSelectionListener() = default;
        virtual void AnimationStateSelected(SceneTreeCtrl*, Ogre::AnimationState*) {}
        virtual void MovableObjectSelected(SceneTreeCtrl*, Ogre::MovableObject*) {}
        virtual void SceneNodeSelected(SceneTreeCtrl*, Ogre::SceneNode*) {}
        virtual void SelectionCleared(SceneTreeCtrl*) {}
    };

    // Indexes into the tree's image list.
    enum Image {
        IMAGE_ANIMATION = 0,
        IMAGE_ENTITY = 1,
        IMAGE_CAMERA = 2,
        IMAGE_SCENE_NODE = 3,
        IMAGE_LIGHT = 5,
        IMAGE_OTHER_OBJECT = 6,
        IMAGE_PARTICLE_SYSTEM = 7,
        IMAGE_SCENE = 8
    };

    SceneTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    ~SceneTreeCtrl() override;

    // Builds the whole tree of a loaded scene; node animations come from what the scene window recorded.
    void Rebuild(Ogre::SceneManager* sceneManager, const SceneWindow* sceneWindow);
    void Clear();
    // Selects and reveals the object's item; an object without an item (or null) changes nothing.
    void SelectMovableObject(Ogre::MovableObject* object);
    wxTreeItemId FindMovableObjectItem(Ogre::MovableObject* object) const;
    SceneTreeItemData* GetSceneItemData(const wxTreeItemId& item) const;

    std::vector<TreeSelectionListener*> listeners;

protected:
    void OnInternalIdle() override;

private:
    void AddSceneNode(Ogre::SceneNode* node, const wxTreeItemId& parentItem, const SceneWindow* sceneWindow);
    void AddMovableObject(Ogre::MovableObject* object, const wxTreeItemId& parentItem);
    void AddAnimationState(Ogre::AnimationState* state, const wxTreeItemId& parentItem);
    void OnSelectionChanging(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);

    std::map<Ogre::MovableObject*, wxTreeItemId> objectItems;
    std::map<std::string, int> typeImages;
    bool idling = false;
};

}  // namespace Quorvel
