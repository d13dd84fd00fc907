/*
 * Scene nodes form a tree in which deleting a node deletes its children, and each node is
 * registered under a handle for lookup. A node reaches its transform controller, object, material
 * and layer through numbered reference slots. World transforms are built by walking up the parents
 * and letting each controller add its part, so moving a node to another parent reads the world
 * transform first and writes it back afterwards if the position is to be kept. The evaluated
 * object state is cached for one time and dropped when the object is swapped or a reference
 * reports a change or deletion.
 */
#include "MaxSdk/INode.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "MaxSdk/Interface.h"

namespace {

// Living nodes by handle; the host's user-interface thread is the only one that makes and deletes nodes,
// yet lookups may come from elsewhere.
std::mutex& HandleLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<ULONG, INode*>& LivingNodes() {
    static std::unordered_map<ULONG, INode*> nodes;
    return nodes;
}
// Read and advanced only under HandleLock. Counting starts at 1, so the first node gets handle 1
// and not 0.
ULONG nextHandle = 1;

}  // namespace

INode* INode::FindByHandle(ULONG handle) {
    std::lock_guard<std::mutex> guard(HandleLock());
    const auto found = LivingNodes().find(handle);
    return found == LivingNodes().end() ? nullptr : found->second;
}

INode::INode(const TSTR& name) : name_(name) {
    {
        std::lock_guard<std::mutex> guard(HandleLock());
        handle_ = nextHandle++;
        LivingNodes()[handle_] = this;
    }
    // Nodes belong to the scene tree, not to whatever references them.
    SetHeldElsewhere(true);
    ReplaceReference(NODE_TM_REF, new PRSControl());
}

INode::~INode() {
    {
        // The handle goes first, so a lookup during the rest of the teardown no longer finds this
        // node.
        std::lock_guard<std::mutex> guard(HandleLock());
        LivingNodes().erase(handle_);
    }
    for (INode* child : children_.TakeAll()) {
        // With parent_ cleared, the child's own destructor does not call back into RemoveChild on
        // this half-destroyed node.
        child->parent_ = nullptr;
        delete child;
    }
    if (parent_) parent_->RemoveChild(this);
    SetTargetNode(nullptr);
    // The pointers are cleared directly because SetTargetNode would erase from lookers_ while this
    // loop walks it.
    for (INode* looker : lookers_)
        looker->target_ = nullptr;
}

INode* INode::GetChildNode(int i) const { return i >= 0 && i < NumberOfChildren() ? children_[i] : nullptr; }

BOOL INode::AttachChild(INode* child, int keepPos) {
    if (!child || child == this || child->isRoot_) return FALSE;
    // Refuses a child that is already an ancestor of this node; a cycle would make GetNodeTM
    // recurse without end.
    for (INode* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (ancestor == child) return FALSE;
    TimeValue now = GetCOREInterface()->GetTime();
    // Taken while the old parent still applies, since the same controller value gives another
    // world position under a new parent.
    Matrix3 world = child->GetNodeTM(now);
    if (child->parent_) child->parent_->RemoveChild(child);
    child->parent_ = this;
    children_.push_back(child);
    if (keepPos) child->SetNodeTM(now, world);
    child->NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
    return TRUE;
}

void INode::Detach(TimeValue t, int keepPos) {
    INode* root = this;
    while (root->parent_) root = root->parent_;
    // The root itself and nodes directly under it have nowhere further to go.
    if (root == this || parent_ == root) return;
    Matrix3 world = GetNodeTM(t);
    // RemoveChild nulls parent_, so the new parent can only be set after it.
    parent_->RemoveChild(this);
    parent_ = root;
    root->children_.push_back(this);
    if (keepPos) SetNodeTM(t, world);
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

void INode::RemoveChild(INode* child) {
    if (children_.Remove(child)) child->parent_ = nullptr;
}

void INode::SetMtl(Mtl* material) {
    ReplaceReference(NODE_MTL_REF, material);
    BroadcastNotification(NOTIFY_NODE_POST_MTL, this);
}

void INode::SetLayer(ILayer* layer) { ReplaceReference(NODE_LAYER_REF, layer); }

void INode::SetTargetNode(INode* target) {
    if (target_) {
        std::vector<INode*>& lookers = target_->lookers_;
        lookers.erase(std::remove(lookers.begin(), lookers.end(), this), lookers.end());
    }
    target_ = target;
    if (target) target->lookers_.push_back(this);
}

BOOL INode::Selected() const { return GetCOREInterface()->IsNodeSelected(this); }

// Recurses to the root and passes the same interval along, so each controller on the way can
// narrow it. The root counts as identity, and so does a missing parent.
Matrix3 INode::GetNodeTM(TimeValue t, Interval* valid) {
    Interval ignored = FOREVER;
    Interval& validity = valid ? *valid : ignored;
    if (isRoot_) return Matrix3(1);
    Matrix3 tm = parent_ ? parent_->GetNodeTM(t, &validity) : Matrix3(1);
    if (tmControl_) tmControl_->GetValue(t, &tm, validity, CTRL_RELATIVE);
    return tm;
}

void INode::SetNodeTM(TimeValue t, const Matrix3& tm) {
    if (isRoot_ || !tmControl_) return;
    Matrix3 parent = parent_ ? parent_->GetNodeTM(t) : Matrix3(1);
    // World is local times parent, so the parent is divided out on the right. With a parent moved
    // 10 along x and a wanted world x of 15, the controller receives 5.
    Matrix3 local = tm * Inverse(parent);
    tmControl_->SetValue(t, &local);
}

Matrix3 INode::GetObjectOffsetTM() const {
    Matrix3 rotation;
    offsetRot_.MakeMatrix(rotation);
    // Applied from left to right: scale, then rotation, then position.
    Matrix3 offset = ScaleMatrix(offsetScale_.s) * rotation * TransMatrix(offsetPos_);
    if (offsetPos_ == Point3() && offsetRot_.IsIdentity() && offsetScale_.s == Point3(1, 1, 1)) offset.IdentityMatrix();
    return offset;
}

Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) { return GetObjectOffsetTM() * GetNodeTM(t, valid); }

const ObjectState& INode::EvalWorldState(TimeValue t, BOOL) {
    // Hidden nodes evaluate like any other.
    if (!cacheValid_ || cacheTime_ != t) {
        cache_ = object_ ? object_->EvalForNode(t, this) : ObjectState();
        cacheTime_ = t;
        cacheValid_ = true;
    }
    return cache_;
}

RefTargetHandle INode::GetReference(int i) {
    switch (i) {
        case NODE_TM_REF: return tmControl_;
        case NODE_OBJECT_REF: return object_;
        case NODE_MTL_REF: return material_;
        case NODE_LAYER_REF: return layer_;
        default: return nullptr;
    }
}

void INode::SetReference(int i, RefTargetHandle target) {
    switch (i) {
        case NODE_TM_REF: tmControl_ = static_cast<Control*>(target); break;
        case NODE_OBJECT_REF:
            object_ = static_cast<Object*>(target);
            InvalidateCache();
            break;
        case NODE_MTL_REF: material_ = static_cast<Mtl*>(target); break;
        case NODE_LAYER_REF: layer_ = static_cast<ILayer*>(target); break;
        default: break;
    }
}

RefResult INode::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) {
    if (message == REFMSG_CHANGE || message == REFMSG_TARGET_DELETED) InvalidateCache();
    return REF_SUCCEED;
}
