#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace MaxSdk {

// Items in the order they were added, any of which can be removed. A scene that is cleared loses its
// nodes, and a target that thousands of blocks share its dependents, oldest first: a removal closes
// its gap on the shorter side, so taking the first item moves nothing but a count, and the stale
// slots at the front go only once they are as many as the live items.
template <class T>
class OrderedList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    std::size_t size() const { return items_.size() - stale_; }
    bool empty() const { return size() == 0; }
    T operator[](std::size_t i) const { return items_[stale_ + i]; }
    const_iterator begin() const { return items_.begin() + std::ptrdiff_t(stale_); }
    const_iterator end() const { return items_.end(); }

    void push_back(T item) { items_.push_back(item); }
    // Removes the first occurrence, the others keeping their order; false when there is none.
    bool Remove(T item) {
        const auto live = items_.begin() + std::ptrdiff_t(stale_);
        const auto found = std::find(live, items_.end(), item);
        if (found == items_.end()) return false;
        if (found - live < items_.end() - found) {
            std::move_backward(live, found, found + 1);
            ++stale_;
        } else {
            items_.erase(found);
        }
        if (2 * stale_ >= items_.size()) Compact();
        return true;
    }
    // The live items as one vector.
    const std::vector<T>& Items() const {
        Compact();
        return items_;
    }
    // Hands every item over and leaves the list empty.
    std::vector<T> TakeAll() {
        Compact();
        std::vector<T> items;
        items.swap(items_);
        return items;
    }
    void clear() {
        items_.clear();
        stale_ = 0;
    }

private:
    void Compact() const {
        if (stale_ == 0) return;
        items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(stale_));
        stale_ = 0;
    }

    // Compacting leaves the live items as they are, so a reader may do it.
    mutable std::vector<T> items_;
    mutable std::size_t stale_ = 0;
};

}  // namespace MaxSdk
