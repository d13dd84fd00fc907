#include "helpers/QuorvelHelperObject.h"

#include <cmath>

#include "MaxSdk/INode.h"
#include "MaxSdk/Notify.h"
#include "helpers/HelperObjectUtilities.h"

namespace Quorvel {

QuorvelHelperDlgProc::~QuorvelHelperDlgProc() {
    if (watching_) UnRegisterNotification(&QuorvelHelperDlgProc::NodeDeleted, this, NOTIFY_SCENE_PRE_DELETED_NODE);
}

void QuorvelHelperDlgProc::SetThing(ReferenceTarget* thing) {
    editedObject_ = dynamic_cast<QuorvelHelperObject*>(thing);
    if (tracksNode_) lastNode_ = nullptr;
}

void QuorvelHelperDlgProc::Track(INode* node) {
    if (!tracksNode_) return;
    Watch();
    lastNode_ = node;
}

void QuorvelHelperDlgProc::Watch() {
    if (watching_) return;
    watching_ = true;
    RegisterNotification(&QuorvelHelperDlgProc::NodeDeleted, this, NOTIFY_SCENE_PRE_DELETED_NODE);
}

void QuorvelHelperDlgProc::NodeDeleted(void* param, NotifyInfo* info) {
    auto* proc = static_cast<QuorvelHelperDlgProc*>(param);
    if (info && info->callParam == proc->lastNode_) proc->lastNode_ = nullptr;
}

void QuorvelHelperObject::Construct() { Descriptor().MakeAutoParamBlocks(this); }

void QuorvelHelperObject::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    ip_ = ip;
    Proc().SetThing(this);
    Descriptor().BeginEditParams(ip, this, flags, prev);
}

void QuorvelHelperObject::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    Descriptor().EndEditParams(ip, this, flags, next);
    ip_ = nullptr;
}

ReferenceTarget* QuorvelHelperObject::Clone(RemapDir& remap) {
    QuorvelHelperObject* clone = NewOfClass();
    clone->ReplaceReference(0, remap.CloneRef(pblock_));
    CopyMembersTo(*clone);
    BaseClone(this, clone, remap);
    return clone;
}

CreateMouseCallBack* QuorvelHelperObject::GetCreateMouseCallBack() {
    CreateMouseCallBack& callback = CreateCallback();
    if (auto* centered = dynamic_cast<CenteredCreateMouseCallback*>(&callback)) centered->SetObject(this);
    if (auto* corner = dynamic_cast<CornerCreateMouseCallback*>(&callback)) corner->SetObject(this);
    return &callback;
}

int QuorvelHelperObject::Display(TimeValue t, INode* node, ViewExp* view, int) {
    Proc().Track(node);
    if (!node) return 0;
    Matrix3 tm = DisplayScale(t) * node->GetObjectTM(t);
    if (FacesViewer(t)) tm = HelperObjectUtilities::GetViewAlignedTransform(tm, view);
    const std::vector<Point3>& icon = Icon();
    HelperObjectUtilities::Display(view, icon.data(), int(icon.size()), Label(), &tm, node->Selected() != FALSE,
                                   node->IsFrozen() != FALSE, node->GetWireColor());
    return 0;
}

int QuorvelHelperObject::HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* p,
                                 ViewExp* view) {
    Proc().Track(node);
    const std::vector<Point3>& icon = Icon();
    return HelperObjectUtilities::HitTest(view, icon.data(), int(icon.size()), DisplayScale(t), PicksFacingViewer(t), t,
                                          node, type, crossing, flags, p);
}

void QuorvelHelperObject::Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* p, ViewExp* view) {
    Proc().Track(node);
    if (creating_) return;
    HelperObjectUtilities::Snap(t, node, snap, p, view, DisplayScale(t));
}

void QuorvelHelperObject::GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) {
    Proc().Track(node);
    box = HelperObjectUtilities::WorldBox(Icon(), DisplayScale(t), FacesViewer(t), t, node, view);
}

void QuorvelHelperObject::GetLocalBoundBox(TimeValue t, INode* node, ViewExp*, Box3& box) {
    Proc().Track(node);
    box = HelperObjectUtilities::LocalBox(Icon(), DisplayScale(t));
}

