/*
 * Evaluates and edits transform animation. KeyControl returns a constant, or a value interpolated
 * between keys sorted by time, and LookAtControl works out a rotation that aims an axis at a
 * target node. PRSControl combines a position, a rotation and a scale controller into one matrix
 * and splits a matrix back into them. Evaluation narrows the caller's validity interval to the
 * time over which the result holds, and edits to keys or aiming settings notify dependents.
 */
#include "MaxSdk/Control.h"

#include <algorithm>
#include <cmath>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/INode.h"

namespace {

float Blend(float a, float b, float f) { return a + (b - a) * f; }
Point3 Blend(const Point3& a, const Point3& b, float f) { return a + (b - a) * f; }
Quat Blend(const Quat& a, const Quat& b, float f) { return Slerp(a, b, f); }
ScaleValue Blend(const ScaleValue& a, const ScaleValue& b, float f) {
    // The scale factors blend linearly, while the rotation of the scale axes is blended as a
    // quaternion.
    ScaleValue v(Blend(a.s, b.s, f));
    v.q = Slerp(a.q, b.q, f);
    return v;
}

template <class Value>
Value CatmullRom(const Value& p0, const Value& p1, const Value& p2, const Value& p3, float f) {
    // Types without a spline form of their own use the plain blend of the two inner values.
    return Blend(p1, p2, f);
}

// Position splines pass through every key with Catmull-Rom tangents.
template <>
Point3 CatmullRom(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3, float f) {
    // The curve gives p1 at f = 0 and p2 at f = 1; p0 and p3 only shape the tangents. Along one
    // axis, values 0, 0, 1, 1 at f = 0.5 give 0.5.
    float f2 = f * f, f3 = f2 * f;
    return ((p1 * 2.0f) + (p2 - p0) * f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * f2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * f3) *
           0.5f;
}

}  // namespace

template <class Value>
Value KeyControl<Value>::Evaluate(TimeValue t, Interval& valid) const {
    // The constant does not depend on time, so the validity interval is left as it was.
    if (keys_.empty()) return constant_;
    // The value is held before the first key and after the last. Past both tests t lies strictly
    // between two keys, so the search below must stop and the division has a non-zero divisor.
    if (t <= keys_.front().time) {
        valid &= Interval(TIME_NegInfinity, keys_.front().time);
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        valid &= Interval(keys_.back().time, TIME_PosInfinity);
        return keys_.back().value;
    }
    // Between keys the value changes with time, so it holds only for this instant.
    valid &= Interval(t, t);
    // Finds the first key at or after t. With keys at 0, 10 and 20 and t = 15, after is 2 and the
    // fraction is (15 - 10) / (20 - 10) = 0.5.
    std::size_t after = 1;
    while (keys_[after].time < t) ++after;
    const Key& a = keys_[after - 1];
    const Key& b = keys_[after];
    return Interpolate(after, float(t - a.time) / float(b.time - a.time));
}

template <class Value>
Value KeyControl<Value>::Interpolate(std::size_t after, float fraction) const {
    const Value& p1 = keys_[after - 1].value;
    const Value& p2 = keys_[after].value;
    // Only spline positions use four keys; spline rotations go through the same Slerp as linear
    // ones.
    if (classId_ != splinePositionClassID) return Blend(p1, p2, fraction);
    // At either end of the track the missing neighbour is replaced by the nearest key of the
    // segment.
    const Value& p0 = after >= 2 ? keys_[after - 2].value : p1;
    const Value& p3 = after + 1 < keys_.size() ? keys_[after + 1].value : p2;
    return CatmullRom(p0, p1, p2, p3, fraction);
}

