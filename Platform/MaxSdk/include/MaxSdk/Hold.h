#pragma once

#include <memory>

#include "MaxSdk/MaxTypes.h"
#include <string>
#include <vector>

// The host's undo hold: changes made between Begin and Accept are kept as restore records (a
// parameter block keeps one per value it changes); Cancel restores them, newest first. Holds nest:
// an inner Accept hands its records to the outer hold, an inner Cancel restores its own. There is
// no undo stack behind an accepted outer hold: it is logged and dropped.
class RestoreObj {
public:
    virtual ~RestoreObj() = default;
    virtual void Restore(int isUndo) = 0;
    virtual void Redo() {}
};

class Hold {
public:
    void Begin();
    void Accept(const char* name);
    void Cancel();
    BOOL Holding() const { return !starts_.empty() && !restoring_; }
    // Takes ownership; ignored (and freed) when nothing is held.
    void Put(RestoreObj* record);
    int Depth() const { return static_cast<int>(starts_.size()); }
    // "Begin", "Accept <name>" and "Cancel", in order.
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    std::vector<std::unique_ptr<RestoreObj>> records_;
    std::vector<std::size_t> starts_;
    std::vector<std::string> log_;
    bool restoring_ = false;
};

extern Hold theHold;