// Creation by mouse.

namespace {

Point3 SnappedPoint(ViewExp* view, const IPoint2& m) {
    IPoint2 snapped;
    return view->SnapPoint(m, snapped, nullptr, 0);
}

float Distance(const IPoint2& a, const IPoint2& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void CenteredCreateMouseCallback::SetSize(float size) { object_->Block()->SetValue(0, 0, size); }
void CenteredCreateMouseCallback::SetCreating(bool creating) { object_->SetCreating(creating); }

int CenteredCreateMouseCallback::proc(ViewExp* view, int msg, int point, int, IPoint2 m, Matrix3& mat) {
    if (!view || !object_) return CREATE_ABORT;
    IPoint2 preview;
    view->SnapPreview(m, preview, nullptr, 0);
    if (msg == MOUSE_ABORT) return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE) return CREATE_CONTINUE;
    if (point == 0) {
        firstScreen_ = m;
        SetCreating(true);
        first_ = SnappedPoint(view, m);
        mat.SetTrans(first_);
    } else if (point == 1) {
        secondScreen_ = m;
        second_ = SnappedPoint(view, m);
        SetSize(std::max(Length(second_ - first_), 0.05f));
        if (msg == MOUSE_POINT) {
            SetCreating(false);
            return CREATE_STOP;
        }
    }
    return CREATE_CONTINUE;
}

void CornerCreateMouseCallback::SetWidth(float value) { object_->Block()->SetValue(0, 0, value); }
void CornerCreateMouseCallback::SetLength(float value) { object_->Block()->SetValue(1, 0, value); }
void CornerCreateMouseCallback::SetHeight(float value) { object_->Block()->SetValue(2, 0, value); }
void CornerCreateMouseCallback::SetCreating(bool creating) { object_->SetCreating(creating); }

void CornerCreateMouseCallback::Place(Matrix3& mat) {
    Point3 centre((p0_.x + p1_.x) / 2, (p0_.y + p1_.y) / 2, (p0_.z + p1_.z) / 2);
    if (baseAnchored_) centre.z = p0_.z;
    mat.SetTrans(centre);
}

void CornerCreateMouseCallback::SetSizes() {
    SetWidth(float(std::fabs(double(p1_.x) - p0_.x)));
    SetLength(float(std::fabs(double(p1_.y) - p0_.y)));
    SetHeight(float(std::fabs(double(p1_.z) - p0_.z)));
}

int CornerCreateMouseCallback::proc(ViewExp* view, int msg, int point, int, IPoint2 m, Matrix3& mat) {
    if (!view || !object_) return CREATE_ABORT;
    IPoint2 preview;
    view->SnapPreview(m, preview, nullptr, 0);
    if (msg == MOUSE_ABORT) return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE) return CREATE_CONTINUE;
    switch (point) {
    case 0:
        firstScreen_ = m;
        SetWidth(0);
        SetLength(0);
        SetHeight(0);
        SetCreating(true);
        p0_ = SnappedPoint(view, m);
        p1_ = p0_ + Point3(0.01f, 0.01f, 0.01f);
        Place(mat);
        break;
    case 1: {
        secondScreen_ = m;
        const Point3 snapped = SnappedPoint(view, m);
        p1_.x = snapped.x;
        p1_.y = snapped.y;
        p1_.z = float(double(p0_.z) + 0.01);
        Place(mat);
        SetSizes();
        if (msg == MOUSE_POINT) {
            if (int(Distance(firstScreen_, secondScreen_)) < 3 || Length(p1_ - p0_) < 0.1f) return CREATE_ABORT;
            if (!hasHeightStep_) return CREATE_STOP;
        }
        break;
    }
    case 2: {
        const float h =
            view->SnapLength(view->GetCPDisp(p0_, Point3(0, 0, 1), secondScreen_, m, TRUE));
        p1_.z = p0_.z + h;
        Place(mat);
        SetSizes();
        if (msg == MOUSE_POINT) {
            SetCreating(false);
            return CREATE_STOP;
        }
        break;
    }
    default:
        break;
    }
    return CREATE_CONTINUE;
}

}  // namespace Quorvel
