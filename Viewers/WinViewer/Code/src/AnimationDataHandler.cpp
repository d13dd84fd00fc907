/*
 * Describes the editable values of one animation state in a single table of label, kind, getter
 * and setter. Building the page and applying an edit both go through that table, so a row added
 * there serves both.
 */
#include "WinViewer/AnimationDataHandler.h"

#include "PropertyTable.h"

#include <OgreAnimationState.h>

namespace Quorvel {

namespace {

const std::vector<PropertyRow<Ogre::AnimationState>>& Rows()
{
    using State = Ogre::AnimationState;
    // Built on the first call and then shared. The lambdas capture nothing and take the state as
    // an argument, so no row keeps a pointer to an animation state.
    static const std::vector<PropertyRow<State>> rows = {
        {"Enabled", PropertyKind::Bool, [](State& state) { return wxVariant(state.getEnabled()); },
         [](State& state, const wxVariant& value) { state.setEnabled(value.GetBool()); }},
        {"Loop", PropertyKind::Bool, [](State& state) { return wxVariant(state.getLoop()); },
         [](State& state, const wxVariant& value) { state.setLoop(value.GetBool()); }},
        {"Weight", PropertyKind::Float, [](State& state) { return wxVariant(double(state.getWeight())); },
         [](State& state, const wxVariant& value) { state.setWeight(ToFloat(value)); }},
    };
    return rows;
}

}  // namespace

void AnimationDataHandler::AddProperties(wxPropertyGridManager* manager)
{
    if (animationState != nullptr)
        AddRows(manager, "Animation Settings", Rows(), *animationState);
}

void AnimationDataHandler::PropertyChanged(wxPropertyGridManager*, wxPropertyGridEvent& event)
{
    if (animationState != nullptr)
        ApplyRow(Rows(), *animationState, event);
}

}  // namespace Quorvel
