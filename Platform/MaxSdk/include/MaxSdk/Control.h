#pragma once

#include <vector>

#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Quat.h"
#include "MaxSdk/Reference.h"

class INode;

enum GetSetMethod { CTRL_ABSOLUTE, CTRL_RELATIVE };

// A scale with its axis orientation; the stand-in's scale controllers keep the orientation at identity.
struct ScaleValue {
    Point3 s{1.0f, 1.0f, 1.0f};
    Quat q;
    ScaleValue() = default;
    explicit ScaleValue(const Point3& scale) : s(scale) {}
};

#define I_BIPINTERFACE 0x00009165

// An animation controller. Transform controllers take the parent matrix in val and, with CTRL_RELATIVE,
// give back local * parent; value controllers give their value at t. Every read narrows valid.
class Control : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return CTRL_USERTYPE_CLASS_ID; }
    virtual void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) = 0;

    virtual Control* GetPositionController() { return nullptr; }
    virtual Control* GetRotationController() { return nullptr; }
    virtual Control* GetScaleController() { return nullptr; }
    virtual BOOL SetPositionController(Control*) { return FALSE; }
    virtual BOOL SetRotationController(Control*) { return FALSE; }
    virtual BOOL SetScaleController(Control*) { return FALSE; }

    virtual int NumKeys() { return 0; }
    virtual TimeValue GetKeyTime(int) { return 0; }

    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

// Keys of one value type, interpolated between keys and held before the first and after the last.
// Without keys the controller holds one constant value.
template <class Value>
class KeyControl : public Control {
public:
    struct Key {
        TimeValue time;
        Value value;
    };

    KeyControl(Class_ID classId, SClass_ID superClassId, const Value& initial)
        : classId_(classId), superClassId_(superClassId), constant_(initial) {}

    Class_ID ClassID() override { return classId_; }
    SClass_ID SuperClassID() override { return superClassId_; }

    Value Evaluate(TimeValue t, Interval& valid) const;
    // Sets the constant value, or with keys the key at t (added when there is none there).
    void SetAt(TimeValue t, const Value& value);
    void AddKey(TimeValue t, const Value& value);
    const std::vector<Key>& Keys() const { return keys_; }

    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod = CTRL_ABSOLUTE) override {
        *static_cast<Value*>(val) = Evaluate(t, valid);
    }
    void SetValue(TimeValue t, void* val, int = 1, GetSetMethod = CTRL_ABSOLUTE) override {
        SetAt(t, *static_cast<const Value*>(val));
    }
    int NumKeys() override { return static_cast<int>(keys_.size()); }
    TimeValue GetKeyTime(int i) override { return i >= 0 && i < NumKeys() ? keys_[i].time : 0; }
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    Value Interpolate(std::size_t after, float fraction) const;

    Class_ID classId_;
    SClass_ID superClassId_;
    Value constant_;
    std::vector<Key> keys_;
};

typedef KeyControl<float> FloatKeyControl;
typedef KeyControl<Point3> PositionKeyControl;
typedef KeyControl<Quat> RotationKeyControl;
typedef KeyControl<ScaleValue> ScaleKeyControl;

// Linear position keys (0x2002, 0) and linear rotation keys (0x2003, 0) interpolate linearly (slerp);
// the stand-in's spline classes pass through their keys on a Catmull-Rom curve (position) or slerp
// (rotation), and answer as "not linear".
PositionKeyControl* NewLinearPositionControl(const Point3& initial = Point3());
PositionKeyControl* NewSplinePositionControl(const Point3& initial = Point3());
RotationKeyControl* NewLinearRotationControl(const Quat& initial = Quat());
RotationKeyControl* NewSplineRotationControl(const Quat& initial = Quat());
ScaleKeyControl* NewScaleControl(const Point3& initial = Point3(1, 1, 1));
FloatKeyControl* NewFloatControl(float initial = 0.0f);

// A rotation that aims one local axis of its node at a target node: the look-at rotation controller
// (0x2006, 0) with one target, or the look-at constraint (0x2021, 0) with a list of targets (the first
// one is aimed at). The axis is "up"-stabilised against the world Z axis.
class LookAtControl : public Control {
public:
    explicit LookAtControl(bool constraint);

    Class_ID ClassID() override { return constraint_ ? lookAtConstraintClassID : lookAtRotationClassID; }
    SClass_ID SuperClassID() override { return CTRL_ROTATION_CLASS_ID; }

    int GetTargetAxis() const { return axis_; }
    BOOL GetTargetAxisFlip() const { return flip_; }
    void SetTargetAxis(int axis);
    void SetTargetAxisFlip(BOOL flip);
    int GetNumTargets();
    INode* GetNode(int i);
    BOOL AppendTarget(INode* target);
    INode* GetTarget() { return GetNode(0); }

    // The world rotation that aims the axis from a world position at the target at t.
    Matrix3 AimingRotation(TimeValue t, const Point3& worldPosition, Interval& valid);

    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod = CTRL_ABSOLUTE) override;
    void SetValue(TimeValue, void*, int = 1, GetSetMethod = CTRL_ABSOLUTE) override {}

    int NumRefs() override { return static_cast<int>(targets_.size()) + 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    bool constraint_;
    int axis_ = 0;
    BOOL flip_ = FALSE;
    std::vector<INode*> targets_;
};

// Position, rotation and scale sub-controllers composed as scale * rotation * translation (row vectors).
// The class id can be set, so fixtures can give a node a Biped or footsteps transform controller.
class PRSControl : public Control {
public:
    explicit PRSControl(Class_ID classId = prsControlClassID);

    Class_ID ClassID() override { return classId_; }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }

    Control* GetPositionController() override { return position_; }
    Control* GetRotationController() override { return rotation_; }
    Control* GetScaleController() override { return scale_; }
    BOOL SetPositionController(Control* c) override { return ReplaceReference(0, c) == REF_SUCCEED; }
    BOOL SetRotationController(Control* c) override { return ReplaceReference(1, c) == REF_SUCCEED; }
    BOOL SetScaleController(Control* c) override { return ReplaceReference(2, c) == REF_SUCCEED; }

    // The local transform at t; the parent's node transform is needed by look-at rotations.
    Matrix3 LocalTM(TimeValue t, const Matrix3& parentTM, Interval& valid);
    // Sets the sub-controllers so that the local transform at t becomes tm.
    void SetLocalTM(TimeValue t, const Matrix3& tm);

    // With CTRL_RELATIVE val holds the parent transform and receives local * parent.
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_RELATIVE) override;
    void SetValue(TimeValue t, void* val, int = 1, GetSetMethod = CTRL_ABSOLUTE) override;

    int NumSubs() override { return 3; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

protected:
    // Gives the clone clones of the sub-controllers and the base state.
    ReferenceTarget* CloneInto(PRSControl* clone, RemapDir& remap);

private:
    Class_ID classId_;
    Control* position_ = nullptr;
    Control* rotation_ = nullptr;
    Control* scale_ = nullptr;
};
