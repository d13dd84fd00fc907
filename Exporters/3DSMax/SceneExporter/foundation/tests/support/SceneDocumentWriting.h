#pragma once

#include <string>

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include "foundation/ExporterDocumentSet.h"

namespace Quorvel {
class DataDocument;
class QuorvelSceneDocument;
}  // namespace Quorvel

namespace QuorvelTest {

// Writes a scene document the way an export does: the empty scene document is current under its
// export name, further named documents are added beforehand, and every document prints compactly
// (no white space between tags) so that tests compare exact text.
class SceneDocumentWriting {
public:
    SceneDocumentWriting();

    // Adds an empty document under the name (a model file name or a user data document name).
    void AddDocument(const wxString& name);
    void Write(Quorvel::QuorvelSceneDocument& scene);

    // The whole document of that name, compactly printed; empty text when it has no such document.
    std::string Print(const wxString& documentName) const;
    // The first element of that name (depth first) in the document, compactly printed, or "".
    std::string PrintElement(const std::string& elementName, const wxString& documentName) const;
    // The same in the scene document.
    std::string PrintElement(const std::string& elementName) const;

    Quorvel::ExporterDocumentSet documentSet;
};

// Writes the scene alone and gives the first element of that name.
std::string WriteAndPrintElement(Quorvel::QuorvelSceneDocument& scene, const std::string& elementName);

}  // namespace QuorvelTest
