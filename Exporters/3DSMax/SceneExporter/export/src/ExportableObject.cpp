#include "export/ExportableObject.h"

#include <limits>

#include "foundation/TextConversions.h"

namespace Quorvel {

void ExportableObject::InitializeInfo(ChildInfo& info, ObjectAccessor object, QuorvelObjectSettingsAccessor settings) {
    info.object = object;
    info.settings.object = settings.object;
    info.nodeName = info.object.GetName(true);
    if (settings.object) {
        const wxString id = settings.GetID();
        if (!id.empty()) {
            info.id = id;
            info.idNumber = ReadLeadingFloat(id);
        }
    }
    info.childOrder = settings.object ? settings.GetChildOrder() : std::numeric_limits<int>::min();
}

}  // namespace Quorvel
