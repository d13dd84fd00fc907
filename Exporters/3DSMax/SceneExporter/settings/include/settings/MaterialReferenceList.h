#pragma once

#include <initializer_list>
#include <set>
#include <vector>

#include "settings/MaterialReference.h"

namespace Quorvel {

// Material references, each once, in the order they were first added: what is written from it comes
// out the same in every export of one scene, whatever addresses the materials have.
class MaterialReferenceList {
public:
    using const_iterator = std::vector<MaterialReference>::const_iterator;

    MaterialReferenceList() = default;
    MaterialReferenceList(std::initializer_list<MaterialReference> references) {
        for (const MaterialReference& reference : references) insert(reference);
    }

    // False when the reference was there already.
    bool insert(const MaterialReference& reference) {
        if (!known_.insert(reference).second) return false;
        order_.push_back(reference);
        return true;
    }
    bool contains(const MaterialReference& reference) const { return known_.count(reference) != 0; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }
    bool operator==(const MaterialReferenceList& other) const { return order_ == other.order_; }

private:
    std::set<MaterialReference> known_;
    std::vector<MaterialReference> order_;
};

}  // namespace Quorvel
