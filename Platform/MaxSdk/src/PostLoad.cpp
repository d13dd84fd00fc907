/*
 * Runs post-load callbacks in rounds, by ascending priority and in registration order where
 * priorities tie.
 */
#include "MaxSdk/PostLoad.h"

#include <algorithm>

void ILoad::RegisterPostLoadCallback(PostLoadCallback* callback) {
    if (callback) callbacks_.push_back(callback);
}

void ILoad::RunPostLoadCallbacks() {
    while (!callbacks_.empty()) {
        std::vector<PostLoadCallback*> round;
        // Callbacks registered during a round land in the emptied list and run in the next one.
        round.swap(callbacks_);
        std::stable_sort(round.begin(), round.end(),
                         [](PostLoadCallback* a, PostLoadCallback* b) { return a->Priority() < b->Priority(); });
        for (PostLoadCallback* callback : round) callback->proc(this);
    }
}
