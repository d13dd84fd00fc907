#pragma once

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/ParamTypes.h"
#include "MaxSdk/Reference.h"

// The old-style parameter block: parameters by position, each a constant or animated by keys.
// Integers are stored as floats and rounded when read, as the host's integer parameters are.
class IParamBlock : public ReferenceTarget {
public:
    // One entry per parameter: TYPE_FLOAT, TYPE_INT, TYPE_POINT3 or TYPE_RGBA.
    explicit IParamBlock(const std::vector<ParamType>& types);

    Class_ID ClassID() override { return paramBlockClassID; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK_CLASS_ID; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

    int NumParams() const { return static_cast<int>(params_.size()); }
    ParamType GetParameterType(int i) const { return params_[i].type; }
    bool IsAnimated(int i) const { return !params_[i].keys.empty(); }

    // Each read of an animated parameter narrows valid to the instant read.
    BOOL GetValue(int i, TimeValue t, float& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, int& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, Point3& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, Color& v, Interval& valid);
    // Sets the constant, or the key at t of an animated parameter; notifies the dependents.
    BOOL SetValue(int i, TimeValue t, float v);
    BOOL SetValue(int i, TimeValue t, int v);
    BOOL SetValue(int i, TimeValue t, const Point3& v);
    BOOL SetValue(int i, TimeValue t, const Color& v);
    // Animates the parameter with a key.
    BOOL AddKey(int i, TimeValue t, const Point3& v);
    BOOL AddKey(int i, TimeValue t, float v) { return AddKey(i, t, Point3(v, 0.0f, 0.0f)); }

    // A key's value: a scalar parameter keeps it in x.
    struct Key {
        TimeValue time;
        Point3 value;
    };
    // The keys of parameter i in time order; empty for a constant parameter.
    const std::vector<Key>& Keys(int i) const { return params_[i].keys; }

    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    struct Param {
        ParamType type;
        Point3 constant;
        std::vector<Key> keys;
    };
    bool Read(int i, TimeValue t, Point3& v, Interval& valid) const;
    BOOL Write(int i, TimeValue t, const Point3& v);

    std::vector<Param> params_;
};

IParamBlock* CreateParameterBlock(const std::vector<ParamType>& types);
