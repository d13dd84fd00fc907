/*
 * Copies animation settings between the dialogs' value records and the accessors of the stored
 * settings, with one pair of templates serving both mesh and node animations.
 */
#include "dialogs/AnimationSettingsRecords.h"

namespace Quorvel {

namespace {

template <class Values, class Accessor>
void LoadValues(Values& values, const Accessor& animation)
{
    // The assignment below replaces the whole record, so the record's own counter is set aside
    // first and put back after.
    const int counter = values.UpdateCounter;
    values = animation.GetValues();
    values.UpdateCounter = counter;
}

template <class Values, class Accessor>
void SaveValues(Values values, Accessor& animation)
{
    // Works on a by-value copy, so the const record being saved stays unchanged while the
    // accessor's current counter goes back to it as it was.
    values.UpdateCounter = animation.GetUpdateCounter();
    animation.SetValues(values);
}

}  // namespace

void MeshAnimationSettings::Load(const QuorvelMeshAnimationSettingsAccessor& animation)
{
    LoadValues<MeshAnimationValues>(*this, animation);
}

void MeshAnimationSettings::Save(QuorvelMeshAnimationSettingsAccessor& animation) const
{
    SaveValues<MeshAnimationValues>(*this, animation);
}

void NodeAnimationSettings::Load(const QuorvelNodeAnimationSettingsAccessor& animation)
{
    LoadValues<NodeAnimationValues>(*this, animation);
}

void NodeAnimationSettings::Save(QuorvelNodeAnimationSettingsAccessor& animation) const
{
    SaveValues<NodeAnimationValues>(*this, animation);
}

}  // namespace Quorvel
