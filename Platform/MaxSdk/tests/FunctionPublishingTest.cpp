/*
 * Publishes two function tables from one class descriptor and looks them up again, first through
 * the descriptor, then by interface id through the class directory. The tables join ownerDesc as
 * they are constructed, so they depend on its being defined above them. A call goes through
 * _dispatch_fn with its arguments in FPParams and its result in FPValue.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Max.h"

namespace {

class OwnerDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Owner"; }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7030, 0x1F3A7030); }
    const TCHAR* Category() override { return ""; }
};
OwnerDesc ownerDesc;

const Interface_ID kCoreId(0x5B6E7031, 0x1F3A7031);
const Interface_ID kActionsId(0x5B6E7032, 0x1F3A7032);

// Doubles its integer argument.
class Functions : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;
    FPStatus _dispatch_fn(FunctionID id, TimeValue, FPValue& result, FPParams* p) override {
        // Unknown ids, absent parameters and a wrong argument count are refused before params[0]
        // is read.
        if (id != 4 || !p || p->params.size() != 1) return FPS_NO_SUCH_FUNCTION;
        result.type = TYPE_INT;
        result.i = 2 * p->params[0].i;
        return FPS_OK;
    }
};
// Registration follows the order of definition, so core is interface 0 and actions is interface 1.
Functions core(kCoreId, "Functions", 0, &ownerDesc, FP_CORE, {{4, "Twice", 0, TYPE_INT, {{"value", 0, TYPE_INT}}}});
FPStaticInterface actions(kActionsId, "Actions", 0, &ownerDesc, FP_ACTIONS, {{1, "Export", 0, TYPE_VOID, {}}});

TEST(FunctionPublishingTest, DescriptorsJoinTheirClassAndFindFunctions) {
    ASSERT_EQ(2, ownerDesc.NumInterfaces());
    EXPECT_EQ(&core, ownerDesc.GetInterfaceAt(0));
    EXPECT_EQ(&actions, ownerDesc.GetInterfaceAt(1));
    ASSERT_NE(nullptr, core.FindFunction("twice"));  // script names ignore case
    EXPECT_EQ(4, core.FindFunction("TWICE")->ID);
    EXPECT_EQ(core.FindFunction("Twice"), core.FindFunction(4));
    EXPECT_EQ(nullptr, core.FindFunction(5));
    EXPECT_EQ(nullptr, core.FindFunction("Thrice"));
}

TEST(FunctionPublishingTest, CoreInterfacesAreFoundByIdAmongKnownClasses) {
    EXPECT_EQ(nullptr, GetCOREInterface(kCoreId));  // the class is not known yet
    // Only now can the lookup by id reach the tables: it goes through the descriptors in this
    // directory.
    GetClassDirectory().AddClass(&ownerDesc);
    FPInterface* found = GetCOREInterface(kCoreId);
    EXPECT_EQ(&core, found);
    EXPECT_EQ(nullptr, GetCOREInterface(kActionsId));  // an action table is no core interface
    FPParams params;
    params.params.emplace_back();
    params.params[0].i = 21;
    FPValue result;
    ASSERT_EQ(FPS_OK, found->_dispatch_fn(4, 0, result, &params));
    EXPECT_EQ(42, result.i);
    EXPECT_EQ(FPS_NO_SUCH_FUNCTION, found->_dispatch_fn(5, 0, result, &params));
    EXPECT_EQ(FPS_NO_SUCH_FUNCTION, actions._dispatch_fn(1, 0, result, nullptr));  // declared, not dispatched
    // The directory is shared state; clearing it takes this descriptor out again for whatever runs
    // next.
    GetClassDirectory().Clear();
}

}  // namespace
