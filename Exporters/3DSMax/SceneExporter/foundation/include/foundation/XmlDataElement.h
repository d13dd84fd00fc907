#pragma once

#include "foundation/DataElement.h"

class TiXmlElement;

namespace Quorvel {

// A data element standing for one TinyXML element owned by its document. Several wrappers may
// stand for one element; a wrapper without element ignores every operation.
class XmlDataElement : public DataElement
{
public:
    explicit XmlDataElement(TiXmlElement* element = nullptr) : m_element(element) {}

    bool IsEmpty() override;
    void Remove() override;

    using DataElement::SetAttribute;
    void SetAttribute(const wxString& name, const wxString& text) override;
    void SetAttribute(const wxString& name, const char* value) override;

    using DataElement::AddElement;
    Ogre::SharedPtr<DataElement> AddElement(const wxString& name) override;
    void AddCData(const wxString& text) override;
    // Plain text, escaped when printed.
    void AddText(const wxString& text) override;
    Ogre::SharedPtr<DataElement> AddXml(const wxString& text) override;

    TiXmlElement* GetXmlElement() const { return m_element; }

protected:
    void SetNarrowAttribute(const char* name, const char* value) override;
    Ogre::SharedPtr<DataElement> AddNarrowElement(const char* name) override;

private:
    TiXmlElement* m_element;
};

}  // namespace Quorvel
