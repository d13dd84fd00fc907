#pragma once

#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/PluginClasses.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

// The plug-in's global utility: the one object the host starts after loading the library and keeps
// until it exits. Start subscribes to the scene notifications, builds (or, during an uninstall,
// removes) the product menu and starts the plug-in system; the system stops at the host's shutdown
// notification, and Stop only unsubscribes.
class QuorvelGlobalUtilities : public GUP {
public:
    static QuorvelGlobalUtilities& GetInstance();
    // Its descriptor, which also holds the action and script function interfaces.
    static ClassDesc2& ClassDescriptor();

    DWORD Start() override;
    void Stop() override;
    // The one static object is never deleted by the host.
    void DeleteThis() override {}

    // The notification codes in the order they are registered and unregistered.
    static const int NotificationCodes[15];

    // What the node notifications track so that the nodes a clone makes receive copies of the
    // settings of the nodes they were cloned from: the host sends one added-node notification per new
    // node, then one cloned-node notification each, after selecting the clones.
    void ResetNodeTracking();
    void OnNodeAdded(INode* node);
    void OnNodeCloned();
    void OnNodeDeleted(INode* node);
    void OnSelectionChanged();

    long long cloneCount = 0;
    std::vector<ObjectAccessor> addedNodes;
    std::vector<ObjectAccessor> earlierSelection;
    std::vector<ObjectAccessor> previousSelection;
    std::vector<ObjectAccessor> currentSelection;
};

}  // namespace Quorvel
