#pragma once

#include "settings/ObjectAccessor.h"

#include <set>
#include <vector>

class INode;

namespace Quorvel {

// A set of scene objects, one element per node.
using ObjectAccessorSet = std::set<ObjectAccessor>;

class FilteredSceneObjectsBase {
public:
    virtual ~FilteredSceneObjectsBase() = default;
    virtual void Update() = 0;
};

// The scene's objects (or the candidates) sorted into kinds, without the excluded and internal ones,
// in byte-wise order of their full names.
class FilteredSceneObjects : public FilteredSceneObjectsBase {
public:
    enum Kind : unsigned { MESHES = 1, PLANES = 2, CAMERAS = 4, LIGHTS = 8, OTHER = 16, ALL_KINDS = 31 };

    struct Entry {
        ObjectAccessor object;
        // One kind bit.
        int kind = OTHER;
    };

    // The first rule that applies: Biped controllers and bone objects are OTHER, then plane
    // primitives, objects that make meshes, cameras and lights; everything else is OTHER.
    static int Classify(INode* node);

    // Rebuilds the entries from the candidates, or from the whole scene without candidates (depth
    // first, internal objects left out with everything below them).
    void Update() override;
    // Classifies the node and appends its entry when it is not excluded and its kind is allowed; a
    // plane is appended whatever the allowed kinds.
    void AddObject(INode* node);

    const std::vector<Entry>& GetEntries() const { return entries; }

    int allowedKinds = ALL_KINDS;
    // Empty: every object of the scene is a candidate.
    ObjectAccessorSet candidates;
    ObjectAccessorSet excluded;

private:
    std::vector<Entry> entries;
};

}  // namespace Quorvel
