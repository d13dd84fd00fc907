#pragma once

// Scene notifications: synchronous, on the one UI thread, handlers in registration order.
#define NOTIFY_SYSTEM_PRE_RESET 5
#define NOTIFY_SYSTEM_POST_RESET 6
#define NOTIFY_SYSTEM_PRE_NEW 7
#define NOTIFY_SYSTEM_POST_NEW 8
#define NOTIFY_FILE_PRE_OPEN 9
#define NOTIFY_FILE_POST_OPEN 10
#define NOTIFY_FILE_PRE_MERGE 11
#define NOTIFY_FILE_POST_MERGE 12
#define NOTIFY_FILE_PRE_SAVE 13
#define NOTIFY_FILE_POST_SAVE 14
#define NOTIFY_SELECTIONSET_CHANGED 18
#define NOTIFY_NODE_POST_MTL 66
#define NOTIFY_SCENE_ADDED_NODE 67
#define NOTIFY_SCENE_PRE_DELETED_NODE 68
#define NOTIFY_SYSTEM_SHUTDOWN 73
#define NOTIFY_COLOR_CHANGE 85
#define NOTIFY_NODE_CLONED 107

struct NotifyInfo {
    int intcode;
    void* callParam;
};

typedef void (*NOTIFYPROC)(void* param, NotifyInfo* info);

// A handler may register or unregister handlers while a notification is being sent; a handler
// removed during the dispatch is not called any more, one added is called from the next one on.
int RegisterNotification(NOTIFYPROC proc, void* param, int code);
int UnRegisterNotification(NOTIFYPROC proc, void* param, int code);
// Sends the notification to every handler of its code and records it.
void BroadcastNotification(int code, void* callParam = nullptr);
