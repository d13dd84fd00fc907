#include "MaxSdk/Notify.h"

#include <vector>

#include "MaxSdk/HostRecorder.h"

namespace {

struct Handler {
    NOTIFYPROC proc;
    void* param;
    int code;
    bool removed;
};

// Never destroyed: a plug-in's static objects unregister in their destructors at exit, which may come
// after this file's statics have gone.
std::vector<Handler>& Handlers() {
    static std::vector<Handler>& handlers = *new std::vector<Handler>;
    return handlers;
}

}  // namespace

int RegisterNotification(NOTIFYPROC proc, void* param, int code) {
    if (!proc) return 0;
    for (const Handler& h : Handlers())
        if (!h.removed && h.proc == proc && h.param == param && h.code == code) return 1;
    Handlers().push_back(Handler{proc, param, code, false});
    return 1;
}

int UnRegisterNotification(NOTIFYPROC proc, void* param, int code) {
    int found = 0;
    // Marked, not erased, so a dispatch in progress keeps its place.
    for (Handler& h : Handlers())
        if (!h.removed && h.proc == proc && h.param == param && h.code == code) {
            h.removed = true;
            found = 1;
        }
    return found;
}

void BroadcastNotification(int code, void* callParam) {
    MaxSdk::Recorder().notifications.push_back({code, callParam});
    static int depth = 0;
    ++depth;
    NotifyInfo info{code, callParam};
    // Handlers added during the dispatch are not called by it.
    std::size_t count = Handlers().size();
    for (std::size_t i = 0; i < count && i < Handlers().size(); ++i) {
        Handler h = Handlers()[i];
        if (!h.removed && h.code == code) h.proc(h.param, &info);
    }
    if (--depth == 0) {
        auto& handlers = Handlers();
        std::vector<Handler> kept;
        for (const Handler& h : handlers)
            if (!h.removed) kept.push_back(h);
        handlers.swap(kept);
    }
}
