#pragma once

#include <vector>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/CreateMode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/ParamMap2.h"

namespace Quorvel {

class QuorvelHelperObject;

// The rollup procedure of one helper class: the object whose rollup is shown and, for the classes
// that track it, the node of the last display, pick, snap or bound call. The node is forgotten when it
// is deleted, so it never names a node that is gone.
class QuorvelHelperDlgProc : public ParamMap2UserDlgProc {
public:
    explicit QuorvelHelperDlgProc(bool tracksNode) : tracksNode_(tracksNode) {}
    ~QuorvelHelperDlgProc() override;
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void DeleteThis() override {}
    void SetThing(ReferenceTarget* thing) override;

    QuorvelHelperObject* EditedObject() const { return editedObject_; }
    INode* LastNode() const { return lastNode_; }
    // Records the node of a viewport call (tracking classes only).
    void Track(INode* node);
    void ResetLastNode() { lastNode_ = nullptr; }

private:
    static void NodeDeleted(void* param, NotifyInfo* info);
    void Watch();

    bool tracksNode_;
    bool watching_ = false;
    QuorvelHelperObject* editedObject_ = nullptr;
    INode* lastNode_ = nullptr;
};

// What every helper class shares: one parameter block (reference 0), the edit interface while its
// rollup is shown, the creating flag, and a wireframe icon drawn, picked, snapped and bounded through
// HelperObjectUtilities. A class gives its icon, scale, facing, label, descriptor and procedure.
class QuorvelHelperObject : public HelperObject {
public:
    void GetClassName(TSTR& name) override { name = Descriptor().ClassName(); }
    Class_ID ClassID() override { return Descriptor().ClassID(); }
    void DeleteThis() override { delete this; }

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return pblock_; }
    TSTR SubAnimName(int) override { return "Parameters"; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pblock_; }
    void SetReference(int, RefTargetHandle target) override { pblock_ = static_cast<IParamBlock2*>(target); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock_; }
    IParamBlock2* GetParamBlockByID(short id) override { return pblock_ && pblock_->ID() == id ? pblock_ : nullptr; }
    using HelperObject::GetParamBlock;

    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    void InitNodeName(TSTR& name) override { name = NodeName(); }
    CreateMouseCallBack* GetCreateMouseCallBack() override;

    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p, ViewExp* view) override;
    void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* p, ViewExp* view) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;

    IParamBlock2* Block() const { return pblock_; }
    IObjParam* EditInterface() const { return ip_; }
    bool Creating() const { return creating_; }
    void SetCreating(bool creating) { creating_ = creating; }

    // The segment list the icon draws (points in pairs).
    virtual const std::vector<Point3>& Icon() const = 0;
    // The icon's scale transform at the time.
    virtual Matrix3 DisplayScale(TimeValue t) = 0;
    virtual ClassDesc2& Descriptor() const = 0;
    virtual QuorvelHelperDlgProc& Proc() const = 0;

protected:
    // Makes the block; the class fills its icon list before.
    void Construct();
    // Whether the icon faces the viewer in display and bounds, and in picking.
    virtual bool FacesViewer(TimeValue) { return false; }
    virtual bool PicksFacingViewer(TimeValue t) { return FacesViewer(t); }
    virtual const char* Label() { return nullptr; }
    virtual const char* NodeName() const = 0;
    virtual CreateMouseCallBack& CreateCallback() = 0;
    // A new object of the class, whose own members the clone then copies.
    virtual QuorvelHelperObject* NewOfClass() const = 0;
    virtual void CopyMembersTo(QuorvelHelperObject&) const {}

private:
    IParamBlock2* pblock_ = nullptr;
    IObjParam* ip_ = nullptr;
    bool creating_ = false;
};

// Press at the centre, drag out the icon size (parameter 0; at least 0.05).
class CenteredCreateMouseCallback : public CreateMouseCallBack {
public:
    int proc(ViewExp* view, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;
    void SetObject(QuorvelHelperObject* object) { object_ = object; }
    virtual void SetSize(float size);
    virtual void SetCreating(bool creating);

private:
    Point3 first_, second_;
    IPoint2 firstScreen_, secondScreen_;
    QuorvelHelperObject* object_ = nullptr;
};

// Press at a corner, drag out the base, move for the height (parameters 0, 1, 2), click. With
// baseAnchored the origin stays on the base plane.
class CornerCreateMouseCallback : public CreateMouseCallBack {
public:
    explicit CornerCreateMouseCallback(bool baseAnchored) : baseAnchored_(baseAnchored) {}
    int proc(ViewExp* view, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;
    void SetObject(QuorvelHelperObject* object) { object_ = object; }
    virtual void SetWidth(float value);
    virtual void SetLength(float value);
    virtual void SetHeight(float value);
    virtual void SetCreating(bool creating);

private:
    void Place(Matrix3& mat);
    void SetSizes();

    Point3 p0_, p1_;
    IPoint2 firstScreen_, secondScreen_;
    bool baseAnchored_;
    bool hasHeightStep_ = true;
    QuorvelHelperObject* object_ = nullptr;
};

}  // namespace Quorvel
