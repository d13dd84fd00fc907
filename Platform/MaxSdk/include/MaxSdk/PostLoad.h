#pragma once

class ILoad;

// Work a loaded object asks for once the whole scene is in memory. Lower priorities run first; the
// callback deletes itself at the end of proc when it was made for one use.
class PostLoadCallback {
public:
    virtual ~PostLoadCallback() = default;
    virtual void proc(ILoad* iload) = 0;
    virtual int Priority() { return 5; }
    // Called instead of proc when the load ends without running it (a file that failed part way):
    // the objects it would work on are going. Callbacks are made with new for one use, so the default
    // deletes it; one that is not overrides this.
    virtual void Abandon() { delete this; }
};
