// The plug-in's static objects, in the order the host expects them built: the global utility, its
// descriptor, then the action and script function interfaces, which add themselves to that descriptor.
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/QuorvelGlobalFunctions.h"
#include "plugin/QuorvelGlobalUtilities.h"

namespace Quorvel {

namespace {

QuorvelGlobalUtilities utility;

class QuorvelGlobalUtilitiesClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    // Always the one static utility.
    void* Create(BOOL) override { return &utility; }
    const TCHAR* ClassName() override { return LoadPluginString(112); }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x4162415e, 0x43eb28b4); }
    const TCHAR* Category() override { return LoadPluginString(119); }
    const TCHAR* InternalName() override { return "Quorvel"; }
    HINSTANCE HInstance() override { return GetPluginInstance(); }
};

QuorvelGlobalUtilitiesClassDesc utilityDescriptor;
QuorvelGlobalActions actions;
QuorvelGlobalFunctions scriptFunctions;

}  // namespace

QuorvelGlobalUtilities& QuorvelGlobalUtilities::GetInstance() { return utility; }
ClassDesc2& QuorvelGlobalUtilities::ClassDescriptor() { return utilityDescriptor; }
QuorvelGlobalActions& QuorvelGlobalActions::GetInstance() { return actions; }
QuorvelGlobalFunctions& QuorvelGlobalFunctions::GetInstance() { return scriptFunctions; }

}  // namespace Quorvel
