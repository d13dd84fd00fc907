#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Reference.h"

namespace MaxSdk {

// What the host did, in order, for tests that state edge cases in these terms.
struct NotifyDependentsCall {
    ReferenceTarget* sender;
    Interval interval;
    PartID partID;
    RefMessage message;
    SClass_ID sclass;
    BOOL propagate;
};

struct NotificationCall {
    int code;
    void* callParam;
};

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct RedrawCall {
    TimeValue time;
    DWORD flag;
};

class HostRecorder {
public:
    std::vector<NotifyDependentsCall> notifyDependents;
    std::vector<NotificationCall> notifications;
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<RedrawCall> redraws;

    void Clear();
    // The codes of the notifications sent so far, in order.
    std::vector<int> NotificationCodes() const;
    // The NotifyDependents calls with this message, in order.
    std::vector<NotifyDependentsCall> CallsWithMessage(RefMessage message) const;
};

HostRecorder& Recorder();

}  // namespace MaxSdk
