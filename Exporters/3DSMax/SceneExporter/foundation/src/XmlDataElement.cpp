#include "foundation/XmlDataElement.h"

#include <tinyxml.h>

#include <memory>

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

// One heap block for the wrapper and its count, as a document is filled with many elements.
Ogre::SharedPtr<DataElement> Wrap(TiXmlElement* element)
{
    return std::make_shared<XmlDataElement>(element);
}

// A name as UTF-8 for TinyXML. Element and attribute names are short and ASCII, so they are copied
// into a buffer of the caller's frame; only other names are converted on the heap.
class Utf8Name
{
public:
    explicit Utf8Name(const wxString& name)
    {
        const size_t length = name.length();
        if (length < sizeof(m_buffer))
        {
            const wxStringCharType* characters = name.wx_str();
            size_t index = 0;
            for (; index < length && static_cast<unsigned>(characters[index]) < 0x80; ++index)
                m_buffer[index] = static_cast<char>(characters[index]);
            if (index == length)
            {
                m_buffer[length] = '\0';
                m_text = m_buffer;
                return;
            }
        }
        m_converted = name.utf8_str();
        m_text = m_converted.data();
    }

    const char* Text() const { return m_text; }

private:
    char m_buffer[64];
    wxScopedCharBuffer m_converted;
    const char* m_text;
};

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
        m_element->SetAttribute(Utf8Name(name).Text(), text.utf8_str().data());
}

// Narrow text goes to TinyXML as it is, which spares the number setters a round trip through wxString.
void XmlDataElement::SetAttribute(const wxString& name, const char* value)
{
    if (m_element != nullptr)
        m_element->SetAttribute(Utf8Name(name).Text(), value != nullptr ? value : "");
}

void XmlDataElement::SetNarrowAttribute(const char* name, const char* value)
{
    if (m_element != nullptr)
        m_element->SetAttribute(name, value);
}

Ogre::SharedPtr<DataElement> XmlDataElement::AddElement(const wxString& name)
{
    return AddNarrowElement(Utf8Name(name).Text());
}

Ogre::SharedPtr<DataElement> XmlDataElement::AddNarrowElement(const char* name)
{
    if (m_element == nullptr)
        return Wrap(nullptr);
    TiXmlElement* child = new TiXmlElement(name);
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
