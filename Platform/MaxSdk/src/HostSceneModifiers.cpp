/*
 * Saves a modifier as an XML element and builds it again from one. WriteModifier picks the form by
 * class and ReadModifier by "kind": bones with weights, morph channels, or a plug-in's own form.
 * Weights and channel points are set during the read, while nodes are looked up in links, so
 * elements and modifiers must stay alive until ReadContext::ResolveLinks has run. ReadLocalData is
 * a separate step because local data belongs to one application of the modifier, which the caller
 * supplies.
 */
#include "HostSceneFormat.h"

// Modifiers in the host scene file: Skin and Physique with their bones, init transforms and weights,
// the Morpher with its channels and weight keys, plug-in modifiers with their parameter blocks and own
// data; each with its enable state and the local data of its application in the stack.
namespace MaxSdk {
namespace SceneFile {

namespace {

namespace Kind {
const char* const Skin = "skin";
const char* const Physique = "physique";
const char* const Morpher = "morpher";
}  // namespace Kind

void WriteBones(TiXmlElement& element, BoneDeformer& deformer, TargetNumbers& numbers) {
    element.SetAttribute("meshInitTM", Text(deformer.MeshInitTM()));
    for (int b = 0; b < deformer.BoneCount(); ++b) {
        TiXmlElement bone(Names::Bone);
        // The identity stays when the bone has no node to ask about, so each bone element carries
        // an initTM, which ReadBones reads without a fallback.
        Matrix3 initTM(1);
        // A bone whose node was deleted keeps its place, so the weights' bone indices stay right.
        bone.SetAttribute("node", numbers.IdOf(deformer.Bone(b)));
        if (INode* node = deformer.Bone(b)) deformer.BoneInitTM(node, initTM);
        bone.SetAttribute("initTM", Text(initTM));
        element.InsertEndChild(bone);
    }
    auto* physique = dynamic_cast<PhysiqueModifier*>(&deformer);
    // One weights element per vertex, in vertex order, as (bone index, weight) pairs.
    for (int v = 0; v < deformer.VertexCount(); ++v) {
        TiXmlElement weights(Names::Weights);
        // A vertex held by bone 0 at 0.75 and bone 2 at 0.25 gives 0, 0.75, 2, 0.25. A vertex
        // without influences still gets an element, as leaving it out would shift the weights of
        // the vertices after it.
        std::vector<double> pairs;
        for (const BoneDeformer::Influence& influence : deformer.Influences(v)) {
            pairs.push_back(influence.bone);
            pairs.push_back(influence.weight);
        }
        weights.SetAttribute("pairs", Format(pairs));
        if (physique && !physique->HasVertexData(v)) weights.SetAttribute("data", FlagText(false));
        element.InsertEndChild(weights);
    }
}

void ReadBones(const TiXmlElement& element, BoneDeformer& deformer, ReadContext& context) {
    deformer.SetMeshInitTM(element.Attribute("meshInitTM") ? MatrixOf(element, "meshInitTM") : Matrix3(1));
    // Matrices are parsed now, so a bad one faults during the read and the link has only nodes to
    // find. The link copies this list, which ends with the function.
    std::vector<std::pair<const TiXmlElement*, Matrix3>> bones;
    ForEachChild(element, Names::Bone, [&](const TiXmlElement& bone) { bones.emplace_back(&bone, MatrixOf(bone, "initTM")); });
    // Bones are nodes, which may come later in the file; their order is their index.
    context.Link([bones, &deformer, &context]() {
        // A node of 0 comes back as null and AddBone is still called for it, one call per element,
        // in keeping with the indices the weights use.
        for (const auto& bone : bones) deformer.AddBone(context.Find<INode>(*bone.first, "node"), bone.second);
    });
    auto* physique = dynamic_cast<PhysiqueModifier*>(&deformer);
    int vertex = 0;
    ForEachChild(element, Names::Weights, [&](const TiXmlElement& weights) {
        std::vector<double> pairs = NumberList(weights, "pairs", 2);
        std::vector<BoneDeformer::Influence> influences;
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            // Indices are checked against the list read above, because the links have not yet
            // added the bones to the deformer. The range tests come before the conversion to int.
            // With 3 bones, 2 passes, while 3, -1 and 1.5 fault.
            if (pairs[i] < 0 || pairs[i] >= double(bones.size()) || pairs[i] != double(int(pairs[i])))
                Fail(weights, "a weight names bone " + Format({pairs[i]}) + " of the modifier's " +
                                  std::to_string(bones.size()));
            influences.push_back({int(pairs[i]), float(pairs[i + 1])});
        }
        deformer.SetInfluences(vertex, influences);
        if (physique && !Flag(weights, "data", true)) physique->SetVertexWithoutData(vertex);
        ++vertex;
    });
}

void WriteChannels(TiXmlElement& element, MorpherModifier& morpher, TargetNumbers& numbers) {
    for (int c = 0; c < morpher.NumChannels(); ++c) {
        MorphChannel* channel = morpher.GetChannel(c);
        TiXmlElement written(Names::Channel);
        written.SetAttribute("name", channel->name.data());
        written.SetAttribute("active", FlagText(channel->active));
        written.SetAttribute("target", numbers.IdOf(channel->target));
        std::vector<double> points;
        for (const Point3& p : channel->points) points.insert(points.end(), {p.x, p.y, p.z});
        written.SetAttribute("points", Format(points));
        // The weight is sampled at time 0, and the interval is passed because the call asks for
        // one; its result is not used. Animation is kept separately, as keys of the weight's
        // block.
        Interval valid = FOREVER;
        written.SetAttribute("weight", Format({morpher.ChannelWeight(c, 0, valid)}));
        if (channel->weight) WriteParamKeys(written, *channel->weight);
        element.InsertEndChild(written);
    }
}

void ReadChannels(const TiXmlElement& element, MorpherModifier& morpher, ReadContext& context) {
    ForEachChild(element, Names::Channel, [&](const TiXmlElement& channel) {
        std::vector<double> numbers = channel.Attribute("points") ? NumberList(channel, "points", 3) : std::vector<double>();
        std::vector<Point3> points;
        // Stepping by three stays in bounds because NumberList was asked for groups of 3: six
        // numbers make two points.
        for (std::size_t i = 0; i < numbers.size(); i += 3) points.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2]);
        int index = morpher.AddChannel(TextOf(channel, "name").c_str(), points, float(Number(channel, "weight", 0)));
        MorphChannel* read = morpher.GetChannel(index);
        read->active = Flag(channel, "active", true);
        ReadParamKeys(channel, *read->weight);
        if (channel.Attribute("target"))
            context.Link([&channel, index, &morpher, &context]() {
                // A channel's target is set at reference 2 * index, so channel 3 uses reference 6.
                // ReplaceReference, unlike assigning the pointer, also registers the morpher as a
                // dependent of the node.
                morpher.ReplaceReference(2 * index, context.Find<INode>(channel, "target"));
            });
    });
}

}  // namespace

