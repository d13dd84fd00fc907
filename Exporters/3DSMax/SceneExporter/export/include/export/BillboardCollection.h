#pragma once

#include <vector>

#include "export/ExportableObject.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class QuorvelSceneSettingsAccessor;

// One billboard of a billboard set: its node and the node's settings.
struct BillboardEntry {
    ObjectAccessor node{nullptr};
    QuorvelObjectSettingsAccessor settings;
};

// Collects the billboards of an exportable tree walk: billboards and the billboards below them,
// depth first; any other object ends its branch.
class BillboardCollector : public ExportableObject::IterateCallback {
public:
    explicit BillboardCollector(std::vector<BillboardEntry>& result) : result_(&result) {}
    int Visit(const ExportableObjectPtr& object) override;

private:
    std::vector<BillboardEntry>* result_;
};

// The same billboards found from the host node alone: each child's type is detected (settings are
// created for children without any) and billboard children are followed into.
void CollectBillboardNodes(std::vector<BillboardEntry>& result, ObjectAccessor node,
                           QuorvelSceneSettingsAccessor sceneSettings);

}  // namespace Quorvel
