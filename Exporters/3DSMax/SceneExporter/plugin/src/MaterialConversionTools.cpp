/*
 * Converts scene materials to the plug-in's own kind, makes slaves of them, turns slaves back into
 * their masters and sets render-to-texture destinations. The actions walk over nodes and treat a
 * plain material and the slots of a multi-material alike, one level deep. Conversion falls back to
 * the whole scene when nothing is selected; the others work on the selection alone. Converting and
 * reverting change a multi-material in place, while making slaves gives the node a new one.
 */
#include "plugin/MaterialConversionTools.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "dialogs/RenderToTextureDestinationsDialog.h"
#include "foundation/MaxSceneQueries.h"
#include "materials/MaterialTools.h"
#include "materials/QuorvelMaterial.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/ObjectAccessor.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

bool IsMultiMaterial(Mtl* material) { return material && material->ClassID() == multiMaterialClassID; }

// The nodes the actions look at: neither internal nor without material.
Mtl* MaterialToWorkOn(INode* node) {
    if (!node || ObjectAccessor::IsInternalObject(ObjectAccessor(node))) return nullptr;
    return node->GetMtl();
}

// Copies the selection into a list first, so the loops do not depend on it while they change
// materials.
std::vector<INode*> SelectedNodes() {
    Interface* host = GetCOREInterface();
    std::vector<INode*> nodes;
    for (int i = 0; i < host->GetSelNodeCount(); ++i) nodes.push_back(host->GetSelNode(i));
    return nodes;
}

// Each source material converts once per run.
class Conversions {
public:
    // Nodes that shared a source material share the converted one too. "Steel" is converted once
    // and named from "Steel_Quorvel".
    QuorvelMaterial* Of(Mtl* source) {
        // A source not seen before gets a null entry here; the reference lets the new material be
        // stored without a second lookup.
        QuorvelMaterial*& converted = converted_[source];
        if (!converted) {
            converted = ConvertToQuorvelMaterial(source);
            SetUniqueMaterialName(converted, std::string(source->GetName().data()) + "_Quorvel");
        }
        return converted;
    }

private:
    std::map<Mtl*, QuorvelMaterial*> converted_;
};

// Names the slaves of one run: "<master>_slave<n>", n carrying on from the last slave named.
class SlaveNames {
public:
    void Name(QuorvelMaterial* slave, QuorvelMaterial* master) {
        const std::string base = std::string(master->GetName().data()) + "_slave";
        // The counter is not raised after a success, so the next call tries the same number again.
        // Two slaves of "Steel" become "Steel_slave1" and "Steel_slave2"; a slave of "Wood" after
        // them starts at "Wood_slave2", as that name is still free.
        for (;; ++counter_) {
            char number[16];
            std::snprintf(number, sizeof number, "%d", counter_);
            const std::string name = base + number;
            // Slaves of a new multi-material are in no scene material yet: their names count too.
            if (GetCOREInterface7()->FindMtlNameInScene(TSTR(name.c_str())) || !given_.insert(name).second) continue;
            slave->SetName(TSTR(name.c_str()));
            return;
        }
    }

private:
    int counter_ = 1;
    std::set<std::string> given_;
};

// A plug-in material without a master, which a slave can be made of.
QuorvelMaterial* PossibleMaster(Mtl* material) {
    QuorvelMaterial* plugin = AsQuorvelMaterial(material);
    // A slave is turned down here, so no slave is made of another slave.
    return plugin && !plugin->GetMasterMaterial() ? plugin : nullptr;
}

QuorvelMaterial* NewSlave(QuorvelMaterial* master, SlaveNames& names) {
    auto* slave = new QuorvelMaterial(master);
    names.Name(slave, master);
    return slave;
}

QuorvelMaterial* MasterOf(Mtl* material) {
    QuorvelMaterial* plugin = AsQuorvelMaterial(material);
    return plugin ? plugin->GetMasterMaterial() : nullptr;
}

}  // namespace

void ConvertToQuorvelMaterials() {
    // The pause object lives until the function returns and so spans all the material changes
    // below.
    ScopedRendererPause pause{wxString()};
    std::set<INode*> nodes;
    // The set holds a node once, even if it is reached both directly and through a parent.
    if (CollectSelectedNodes(nodes) == 0) {
        INode* root = GetCOREInterface()->GetRootNode();
        for (int i = 0; i < root->NumberOfChildren(); ++i) CollectNodesRecursive(nodes, root->GetChildNode(i), true);
    }
    Conversions conversions;
    for (INode* node : nodes) {
        Mtl* material = MaterialToWorkOn(node);
        if (!material) continue;
        if (!IsMultiMaterial(material)) {
            if (!AsQuorvelMaterial(material)) node->SetMtl(conversions.Of(material));
            continue;
        }
        for (int i = 0; i < material->NumSubMtls(); ++i) {
            Mtl* sub = material->GetSubMtl(i);
            // The slot is changed in the multi-material itself, so other nodes using it get the
            // new sub-material as well. When such a node's turn comes, the slot already holds a
            // plug-in material and is passed over.
            if (sub && !AsQuorvelMaterial(sub)) material->SetSubMtl(i, conversions.Of(sub));
        }
        // The live views show the multi-material's new sub-materials at once.
        QuorvelSceneViewManager::GetInstance().RefreshObjects(ObjectAccessor(node));
    }
}

