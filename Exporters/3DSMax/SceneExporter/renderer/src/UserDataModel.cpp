/*
 * Flattens the inheritance of user data enums and classes into sorted lists and looks types up by
 * name or index. Collect walks a type and its supers, keeps the first entry of each name and
 * numbers those without an order; the sorted getters then apply the comparison operators.
 * UserDataTypes owns the types, so pointers from its lookups last only until Clear.
 */
#include "renderer/UserDataTypes.h"

#include <algorithm>

namespace Quorvel {

namespace {

// Depth first, each type once, the first listed super next: a type reached twice (a diamond, or a
// type naming itself) is walked at its first visit only.
template <typename Type, typename Supers>
std::vector<const Type*> WalkSupers(const Type& start, Supers supersOf) {
    // If A lists B and C as supers and both list D, the walk is A, B, D, C. Supers are pushed in
    // reverse so that the first listed is popped first.
    std::vector<const Type*> walk;
    std::set<const Type*> taken;
    std::vector<const Type*> stack{&start};
    while (!stack.empty()) {
        const Type* type = stack.back();
        stack.pop_back();
        if (!taken.insert(type).second) continue;
        walk.push_back(type);
        const auto& supers = supersOf(*type);
        stack.insert(stack.end(), supers.rbegin(), supers.rend());
    }
    return walk;
}

// A type comes before its supers, so its own entry hides an inherited one of the same name. Names
// already in out count as taken too.
template <typename Type, typename Entry, typename Supers, typename Entries>
void Collect(const Type& start, std::vector<Entry>& out, Supers supersOf, Entries entriesOf) {
    std::int32_t counter = 0;
    std::set<std::string> names;
    for (const Entry& entry : out) names.insert(entry.name);
    for (const Type* type : WalkSupers(start, supersOf)) {
        for (const Entry& entry : entriesOf(*type)) {
            if (!names.insert(entry.name).second) continue;
            out.push_back(entry);
            // Only the copy in out is numbered. Orders unset, 5, unset become 0, 5, 1, as the
            // counter advances for unset entries alone.
            if (out.back().order == UserDataOrderUnset) out.back().order = counter++;
        }
    }
}

constexpr std::size_t CollectedReserve = 100;

}  // namespace

bool operator<(const UserDataEnumItem& a, const UserDataEnumItem& b) {
    if (a.order == UserDataOrderUnset && b.order == UserDataOrderUnset) return a.name < b.name;
    return a.order < b.order;
}

bool operator<(const UserDataProperty& a, const UserDataProperty& b) {
    // Ungrouped properties sort before grouped ones. Two in the same group compare as equal,
    // whatever their orders, so the stable sort leaves them as collected.
    if (!a.groupName.empty() || !b.groupName.empty()) return a.groupName < b.groupName;
    if (a.order == UserDataOrderUnset && b.order == UserDataOrderUnset) return a.displayName < b.displayName;
    return a.order < b.order;
}

void UserDataEnum::CollectItems(const UserDataEnum& type, std::vector<UserDataEnumItem>& items) {
    Collect(type, items, [](const UserDataEnum& e) -> const auto& { return e.superEnums; },
            [](const UserDataEnum& e) -> const auto& { return e.items; });
}

// Does not empty the list first: items already in it stay, hide collected ones of the same name
// and are sorted along with them.
void UserDataEnum::GetSortedItems(const UserDataEnum& type, std::vector<UserDataEnumItem>& items) {
    items.reserve(CollectedReserve);
    CollectItems(type, items);
    std::stable_sort(items.begin(), items.end());
}

void UserDataClass::CollectProperties(const UserDataClass& type, std::vector<UserDataProperty>& properties) {
    Collect(type, properties, [](const UserDataClass& c) -> const auto& { return c.superClasses; },
            [](const UserDataClass& c) -> const auto& { return c.properties; });
}

void UserDataClass::GetSortedProperties(const UserDataClass& type, std::vector<UserDataProperty>& properties) {
    properties.clear();
    properties.reserve(CollectedReserve);
    CollectProperties(type, properties);
    std::stable_sort(properties.begin(), properties.end());
}

UserDataTypes::~UserDataTypes() { Clear(); }

void UserDataTypes::Clear() {
    currentDirectory_.clear();
    loadedFiles_.clear();
    // Classes first: they may refer to enums through their properties' types.
    classes_.clear();
    enums_.clear();
}

const UserDataEnum* UserDataTypes::FindEnum(const std::string& name) const {
    const auto found = enums_.find(name);
    return found == enums_.end() ? nullptr : found->second.get();
}

const UserDataClass* UserDataTypes::FindClass(const std::string& name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

// The index counts only the classes that pass the filter, in the order of classes_. Private
// classes never pass; a class without usage flags passes any mask, and a zero mask accepts every
// other class. An index past the last match gives null.
const UserDataClass* UserDataTypes::GetClass(std::int32_t index, std::uint32_t usageMask) const {
    if (index < 0) return nullptr;
    std::int32_t count = 0;
    for (const auto& [name, type] : classes_) {
        const std::uint32_t usage = type->usage;
        if (usage & UserDataClassUsage::Private) continue;
        if (usage != 0 && usageMask != 0 && (usage & usageMask) == 0) continue;
        if (count++ == index) return type.get();
    }
    return nullptr;
}

}  // namespace Quorvel