void WriteModifier(TiXmlElement& parent, Modifier* modifier, ModContext* context, TargetNumbers& numbers) {
    if (!modifier) return;
    TiXmlElement& element = *parent.InsertEndChild(TiXmlElement(Names::Modifier))->ToElement();
    numbers.Written(modifier, &element);
    element.SetAttribute("class", ClassText(modifier->ClassID()));
    element.SetAttribute("enabled", FlagText(modifier->IsEnabled()));
    if (auto* physique = dynamic_cast<PhysiqueModifier*>(modifier)) {
        element.SetAttribute("kind", Kind::Physique);
        element.SetAttribute("initialPose", FlagText(physique->InInitialPose()));
        WriteBones(element, *physique, numbers);
    } else if (auto* skin = dynamic_cast<SkinModifier*>(modifier)) {
        element.SetAttribute("kind", Kind::Skin);
        WriteBones(element, *skin, numbers);
    } else if (auto* morpher = dynamic_cast<MorpherModifier*>(modifier)) {
        element.SetAttribute("kind", Kind::Morpher);
        WriteChannels(element, *morpher, numbers);
    } else if (OfferedByPlugin(*modifier)) {
        WritePlugin(element, *modifier, numbers);
    } else {
        FailToKeep("a modifier", modifier->ClassID());
    }
    // Both tests are needed: the context may be null, and an application may have no local data.
    if (context && context->localData) {
        TiXmlElement& localData = *element.InsertEndChild(TiXmlElement(Names::LocalData))->ToElement();
        WriteDataChunks(localData, "the local data of a modifier of class " + ClassText(modifier->ClassID()),
                        [&](ISave& save) { return modifier->SaveLocalData(&save, context->localData); });
    }
}

void ReadLocalData(const TiXmlElement& element, Modifier& modifier, ModContext& application, ReadContext& context) {
    const TiXmlElement* localData = element.FirstChildElement(Names::LocalData);
    if (!localData) return;
    // LoadLocalData gets the address of the application's pointer, so it can put the data it
    // creates straight into the application. Without a saved element, the application is left as
    // it is.
    ReadDataChunks(*localData, context.loader, "the modifier of class " + ClassText(modifier.ClassID()), [&](ILoad& load) {
        // The loader makes the local data; a stack's new context has none yet.
        return modifier.LoadLocalData(&load, &application.localData);
    });
}

// Each branch sets the modifier or faults, so the steps after them can use it. The holder takes it
// before its contents are read, so a fault in a bone or channel leaves no stray object.
Modifier* ReadModifier(const TiXmlElement& element, ReadContext& context) {
    std::string kind = TextOf(element, "kind");
    Modifier* modifier = nullptr;
    if (kind == Kind::Skin) {
        auto* skin = context.held.Hold(new SkinModifier());
        ReadBones(element, *skin, context);
        modifier = skin;
    } else if (kind == Kind::Physique) {
        auto* physique = context.held.Hold(new PhysiqueModifier());
        ReadBones(element, *physique, context);
        physique->SetInitialPose(Flag(element, "initialPose", false));
        modifier = physique;
    } else if (kind == Kind::Morpher) {
        auto* morpher = context.held.Hold(new MorpherModifier());
        ReadChannels(element, *morpher, context);
        modifier = morpher;
    } else if (kind == PluginKind) {
        modifier = CreatePlugin<Modifier>(element, context, "modifier");
    } else {
        Fail(element, "unknown modifier kind \"" + kind + "\"");
    }
    // Only the disabled state needs a flag, so a missing attribute means enabled and leaves the
    // new modifier as constructed.
    if (!Flag(element, "enabled", true)) modifier->SetAFlag(A_MOD_DISABLED);
    // Modifiers carry an id only when a parameter block refers to them.
    if (element.Attribute("id")) context.NumberTarget(element, modifier, "a modifier whose id another target of the file has");
    return modifier;
}

}  // namespace SceneFile
}  // namespace MaxSdk
