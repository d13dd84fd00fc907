/*
 * Turns typed values into attribute text and builds composite elements from them. Overloads with a
 * narrow name pass through SetNarrowAttribute and AddNarrowElement, whose defaults widen the name
 * and continue in the wxString overloads, where a derived class stores the result. A derived class
 * that works in UTF-8 can override the narrow hooks and skip that conversion. Colours, vectors,
 * planes and the like become one attribute per component, all written by SetFloatAttributes.
 */
#include "foundation/DataElement.h"

#include "foundation/TextConversions.h"

#include <charconv>

namespace Quorvel {

namespace {

// Significant digits, not decimals: 1234.5678 is written as 1234.57 and 1000000 as 1e+06.
const int FloatPrecision = 6;

// Names pair with values by position, so the order in each table must match the array passed with
// it.
const char* const ColourNames[] = {"r", "g", "b", "a"};
const char* const RectangleNames[] = {"left", "top", "right", "bottom"};
const char* const VectorNames[] = {"x", "y", "z", "w"};
const char* const QuaternionNames[] = {"qx", "qy", "qz", "qw"};
const char* const PlaneNames[] = {"x", "y", "z", "d"};
const char* const PrefixedPlaneNames[] = {"planeX", "planeY", "planeZ", "planeD"};

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

// Decimal digits with a minus sign when negative, as "%d" and "%u" write them; 12 bytes hold any 32 bits.
class IntegerText
{
public:
    // to_chars writes no terminator, so the last byte is held back for it. The longest case,
    // -2147483648, takes 11 characters and fills the buffer exactly.
    template <typename Integer>
    explicit IntegerText(Integer value)
    {
        *std::to_chars(m_text, m_text + sizeof(m_text) - 1, value).ptr = '\0';
    }

