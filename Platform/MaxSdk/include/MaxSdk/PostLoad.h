#pragma once

#include <vector>

class ILoad;

// Work a loaded object asks for once the whole scene is in memory. Lower priorities run first; the
// callback deletes itself at the end of proc when it was made for one use.
class PostLoadCallback {
public:
    virtual ~PostLoadCallback() = default;
    virtual void proc(ILoad* iload) = 0;
    virtual int Priority() { return 5; }
};

// What a loading object is handed: here only the post-load registration.
class ILoad {
public:
    void RegisterPostLoadCallback(PostLoadCallback* callback);
    // Runs every registered callback by priority (registration order within one priority) and forgets
    // them; callbacks registered meanwhile run in the same round.
    void RunPostLoadCallbacks();

private:
    std::vector<PostLoadCallback*> callbacks_;
};
