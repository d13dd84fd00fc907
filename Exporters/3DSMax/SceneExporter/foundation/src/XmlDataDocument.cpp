/*
 * Opens a TinyXML document by element paths, creating the missing elements on the way, and saves
 * it to a file. The wrappers that GetElement returns point to nodes owned by the document, so they
 * must not be used after it is destroyed.
 */
#include "foundation/XmlDataDocument.h"

#include "Files/XmlFile.h"
#include "foundation/XmlDataElement.h"

#include <tinyxml.h>

namespace Quorvel {

namespace {

// Looks at direct children and returns the first with that name, so later duplicates are not
// reached.
TiXmlElement* FindChildElement(TiXmlNode* parent, const std::string& name)
{
    for (TiXmlElement* child = parent->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        if (child->ValueStr() == name)
            return child;
    }
    return nullptr;
}

}  // namespace

XmlDataDocument::XmlDataDocument() : m_document(new TiXmlDocument)
{
    // The document node itself is the root, so the first name of a path is a top-level element.
    m_root = m_document;
}

XmlDataDocument::~XmlDataDocument()
{
    delete m_document;
}

Ogre::SharedPtr<DataElement> XmlDataDocument::GetElement(const std::vector<wxString>& names)
{
    // Failure returns this wrapper around no element, which spares callers a null test.
    Ogre::SharedPtr<DataElement> nothing(new XmlDataElement());
    if (m_root == nullptr || names.empty())
        return nothing;

    // All names are converted and checked before the walk, so a bad name late in the path leaves
    // no partly created elements.
    std::vector<std::string> narrowNames;
    narrowNames.reserve(names.size());
    for (const wxString& name : names)
    {
        // A nameless element would print as malformed XML, so a path with an empty piece resolves
        // to nothing and creates nothing.
        if (name.empty())
            return nothing;
        narrowNames.push_back(name.utf8_string());
    }

    TiXmlNode* current = m_root;
    for (const std::string& name : narrowNames)
    {
        TiXmlElement* child = FindChildElement(current, name);
        if (child == nullptr)
        {
            child = new TiXmlElement(name);
            // The parent takes ownership of the new child here.
            current->LinkEndChild(child);
        }
        current = child;
    }
    return Ogre::SharedPtr<DataElement>(new XmlDataElement(current->ToElement()));
}

bool XmlDataDocument::Save(const wxString& fileName, wxString* reason)
{
    std::string failure;
    if (SaveXmlFile(*m_document, fileName.utf8_string(), &failure))
        return true;
    // The reason is optional and is left untouched when saving succeeds.
    if (reason)
        *reason = wxString::FromUTF8(failure);
    return false;
}

bool XmlDataDocument::IsEmpty()
{
    return m_root == nullptr || m_root->FirstChild() == nullptr;
}

DataDocument* XmlDataDocument::CreateDocument()
{
    return new XmlDataDocument;
}

}  // namespace Quorvel