void CreateMasterSlaveMaterials() {
    ScopedRendererPause pause{wxString()};
    // One object serves the whole run, because it has to remember the names already given.
    SlaveNames names;
    for (INode* node : SelectedNodes()) {
        Mtl* material = MaterialToWorkOn(node);
        if (!material) continue;
        if (!IsMultiMaterial(material)) {
            if (QuorvelMaterial* master = PossibleMaster(material)) node->SetMtl(NewSlave(master, names));
            continue;
        }
        std::vector<Mtl*> subs;
        bool madeSlave = false;
        for (int i = 0; i < material->NumSubMtls(); ++i) {
            Mtl* sub = material->GetSubMtl(i);
            QuorvelMaterial* master = PossibleMaster(sub);
            // A slot that yields no slave keeps its old entry, so the list stays as long as the
            // original and in the same order.
            subs.push_back(master ? NewSlave(master, names) : sub);
            madeSlave = madeSlave || master;
        }
        // Without a new slave the node keeps its material, and no replacement is created.
        if (!madeSlave) continue;
        MultiMtl* replacement = NewDefaultMultiMtl();
        replacement->SetNumSubMtls(static_cast<int>(subs.size()));
        // Each sub-material returns to its old slot, because faces pick their material by slot
        // number. The original multi-material is not touched, so nodes outside the selection keep
        // their masters.
        for (int i = 0; i < static_cast<int>(subs.size()); ++i) replacement->SetSubMtl(i, subs[i]);
        node->SetMtl(replacement);
    }
}

void RevertToMasterMaterials() {
    ScopedRendererPause pause{wxString()};
    for (INode* node : SelectedNodes()) {
        Mtl* material = MaterialToWorkOn(node);
        if (!material) continue;
        if (!IsMultiMaterial(material)) {
            if (QuorvelMaterial* master = MasterOf(material)) node->SetMtl(master);
            continue;
        }
        // Only slots holding a slave change. The multi-material stays on the node, even one that
        // CreateMasterSlaveMaterials put there.
        for (int i = 0; i < material->NumSubMtls(); ++i)
            if (QuorvelMaterial* master = MasterOf(material->GetSubMtl(i))) material->SetSubMtl(i, master);
    }
}

ToolDialog<RenderToTextureDestination>& RenderToTextureDestinationPrompt() {
    static ToolDialog<RenderToTextureDestination> dialog{[](RenderToTextureDestination& destination) {
        Set3DSMaxRenderToTextureDestinationsDialog run;
        run.technique = destination.technique;
        run.pass = destination.pass;
        run.textureUnit = destination.textureUnit;
        // The destination is written only after a result of 1, so a cancelled dialog leaves it as
        // it came in.
        if (run.DoModal(Set3DSMaxRenderToTextureDestinationsDialog::TemplateId) != 1) return false;
        destination = {run.technique, run.pass, run.textureUnit};
        return true;
    }, {}};
    return dialog;
}

void SetRenderToTextureDestinations() {
    RenderToTextureDestination destination;
    if (RenderToTextureDestinationPrompt().Show(destination)) SetRenderToTextureDestinations(destination);
}

void SetRenderToTextureDestinations(const RenderToTextureDestination& destination) {
    // A material shared by several nodes or slots is set once: the insert fails on its second
    // appearance.
    std::set<QuorvelMaterial*> done;
    auto set = [&](Mtl* material) {
        QuorvelMaterial* plugin = AsQuorvelMaterial(material);
        if (plugin && done.insert(plugin).second)
            plugin->SetRenderToTextureDestination(destination.technique, destination.pass, destination.textureUnit);
    };
    // Internal objects are not left out here.
    for (INode* node : SelectedNodes()) {
        Mtl* material = node->GetMtl();
        if (!IsMultiMaterial(material)) {
            set(material);
            continue;
        }
        for (int i = 0; i < material->NumSubMtls(); ++i) set(material->GetSubMtl(i));
    }
}

}  // namespace Quorvel
