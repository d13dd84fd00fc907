#pragma once

#include "MaxSdk/FunctionPublishing.h"

namespace Quorvel {

// The plug-in's action interface: every command it offers inside the host, from which the host
// builds an action table and the plug-in its product menu.
class QuorvelGlobalActions : public FPStaticInterface {
public:
    static QuorvelGlobalActions& GetInstance();

    // Runs the action of the id and answers 1; any other id answers -1.
    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue& result, FPParams* parameters) override;

    // Builds the product menu anew before the main menu bar's last menu; RemoveMenu takes every
    // product menu out.
    static void RefreshMenu();
    static void RemoveMenu();

    enum { ActionCount = 33 };

    // Only the plug-in's own static object is made.
    QuorvelGlobalActions();
};

}  // namespace Quorvel
