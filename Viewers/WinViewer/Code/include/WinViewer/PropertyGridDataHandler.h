#pragma once

class wxPropertyGridEvent;
class wxPropertyGridManager;

namespace Ogre {
class MovableObject;
}

namespace Quorvel {

// Fills the property grid with one page and applies the user's edits of it straight to what the page
// shows. Handlers never own what they show.
class PropertyGridDataHandler {
public:
    virtual ~PropertyGridDataHandler() = default;
    // Appends the page's category and properties to the manager's current page.
    virtual void AddProperties(wxPropertyGridManager* manager) = 0;
    // Applies one committed edit; a property the page does not know changes nothing.
    virtual void PropertyChanged(wxPropertyGridManager* manager, wxPropertyGridEvent& event) = 0;
};

// A page that shows one OGRE movable object, handed over by the frame before the page is built.
class MovableObjectDataHandler : public PropertyGridDataHandler {
public:
    virtual Ogre::MovableObject* GetObject() const { return object; }
    virtual void SetObject(Ogre::MovableObject* movableObject) { object = movableObject; }

private:
    Ogre::MovableObject* object = nullptr;
};

}  // namespace Quorvel
