/*
 * Builds the list of morph targets from the Morpher modifier on a node. Each active channel
 * becomes one target, whose shape comes from the channel's target node or, failing that, from the
 * points stored in the channel. Positions are scaled and turned to the export axes here, so that
 * they can be compared with the base geometry later. Without a geometry state only names, objects
 * and weight blocks are kept.
 */
#include "mesh/MeshMorpher.h"

#include <wx/string.h>

#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Morpher.h"
#include "MaxSdk/Object.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/MeshNormals.h"

namespace Quorvel {

namespace {

Point3 ExportPosition(const Point3& p, const MaxUpAxisConversion& conversion, float scale)
{
    // For an upAxis other than 1, the point (1, 2, 3) at scale 2 becomes (2, 6, -4).
    const Point3 scaled = p * scale;
    return conversion.upAxis == 1 ? scaled : Point3(scaled.x, scaled.z, -scaled.y);
}

// The target node's shape at time 0; a node that is no triangle mesh leaves the target without one.
void ReadTargetNode(MeshMorphTarget& target, INode* node, const MaxUpAxisConversion& conversion, float scale)
{
    Object* evaluated = node->EvalWorldState(0).obj;
    if (evaluated == nullptr || !evaluated->CanConvertToType(triObjectClassID))
        return;
    // The conversion may hand back the evaluated object itself or a new one. Only a new one
    // belongs to this function, hence the comparison before DeleteThis.
    auto* triangles = static_cast<TriObject*>(evaluated->ConvertToType(0, triObjectClassID));
    if (triangles == nullptr)
        return;
    Mesh& mesh = triangles->GetMesh();
    target.normals.reset(new MeshNormals);
    target.normals->Create(mesh, conversion);
    target.positions.resize(mesh.getNumVerts());
    for (int j = 0; j < mesh.getNumVerts(); ++j)
        target.positions[j] = ExportPosition(mesh.getVert(j), conversion, scale);
    if (triangles != evaluated)
        triangles->DeleteThis();
}

}  // namespace

bool MeshMorpher::Create(INode* node, const MaxUpAxisConversion& conversion, float scale)
{
    // Cleared first, so a node without a Morpher leaves no targets from an earlier call.
    targets.clear();
    modifier = nullptr;
    modifierEnabled = false;
    auto* morpher = static_cast<MorpherModifier*>(FindModifier(node, morpherModifierClassID));
    if (morpher == nullptr)
        return false;
    modifier = morpher;
    modifierEnabled = morpher->IsEnabled();

    for (int i = 0; i < morpher->NumChannels(); ++i) {
        const MorphChannel& channel = *morpher->GetChannel(i);
        if (!channel.active)
            continue;
        MeshMorphTargetPtr target(new MeshMorphTarget);
        target->weightBlock = channel.weight;
        // Added before it is named, so size() - 1 below is its own place: the second active
        // channel without a target node is named "1", whatever its channel number.
        targets.push_back(target);
        if (channel.target != nullptr) {
            target->object = ObjectAccessor(channel.target);
            target->name = target->object.GetName(true);
            if (geometryState != nullptr)
                ReadTargetNode(*target, channel.target, conversion, scale);
        } else {
            // Named by its place among the targets, not by its channel.
            target->name = wxString::Format("%d", static_cast<int>(targets.size()) - 1);
            if (geometryState != nullptr) {
                target->positions.reserve(channel.points.size());
                for (const Point3& point : channel.points)
                    target->positions.push_back(ExportPosition(point, conversion, scale));
            }
        }
    }
    // False also for a Morpher with no active channel, although modifier is then set.
    return !targets.empty();
}

}  // namespace Quorvel
