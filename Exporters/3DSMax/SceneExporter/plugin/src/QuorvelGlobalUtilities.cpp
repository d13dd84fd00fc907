#include "plugin/QuorvelGlobalUtilities.h"

#include <wx/filefn.h>

#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "MaxSdk/Notify.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

const char* const SaveCallerName = "QuorvelGlobalUtilities::OnScenePreSave";

void OnMenuNotification(void*, NotifyInfo*) { QuorvelGlobalActions::RefreshMenu(); }
void OnBeforeSceneLoad(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnBeforeSceneLoad()");
    QuorvelSystem::OnBeforeOpenScene();
}
void OnAfterSceneLoad(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnAfterSceneLoad()");
    QuorvelSystem::OnAfterOpenScene();
}
void OnSceneReset(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnSceneReset()");
    QuorvelSystem::ClearSceneState();
}
void OnSceneNew(void*, NotifyInfo* info) {
    LogScope scope("QuorvelGlobalUtilities::OnSceneNew()");
    // Only a new scene that keeps nothing clears the plug-in's scene state.
    const auto* flag = info ? static_cast<const int*>(info->callParam) : nullptr;
    if (flag && *flag == 1) QuorvelSystem::ClearSceneState();
}
void OnScenePreSave(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnScenePreSave()");
    QuorvelRenderer::GetInstance().PauseRenderer(SaveCallerName);
}
void OnScenePostSave(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnScenePostSave()");
    QuorvelRenderer::GetInstance().UnpauseRenderer(SaveCallerName);
}
// The node handlers keep the scene views and the settings of cloned nodes in step; both come with
// the scene views and the clone tracking.
void OnNodeAdded(void*, NotifyInfo*) {}
void OnNodeDeleted(void*, NotifyInfo*) {}
void OnNodeCloned(void*, NotifyInfo*) {}
void OnNodeChanged(void*, NotifyInfo*) {}
void OnSelectionChanged(void*, NotifyInfo*) {}
void OnBeforeMerge(void*, NotifyInfo*) { QuorvelSystem::OnBeforeMerge(); }
void OnAfterMerge(void*, NotifyInfo*) {
    QuorvelSystem::OnAfterMerge();
    QuorvelSceneSettingsAccessor::MergeSceneSettings();
}
void OnSystemShutdown(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnSystemShutdown()");
    QuorvelSystem::Shutdown();
}

const NOTIFYPROC Handlers[15] = {&OnMenuNotification, &OnBeforeSceneLoad, &OnAfterSceneLoad, &OnSceneReset,
                                 &OnSceneNew,         &OnScenePreSave,    &OnScenePostSave,  &OnNodeAdded,
                                 &OnNodeDeleted,      &OnNodeCloned,      &OnNodeChanged,    &OnSelectionChanged,
                                 &OnBeforeMerge,      &OnAfterMerge,      &OnSystemShutdown};

}  // namespace

const int QuorvelGlobalUtilities::NotificationCodes[15] = {
    NOTIFY_COLOR_CHANGE,     NOTIFY_FILE_PRE_OPEN,          NOTIFY_FILE_POST_OPEN, NOTIFY_SYSTEM_PRE_RESET,
    NOTIFY_SYSTEM_PRE_NEW,   NOTIFY_FILE_PRE_SAVE,          NOTIFY_FILE_POST_SAVE, NOTIFY_SCENE_ADDED_NODE,
    NOTIFY_SCENE_PRE_DELETED_NODE, NOTIFY_NODE_CLONED,      NOTIFY_NODE_POST_MTL,  NOTIFY_SELECTIONSET_CHANGED,
    NOTIFY_FILE_PRE_MERGE,   NOTIFY_FILE_POST_MERGE,        NOTIFY_SYSTEM_SHUTDOWN};

DWORD QuorvelGlobalUtilities::Start() {
    LogMessage(LOG_DETAILED, "1");
    for (int i = 0; i < 15; ++i) RegisterNotification(Handlers[i], this, NotificationCodes[i]);
    LogMessage(LOG_DETAILED, "2");
    // The installer leaves this marker when it starts the host to take the plug-in out.
    const wxString marker = JoinPath(ApplicationAccessor::GetMaxDirectory(), "Quorvel-Uninstall.txt");
    if (wxFileExists(marker) || wxDirExists(marker)) {
        QuorvelGlobalActions::RemoveMenu();
        wxRemoveFile(marker);
    } else {
        QuorvelGlobalActions::RefreshMenu();
    }
    LogMessage(LOG_DETAILED, "3");
    QuorvelSystem::Initialize();
    LogMessage(LOG_DETAILED, "4");
    return 0;
}

void QuorvelGlobalUtilities::Stop() {
    LogScope scope("QuorvelGlobalUtilities::Stop()");
    for (int i = 0; i < 15; ++i) UnRegisterNotification(Handlers[i], this, NotificationCodes[i]);
}

}  // namespace Quorvel
