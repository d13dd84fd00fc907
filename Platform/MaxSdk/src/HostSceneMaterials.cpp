#include "HostSceneFormat.h"

#include <algorithm>

// Materials in the host scene file: the materials the nodes use, with their names and classes, the
// slots of Multi/Sub-Object materials, and plug-in materials with their parameter blocks.
namespace MaxSdk {
namespace SceneFile {

namespace {

namespace Kind {
const char* const Plain = "plain";
const char* const Multi = "multi";
}  // namespace Kind

void Collect(Mtl* material, std::vector<Mtl*>& materials) {
    if (!material || std::find(materials.begin(), materials.end(), material) != materials.end()) return;
    for (int i = 0; i < material->NumSubMtls(); ++i) Collect(material->GetSubMtl(i), materials);
    materials.push_back(material);
}

void CollectFromNodes(INode* node, std::vector<Mtl*>& materials) {
    Collect(node->GetMtl(), materials);
    for (int i = 0; i < node->NumberOfChildren(); ++i) CollectFromNodes(node->GetChildNode(i), materials);
}

}  // namespace

void WriteMaterials(TiXmlElement& root, INode* sceneRoot, TargetNumbers& numbers) {
    std::vector<Mtl*> materials;
    CollectFromNodes(sceneRoot, materials);
    for (Mtl* material : materials) {
        TiXmlElement element(Names::Material);
        element.SetAttribute("id", numbers.IdOf(material));
        element.SetAttribute("name", material->GetName().data());
        element.SetAttribute("class", ClassText(material->ClassID()));
        if (dynamic_cast<MultiMtl*>(material)) {
            element.SetAttribute("kind", Kind::Multi);
            for (int i = 0; i < material->NumSubMtls(); ++i) {
                TiXmlElement sub(Names::SubMaterial);
                sub.SetAttribute("material", numbers.IdOf(material->GetSubMtl(i)));
                element.InsertEndChild(sub);
            }
        } else if (OfferedByPlugin(*material)) {
            WritePlugin(element, *material, numbers);
        } else if (dynamic_cast<StandInMtl*>(material)) {
            element.SetAttribute("kind", Kind::Plain);
        } else {
            FailToKeep("a material", material->ClassID());
        }
        root.InsertEndChild(element);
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
