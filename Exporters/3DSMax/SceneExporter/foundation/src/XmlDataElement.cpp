#include "foundation/XmlDataElement.h"

#include <tinyxml.h>

namespace Quorvel {

namespace {

const char CDataEnd[] = "]]>";

// TinyXML prints a CDATA node's value unchanged between "<![CDATA[" and "]]>". A "]]>" inside would
// end the section early, so each one is split between "]]" and ">" over two adjacent sections, which
// every XML reader joins back into the original text.
std::string SplitCDataEnds(const std::string& text)
{
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(CDataEnd); found != std::string::npos; found = text.find(CDataEnd, found + 1))
    {
        result.append(text, start, found + 2 - start);
        result.append("]]><![CDATA[");
        start = found + 2;
    }
    if (start == 0)
        return text;
    result.append(text, start, std::string::npos);
    return result;
}

Ogre::SharedPtr<DataElement> Wrap(TiXmlElement* element)
{
    return Ogre::SharedPtr<DataElement>(new XmlDataElement(element));
}

void AppendText(TiXmlElement* element, const std::string& text, bool asCData)
{
    TiXmlText* node = new TiXmlText(asCData ? SplitCDataEnds(text) : text);
    node->SetCDATA(asCData);
    element->LinkEndChild(node);
}

}  // namespace

bool XmlDataElement::IsEmpty()
{
    return m_element == nullptr || (m_element->FirstChild() == nullptr && m_element->FirstAttribute() == nullptr);
}

void XmlDataElement::Remove()
{
    if (m_element == nullptr || m_element->Parent() == nullptr)
        return;
    m_element->Parent()->RemoveChild(m_element);
    m_element = nullptr;
}

void XmlDataElement::SetAttribute(const wxString& name, const wxString& text)
{
    if (m_element != nullptr)
        m_element->SetAttribute(name.utf8_str().data(), text.utf8_str().data());
}

// Narrow text goes to TinyXML as it is, which spares the number setters a round trip through wxString.
void XmlDataElement::SetAttribute(const wxString& name, const char* value)
{
    if (m_element != nullptr)
        m_element->SetAttribute(name.utf8_str().data(), value != nullptr ? value : "");
}

Ogre::SharedPtr<DataElement> XmlDataElement::AddElement(const wxString& name)
{
    if (m_element == nullptr)
        return Wrap(nullptr);
    TiXmlElement* child = new TiXmlElement(name.utf8_str().data());
    m_element->LinkEndChild(child);
    return Wrap(child);
}

void XmlDataElement::AddCData(const wxString& text)
{
    if (m_element != nullptr)
        AppendText(m_element, text.utf8_string(), true);
}

void XmlDataElement::AddText(const wxString& text)
{
    if (m_element != nullptr)
        AppendText(m_element, text.utf8_string(), false);
}

Ogre::SharedPtr<DataElement> XmlDataElement::AddXml(const wxString& text)
{
    if (m_element == nullptr)
        return Ogre::SharedPtr<DataElement>();
    TiXmlDocument parsed;
    parsed.Parse(text.utf8_str().data(), nullptr, TIXML_DEFAULT_ENCODING);
    if (parsed.Error())
        return Ogre::SharedPtr<DataElement>();
    const TiXmlElement* first = parsed.FirstChildElement();
    if (first == nullptr)
        return Ogre::SharedPtr<DataElement>();
    TiXmlElement* copy = first->Clone()->ToElement();
    m_element->LinkEndChild(copy);
    return Wrap(copy);
}

}  // namespace Quorvel
