#pragma once

#include <map>
#include <set>
#include <vector>

#include <wx/string.h>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class Object;

namespace Quorvel {

class DetectableObjectType;

// A type offered by a detection, preferred when the node's "Type" names it or, with no "Type", when
// its test recognised the node.
struct ObjectTypeCandidate {
    const DetectableObjectType* type = nullptr;
    bool preferred = false;
};

using ObjectTypeSet = std::set<const DetectableObjectType*>;
using ObjectTypeSubstitutions = std::map<const DetectableObjectType*, const DetectableObjectType*>;

class ObjectTypeDetectionContextBase {
public:
    virtual ~ObjectTypeDetectionContextBase() = default;
};

// The state of one detection, handed to every type's test.
class ObjectTypeDetectionContext : public ObjectTypeDetectionContextBase {
public:
    // An excluded type is ignored; a substituted one is replaced; a repeated one keeps its first place
    // and becomes preferred when either mark is.
    void AddCandidate(const DetectableObjectType* type, bool preferred);

    ObjectAccessor node{nullptr};
    // The node's "Type" setting, or empty.
    wxString typeName;
    std::vector<ObjectTypeCandidate> candidates;
    ObjectTypeSet excludedTypes;
    ObjectTypeSubstitutions typeSubstitutions;
    // The node's object evaluated at time 0; null for the scene root.
    Object* evaluatedObject = nullptr;
};

class ObjectTypeDetectorBase {
public:
    virtual ~ObjectTypeDetectorBase() = default;
    virtual void PrepareContext(ObjectTypeDetectionContext& context) {}

    // Filled by the owner before detecting; excluded types never become candidates.
    ObjectTypeSet excludedTypes;
    ObjectTypeSubstitutions typeSubstitutions;
    // Set by the last detection: the winner and every candidate, sorted by display name.
    const DetectableObjectType* detectedType = nullptr;
    std::vector<ObjectTypeCandidate> candidates;
};

// Classifies a host node as one of the registered object types.
class ObjectTypeDetector : public ObjectTypeDetectorBase {
public:
    // The evaluated object becomes the node's object at time 0, none for the scene root.
    void PrepareContext(ObjectTypeDetectionContext& context) override;

    // The winner: the first preferred candidate, else the first one that is not explicit-only, else
    // the first explicit-only one, else none. With ignoreTypeSetting the node's "Type" is not read.
    const DetectableObjectType* DetectObjectType(ObjectAccessor node, bool ignoreTypeSetting,
                                                 QuorvelObjectSettingsAccessor settings);
    const DetectableObjectType* DetectNodeType(ObjectAccessor node, QuorvelObjectSettingsAccessor settings)
    {
        return DetectObjectType(node, false, settings);
    }
};

}  // namespace Quorvel
