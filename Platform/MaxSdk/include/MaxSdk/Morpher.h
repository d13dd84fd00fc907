#pragma once

#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Modifier.h"

// One morph channel: an active flag, an optional target node, the stored target points and a weight
// block whose parameter 0 is the percentage (animatable by keys).
class MorphChannel {
public:
    // An empty channel holds nothing (no points, no target): the host leaves such channels between
    // used ones, and they change no vertex.
    bool IsEmpty() const { return points.empty() && !target; }
    bool active = true;
    std::vector<Point3> points;
    INode* target = nullptr;
    IParamBlock* weight = nullptr;
    TSTR name;
};

// The Morpher modifier (0x17BB6854, 0xA5CBA2A3). Enabled, it moves each vertex towards the active
// channels' points: v + sum(weight / 100 * (target - v)); channels whose point count differs from the
// mesh's are left out.
class MorpherModifier : public Modifier {
public:
    Class_ID ClassID() override { return morpherModifierClassID; }
    void GetClassName(TSTR& name) override { name = "Morpher"; }

    int NumChannels() const { return static_cast<int>(channels_.size()); }
    MorphChannel* GetChannel(int i) { return i >= 0 && i < NumChannels() ? &channels_[i] : nullptr; }
    // Adds a channel with its points and a weight percentage; gives its index.
    int AddChannel(const TSTR& name, const std::vector<Point3>& points, float weightPercent, INode* target = nullptr);
    // Adds a channel that holds nothing (inactive, weight 0), keeping the later channels' indices.
    int AddEmptyChannel();
    void SetChannelActive(int i, bool active);
    // The weight percentage at t, narrowing valid when the weight is animated.
    float ChannelWeight(int i, TimeValue t, Interval& valid);

    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

    // Each channel holds two references: 2i its target node, 2i + 1 its weight block.
    int NumRefs() override { return 2 * NumChannels(); }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;

private:
    std::vector<MorphChannel> channels_;
};
