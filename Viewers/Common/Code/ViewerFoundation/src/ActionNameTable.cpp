/*
 * Finds an action's table entry by name or by id with one linear search. The table must end in an
 * entry with endMarker set; that entry is the answer when nothing matches, so callers test
 * endMarker, not null.
 */
#include "ViewerFoundation/ActionNameTable.h"

namespace Quorvel
{
    namespace
    {
        template <typename Matches>
        const ActionNameEntry& FindEntry(const ActionNameEntry* table, Matches matches)
        {
            const ActionNameEntry* entry = table;
            // The marker is tested first, so its other fields are never compared.
            while (!entry->endMarker && !matches(*entry))
                ++entry;
            return *entry;
        }
    }

    const ActionNameEntry& FindActionByName(const ActionNameEntry* table, const std::string& name)
    {
        return FindEntry(table, [&](const ActionNameEntry& entry) { return name == entry.name; });
    }

    const ActionNameEntry& FindActionById(const ActionNameEntry* table, std::int32_t id)
    {
        return FindEntry(table, [&](const ActionNameEntry& entry) { return entry.id == id; });
    }
}
