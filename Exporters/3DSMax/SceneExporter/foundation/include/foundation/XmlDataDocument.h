#pragma once

#include "foundation/DataDocument.h"

class TiXmlDocument;
class TiXmlNode;

namespace Quorvel {

// The node under which an XML document resolves element paths.
class XmlRootDataDocument
{
public:
    explicit XmlRootDataDocument(TiXmlNode* root = nullptr) : m_root(root) {}

    TiXmlNode* GetRoot() const { return m_root; }

protected:
    TiXmlNode* m_root;
};

// A data document over one TinyXML document that it owns.
class XmlDataDocument : public XmlRootDataDocument, public DataDocument
{
public:
    XmlDataDocument();
    ~XmlDataDocument() override;

    XmlDataDocument(const XmlDataDocument&) = delete;
    XmlDataDocument& operator=(const XmlDataDocument&) = delete;

    using DataDocument::GetElement;
    Ogre::SharedPtr<DataElement> GetElement(const std::vector<wxString>& names) override;

    // Writes a temporary file beside the target, checks every write and the close, then renames it
    // over the target: a failed save returns false and leaves an earlier file untouched.
    bool Save(const wxString& fileName, wxString* reason = nullptr) override;

    bool IsEmpty() override;
    DataDocument* CreateDocument() override;

    TiXmlDocument& GetXmlDocument() { return *m_document; }

private:
    TiXmlDocument* m_document;
};

}  // namespace Quorvel
