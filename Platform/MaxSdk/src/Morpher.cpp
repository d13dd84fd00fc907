/*
 * Deforms a mesh by adding weighted offsets towards the stored points of each channel. Channel i
 * uses two references: 2 * i for its target node and 2 * i + 1 for the parameter block with its
 * weight in percent.
 */
#include "MaxSdk/Morpher.h"

int MorpherModifier::AddChannel(const TSTR& name, const std::vector<Point3>& points, float weightPercent,
                                INode* target) {
    // The channel must exist before its references are set, as SetReference ignores a channel it
    // cannot find.
    channels_.emplace_back();
    MorphChannel& channel = channels_.back();
    channel.name = name;
    channel.points = points;
    int index = NumChannels() - 1;
    IParamBlock* weight = CreateParameterBlock({TYPE_FLOAT});
    weight->SetValue(0, 0, weightPercent);
    ReplaceReference(2 * index + 1, weight);
    // The target is optional: the deformation reads the channel's points, not the node.
    if (target) ReplaceReference(2 * index, target);
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    return index;
}

int MorpherModifier::AddEmptyChannel() {
    int index = AddChannel(TSTR(), std::vector<Point3>(), 0.0f);
    channels_[index].active = false;
    return index;
}

void MorpherModifier::SetChannelActive(int i, bool active) {
    if (MorphChannel* channel = GetChannel(i)) {
        channel->active = active;
        NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    }
}

float MorpherModifier::ChannelWeight(int i, TimeValue t, Interval& valid) {
    float percent = 0.0f;
    MorphChannel* channel = GetChannel(i);
    if (channel && channel->weight) channel->weight->GetValue(0, t, percent, valid);
    return percent;
}

void MorpherModifier::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode*) {
    if (!os || !os->obj) return;
    // The cast is unchecked, so the stack must deliver a TriObject here.
    Mesh& mesh = static_cast<TriObject*>(os->obj)->mesh;
    // Offsets are measured from this copy, so one channel's result does not feed into the next.
    const std::vector<Point3> base = mesh.verts;
    Interval valid = FOREVER;
    for (int c = 0; c < NumChannels(); ++c) {
        const MorphChannel& channel = channels_[c];
        // Points pair with vertices by index, so a channel with a different count is left out.
        if (!channel.active || channel.points.size() != base.size()) continue;
        float weight = ChannelWeight(c, t, valid) / 100.0f;
        // With a base of 10, a point of 14 at 50% adds 2 and a point of 18 at 25% adds 2 more,
        // giving 14.
        for (std::size_t v = 0; v < base.size(); ++v) mesh.verts[v] += (channel.points[v] - base[v]) * weight;
    }
}

RefTargetHandle MorpherModifier::GetReference(int i) {
    // Reference 5 is channel 2, and being odd it is the weight.
    MorphChannel* channel = GetChannel(i / 2);
    if (!channel) return nullptr;
    return i % 2 == 0 ? static_cast<RefTargetHandle>(channel->target) : channel->weight;
}

void MorpherModifier::SetReference(int i, RefTargetHandle target) {
    MorphChannel* channel = GetChannel(i / 2);
    if (!channel) return;
    if (i % 2 == 0)
        channel->target = static_cast<INode*>(target);
    else
        channel->weight = static_cast<IParamBlock*>(target);
}
