#pragma once

#include <memory>
#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/Control.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/OrderedList.h"

class ILayer;

#define NODE_TM_REF 0
#define NODE_OBJECT_REF 1
#define NODE_MTL_REF 2
#define NODE_LAYER_REF 6

// A scene node. Its children keep the order they were attached in, and it owns them. Its references:
// 0 the transform controller, 1 the object (a derived object when it has modifiers), 2 the material,
// 6 the layer.
class INode : public ReferenceTarget {
public:
    explicit INode(const TSTR& name = TSTR());
    ~INode() override;

    Class_ID ClassID() override { return Class_ID(BASENODE_CLASS_ID, 0); }
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }

    const TCHAR* GetName() const { return name_.data(); }
    // The node's number for the host's lookups: unique for the whole process, never reused, so a
    // number kept beside a pointer tells whether that node still exists.
    ULONG GetHandle() const { return handle_; }
    // The living node of that number, else null; never touches a deleted node.
    static INode* FindByHandle(ULONG handle);
    void SetName(const TCHAR* name) { name_ = name; }

    INode* GetParentNode() const { return parent_; }
    BOOL IsRootNode() const { return isRoot_; }
    int NumberOfChildren() const { return static_cast<int>(children_.size()); }
    INode* GetChildNode(int i) const;
    // Makes the node the last child of this one; with keepPos its world transform stays.
    BOOL AttachChild(INode* child, int keepPos = 1);
    // Makes the node a child of the scene root, keeping its world transform with keepPos.
    void Detach(TimeValue t, int keepPos = 1);

    Object* GetObjectRef() const { return object_; }
    Object* GetObjOrWSMRef() const { return object_; }
    void SetObjectRef(Object* object) { ReplaceReference(NODE_OBJECT_REF, object); }
    Control* GetTMController() const { return tmControl_; }
    BOOL SetTMController(Control* control) { return ReplaceReference(NODE_TM_REF, control) == REF_SUCCEED; }
    Mtl* GetMtl() const { return material_; }
    void SetMtl(Mtl* material);
    ILayer* GetLayer() const { return layer_; }
    void SetLayer(ILayer* layer);

    // The target node of a target camera or light, and whether this node is such a target.
    INode* GetTarget() const { return target_; }
    BOOL IsTarget() const { return !lookers_.empty(); }
    // The node that took this one as its target last.
    INode* GetLookatNode() const { return lookers_.empty() ? nullptr : lookers_.back(); }
    void SetTargetNode(INode* target);

    void Hide(BOOL hide) { hidden_ = hide != FALSE; }
    BOOL IsHidden(DWORD = 0, BOOL = FALSE) const { return hidden_; }
    BOOL IsNodeHidden(BOOL = FALSE) const { return hidden_; }
    BOOL CastShadows() const { return castShadows_; }
    BOOL RcvShadows() const { return receiveShadows_; }
    void SetCastShadows(BOOL on) { castShadows_ = on != FALSE; }
    void SetRcvShadows(BOOL on) { receiveShadows_ = on != FALSE; }
    BOOL IsFrozen() const { return frozen_; }
    void Freeze(BOOL on) { frozen_ = on != FALSE; }
    COLORREF GetWireColor() const { return wireColor_; }
    void SetWireColor(COLORREF color) { wireColor_ = color; }
    BOOL Selected() const;

    // The world transform: the controller's local value at t times the parent's node transform.
    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    // Sets the controller so that the world transform at t becomes tm.
    void SetNodeTM(TimeValue t, const Matrix3& tm);
    // The object offset times the node transform.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr);
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) { return GetObjectTM(t, valid); }
    Matrix3 GetObjTMBeforeWSM(TimeValue t, Interval* valid = nullptr) { return GetObjectTM(t, valid); }
    Matrix3 GetObjectOffsetTM() const;
    Point3 GetObjOffsetPos() const { return offsetPos_; }
    Quat GetObjOffsetRot() const { return offsetRot_; }
    ScaleValue GetObjOffsetScale() const { return offsetScale_; }
    void SetObjOffsetPos(const Point3& p) { offsetPos_ = p; }
    void SetObjOffsetRot(const Quat& q) { offsetRot_ = q; }
    void SetObjOffsetScale(const ScaleValue& s) { offsetScale_ = s; }

    // The object through its modifier stack at t. The result is cached until something the node
    // references sends a change.
    const ObjectState& EvalWorldState(TimeValue t, BOOL evalHidden = TRUE);

    int NumRefs() override { return 7; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;

    // The host scene marks its root; only the interface does this.
    void MakeRoot() { isRoot_ = true; }
    // Removes the child from this node without deleting it.
    void RemoveChild(INode* child);

private:
    void InvalidateCache() { cacheValid_ = false; }

    TSTR name_;
    ULONG handle_ = 0;
    bool isRoot_ = false;
    INode* parent_ = nullptr;
    // A cleared scene deletes its nodes first to last.
    MaxSdk::OrderedList<INode*> children_;
    Control* tmControl_ = nullptr;
    Object* object_ = nullptr;
    Mtl* material_ = nullptr;
    ILayer* layer_ = nullptr;
    INode* target_ = nullptr;
    // Every node whose target this is: a deleted target leaves none of them pointing at it.
    std::vector<INode*> lookers_;
    bool hidden_ = false, castShadows_ = true, receiveShadows_ = true, frozen_ = false;
    COLORREF wireColor_ = 0x808080;
    Point3 offsetPos_;
    Quat offsetRot_;
    ScaleValue offsetScale_;
    ObjectState cache_;
    TimeValue cacheTime_ = 0;
    bool cacheValid_ = false;
};

// A layer: node reference 6. A hidden layer hides its nodes from exports that skip hidden objects.
class ILayer : public ReferenceTarget {
public:
    explicit ILayer(const TSTR& name = TSTR("0")) : name_(name) {}
    Class_ID ClassID() override { return layerClassID; }
    SClass_ID SuperClassID() override { return LAYER_CLASS_ID; }
    const TSTR& GetName() const { return name_; }
    bool IsHidden() const { return hidden_; }
    void Hide(bool hide) { hidden_ = hide; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    TSTR name_;
    bool hidden_ = false;
};
