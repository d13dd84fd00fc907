#pragma once

#include <memory>

#include "export/ExportedObject.h"
#include "foundation/QuorvelSceneDocument.h"

// The exported objects of the two export kinds: a scene export writes its scene document, a mesh
// export has written its mesh by the time the documents are saved.
class ExportedQuorvelScene : public Quorvel::ExportedObject {
public:
    explicit ExportedQuorvelScene(Quorvel::QuorvelSceneDocument* document) : document(document) {}
    void Write(Quorvel::ExporterDocumentSet& documents) override { document->Write(documents); }

    std::unique_ptr<Quorvel::QuorvelSceneDocument> document;
};

class ExportedQuorvelMeshScene : public Quorvel::ExportedObject {};
