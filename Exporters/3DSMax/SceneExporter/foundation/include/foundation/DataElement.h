#pragma once

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgrePlane.h>
#include <OgreQuaternion.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>
#include <wx/string.h>

namespace Quorvel {

// One element of an output document. Every typed value is turned into attribute text here, so this
// class fixes how numbers, booleans, colours, vectors, quaternions, planes and rectangles look in
// every file the exporter writes. Always handled through Ogre::SharedPtr<DataElement>; a wrapper
// that holds no element ignores every operation, so a failed lookup never stops a writer.
class DataElement
{
public:
    virtual ~DataElement();

    // True when there is no element, or it has neither children nor attributes.
    virtual bool IsEmpty() = 0;

    // Unlinks the element from its parent and deletes it with its subtree.
    virtual void Remove() = 0;

    // Numbers in general notation with `precision` significant digits, whatever the process locale.
    virtual void SetAttribute(const wxString& name, double value, int precision);
    virtual void SetAttribute(const wxString& name, float value, int precision);
    // "true" or "false".
    virtual void SetAttribute(const wxString& name, bool value);
    virtual void SetAttribute(const wxString& name, unsigned int value);
    virtual void SetAttribute(const wxString& name, int value);
    // UTF-8 text; a null pointer counts as empty text.
    virtual void SetAttribute(const wxString& name, const char* value);
    // An attribute set again keeps its position and takes the new value; a new one is appended.
    virtual void SetAttribute(const wxString& name, const wxString& text) = 0;

    // The same setters for names that are narrow UTF-8 constants, as nearly all are: the name goes on
    // without a wide copy, and the value is converted once, numbers into a buffer on the stack.
    void SetAttribute(const char* name, double value, int precision);
    void SetAttribute(const char* name, float value, int precision);
    void SetAttribute(const char* name, bool value);
    void SetAttribute(const char* name, unsigned int value);
    void SetAttribute(const char* name, int value);
    void SetAttribute(const char* name, const char* value);
    void SetAttribute(const char* name, const wxString& text);

    virtual Ogre::SharedPtr<DataElement> AddRectangleElement(const wxString& name, const Ogre::FloatRect& rectangle);
    virtual Ogre::SharedPtr<DataElement> AddColourElement(const wxString& name, const Ogre::ColourValue& colour,
                                                          bool withAlpha);
    virtual Ogre::SharedPtr<DataElement> AddVector4Element(const wxString& name, const Ogre::Vector4& vector);
    virtual Ogre::SharedPtr<DataElement> AddVector3Element(const wxString& name, const Ogre::Vector3& vector);

    // Appends a child element and returns it.
    virtual Ogre::SharedPtr<DataElement> AddElement(const wxString& name) = 0;
    Ogre::SharedPtr<DataElement> AddElement(const char* name);

    // Appends text written as a CDATA section; text that holds "]]>" still reads back whole.
    virtual void AddCData(const wxString& text) = 0;
    // Appends text; by default as CDATA.
    virtual void AddText(const wxString& text);

    // Float attributes "r", "g", "b" and, when withAlpha, "a".
    virtual void SetColour(const Ogre::ColourValue& colour, bool withAlpha);
    // Float attributes "left", "top", "right", "bottom".
    virtual void SetRectangle(const Ogre::FloatRect& rectangle);
    // Float attributes "x", "y", "z", "w".
    virtual void SetVector4(const Ogre::Vector4& vector);
    // Float attributes "x", "y", "z".
    virtual void SetVector3(const Ogre::Vector3& vector);
    // Float attributes "qx", "qy", "qz", "qw".
    virtual void SetQuaternion(const Ogre::Quaternion& quaternion);
    // Float attributes of the normal and distance: "planeX", "planeY", "planeZ", "planeD" when
    // prefixed, else "x", "y", "z", "d".
    virtual void SetPlane(const Ogre::Plane& plane, bool prefixed);

    virtual Ogre::SharedPtr<DataElement> AddQuaternionElement(const wxString& name,
                                                              const Ogre::Quaternion& quaternion);

    // Appends the first element of the XML text and returns it; an empty pointer when the text does
    // not parse or holds no element. By default the text goes into a CDATA child of a new "xml" element.
    virtual Ogre::SharedPtr<DataElement> AddXml(const wxString& text);

protected:
    // Where the narrow setters end: both texts UTF-8, neither null. By default through the wide setters.
    virtual void SetNarrowAttribute(const char* name, const char* value);
    virtual Ogre::SharedPtr<DataElement> AddNarrowElement(const char* name);

    // The float attributes of a group setter, all with 6 significant digits.
    void SetFloatAttributes(const char* const* names, const float* values, size_t count);
};

}  // namespace Quorvel
