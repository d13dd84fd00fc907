#pragma once

#include <string>
#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/ParamTypes.h"
#include "MaxSdk/Reference.h"

// Function publishing: interfaces whose functions the host calls by id, as actions (FP_ACTIONS) or as
// script functions (FP_CORE). The host program runs actions named on its command line through them.
typedef int FunctionID;
typedef int FPStatus;
typedef int StringResID;

#define FP_ACTIONS 0x0001
#define FP_CORE 0x0004

// Dispatch answers: handled, or no such function.
#define FPS_OK 1
#define FPS_NO_SUCH_FUNCTION -1

class INode;
class Mtl;

// A function's result or argument: the member of its type holds the value (i for integers and
// booleans, f, s for text, n for nodes, mtl for materials, r for any other reference target).
struct FPValue {
    ParamType2 type = TYPE_VOID;
    int i = 0;
    float f = 0.0f;
    std::string s;
    INode* n = nullptr;
    Mtl* mtl = nullptr;
    ReferenceTarget* r = nullptr;
};

struct FPParams {
    std::vector<FPValue> params;
};

struct FPParamDef {
    const TCHAR* internal_name;
    StringResID description;
    ParamType2 type;
};

// One published function as its descriptor declares it; an action also carries its category (the
// internal name and the string id of its text, f_category) and its menu text (f_menuText).
struct FPFunctionDef {
    FunctionID ID;
    const TCHAR* internal_name;
    StringResID description;
    ParamType2 result_type;
    std::vector<FPParamDef> params;
    const TCHAR* internal_category = nullptr;
    StringResID category = 0;
    StringResID menu_text = 0;
};

class FPInterfaceDesc;

class BaseInterface : public InterfaceServer {
public:
    virtual Interface_ID GetID() = 0;
};

class FPInterface : public BaseInterface {
public:
    virtual FPInterfaceDesc* GetDesc() = 0;
    // 1 when the function ran, -1 when the interface has no function of that id.
    virtual FPStatus _dispatch_fn(FunctionID, TimeValue, FPValue&, FPParams*) { return FPS_NO_SUCH_FUNCTION; }
};

// An interface's declaration: its id, internal name, description, owning class, flags and functions.
// It adds itself to its class descriptor's interface list when it is constructed.
class FPInterfaceDesc : public FPInterface {
public:
    FPInterfaceDesc(Interface_ID id, const TCHAR* internalName, StringResID description, ClassDesc2* cd,
                    USHORT flags, std::vector<FPFunctionDef> functions);

    Interface_ID GetID() override { return ID; }
    FPInterfaceDesc* GetDesc() override { return this; }
    // The function with this internal name (compared ignoring case, as the host's script names are),
    // or null.
    const FPFunctionDef* FindFunction(const std::string& internalName) const;
    const FPFunctionDef* FindFunction(FunctionID id) const;

    Interface_ID ID;
    const TCHAR* internal_name;
    StringResID description;
    ClassDesc2* cd;
    USHORT flags;
    std::vector<FPFunctionDef> functions;
};

// A published interface with one instance, its own descriptor.
class FPStaticInterface : public FPInterfaceDesc {
public:
    using FPInterfaceDesc::FPInterfaceDesc;
};

// The core interface (FP_CORE) of that id among the classes the host knows, or null.
FPInterface* GetCOREInterface(Interface_ID id);
