#pragma once

#include <map>
#include <memory>
#include <vector>

#include "MaxSdk/Object.h"

class INode;

class LocalModData {
public:
    virtual ~LocalModData() = default;
    virtual LocalModData* Clone() = 0;
};

// Where a modifier sits in one stack: its transform, box and local data (owned).
class ModContext {
public:
    ModContext() = default;
    ModContext(Matrix3* matrix, Box3* bounds, LocalModData* data) : tm(matrix), box(bounds), localData(data) {}
    ~ModContext();
    ModContext(const ModContext&) = delete;
    ModContext& operator=(const ModContext&) = delete;

    Matrix3* tm = nullptr;
    Box3* box = nullptr;
    LocalModData* localData = nullptr;
};

// Channel bits and channel numbers: the stand-in's own values, since only their names are relied on.
#define GEOM_CHANNEL 0x2
#define TOPO_CHANNEL 0x1
#define TOPO_CHAN_NUM 0
#define GEOM_CHAN_NUM 1

// An object-space modifier. It is enabled while flag 0x20 (A_MOD_DISABLED) is clear; switching it
// notifies the dependents so the node evaluates again.
class Modifier : public BaseObject {
public:
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    bool IsEnabled() const { return !TestAFlag(A_MOD_DISABLED); }
    void EnableMod();
    void DisableMod();

    virtual ULONG ChannelsUsed() { return GEOM_CHANNEL | TOPO_CHANNEL; }
    virtual ULONG ChannelsChanged() { return GEOM_CHANNEL; }
    virtual Class_ID InputType() { return triObjectClassID; }
    virtual Interval LocalValidity(TimeValue) { return FOREVER; }
    // Changes the evaluated object, which is a triangle object the stack owns.
    virtual void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) = 0;
    // The local data of one application, saved and loaded as chunks with the scene; loading may put
    // a new local data into *data.
    virtual IOResult SaveLocalData(ISave*, LocalModData*) { return IO_OK; }
    virtual IOResult LoadLocalData(ILoad*, LocalModData** /*data*/) { return IO_OK; }
};

// A node's modifier stack: its modifiers (index 0 is the top) over the object it derives from.
class IDerivedObject : public Object {
public:
    explicit IDerivedObject(Object* base = nullptr);
    ~IDerivedObject() override;

    Class_ID ClassID() override { return derivObjClassID; }
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }

    int NumModifiers() const { return static_cast<int>(modifiers_.size()); }
    Modifier* GetModifier(int i) const;
    ModContext* GetModContext(int i) const;
    // Adds a modifier at index (0 = top; the default puts it on top).
    void AddModifier(Modifier* mod, ModContext* mc = nullptr, int index = 0);
    void DeleteModifier(int index = 0);
    Object* GetObjRef() { return base_; }
    void ReferenceObject(Object* base) { ReplaceReference(0, base); }

    Object* FindBaseObject() override { return base_ ? base_->FindBaseObject() : nullptr; }
    // Evaluates bottom-up: the base, then each enabled modifier from the bottom of the stack to the top.
    // Each node (and evaluation without one) keeps its own result until its next evaluation, so
    // instances sharing the stack never free what another node has cached.
    ObjectState Eval(TimeValue t) override { return EvalForNode(t, nullptr); }
    ObjectState EvalForNode(TimeValue t, INode* node) override;
    int CanConvertToType(Class_ID id) override { return base_ && base_->CanConvertToType(id); }
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;

    int NumRefs() override { return 1 + NumModifiers(); }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;

private:
    // The evaluated state; a modified object goes to result, which the caller keeps alive.
    ObjectState Evaluate(TimeValue t, INode* node, std::unique_ptr<Object>& result);

    Object* base_ = nullptr;
    std::vector<Modifier*> modifiers_;
    std::vector<std::unique_ptr<ModContext>> contexts_;
    // The object each node's last evaluation produced, when the modifiers made one.
    std::map<INode*, std::unique_ptr<Object>> results_;
};

IDerivedObject* CreateDerivedObject(Object* base = nullptr);