    const char* Text() const { return m_text; }

private:
    char m_text[12];
};

// Null becomes empty text, so neither the UTF-8 conversion nor the narrow hooks receive a null
// pointer from the overloads below.
const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

}  // namespace

DataElement::~DataElement() = default;

void DataElement::SetAttribute(const wxString& name, double value, int precision)
{
    // The temporary that holds the digits lives until the call returns, so an implementation must
    // copy the text if it keeps it.
    SetAttribute(name, GeneralNumberText(value, precision).Text());
}

void DataElement::SetAttribute(const wxString& name, float value, int precision)
{
    // Widening to double exposes the float's rounding error once precision is high: 0.1f gives 0.1
    // with 6 digits but 0.100000001 with 9.
    SetAttribute(name, GeneralNumberText(value, precision).Text());
}

void DataElement::SetAttribute(const wxString& name, bool value)
{
    SetAttribute(name, BoolText(value));
}

void DataElement::SetAttribute(const wxString& name, unsigned int value)
{
    SetAttribute(name, IntegerText(value).Text());
}

void DataElement::SetAttribute(const wxString& name, int value)
{
    SetAttribute(name, IntegerText(value).Text());
}

void DataElement::SetAttribute(const wxString& name, const char* value)
{
    // Bytes that are not valid UTF-8 end up as empty text.
    SetAttribute(name, wxString::FromUTF8(TextOrEmpty(value)));
}

void DataElement::SetAttribute(const char* name, double value, int precision)
{
    SetNarrowAttribute(TextOrEmpty(name), GeneralNumberText(value, precision).Text());
}

void DataElement::SetAttribute(const char* name, float value, int precision)
{
    SetNarrowAttribute(TextOrEmpty(name), GeneralNumberText(value, precision).Text());
}

void DataElement::SetAttribute(const char* name, bool value)
{
    SetNarrowAttribute(TextOrEmpty(name), BoolText(value));
}

void DataElement::SetAttribute(const char* name, unsigned int value)
{
    SetNarrowAttribute(TextOrEmpty(name), IntegerText(value).Text());
}

void DataElement::SetAttribute(const char* name, int value)
{
    SetNarrowAttribute(TextOrEmpty(name), IntegerText(value).Text());
}

void DataElement::SetAttribute(const char* name, const char* value)
{
    SetNarrowAttribute(TextOrEmpty(name), TextOrEmpty(value));
}

void DataElement::SetAttribute(const char* name, const wxString& text)
{
    SetNarrowAttribute(TextOrEmpty(name), text.utf8_str());
}

Ogre::SharedPtr<DataElement> DataElement::AddElement(const char* name)
{
    return AddNarrowElement(TextOrEmpty(name));
}

// A derived class whose wide overload calls this hook must override the hook too, or the two would
// call each other without end.
void DataElement::SetNarrowAttribute(const char* name, const char* value)
{
    SetAttribute(wxString::FromUTF8(name), value);
}

Ogre::SharedPtr<DataElement> DataElement::AddNarrowElement(const char* name)
{
    return AddElement(wxString::FromUTF8(name));
}

Ogre::SharedPtr<DataElement> DataElement::AddRectangleElement(const wxString& name, const Ogre::FloatRect& rectangle)
{
    // The new element is used unchecked here and in the similar methods, so AddElement must not
    // return a null pointer.
    Ogre::SharedPtr<DataElement> element = AddElement(name);
    element->SetRectangle(rectangle);
    return element;
}

Ogre::SharedPtr<DataElement> DataElement::AddColourElement(const wxString& name, const Ogre::ColourValue& colour,
                                                           bool withAlpha)
{
    Ogre::SharedPtr<DataElement> element = AddElement(name);
    element->SetColour(colour, withAlpha);
    return element;
}

Ogre::SharedPtr<DataElement> DataElement::AddVector4Element(const wxString& name, const Ogre::Vector4& vector)
{
    Ogre::SharedPtr<DataElement> element = AddElement(name);
    element->SetVector4(vector);
    return element;
}

Ogre::SharedPtr<DataElement> DataElement::AddVector3Element(const wxString& name, const Ogre::Vector3& vector)
{
    Ogre::SharedPtr<DataElement> element = AddElement(name);
    element->SetVector3(vector);
    return element;
}

// Falls back to CDATA for formats that make no distinction; a derived class overrides it to write
// plain text.
void DataElement::AddText(const wxString& text)
{
    AddCData(text);
}

void DataElement::SetColour(const Ogre::ColourValue& colour, bool withAlpha)
{
    const float values[] = {colour.r, colour.g, colour.b, colour.a};
    // Without alpha the count of 3 stops before "a", so that attribute is not written.
    SetFloatAttributes(ColourNames, values, withAlpha ? 4 : 3);
}

void DataElement::SetRectangle(const Ogre::FloatRect& rectangle)
{
    const float values[] = {rectangle.left, rectangle.top, rectangle.right, rectangle.bottom};
    SetFloatAttributes(RectangleNames, values, 4);
}

void DataElement::SetVector4(const Ogre::Vector4& vector)
{
    SetFloatAttributes(VectorNames, vector.ptr(), 4);
}

void DataElement::SetVector3(const Ogre::Vector3& vector)
{
    SetFloatAttributes(VectorNames, vector.ptr(), 3);
}

void DataElement::SetQuaternion(const Ogre::Quaternion& quaternion)
{
    // OGRE stores w first in memory, so the components are copied into the order of the names
    // instead of passing ptr().
    const float values[] = {quaternion.x, quaternion.y, quaternion.z, quaternion.w};
    SetFloatAttributes(QuaternionNames, values, 4);
}

void DataElement::SetPlane(const Ogre::Plane& plane, bool prefixed)
{
    // OGRE's d is the negated distance along the normal: the plane y = 5 with an upward normal is
    // written with y 1 and d -5.
    const float values[] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.d};
    SetFloatAttributes(prefixed ? PrefixedPlaneNames : PlaneNames, values, 4);
}

Ogre::SharedPtr<DataElement> DataElement::AddQuaternionElement(const wxString& name,
                                                               const Ogre::Quaternion& quaternion)
{
    Ogre::SharedPtr<DataElement> element = AddElement(name);
    element->SetQuaternion(quaternion);
    return element;
}

// The default stores the markup as CDATA inside an "xml" element without parsing it, so its tags
// do not become child elements.
Ogre::SharedPtr<DataElement> DataElement::AddXml(const wxString& text)
{
    Ogre::SharedPtr<DataElement> element = AddElement("xml");
    element->AddCData(text);
    return element;
}

// Both arrays must hold at least count entries. The vector (1, 0.5, 0) with count 3 gives x "1", y
// "0.5" and z "0", and "w" is left alone.
void DataElement::SetFloatAttributes(const char* const* names, const float* values, size_t count)
{
    for (size_t index = 0; index < count; ++index)
        SetAttribute(names[index], values[index], FloatPrecision);
}

}  // namespace Quorvel
