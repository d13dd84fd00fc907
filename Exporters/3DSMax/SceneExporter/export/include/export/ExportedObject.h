#pragma once

namespace Quorvel {

class ExporterDocumentSet;

// What the root's object type makes of the whole exported tree: for a scene export the owner of the
// scene document, for a mesh export an object without document. The export context releases it at
// the end of the run.
class ExportedObject {
public:
    virtual ~ExportedObject() = default;
    // Writes the object's documents into the set's current document; nothing by default.
    virtual void Write(ExporterDocumentSet& documents) {}
};

}  // namespace Quorvel
