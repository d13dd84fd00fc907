/*
 * Gathers billboard objects with their settings, either from objects handed to Visit or by walking
 * the scene below a node. Both append to the caller's vector without clearing it.
 */
#include "export/BillboardCollection.h"

#include "export/ObjectTypeDetector.h"
#include "export/ObjectTypes.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

int BillboardCollector::Visit(const ExportableObjectPtr& object)
{
    if (object->type != &BillboardObjectType::GetInstance())
        return 1;
    result_->push_back({object->node, object->settings});
    return 0;
}

// The starting node itself is not added. The walk descends only through billboards, so one below
// another kind of object is not found, and parents precede their children.
void CollectBillboardNodes(std::vector<BillboardEntry>& result, ObjectAccessor node,
                           QuorvelSceneSettingsAccessor sceneSettings)
{
    std::vector<ObjectAccessor> children;
    node.GetChildren(children);
    for (const ObjectAccessor& child : children) {
        QuorvelObjectSettingsAccessor settings = sceneSettings.GetObjectSettings(child, true);
        ObjectTypeDetector detector;
        if (detector.DetectObjectType(child, false, settings) != &BillboardObjectType::GetInstance())
            continue;
        result.push_back({child, settings});
        CollectBillboardNodes(result, child, sceneSettings);
    }
}

}  // namespace Quorvel