template <class Value>
void KeyControl<Value>::SetAt(TimeValue t, const Value& value) {
    // Without keys the constant itself changes and no key is made; the first key has to come from
    // AddKey.
    if (keys_.empty())
        constant_ = value;
    else
        AddKey(t, value);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

template <class Value>
void KeyControl<Value>::AddKey(TimeValue t, const Value& value) {
    // Inserting at the lower bound keeps keys sorted with one key per time, which Evaluate relies
    // on.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), t, [](const Key& k, TimeValue time) { return k.time < time; });
    if (at != keys_.end() && at->time == t)
        at->value = value;
    else
        keys_.insert(at, Key{t, value});
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

template <class Value>
ReferenceTarget* KeyControl<Value>::Clone(RemapDir& remap) {
    // Keys are copied by value, so later edits to the clone leave this controller alone.
    auto* clone = new KeyControl<Value>(classId_, superClassId_, constant_);
    clone->keys_ = keys_;
    BaseClone(this, clone, remap);
    return clone;
}

// The template bodies are in this source file, so these instantiations supply the code that other
// files link to; a new value type needs its own line here.
template class KeyControl<float>;
template class KeyControl<Point3>;
template class KeyControl<Quat>;
template class KeyControl<ScaleValue>;

PositionKeyControl* NewLinearPositionControl(const Point3& initial) {
    return new PositionKeyControl(linearPositionClassID, CTRL_POSITION_CLASS_ID, initial);
}
// The class ID passed here is what makes Interpolate choose the Catmull-Rom curve.
PositionKeyControl* NewSplinePositionControl(const Point3& initial) {
    return new PositionKeyControl(splinePositionClassID, CTRL_POSITION_CLASS_ID, initial);
}
RotationKeyControl* NewLinearRotationControl(const Quat& initial) {
    return new RotationKeyControl(linearRotationClassID, CTRL_ROTATION_CLASS_ID, initial);
}
RotationKeyControl* NewSplineRotationControl(const Quat& initial) {
    return new RotationKeyControl(splineRotationClassID, CTRL_ROTATION_CLASS_ID, initial);
}
ScaleKeyControl* NewScaleControl(const Point3& initial) {
    return new ScaleKeyControl(keyScaleClassID, CTRL_SCALE_CLASS_ID, ScaleValue(initial));
}
FloatKeyControl* NewFloatControl(float initial) {
    return new FloatKeyControl(keyFloatClassID, CTRL_FLOAT_CLASS_ID, initial);
}

LookAtControl::LookAtControl(bool constraint) : constraint_(constraint) {}

void LookAtControl::SetTargetAxis(int axis) {
    axis_ = axis;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void LookAtControl::SetTargetAxisFlip(BOOL flip) {
    flip_ = flip;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// Slots emptied through SetReference stay in the list but are not counted.
int LookAtControl::GetNumTargets() {
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(), [](INode* n) { return n != nullptr; }));
}

// Counts only filled slots, unlike GetReference: with slots null, A, B, index 1 gives B here and A
// there.
INode* LookAtControl::GetNode(int i) {
    for (INode* node : targets_)
        if (node && i-- == 0) return node;
    return nullptr;
}

BOOL LookAtControl::AppendTarget(INode* target) {
    // A plain look-at controller takes one target; only the constraint form accepts more.
    if (!target || (!constraint_ && GetNumTargets() > 0)) return FALSE;
    // SetReference ignores indices outside the list, so the empty slot has to be there first.
    targets_.push_back(nullptr);
    return ReplaceReference(static_cast<int>(targets_.size()) - 1, target) == REF_SUCCEED;
}

RefTargetHandle LookAtControl::GetReference(int i) {
    return i >= 0 && i < static_cast<int>(targets_.size()) ? targets_[i] : nullptr;
}

void LookAtControl::SetReference(int i, RefTargetHandle target) {
    if (i >= 0 && i < static_cast<int>(targets_.size())) targets_[i] = static_cast<INode*>(target);
}

// Builds a world-space rotation whose chosen axis points from worldPosition to the first target.
// With no target, or one at the same position, it returns the identity.
Matrix3 LookAtControl::AimingRotation(TimeValue t, const Point3& worldPosition, Interval& valid) {
    INode* target = GetNode(0);
    if (!target) return Matrix3(1);
    // Passing valid on lets a moving target limit how long the result holds.
    Point3 direction = (target->GetNodeTM(t, &valid).GetTrans() - worldPosition).Normalize();
    if (direction.LengthSquared() == 0.0f) return Matrix3(1);
    if (flip_) direction = -direction;
    // An axis outside 0 to 2 is treated as X.
    int axis = axis_ >= 0 && axis_ <= 2 ? axis_ : 0;
    // The remaining axes follow the world up (Z), or Y when the aim is straight up or down; the axes
    // stay cyclic, so the rotation keeps its handedness whichever axis aims.
    Point3 up = std::fabs(DotProd(direction, Point3::ZAxis)) > 0.999f ? Point3::YAxis : Point3::ZAxis;
    Point3 rows[3];
    rows[axis] = direction;
    int next = (axis + 1) % 3, last = (axis + 2) % 3;
    // The cross product gives an axis at right angles to the aim. With axis 0, aim X and up Z, the
    // next row is Z x X = Y and the last is X x Y = Z, which is the identity.
    rows[next] = CrossProd(up, direction).Normalize();
    rows[last] = CrossProd(direction, rows[next]);
    Matrix3 m(rows[0], rows[1], rows[2], Point3());
    // Marks the matrix as a pure rotation, without offset or scale.
    m.SetIdentFlags(POS_IDENT | SCL_IDENT);
    return m;
}

void LookAtControl::GetValue(TimeValue, void* val, Interval&, GetSetMethod) {
    // Its rotation needs the node's position; the transform controller asks AimingRotation instead.
    *static_cast<Quat*>(val) = Quat();
}

// Starts with default controllers in all three slots, so a new transform can be evaluated at once.
PRSControl::PRSControl(Class_ID classId) : classId_(classId) {
    ReplaceReference(0, NewLinearPositionControl());
    ReplaceReference(1, NewLinearRotationControl());
    ReplaceReference(2, NewScaleControl());
}

RefTargetHandle PRSControl::GetReference(int i) {
    switch (i) {
        case 0: return position_;
        case 1: return rotation_;
        case 2: return scale_;
        default: return nullptr;
    }
}

void PRSControl::SetReference(int i, RefTargetHandle target) {
    Control* control = static_cast<Control*>(target);
    if (i == 0) position_ = control;
    if (i == 1) rotation_ = control;
    if (i == 2) scale_ = control;
}

// Returns the transform relative to the parent. A missing controller leaves its part at the
// default value.
Matrix3 PRSControl::LocalTM(TimeValue t, const Matrix3& parentTM, Interval& valid) {
    Point3 position;
    Quat rotation;
    ScaleValue scale;
    if (position_) position_->GetValue(t, &position, valid);
    if (scale_) scale_->GetValue(t, &scale, valid);
    Matrix3 scaleMatrix = ScaleMatrix(scale.s);
    if (auto* lookAt = dynamic_cast<LookAtControl*>(rotation_)) {
        // The aim is a world rotation: build the world transform, then express it in the parent.
        Point3 worldPosition = position * parentTM;
        // Points are row vectors, so the leftmost matrix acts first: scale, then rotation, then
        // translation.
        Matrix3 world = scaleMatrix * lookAt->AimingRotation(t, worldPosition, valid) * TransMatrix(worldPosition);
        // Removing the parent here means that GetValue, which multiplies by the parent again,
        // arrives back at the world transform.
        return world * Inverse(parentTM);
    }
    if (rotation_) rotation_->GetValue(t, &rotation, valid);
    Matrix3 rotationMatrix;
    rotation.MakeMatrix(rotationMatrix);
    Matrix3 local = scaleMatrix * rotationMatrix * TransMatrix(position);
    // A default transform is set to the identity outright, not left as the product of three
    // matrices.
    if (position == Point3() && rotation.IsIdentity() && scale.s == Point3(1, 1, 1)) local.IdentityMatrix();
    return local;
}

// Splits the matrix and hands each part to its controller, which sets its constant or a key at t.
void PRSControl::SetLocalTM(TimeValue t, const Matrix3& tm) {
    AffineParts parts;
    decomp_affine(tm, &parts);
    Point3 position = parts.t;
    // The sign of a mirror goes into the scale, as the host's transform controllers keep it.
    ScaleValue scale(parts.k * parts.f);
    if (position_) position_->SetValue(t, &position);
    // A look-at rotation follows from its target, so the matrix's rotation is not written to it.
    if (rotation_ && !dynamic_cast<LookAtControl*>(rotation_)) rotation_->SetValue(t, &parts.q);
    if (scale_) scale_->SetValue(t, &scale);
}

void PRSControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
    Matrix3& m = *static_cast<Matrix3*>(val);
    // With CTRL_RELATIVE, val holds the parent transform on entry, so it is copied before being
    // overwritten with the combined result. Otherwise the incoming matrix is ignored and val
    // receives the local transform.
    Matrix3 parent = method == CTRL_RELATIVE ? m : Matrix3(1);
    Matrix3 local = LocalTM(t, parent, valid);
    m = method == CTRL_RELATIVE ? local * parent : local;
}

void PRSControl::SetValue(TimeValue t, void* val, int, GetSetMethod) { SetLocalTM(t, *static_cast<Matrix3*>(val)); }

ReferenceTarget* PRSControl::Clone(RemapDir& remap) { return CloneInto(new PRSControl(classId_), remap); }

ReferenceTarget* PRSControl::CloneInto(PRSControl* clone, RemapDir& remap) {
    // The default controllers made by the clone's constructor are replaced here by copies of this
    // object's own.
    for (int i = 0; i < 3; ++i) clone->ReplaceReference(i, remap.CloneRef(GetReference(i)));
    BaseClone(this, clone, remap);
    return clone;
}
