#pragma once

class ILoad;

// Work a loaded object asks for once the whole scene is in memory. Lower priorities run first; the
// callback deletes itself at the end of proc when it was made for one use.
class PostLoadCallback {
public:
    virtual ~PostLoadCallback() = default;
    virtual void proc(ILoad* iload) = 0;
    virtual int Priority() { return 5; }
};
