#pragma once

#include <OgreString.h>

#include <vector>

namespace Quorvel {
// The exporter has a progress calculator of its own, and some programs link both.
namespace SceneLoading {

// One node of a tree that turns the work done in the stages of a load into one fraction from 0 to 1.
// A node with children reports the mean of its children, each weighing the same.
class ProgressCalculator
{
public:
    ProgressCalculator() = default;
    explicit ProgressCalculator(const Ogre::String& name) : name(name) {}
    virtual ~ProgressCalculator();
    ProgressCalculator(const ProgressCalculator&) = delete;
    ProgressCalculator& operator=(const ProgressCalculator&) = delete;

    // The new child belongs to this node.
    ProgressCalculator* AddCalculator(const Ogre::String& childName);
    // Starts the stage afresh: progress goes back to 0.
    void SetRange(float newRange);
    // Adds amount / range, kept within 0 and 1; does nothing while the range is 0 or below.
    void Update(float amount);
    float GetProgress();

    const Ogre::String& GetName() const { return name; }
    float GetRange() const { return range; }
    const std::vector<ProgressCalculator*>& GetChildren() const { return children; }

private:
    Ogre::String name;
    float progress = 0;
    float range = 0;
    std::vector<ProgressCalculator*> children;
};

}  // namespace SceneLoading
}  // namespace Quorvel
