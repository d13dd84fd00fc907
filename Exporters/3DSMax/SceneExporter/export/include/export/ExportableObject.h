#pragma once

#include <wx/string.h>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

// An object of the export's tree of exportable objects.
class ExportableObject {
public:
    // One child node with the keys children can be ordered by (name, ID, ID number, child order).
    struct ChildInfo {
        ObjectAccessor object{nullptr};
        QuorvelObjectSettingsAccessor settings;
        wxString nodeName;
        wxString id;
        // The ID read as a number in the C locale; 0 when it does not start with one.
        float idNumber = 0.0f;
        // The smallest value for a child without settings, so such children sort first.
        int childOrder = 0;
    };

    static void InitializeInfo(ChildInfo& info, ObjectAccessor object, QuorvelObjectSettingsAccessor settings);
};

}  // namespace Quorvel
