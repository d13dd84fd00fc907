/*
 * Stores a numbered list of animatable parameters, each as a Point3 whatever its declared type,
 * with a float or int held in x. A parameter is a constant until it gets its first key; from then
 * on reads interpolate between keys and writes add keys. The typed getters all go through Read and
 * convert the result, while the setters go through Write and send a change message to dependents.
 */
#include "MaxSdk/IParamBlock.h"

#include <algorithm>
#include <cmath>

IParamBlock::IParamBlock(const std::vector<ParamType>& types) {
    for (ParamType type : types) params_.push_back(Param{type, Point3(), {}});
}

// A constant leaves the caller's interval as it was; a keyed parameter cuts it down to the single
// time t. Before the first key and after the last, the end values hold. A bad index returns false
// with v untouched.
bool IParamBlock::Read(int i, TimeValue t, Point3& v, Interval& valid) const {
    if (i < 0 || i >= NumParams()) return false;
    const Param& param = params_[i];
    if (param.keys.empty()) {
        v = param.constant;
        return true;
    }
    valid &= Interval(t, t);
    if (t <= param.keys.front().time) {
        v = param.keys.front().value;
    } else if (t >= param.keys.back().time) {
        v = param.keys.back().value;
    } else {
        // Here t lies strictly between the first and last key, so there are at least two keys and
        // the search stops before the end.
        std::size_t after = 1;
        while (param.keys[after].time < t) ++after;
        const Key& a = param.keys[after - 1];
        const Key& b = param.keys[after];
        // Key times differ because AddKey overwrites a key at the same time, so the divisor is not
        // zero. Keys of 10 at time 0 and 20 at time 100 give 10 + 10 * 0.25 = 12.5 at time 25.
        v = a.value + (b.value - a.value) * (float(t - a.time) / float(b.time - a.time));
    }
    return true;
}

BOOL IParamBlock::GetValue(int i, TimeValue t, float& v, Interval& valid) {
    Point3 value;
    if (!Read(i, t, value, valid)) return FALSE;
    v = value.x;
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue t, int& v, Interval& valid) {
    Point3 value;
    if (!Read(i, t, value, valid)) return FALSE;
    // Rounds to nearest, with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    v = static_cast<int>(std::lround(value.x));
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue t, Point3& v, Interval& valid) { return Read(i, t, v, valid); }

BOOL IParamBlock::GetValue(int i, TimeValue t, Color& v, Interval& valid) {
    Point3 value;
    if (!Read(i, t, value, valid)) return FALSE;
    v = Color(value);
    return TRUE;
}

BOOL IParamBlock::Write(int i, TimeValue t, const Point3& v) {
    if (i < 0 || i >= NumParams()) return FALSE;
    Param& param = params_[i];
    if (param.keys.empty()) {
        param.constant = v;
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        return TRUE;
    }
    return AddKey(i, t, v);
}

BOOL IParamBlock::SetValue(int i, TimeValue t, float v) { return Write(i, t, Point3(v, 0.0f, 0.0f)); }
BOOL IParamBlock::SetValue(int i, TimeValue t, int v) { return Write(i, t, Point3(float(v), 0.0f, 0.0f)); }
BOOL IParamBlock::SetValue(int i, TimeValue t, const Point3& v) { return Write(i, t, v); }
BOOL IParamBlock::SetValue(int i, TimeValue t, const Color& v) { return Write(i, t, Point3(v.r, v.g, v.b)); }

// Keeps the keys sorted by time, which Read depends on. With keys at 0 and 100, a key at 50 goes
// between them, while a second one at 100 replaces the value there. The first key makes Read
// ignore the constant.
BOOL IParamBlock::AddKey(int i, TimeValue t, const Point3& v) {
    if (i < 0 || i >= NumParams()) return FALSE;
    auto& keys = params_[i].keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, TimeValue time) { return k.time < time; });
    if (at != keys.end() && at->time == t)
        at->value = v;
    else
        keys.insert(at, Key{t, v});
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}

ReferenceTarget* IParamBlock::Clone(RemapDir& remap) {
    auto* clone = new IParamBlock({});
    clone->params_ = params_;
    BaseClone(this, clone, remap);
    return clone;
}

IParamBlock* CreateParameterBlock(const std::vector<ParamType>& types) { return new IParamBlock(types); }
