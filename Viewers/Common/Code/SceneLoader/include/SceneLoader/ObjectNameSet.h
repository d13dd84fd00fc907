#pragma once

#include <OgrePrerequisites.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvel {

// The names a scene's objects have taken, one name space for every kind of object. Nearly every name
// looked up is new: with open addressing, a compact slot answers that at once, where a chained table
// reaches into its scattered nodes for each look-up.
class ObjectNameSet {
public:
    // Room for count more names without growing.
    void Reserve(std::size_t count);
    bool Contains(const Ogre::String& name) const;
    // Adds a name that is not in yet; a name already in stays once.
    void Insert(const Ogre::String& name);

private:
    // A slot holds part of its name's hash, to pass over most other names without reading them, and
    // 1 + the name's index in names; 0 marks a free slot.
    struct Slot {
        std::uint32_t hashTag = 0;
        std::uint32_t entry = 0;
    };

    // The slot that holds the name, or the free slot where it would go.
    std::size_t FindSlot(const Ogre::String& name, std::size_t hash) const;
    void Grow(std::size_t minimumNames);

    std::vector<Ogre::String> names;
    std::vector<Slot> slots;
};

}  // namespace Quorvel
