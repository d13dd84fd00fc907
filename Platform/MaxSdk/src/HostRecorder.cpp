/*
 * Gathers records of host calls in one recorder shared by the whole process. Clear empties the
 * lists between uses, and the two queries return copies in recorded order, which a later Clear
 * leaves alone.
 */
#include "MaxSdk/HostRecorder.h"

namespace MaxSdk {

void HostRecorder::Clear() {
    notifyDependents.clear();
    notifications.clear();
    messageBoxes.clear();
    redraws.clear();
}

std::vector<int> HostRecorder::NotificationCodes() const {
    std::vector<int> codes;
    for (const NotificationCall& call : notifications) codes.push_back(call.code);
    return codes;
}

std::vector<NotifyDependentsCall> HostRecorder::CallsWithMessage(RefMessage message) const {
    std::vector<NotifyDependentsCall> calls;
    for (const NotifyDependentsCall& call : notifyDependents)
        if (call.message == message) calls.push_back(call);
    return calls;
}

HostRecorder& Recorder() {
    static HostRecorder recorder;
    return recorder;
}

}  // namespace MaxSdk
