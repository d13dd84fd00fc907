/*
 * Runs a scene's Write against a document set held in memory and turns the resulting XML into
 * compact text. The constructor registers the scene document, AddDocument adds further ones before
 * Write, and the Print methods read them afterwards. No file is touched.
 */
#include "SceneDocumentWriting.h"

#include <tinyxml.h>

#include "foundation/QuorvelSceneDocument.h"
#include "foundation/StringConstants.h"
#include "foundation/XmlDataDocument.h"

namespace QuorvelTest {

namespace {

// The node passed in is not tested itself. A child's whole subtree is searched before its next
// sibling, so a nested match can come before a shallower one.
const TiXmlElement* FindElement(const TiXmlNode& node, const std::string& name)
{
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == name)
            return child;
        if (const TiXmlElement* found = FindElement(*child, name))
            return found;
    }
    return nullptr;
}

std::string PrintCompact(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks.
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.Str();
}

}  // namespace

SceneDocumentWriting::SceneDocumentWriting()
{
    AddDocument(Quorvel::DocumentNames::SceneDataDocument);
}

void SceneDocumentWriting::AddDocument(const wxString& name)
{
    documentSet.AddDocument(name, Ogre::SharedPtr<Quorvel::DataDocument>(new Quorvel::XmlDataDocument()));
}

void SceneDocumentWriting::Write(Quorvel::QuorvelSceneDocument& scene)
{
    const wxString& sceneName = Quorvel::DocumentNames::SceneDataDocument;
    // Write needs a current document; the pop after it restores the stack, so the set is left as
    // it was apart from the content.
    documentSet.PushDocument(sceneName, documentSet.GetDocument(sceneName));
    scene.Write(documentSet);
    documentSet.PopDocument();
}

std::string SceneDocumentWriting::Print(const wxString& documentName) const
{
    // The cast gives null for a missing document as well as for one that is not XML, and both end
    // as empty text.
    auto document = std::dynamic_pointer_cast<Quorvel::XmlDataDocument>(documentSet.GetDocument(documentName));
    return document ? PrintCompact(document->GetXmlDocument()) : std::string();
}

std::string SceneDocumentWriting::PrintElement(const std::string& elementName, const wxString& documentName) const
{
    auto document = std::dynamic_pointer_cast<Quorvel::XmlDataDocument>(documentSet.GetDocument(documentName));
    if (!document)
        return std::string();
    const TiXmlElement* element = FindElement(document->GetXmlDocument(), elementName);
    return element ? PrintCompact(*element) : std::string();
}

std::string SceneDocumentWriting::PrintElement(const std::string& elementName) const
{
    return PrintElement(elementName, Quorvel::DocumentNames::SceneDataDocument);
}

// Only the scene document exists here, so scenes that write to further documents need the class
// itself.
std::string WriteAndPrintElement(Quorvel::QuorvelSceneDocument& scene, const std::string& elementName)
{
    SceneDocumentWriting writing;
    writing.Write(scene);
    return writing.PrintElement(elementName);
}

}  // namespace QuorvelTest
