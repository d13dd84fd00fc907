#pragma once

namespace Ogre {
class RenderWindow;
}

namespace Quorvel {

// The render windows that show a scene. Readers walk it as:
// if (Start()) do { use(GetCurrent()); } while (MoveNext());
class QuorvelRenderWindowIterator {
public:
    virtual ~QuorvelRenderWindowIterator() = default;
    virtual bool Start() = 0;
    virtual Ogre::RenderWindow* GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

// The single window both viewers draw into; a null window yields nothing.
class QuorvelOneRenderWindow : public QuorvelRenderWindowIterator {
public:
    explicit QuorvelOneRenderWindow(Ogre::RenderWindow* window) : window_(window) {}

    bool Start() override;
    // Answers the window once per Start; later calls answer null.
    Ogre::RenderWindow* GetCurrent() override;
    bool MoveNext() override;

private:
    Ogre::RenderWindow* window_;
    bool current_ = false;
};

}  // namespace Quorvel
