/*
 * Tracks progress from 0 to 1 in a tree of calculators: a leaf adds up its own steps, a parent
 * averages its children when asked.
 */
#include <SceneLoader/ProgressCalculator.h>

#include <algorithm>

namespace Quorvel {
namespace SceneLoading {

ProgressCalculator::~ProgressCalculator()
{
    // The parent owns its children.
    for (ProgressCalculator* child : children)
    {
        delete child;
    }
    children.clear();
}

ProgressCalculator* ProgressCalculator::AddCalculator(const Ogre::String& childName)
{
    children.push_back(new ProgressCalculator(childName));
    return children.back();
}

void ProgressCalculator::SetRange(float newRange)
{
    range = newRange;
    progress = 0;
}

void ProgressCalculator::Update(float amount)
{
    // Without a positive range, progress stays at 0; with range 4, Update(1) adds 0.25.
    if (range > 0)
    {
        progress = std::min(std::max(progress + amount / range, 0.0f), 1.0f);
    }
}

float ProgressCalculator::GetProgress()
{
    if (!children.empty())
    {
        // Children count equally: 1.0 and 0.5 give 0.75.
        const float weight = 1.0f / static_cast<float>(children.size());
        progress = 0;
        for (ProgressCalculator* child : children)
        {
            progress += child->GetProgress() * weight;
        }
    }
    return progress;
}

}  // namespace SceneLoading
}  // namespace Quorvel
