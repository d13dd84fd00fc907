/*
 * Builds the sorted list of scene objects that a dialog offers. Update starts afresh from the
 * candidates, or from the collected scene nodes when there are none, and passes each through
 * AddObject, which drops excluded nodes and asks Classify for the kind.
 */
#include "dialogs/FilteredSceneObjects.h"

#include "mesh/GeometryState.h"

#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"

#include <algorithm>
#include <string>

namespace Quorvel {

// The first matching test decides, so the order counts: a bone is OTHER even if it has geometry,
// and a plane object is PLANES even if a mesh could be made from it.
int FilteredSceneObjects::Classify(INode* node)
{
    const ObjectAccessor object(node);
    if (ObjectAccessor::IsBone(object))
        return OTHER;
    Object* reference = node->GetObjectRef();
    if (reference && reference->ClassID() == planeObjectClassID)
        return PLANES;
    if (GeometryState::CanCreate(object))
        return MESHES;
    if (reference && reference->SuperClassID() == CAMERA_CLASS_ID)
        return CAMERAS;
    if (reference && reference->SuperClassID() == LIGHT_CLASS_ID)
        return LIGHTS;
    return OTHER;
}

void FilteredSceneObjects::AddObject(INode* node)
{
    if (!node || excluded.count(ObjectAccessor(node)))
        return;
    const int kind = Classify(node);
    // Kinds are bits tested against the allowed mask. Planes are let in whatever the mask says.
    if ((kind & allowedKinds) || kind == PLANES)
        entries.push_back({ObjectAccessor(node), kind});
}

void FilteredSceneObjects::Update()
{
    entries.clear();
    if (!candidates.empty()) {
        for (const ObjectAccessor& candidate : candidates)
            AddObject(candidate.node);
    } else {
        std::vector<ObjectAccessor> nodes;
        ObjectAccessor().CollectDescendants(nodes);
        for (const ObjectAccessor& object : nodes)
            AddObject(object.node);
    }
    // Byte-wise order of the UTF-8 names: case-sensitive, a prefix before its longer names.
    std::vector<std::pair<std::string, Entry>> named;
    named.reserve(entries.size());
    for (const Entry& entry : entries)
        named.emplace_back(entry.object.GetFullName().ToStdString(wxConvUTF8), entry);
    // Names are converted once per entry, not at every comparison. The stable sort keeps objects
    // of equal name in the order they were collected.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (size_t index = 0; index < named.size(); ++index)
        entries[index] = named[index].second;
}

}  // namespace Quorvel
