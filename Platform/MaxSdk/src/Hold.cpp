/*
 * Keeps undo records in one stack and, in a second, the index where each nested Begin started.
 * Cancel restores back to its own mark, while Accept only drops the mark, so an enclosing Cancel
 * can still undo the inner records.
 */
#include "MaxSdk/Hold.h"

Hold theHold;

void Hold::Begin() {
    starts_.push_back(records_.size());
    log_.push_back("Begin");
}

void Hold::Accept(const char* name) {
    if (starts_.empty()) return;
    starts_.pop_back();
    log_.push_back(std::string("Accept ") + (name ? name : ""));
    if (starts_.empty()) records_.clear();
}

void Hold::Cancel() {
    if (starts_.empty()) return;
    std::size_t start = starts_.back();
    // Restoring changes blocks again: those changes are not held.
    restoring_ = true;
    while (records_.size() > start) {
        std::unique_ptr<RestoreObj> record = std::move(records_.back());
        records_.pop_back();
        record->Restore(TRUE);
    }
    restoring_ = false;
    starts_.pop_back();
    log_.push_back("Cancel");
}

// Takes ownership at once: a record put while nothing is held is deleted on return.
void Hold::Put(RestoreObj* record) {
    std::unique_ptr<RestoreObj> owned(record);
    if (Holding()) records_.push_back(std::move(owned));
}
