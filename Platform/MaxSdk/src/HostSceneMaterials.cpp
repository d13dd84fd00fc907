#include "HostSceneFormat.h"

// Materials in the host scene file: the materials the nodes use, with their names and classes, the
// slots of Multi/Sub-Object materials, and plug-in materials with their parameter blocks.
namespace MaxSdk {
namespace SceneFile {

namespace {

namespace Kind {
const char* const Plain = "plain";
const char* const Multi = "multi";
}  // namespace Kind

void CollectFromNodes(INode* node, std::vector<Mtl*>& materials) {
    if (node->GetMtl()) materials.push_back(node->GetMtl());
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectFromNodes(node->GetChildNode(i), materials);
}

}  // namespace

void WriteMaterials(TiXmlElement& root, INode* sceneRoot, TargetNumbers& numbers) {
    std::vector<Mtl*> materials;
    CollectFromNodes(sceneRoot, materials);
    for (Mtl* material : materials) WriteMaterial(root, material, numbers);
}

void WriteMaterial(TiXmlElement& root, Mtl* material, TargetNumbers& numbers) {
    if (!material || numbers.IsWritten(material)) return;
    // The reader finds sub-materials as it meets them, so they come first.
    for (int i = 0; i < material->NumSubMtls(); ++i) WriteMaterial(root, material->GetSubMtl(i), numbers);
    TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Material))->ToElement();
    numbers.Written(material, element);
    element->SetAttribute("id", numbers.IdOf(material));
    element->SetAttribute("name", material->GetName().data());
    element->SetAttribute("class", ClassText(material->ClassID()));
    if (dynamic_cast<MultiMtl*>(material)) {
        element->SetAttribute("kind", Kind::Multi);
        for (int i = 0; i < material->NumSubMtls(); ++i) {
            TiXmlElement sub(Names::SubMaterial);
            sub.SetAttribute("material", numbers.IdOf(material->GetSubMtl(i)));
            element->InsertEndChild(sub);
        }
    } else if (OfferedByPlugin(*material)) {
        WritePlugin(*element, *material, numbers);
    } else if (dynamic_cast<StandInMtl*>(material)) {
        element->SetAttribute("kind", Kind::Plain);
    } else {
        FailToKeep("a material", material->ClassID());
    }
}

void ReadMaterials(const TiXmlElement& root, ReadContext& context) {
    ForEachChild(root, Names::Material, [&](const TiXmlElement& element) {
        std::string kind = TextOf(element, "kind");
        Mtl* material = nullptr;
        if (kind == Kind::Plain) {
            material = context.held.Hold(new StandInMtl(TSTR(), ClassOf(element)));
        } else if (kind == Kind::Multi) {
            MultiMtl* multi = context.held.Hold(NewDefaultMultiMtl());
            // Slots are kept by position; each names a material written before this one, or none.
            int slot = 0;
            ForEachChild(element, Names::SubMaterial, [&](const TiXmlElement& sub) {
                multi->SetSubMtl(slot++, context.Find<Mtl>(sub, "material"));
            });
            material = multi;
        } else if (kind == PluginKind) {
            material = CreatePlugin<Mtl>(element, context, "material");
        } else {
            Fail(element, "unknown material kind \"" + kind + "\"");
        }
        material->SetName(TextOf(element, "name").c_str());
        context.NumberTarget(element, material, "a material without an id of its own");
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk

namespace MaxSdk {
namespace SceneFile {

namespace {

// What the save refuses, in the words of its message.
std::string KindOfTarget(ReferenceTarget* target) {
    if (dynamic_cast<Object*>(target)) return "an object";
    if (dynamic_cast<Modifier*>(target)) return "a modifier";
    if (dynamic_cast<Texmap*>(target)) return "a texture map";
    if (dynamic_cast<INode*>(target)) return "a node outside the scene tree";
    return "a reference target";
}

// The host's Bitmap map, kept as its file and map channel.
const char* const BitmapMapKind = "bitmap";

void WriteBitmapMap(TiXmlElement& root, BitmapTex& bitmap, TargetNumbers& numbers) {
    TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Target))->ToElement();
    numbers.Written(&bitmap, element);
    element->SetAttribute("id", numbers.IdOf(&bitmap));
    element->SetAttribute("class", ClassText(bitmap.ClassID()));
    element->SetAttribute("name", bitmap.GetName().data());
    element->SetAttribute("kind", BitmapMapKind);
    element->SetAttribute("file", bitmap.GetMapName());
    element->SetAttribute("channel", bitmap.GetMapChannel());
}

}  // namespace

void WriteHeldTargets(TiXmlElement& root, TargetNumbers& numbers) {
    // Writing a target may number further ones (its blocks' references): go on until none is left.
    for (std::vector<ReferenceTarget*> pending = numbers.Unwritten(); !pending.empty(); pending = numbers.Unwritten()) {
        for (ReferenceTarget* target : pending) {
            if (numbers.IsWritten(target)) continue;
            if (auto* material = dynamic_cast<Mtl*>(target)) {
                WriteMaterial(root, material, numbers);
                continue;
            }
            if (auto* bitmap = dynamic_cast<BitmapTex*>(target)) {
                WriteBitmapMap(root, *bitmap, numbers);
                continue;
            }
            if (dynamic_cast<INode*>(target) || !OfferedByPlugin(*target)) FailToKeep(KindOfTarget(target), target->ClassID());
            TiXmlElement* element = root.InsertEndChild(TiXmlElement(Names::Target))->ToElement();
            numbers.Written(target, element);
            element->SetAttribute("id", numbers.IdOf(target));
            element->SetAttribute("class", ClassText(target->ClassID()));
            if (auto* named = dynamic_cast<MtlBase*>(target)) element->SetAttribute("name", named->GetName().data());
            WritePlugin(*element, *target, numbers);
        }
    }
}

void ReadHeldTargets(const TiXmlElement& root, ReadContext& context) {
    ForEachChild(root, Names::Target, [&](const TiXmlElement& element) {
        std::string kind = TextOf(element, "kind");
        ReferenceTarget* target = nullptr;
        if (kind == BitmapMapKind)
            target = context.held.Hold(new BitmapTex(TextOf(element, "file").c_str(), WholeNumber(element, "channel", 1, 0, 99)));
        else if (kind == PluginKind)
            target = CreatePluginInstance(element, context);
        else
            Fail(element, "a held target that is no plug-in's");
        if (auto* named = dynamic_cast<MtlBase*>(target)) named->SetName(TextOf(element, "name").c_str());
        context.NumberTarget(element, target, "a held target without an id of its own");
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk
