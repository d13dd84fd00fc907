#include "foundation/DataElement.h"

#include "foundation/TextConversions.h"

#include <cstdio>

namespace Quorvel {

namespace {

const int FloatPrecision = 6;

const char* const ColourNames[] = {"r", "g", "b", "a"};
const char* const RectangleNames[] = {"left", "top", "right", "bottom"};
const char* const VectorNames[] = {"x", "y", "z", "w"};
const char* const QuaternionNames[] = {"qx", "qy", "qz", "qw"};
const char* const PlaneNames[] = {"x", "y", "z", "d"};
const char* const PrefixedPlaneNames[] = {"planeX", "planeY", "planeZ", "planeD"};

}  // namespace

DataElement::~DataElement() = default;

void DataElement::SetAttribute(const wxString& name, double value, int precision)
{
    SetAttribute(name, DoubleToString(value, precision));
}

void DataElement::SetAttribute(const wxString& name, float value, int precision)
{
    SetAttribute(name, FloatToString(value, precision));
}

void DataElement::SetAttribute(const wxString& name, bool value)
{
    SetAttribute(name, value ? "true" : "false");
}

// Integer formatting has no locale-dependent part without the grouping flag, so printf serves.
void DataElement::SetAttribute(const wxString& name, unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    SetAttribute(name, static_cast<const char*>(text));
}

void DataElement::SetAttribute(const wxString& name, int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    SetAttribute(name, static_cast<const char*>(text));
}

void DataElement::SetAttribute(const wxString& name, const char* value)
{
    SetAttribute(name, value != nullptr ? wxString::FromUTF8(value) : wxString());
}

Ogre::SharedPtr<DataElement> DataElement::AddRectangleElement(const wxString& name, const Ogre::FloatRect& rectangle)
{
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

void DataElement::AddText(const wxString& text)
{
    AddCData(text);
}

void DataElement::SetColour(const Ogre::ColourValue& colour, bool withAlpha)
{
    const float values[] = {colour.r, colour.g, colour.b, colour.a};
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
    const float values[] = {quaternion.x, quaternion.y, quaternion.z, quaternion.w};
    SetFloatAttributes(QuaternionNames, values, 4);
}

void DataElement::SetPlane(const Ogre::Plane& plane, bool prefixed)
{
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

Ogre::SharedPtr<DataElement> DataElement::AddXml(const wxString& text)
{
    Ogre::SharedPtr<DataElement> element = AddElement("xml");
    element->AddCData(text);
    return element;
}

void DataElement::SetFloatAttributes(const char* const* names, const float* values, size_t count)
{
    for (size_t index = 0; index < count; ++index)
        SetAttribute(wxString(names[index]), values[index], FloatPrecision);
}

}  // namespace Quorvel
