#pragma once

#include <cstdint>
#include <string>

namespace Quorvel
{
    // One row of an action map's name table. A table ends with a row whose end marker is set and
    // whose name is empty; lookups that find nothing return that row.
    struct ActionNameEntry
    {
        // Set for actions that are never read from nor written to the controls file.
        static constexpr std::uint32_t NotStored = 1;

        const char* name;
        std::int32_t id;
        bool endMarker;
        std::uint32_t flags;

        bool IsStored() const { return !endMarker && (flags & NotStored) == 0; }
    };

    // Exact, case-sensitive.
    const ActionNameEntry& FindActionByName(const ActionNameEntry* table, const std::string& name);
    const ActionNameEntry& FindActionById(const ActionNameEntry* table, std::int32_t id);
}
