/*
 * Keeps a set of names as a list in insertion order plus an open-addressing hash table that points
 * into it. Lookups and insertions both go through FindSlot, and Grow rebuilds the table from the
 * list when it gets too full.
 */
#include "SceneLoader/ObjectNameSet.h"

#include <functional>

namespace Quorvel {
namespace {

std::size_t HashOf(const Ogre::String& name)
{
    return std::hash<Ogre::String>()(name);
}

std::uint32_t TagOf(std::size_t hash)
{
    // The low bits choose the slot; the high ones tell names in neighbouring slots apart.
    return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

void ObjectNameSet::Reserve(std::size_t count)
{
    Grow(names.size() + count);
}

bool ObjectNameSet::Contains(const Ogre::String& name) const
{
    return !slots.empty() && slots[FindSlot(name, HashOf(name))].entry != 0;
}

void ObjectNameSet::Insert(const Ogre::String& name)
{
    // Must come before the slot is looked up, because growing moves the slots.
    Grow(names.size() + 1);
    const std::size_t hash = HashOf(name);
    Slot& slot = slots[FindSlot(name, hash)];
    if (slot.entry != 0)
        return;
    names.push_back(name);
    slot.hashTag = TagOf(hash);
    // One more than the name's index, since 0 marks a free slot.
    slot.entry = static_cast<std::uint32_t>(names.size());
}

// Needs a power-of-two table with a free slot, or the mask fails and the probe for a new name
// never ends.
std::size_t ObjectNameSet::FindSlot(const Ogre::String& name, std::size_t hash) const
{
    const std::size_t mask = slots.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = slots[index];
        if (slot.entry == 0 || (slot.hashTag == tag && names[slot.entry - 1] == name))
            return index;
    }
}

void ObjectNameSet::Grow(std::size_t minimumNames)
{
    // At most half the slots are taken, so a look-up for a new name stops within a few slots.
    std::size_t capacity = slots.empty() ? 16 : slots.size();
    // With 16 slots, the ninth name asks for 18 and doubles the table to 32.
    while (capacity < minimumNames * 2)
        capacity *= 2;
    if (capacity == slots.size())
        return;
    slots.assign(capacity, Slot());
    const std::size_t mask = capacity - 1;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::size_t hash = HashOf(names[index]);
        std::size_t place = hash & mask;
        while (slots[place].entry != 0)
            place = (place + 1) & mask;
        slots[place].hashTag = TagOf(hash);
        slots[place].entry = static_cast<std::uint32_t>(index + 1);
    }
    names.reserve(capacity / 2);
}

}  // namespace Quorvel
