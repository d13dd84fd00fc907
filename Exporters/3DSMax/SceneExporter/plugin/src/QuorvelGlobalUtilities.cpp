/*
 * Ties the plug-in to the host's life cycle and scene events. Start registers one handler per
 * notification code, and the handlers pass each event on to the system, the renderer, the views or
 * the utility object. The utility keeps the nodes added lately and the last three selections,
 * which lets it give cloned nodes a copy of their sources' settings. Scene changes empty this
 * record. Stop has to unregister with the same handlers, codes and object that Start used.
 */
#include "plugin/QuorvelGlobalUtilities.h"

#include <wx/filefn.h>
#include <wx/thread.h>

#include <algorithm>

#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Notify.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelSystem.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/ApplicationAccessor.h"
#include "MaxSdk/Reference.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelViewWindow.h"

namespace Quorvel {

namespace {

// Used for both the pause and the unpause, so the end of a save releases the pause made at its
// beginning.
const char* const SaveCallerName = "QuorvelGlobalUtilities::OnScenePreSave";

void OnMenuNotification(void*, NotifyInfo*) { QuorvelGlobalActions::RefreshMenu(); }
void OnBeforeSceneLoad(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnBeforeSceneLoad()");
    QuorvelSystem::OnBeforeOpenScene();
}
// The parameter is the pointer that Start registers along with each handler, so it has to be the
// utility itself for this cast to hold.
QuorvelGlobalUtilities& Utility(void* parameter) { return *static_cast<QuorvelGlobalUtilities*>(parameter); }
// Only for notifications whose call parameter is a node. It may return null, which the node
// handlers have to expect.
INode* NodeOf(NotifyInfo* info) { return info ? static_cast<INode*>(info->callParam) : nullptr; }

void OnAfterSceneLoad(void* parameter, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnAfterSceneLoad()");
    // The record is emptied before anything else, as it still refers to nodes of the scene that
    // was open before. The settings are repaired before the system takes up the opened scene.
    Utility(parameter).ResetNodeTracking();
    QuorvelSceneSettingsAccessor::RepairSceneSettings();
    QuorvelSystem::OnAfterOpenScene();
}
void OnSceneReset(void* parameter, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnSceneReset()");
    Utility(parameter).ResetNodeTracking();
    QuorvelSystem::ClearSceneState();
}
void OnSceneNew(void* parameter, NotifyInfo* info) {
    LogScope scope("QuorvelGlobalUtilities::OnSceneNew()");
    // Only a new scene that keeps nothing clears the plug-in's scene state.
    const auto* flag = info ? static_cast<const int*>(info->callParam) : nullptr;
    if (!flag || *flag != 1) return;
    Utility(parameter).ResetNodeTracking();
    QuorvelSystem::ClearSceneState();
}
void OnScenePreSave(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnScenePreSave()");
    QuorvelRenderer::GetInstance().PauseRenderer(SaveCallerName);
}
void OnScenePostSave(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnScenePostSave()");
    QuorvelRenderer::GetInstance().UnpauseRenderer(SaveCallerName);
}
void OnNodeAdded(void* parameter, NotifyInfo* info) { Utility(parameter).OnNodeAdded(NodeOf(info)); }
void OnNodeDeleted(void* parameter, NotifyInfo* info) { Utility(parameter).OnNodeDeleted(NodeOf(info)); }
void OnNodeCloned(void* parameter, NotifyInfo*) { Utility(parameter).OnNodeCloned(); }
void OnNodeChanged(void*, NotifyInfo* info) {
    QuorvelSceneViewManager::GetInstance().RefreshObjects(ObjectAccessor(NodeOf(info)));
}
void OnSelectionChanged(void* parameter, NotifyInfo*) { Utility(parameter).OnSelectionChanged(); }
void OnBeforeMerge(void*, NotifyInfo*) { QuorvelSystem::OnBeforeMerge(); }
void OnAfterMerge(void*, NotifyInfo*) {
    QuorvelSystem::OnAfterMerge();
    QuorvelSceneSettingsAccessor::MergeSceneSettings();
    // Merged settings may be the scene's first, with locations of their own: they are checked and
    // taken up as an opened scene's are.
    QuorvelSystem::RefreshResources();
    // The merged nodes were announced one by one, when only their cameras and lights can be made, and
    // merged settings change the whole view: the views are built anew, as for an opened scene.
    QuorvelSceneViewManager::GetInstance().RefreshAllObjects();
}
void OnSystemShutdown(void*, NotifyInfo*) {
    LogScope scope("QuorvelGlobalUtilities::OnSystemShutdown()");
    // The views go before the system is shut down, while what they draw with still exists.
    QuorvelViewWindow::GetInstance().DestroyAllViews();
    QuorvelSystem::Shutdown();
}

// Matched by position with NotificationCodes: index 7 pairs OnNodeAdded with
// NOTIFY_SCENE_ADDED_NODE. A new handler has to take the same place in both arrays, and the loops
// in Start and Stop count to 15 as well.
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

// The handlers are registered before the system is initialized. The numbered log lines show how
// far a start got.
DWORD QuorvelGlobalUtilities::Start() {
    LogMessage(LOG_DETAILED, "1");
    for (int i = 0; i < 15; ++i) RegisterNotification(Handlers[i], this, NotificationCodes[i]);
    LogMessage(LOG_DETAILED, "2");
    // The installer leaves this marker when it starts the host to take the plug-in out.
    const wxString marker = JoinPath(ApplicationAccessor::GetMaxDirectory(), "Quorvel-Uninstall.txt");
    // With the marker there, the menu is taken out and the marker removed, so a later start
    // without it builds the menu again. The rest of the start runs in both cases.
    if (wxFileExists(marker) || wxDirExists(marker)) {
        QuorvelGlobalActions::RemoveMenu();
        wxRemoveFile(marker);
    } else {
        QuorvelGlobalActions::RefreshMenu();
    }
    LogMessage(LOG_DETAILED, "3");
    QuorvelSystem::Initialize();
    LogMessage(LOG_DETAILED, "4");
    RegisterViewWindow(&QuorvelViewWindow::GetInstance());
    LogMessage(LOG_DETAILED, "5");
    return 0;
}

void QuorvelGlobalUtilities::ResetNodeTracking() {
    cloneCount = 0;
    addedNodes.clear();
    earlierSelection.clear();
    previousSelection.clear();
    currentSelection.clear();
}

void QuorvelGlobalUtilities::OnNodeAdded(INode* node) {
    const ObjectAccessor added(node);
    if (!node || ObjectAccessor::IsInternalObject(added)) return;
    QuorvelSceneSettingsAccessor scene(false);
    // Settings are made and the node is recorded only if the scene already has a settings object,
    // so adding a node does not create one. The views are told about the node either way.
    if (scene.HoldsObject()) {
        scene.GetObjectSettings(added, true);
        addedNodes.push_back(added);
        // A newly added node starts the count again, as its clone notifications are still to come.
        cloneCount = 0;
    }
    QuorvelSceneViewManager::GetInstance().AddObject(added);
}

// Waits until as many clones are reported as nodes were recorded. Starting from an empty record,
// cloning three nodes records three, the first two calls return early, and the third copies the
// settings for all of them.
void QuorvelGlobalUtilities::OnNodeCloned() {
    ++cloneCount;
    if (cloneCount != static_cast<long long>(addedNodes.size())) return;
    QuorvelSceneSettingsAccessor scene(false);
    if (QuorvelSceneSettingsObject* settings = scene.GetObject()) {
        // The host selected the clones just now, so the sources are the selection before the last.
        wxCriticalSectionLocker locker(QuorvelSceneSettingsAccessor::ObjectSettingsLock());
        // Sources and clones are paired by their position in the two lists. The smaller size
        // limits the loop: three clones and two earlier selected nodes give two pairs, and the
        // third clone keeps its own settings.
        const std::size_t pairs = std::min(addedNodes.size(), earlierSelection.size());
        for (std::size_t i = 0; i < pairs; ++i) {
            QuorvelObjectSettingsObject* source = settings->GetObjectSettings(earlierSelection[i].node, true);
            QuorvelObjectSettingsObject* clone = settings->GetObjectSettings(addedNodes[i].node, true);
            if (!source || !clone || source == clone) continue;
            // Cloning the block gives the clone settings of its own, so a later edit does not
            // change the source. A remap directory remembers what it has cloned, so each pair gets
            // a new one, which has to be released with DeleteThis.
            RemapDir& remap = NewDefaultRemapDir();
            clone->ReplaceReference(0, remap.CloneRef(source->GetBlock()));
            remap.DeleteThis();
        }
    }
    addedNodes.clear();
}

void QuorvelGlobalUtilities::OnNodeDeleted(INode* node) {
    const ObjectAccessor deleted(node);
    const auto found = std::find(addedNodes.begin(), addedNodes.end(), deleted);
    // A deleted node must not stay in the record, where the clone step would look up settings for
    // it.
    if (found != addedNodes.end()) {
        addedNodes.erase(found);
        cloneCount = 0;
    }
    QuorvelSceneViewManager::GetInstance().RemoveObject(deleted);
    QuorvelSceneSettingsAccessor scene(false);
    QuorvelSceneSettingsObject* settings = scene.GetObject();
    // The node that carries the scene settings object itself has no entry to remove, and a null
    // node has nothing to look up.
    if (!settings || !node || node->GetObjectRef() == settings) return;
    wxCriticalSectionLocker locker(QuorvelSceneSettingsAccessor::ObjectSettingsLock());
    settings->RemoveObjectSettings(node);
}

// Shifts the history by one: after selecting A, then B, then C, the current selection is C, the
// previous B and the earlier one A. The clear is needed because a vector that was moved from has
// no guaranteed content.
void QuorvelGlobalUtilities::OnSelectionChanged() {
    earlierSelection = std::move(previousSelection);
    previousSelection = std::move(currentSelection);
    currentSelection.clear();
    ObjectAccessor::GetSelectedObjects(currentSelection);
}

// Only ends the notifications; the system itself is shut down by the handler for the host's
// shutdown.
void QuorvelGlobalUtilities::Stop() {
    LogScope scope("QuorvelGlobalUtilities::Stop()");
    for (int i = 0; i < 15; ++i) UnRegisterNotification(Handlers[i], this, NotificationCodes[i]);
}

}  // namespace Quorvel
