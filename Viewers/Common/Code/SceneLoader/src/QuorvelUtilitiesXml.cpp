/*
 * Loads XML text through OGRE's resource groups into a TinyXML document, and converts elements and
 * attributes into OGRE values and the scene loader's own records. Most readers follow one path:
 * find the attribute's text, replace a missing or empty one by a default, then pass the rest to a
 * number or enum parser. Loaders for lists count the elements first, size the vector, and then
 * fill it in document order or by an index attribute. No state is kept between calls, but raw
 * attribute pointers belong to the document, which must outlive them and stay unmodified while
 * they are used.
 */
#include <SceneLoader/QuorvelUtilities.h>
#include <SceneLoader/StreamNumbers.h>

#include "Files/XmlFile.h"
#include "XmlFaultDetail.h"

#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreMatrix3.h>
#include <OgreResourceGroupManager.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

namespace Quorvel {
namespace {

const Ogre::String SOURCE_LOAD_XML_DOCUMENT = "QuorvelUtilities::LoadXmlDocument";

// Null when the attribute is absent.
const char* FindAttribute(const TiXmlElement* element, const char* name)
{
    return element->Attribute(name);
}

// Null when the attribute is absent or empty: the getters with a default treat both alike.
const char* FindNonEmptyAttribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool HasAttribute(const TiXmlElement* element, const char* name)
{
    return element->Attribute(name) != nullptr;
}

bool HasName(const TiXmlElement* element, const char* name)
{
    return element->ValueStr() == name;
}

// The Euler construction named by the first two characters of the order, each angle going to its
// own axis. Orders shorter than two characters are X, Y, Z.
Ogre::Matrix3 EulerRotation(const Ogre::String& order, const Ogre::Radian& x, const Ogre::Radian& y,
                            const Ogre::Radian& z)
{
    Ogre::Matrix3 matrix;
    if (order.size() < 2)
    {
        matrix.FromEulerAnglesXYZ(x, y, z);
    }
    else if (order[0] == 'x')
    {
        // The third character is not looked at, and a second character other than the tested one
        // selects the remaining order. For \"yzx\" the call is FromEulerAnglesYZX(y, z, x): the
        // angles are passed in the order of the axes, not as x, y, z.
        if (order[1] == 'y')
            matrix.FromEulerAnglesXYZ(x, y, z);
        else
            matrix.FromEulerAnglesXZY(x, z, y);
    }
    else if (order[0] == 'y')
    {
        if (order[1] == 'x')
            matrix.FromEulerAnglesYXZ(y, x, z);
        else
            matrix.FromEulerAnglesYZX(y, z, x);
    }
    else
    {
        if (order[1] == 'x')
            matrix.FromEulerAnglesZXY(z, x, y);
        else
            matrix.FromEulerAnglesZYX(z, y, x);
    }
    return matrix;
}

const char* const XYZNames[] = {"x", "y", "z"};
// The order matches the constructor of Ogre::Quaternion, w first. LoadRotation also relies on qx
// being at index 1.
const char* const QuaternionNames[] = {"qw", "qx", "qy", "qz"};

// The quaternion of an element whose values were read in QuaternionNames order.
Ogre::Quaternion LoadQuaternion(const TiXmlElement* element, const char* const (&values)[4])
{
    // A missing component counts as 0, and the result is not normalised: qx=\"1\" alone gives (0,
    // 1, 0, 0), a half turn about X.
    const Ogre::Quaternion rotation(QuorvelUtilities::RealValue(values[0], 0), QuorvelUtilities::RealValue(values[1], 0),
                                    QuorvelUtilities::RealValue(values[2], 0), QuorvelUtilities::RealValue(values[3], 0));
    if (rotation.w == 0 && rotation.x == 0 && rotation.y == 0 && rotation.z == 0)
    {
        // A zero quaternion would collapse every transform below it to a point.
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        {
            log->logMessage("A rotation with four zero quaternion components (line " +
                            std::to_string(element->Row()) + ") was read as the identity");
        }
        return Ogre::Quaternion::IDENTITY;
    }
    return rotation;
}

}  // namespace

void QuorvelUtilities::LoadXmlDocument(const Ogre::String& fileName, TiXmlDocument& document,
                                       const Ogre::String& resourceGroupName)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // OGRE 1.12's groups are strict, so the other groups are searched here.
    Ogre::String group = resourceGroupName;
    // The named group has priority; the wider search runs when the file is not in it.
    if (!groups.resourceExists(group, fileName))
    {
        try
        {
            group = groups.findGroupContainingResource(fileName);
        }
        catch (const Ogre::ItemIdentityException&)
        {
            // No group holds it: opening from the named group raises OGRE's own error.
        }
    }
    Ogre::String contents;
    {
        Ogre::DataStreamPtr stream = groups.openResource(fileName, group);
        // An empty stream pointer becomes the same kind of exception as a missing file, so callers
        // have one way to learn of a failure.
        if (!stream)
        {
            OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Could not open XML file: " + fileName,
                        SOURCE_LOAD_XML_DOCUMENT);
        }
        // Read straight into the text when the size is known: a large scene is not copied through a
        // second buffer.
        if (stream->size() == 0)
        {
            // OGRE streams report size 0 when the length is not known, so the text is read until
            // the end. A truly empty file also comes this way and gives an empty string.
            contents = stream->getAsString();
        }
        else
        {
            contents.resize(stream->size());
            // The outer resize cuts the text to the bytes actually read. If the stream reports
            // 1000 bytes and delivers 990, the ten zero bytes left at the end would otherwise
            // reach the parser.
            contents.resize(stream->read(&contents[0], contents.size()));
        }
    }
    XmlReadFault fault;
    // A parse failure leaves as an exception with the file name and the place of the fault, so a
    // normal return means the document was parsed.
    if (!ParseXmlText(contents, document, fault))
    {
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "There was an error with the XML file: " + fileName + XmlFaultDetail(document, fault),
                    SOURCE_LOAD_XML_DOCUMENT);
    }
}

Ogre::String XmlFaultDetail(const TiXmlDocument& document, const XmlReadFault& fault)
{
    if (document.Error())
        return ": " + QuorvelUtilities::DescribeXmlError(document);
    Ogre::String detail = ": " + fault.message;
    if (fault.line > 0)
        detail += " (line " + std::to_string(fault.line) + ")";
    return detail;
}

Ogre::String QuorvelUtilities::DescribeXmlError(const TiXmlDocument& document)
{
    Ogre::String description = document.ErrorDesc();
    // TinyXML counts from 1 and gives 0 when it knows no place.
    if (document.ErrorRow() > 0)
    {
        description += " (line " + std::to_string(document.ErrorRow()) + ", column " +
                       std::to_string(document.ErrorCol()) + ")";
    }
    return description;
}

// One step of a loop over child elements of any name: null as previous gives the first child, and
// a child gives its next sibling. Null marks the end and must stop the loop, because passing it
// back in would start again at the first child.
const TiXmlElement* QuorvelUtilities::GetChildElement(const TiXmlElement* parent, const TiXmlElement* previous)
{
    if (parent == nullptr)
    {
        return nullptr;
    }
    return previous == nullptr ? parent->FirstChildElement() : previous->NextSiblingElement();
}

// Counts direct children only, unlike GetElementCount, which goes through the whole subtree.
int QuorvelUtilities::GetChildElementCount(const TiXmlElement* element, const char* name)
{
    int count = 0;
    for (const TiXmlElement* child = element->FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name))
    {
        ++count;
    }
    return count;
}

// Counts the element itself if it has the name, plus all its descendants: a \"node\" holding two
// \"node\" children gives 3. It calls itself once per nested element, so the stack depth follows
// the nesting of the document.
int QuorvelUtilities::GetElementCount(const TiXmlElement* element, const char* name)
{
    // Runs over every element of a large scene before its nodes are read, so it walks the raw
    // sibling links instead of TinyXML's element-finding calls.
    int count = std::strcmp(element->Value(), name) == 0 ? 1 : 0;
    for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        // Comments and text are sibling nodes too, and the cast below is valid for elements only.
        if (child->Type() == TiXmlNode::TINYXML_ELEMENT)
        {
            count += GetElementCount(static_cast<const TiXmlElement*>(child), name);
        }
    }
    return count;
}

Ogre::String QuorvelUtilities::GetElementText(const TiXmlElement* element)
{
    // Leading nodes that are not text, such as comments, are skipped.
    const TiXmlNode* child = element->FirstChild();
    while (child != nullptr && child->ToText() == nullptr)
    {
        child = child->NextSibling();
    }
    // The writer splits a "]]>" in user data over adjacent CDATA sections: the run of text and
    // CDATA nodes together is the text.
    Ogre::String text;
    // The run ends at the first node that is not text, so \"a<b/>c\" gives \"a\". An element
    // without text gives an empty string.
    for (; child != nullptr && child->ToText() != nullptr; child = child->NextSibling())
    {
        text += child->ValueStr();
    }
    return text;
}

// An absent attribute and an empty one both give an empty string; use HasAttribute where the
// difference matters.
Ogre::String QuorvelUtilities::GetStringAttribute(const TiXmlElement* element, const char* name)
{
    return StringValue(FindAttribute(element, name));
}

// An empty attribute gives the default here, so a caller cannot tell it from an absent one.
Ogre::String QuorvelUtilities::GetStringAttribute(const TiXmlElement* element, const char* name,
                                                  const Ogre::String& defaultValue)
{
    const char* value = FindNonEmptyAttribute(element, name);
    return value != nullptr ? Ogre::String(value) : defaultValue;
}

float QuorvelUtilities::GetRealAttribute(const TiXmlElement* element, const char* name, float defaultValue)
{
    // RealValue itself handles the empty text, so the plain lookup is enough.
    return RealValue(FindAttribute(element, name), defaultValue);
}

std::int32_t QuorvelUtilities::GetIntAttribute(const TiXmlElement* element, const char* name,
                                               std::int32_t defaultValue)
{
    const char* value = FindNonEmptyAttribute(element, name);
    return value != nullptr ? StreamNumbers::ReadInt(value) : defaultValue;
}

std::uint32_t QuorvelUtilities::GetUIntAttribute(const TiXmlElement* element, const char* name,
                                                 std::uint32_t defaultValue)
{
    const char* value = FindNonEmptyAttribute(element, name);
    return value != nullptr ? StreamNumbers::ReadUnsignedInt(value) : defaultValue;
}

std::int32_t QuorvelUtilities::GetCountAttribute(const TiXmlElement* element, const char* name,
                                                 std::int32_t defaultValue, CountRange range)
{
    // The default passes through the same limits as a value from the file. With a range of 0 to
    // 10, -3 becomes 0 and 25 becomes 10.
    const std::int32_t value = GetIntAttribute(element, name, defaultValue);
    const std::int32_t bounded = std::min(std::max(value, range.minimum), range.maximum);
    if (bounded != value)
    {
        // The value is limited whether or not a log manager exists; without one, just the message
        // is dropped.
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        {
            log->logMessage("<" + element->ValueStr() + "> (line " + std::to_string(element->Row()) + "): " + name +
                            " " + std::to_string(value) + " is outside " + std::to_string(range.minimum) + " to " +
                            std::to_string(range.maximum) + "; " + std::to_string(bounded) + " is used");
        }
    }
    return bounded;
}

bool QuorvelUtilities::GetBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue)
{
    return BoolValue(FindAttribute(element, name), defaultValue);
}

Types::NodeVisibility QuorvelUtilities::GetNodeVisibilityAttribute(const TiXmlElement* element, const char* name)
{
    const char* value = FindAttribute(element, name);
    // Only an absent attribute gives the default directly. An empty one is handed to the parser,
    // unlike in the getters that take a default.
    return value != nullptr ? ParseNodeVisibility(value) : Types::NODE_VISIBILITY_DEFAULT;
}

Types::ObjectVisibility QuorvelUtilities::GetObjectVisibilityAttribute(const TiXmlElement* element,
                                                                       const char* name)
{
    // An absent attribute reaches the parser as an empty string, so the parser decides what it
    // means.
    return ParseObjectVisibility(GetStringAttribute(element, name));
}

Ogre::TextureType QuorvelUtilities::GetTextureTypeAttribute(const TiXmlElement* element, const char* name,
                                                            Ogre::TextureType defaultValue)
{
    const char* value = FindNonEmptyAttribute(element, name);
    return value != nullptr ? ParseTextureType(value) : defaultValue;
}

Ogre::PixelFormat QuorvelUtilities::GetPixelFormatAttribute(const TiXmlElement* element, const char* name,
                                                            Ogre::PixelFormat defaultValue)
{
    const char* value = FindNonEmptyAttribute(element, name);
    return value != nullptr ? ParsePixelFormat(value) : defaultValue;
}

void QuorvelUtilities::LoadId(const TiXmlElement* element, Ogre::String& id)
{
    id = GetStringAttribute(element, "id");
}

// Collects several attributes in one pass over the element instead of one search per name. Both
// arrays must hold at least count entries, and values[i] belongs to names[i]. Names not found stay
// null, attributes not asked for are skipped, and the pointers refer to text owned by the
// document.
void QuorvelUtilities::ReadAttributes(const TiXmlElement* element, const char* const* names, const char** values,
                                      size_t count)
{
    std::fill(values, values + count, nullptr);
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        size_t index = 0;
        // The first characters differ for nearly every pair, which spares most calls.
        while (index < count && (name[0] != names[index][0] || std::strcmp(name, names[index]) != 0))
        {
            ++index;
        }
        // An index equal to count means that no name matched. The null check keeps the first value
        // if a name should occur twice.
        if (index < count && values[index] == nullptr)
        {
            values[index] = attribute->Value();
        }
    }
}

Ogre::String QuorvelUtilities::StringValue(const char* value)
{
    return value != nullptr ? Ogre::String(value) : Ogre::String();
}

// Returns one of the two pointers it was given, without copying, so the result lives as long as
// the text behind it.
const char* QuorvelUtilities::NonEmptyValue(const char* value, const char* defaultValue)
{
    return value != nullptr && *value != '\0' ? value : defaultValue;
}

float QuorvelUtilities::RealValue(const char* value, float defaultValue)
{
    // Empty text is caught before the parser, so it gives the default just like a null pointer
    // from ReadAttributes.
    return value != nullptr && *value != '\0' ? StreamNumbers::ReadReal(value) : defaultValue;
}

bool QuorvelUtilities::BoolValue(const char* value, bool defaultValue)
{
    return value != nullptr && *value != '\0' ? ParseBool(value) : defaultValue;
}

Ogre::Vector3 QuorvelUtilities::LoadXYZ(const TiXmlElement* element)
{
    const char* values[3];
    ReadAttributes(element, XYZNames, values, 3);
    // Missing components become 0, so an element with just y=\"2\" gives (0, 2, 0).
    return Ogre::Vector3(RealValue(values[0], 0), RealValue(values[1], 0), RealValue(values[2], 0));
}

Ogre::Vector4 QuorvelUtilities::LoadXYZW(const TiXmlElement* element)
{
    return Ogre::Vector4(GetRealAttribute(element, "x", 0), GetRealAttribute(element, "y", 0),
                         GetRealAttribute(element, "z", 0), GetRealAttribute(element, "w", 0));
}

Ogre::ColourValue QuorvelUtilities::LoadColor(const TiXmlElement* element)
{
    // Alpha alone defaults to 1, which makes a colour without \"a\" opaque.
    return Ogre::ColourValue(GetRealAttribute(element, "r", 0), GetRealAttribute(element, "g", 0),
                             GetRealAttribute(element, "b", 0), GetRealAttribute(element, "a", 1));
}

Ogre::Plane QuorvelUtilities::LoadPlane(const TiXmlElement* element)
{
    Ogre::Plane plane;
    // The members are set directly because OGRE's constructor from a normal and a constant stores
    // the constant negated. This way d keeps the sign it has in the file, and the plane is the set
    // of points p with normal · p + d = 0. The normal is not brought to unit length.
    plane.normal = LoadXYZ(element);
    plane.d = GetRealAttribute(element, "d", 0);
    return plane;
}

Ogre::Plane QuorvelUtilities::GetPlaneAttributes(const TiXmlElement* element, float defaultX, float defaultY,
                                                 float defaultZ, float defaultD)
{
    Ogre::Plane plane;
    plane.normal = Ogre::Vector3(GetRealAttribute(element, "planeX", defaultX),
                                 GetRealAttribute(element, "planeY", defaultY),
                                 GetRealAttribute(element, "planeZ", defaultZ));
    // Set as a member for the same reason as in LoadPlane: the sign of planeD must be kept.
    plane.d = GetRealAttribute(element, "planeD", defaultD);
    return plane;
}

Ogre::FloatRect QuorvelUtilities::LoadRectangle(const TiXmlElement* element)
{
    return Ogre::FloatRect(GetRealAttribute(element, "left", 0), GetRealAttribute(element, "top", 0),
                           GetRealAttribute(element, "right", 0), GetRealAttribute(element, "bottom", 0));
}

void QuorvelUtilities::LoadClipping(const TiXmlElement* element, float& nearDistance, float& farDistance)
{
    nearDistance = GetRealAttribute(element, "near", 1);
    farDistance = GetRealAttribute(element, "far", 100000);
}

// Accepts three notations and picks one by a single key attribute, in fixed order: qx for a
// quaternion, axisX for angle and axis, angleX for Euler angles. An element with both axisX and
// angleX is read as angle and axis. The key must therefore be written even when its value is 0;
// with none of them present the result is the identity.
Ogre::Quaternion QuorvelUtilities::LoadRotation(const TiXmlElement* element)
{
    const char* quaternion[4];
    ReadAttributes(element, QuaternionNames, quaternion, 4);
    // Index 1 is qx. Its presence counts, not its value, so qx=\"0\" still selects the quaternion.
    if (quaternion[1] != nullptr)
    {
        return LoadQuaternion(element, quaternion);
    }
    if (HasAttribute(element, "axisX"))
    {
        Ogre::Quaternion rotation;
        // Angles are in radians, so a quarter turn about the axis is about 1.5708. FromAngleAxis
        // expects an axis of unit length, and the values are passed on as read.
        rotation.FromAngleAxis(Ogre::Radian(GetRealAttribute(element, "angle", 0)),
                               Ogre::Vector3(GetRealAttribute(element, "axisX", 0),
                                             GetRealAttribute(element, "axisY", 0),
                                             GetRealAttribute(element, "axisZ", 0)));
        return rotation;
    }
    if (HasAttribute(element, "angleX"))
    {
        // An absent order gives an empty string, which EulerRotation takes as X, Y, Z.
        const Ogre::Matrix3 matrix = EulerRotation(GetStringAttribute(element, "order"),
                                                   Ogre::Radian(GetRealAttribute(element, "angleX", 0)),
                                                   Ogre::Radian(GetRealAttribute(element, "angleY", 0)),
                                                   Ogre::Radian(GetRealAttribute(element, "angleZ", 0)));
        Ogre::Quaternion rotation;
        // OGRE builds Euler rotations on Matrix3, so the quaternion is taken from the matrix.
        rotation.FromRotationMatrix(matrix);
        return rotation;
    }
    return Ogre::Quaternion::IDENTITY;
}

void QuorvelUtilities::LoadNote(const TiXmlElement* element, Types::Note& note)
{
    note.time = GetRealAttribute(element, "time", 0);
    note.text = GetElementText(element);
}

void QuorvelUtilities::LoadNoteTrack(const TiXmlElement* element, Types::NoteTrack& noteTrack)
{
    noteTrack.name = GetStringAttribute(element, "name");
    // The assign drops notes from an earlier load and makes one default entry per \"note\" child.
    // The loop below uses the same name filter as the count, which keeps index within the vector.
    noteTrack.notes.assign(static_cast<size_t>(GetChildElementCount(element, "note")), Types::Note());
    size_t index = 0;
    for (const TiXmlElement* child = element->FirstChildElement("note"); child != nullptr;
         child = child->NextSiblingElement("note"))
    {
        LoadNote(child, noteTrack.notes[index++]);
    }
}

void QuorvelUtilities::LoadNoteTracks(const TiXmlElement* element, Types::NoteTracks& noteTracks)
{
    // Sized by the same filter as the loop below, so each \"noteTrack\" child has its own entry.
    noteTracks.assign(static_cast<size_t>(GetChildElementCount(element, "noteTrack")), Types::NoteTrack());
    size_t index = 0;
    for (const TiXmlElement* child = element->FirstChildElement("noteTrack"); child != nullptr;
         child = child->NextSiblingElement("noteTrack"))
    {
        LoadNoteTrack(child, noteTracks[index++]);
    }
}

void QuorvelUtilities::LoadCustomParameters(const TiXmlElement* element, Types::CustomParameters& parameters)
{
    // The count covers the whole subtree by name, while the loop takes direct children of any
    // name. The index check in the loop condition is what keeps writes inside the vector when the
    // two differ.
    parameters.assign(static_cast<size_t>(GetElementCount(element, "customParameter")), Types::CustomParameter());
    size_t index = 0;
    for (const TiXmlElement* child = GetChildElement(element, nullptr);
         child != nullptr && index < parameters.size(); child = GetChildElement(element, child))
    {
        Types::CustomParameter& parameter = parameters[index++];
        // A negative id widens with its sign, as the format has always read it.
        parameter.index = static_cast<size_t>(static_cast<std::ptrdiff_t>(GetIntAttribute(child, "id", 0)));
        parameter.value = LoadXYZW(child);
    }
}

void QuorvelUtilities::LoadSubentities(const TiXmlElement* element, std::vector<Ogre::String>& materials)
{
    // One slot for each \"subentity\" in the subtree, at first empty. A slot that no child fills
    // stays empty, which CreateEntity takes as keeping the mesh's own material.
    materials.assign(static_cast<size_t>(GetElementCount(element, "subentity")), Ogre::String());
    for (const TiXmlElement* child = GetChildElement(element, nullptr); child != nullptr;
         child = GetChildElement(element, child))
    {
        const std::int32_t index = GetIntAttribute(child, "index", 0);
        // Children are placed by their index attribute, not by their position, and a missing index
        // means 0. With two slots, 0 and 1 are accepted and other values are skipped; if two
        // children share an index, the later one wins.
        if (index >= 0 && static_cast<size_t>(index) < materials.size())
        {
            materials[static_cast<size_t>(index)] = GetStringAttribute(child, "materialName");
        }
    }
}

void QuorvelUtilities::LoadBufferUsage(const TiXmlElement* element, Ogre::HardwareBuffer::Usage& usage,
                                       bool& shadowed)
{
    const char* usageText = FindNonEmptyAttribute(element, "usage");
    // Without a usage the buffer is static and write-only, and without useShadow it is shadowed.
    // The shadow copy lets the CPU read the data back although the buffer itself is write-only.
    usage = usageText != nullptr ? ParseHardwareBufferUsage(usageText) : Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    shadowed = GetBoolAttribute(element, "useShadow", true);
}

void QuorvelUtilities::LoadBoundingVolume(const TiXmlElement* element, Types::BoundingVolume& volume)
{
    volume.type = ParseBoundingVolumeType(GetStringAttribute(element, "type"));
    volume.radius = GetRealAttribute(element, "radius", 0);
    // The height is kept in the x component of size. A \"size\" child read further down replaces
    // the whole vector, including this value.
    volume.size.x = GetRealAttribute(element, "height", 0);
    // The range limits what the file can make the resize below allocate.
    const std::int32_t faceCount = GetCountAttribute(element, "faceCount", 0, BoundingVolumeFaces);
    if (faceCount > 0)
    {
        // The faces must exist before the children are read, because LoadBoundingVolumeFaces fills
        // entries and does not add any.
        volume.faces.resize(static_cast<size_t>(faceCount));
    }
    for (const TiXmlElement* child = GetChildElement(element, nullptr); child != nullptr;
         child = GetChildElement(element, child))
    {
        if (HasName(child, "size"))
        {
            volume.size = LoadXYZ(child);
        }
        else if (HasName(child, "faces"))
        {
            LoadBoundingVolumeFaces(child, faceCount, volume.faces);
        }
    }
}

// Fills existing faces in document order and never grows the vector. Missing face or vertex
// elements leave the entries as they were, and surplus ones are ignored.
void QuorvelUtilities::LoadBoundingVolumeFaces(const TiXmlElement* facesElement, int faceCount,
                                               std::vector<Types::BoundingVolume::Face>& faces)
{
    // A negative count becomes 0 before the cast, since as a size_t it would turn into a huge
    // number. With a count of 6 and 4 faces in the vector, 4 are filled.
    const size_t count = std::min(static_cast<size_t>(std::max(faceCount, 0)), faces.size());
    size_t faceIndex = 0;
    for (const TiXmlElement* faceElement = GetChildElement(facesElement, nullptr);
         faceElement != nullptr && faceIndex < count; faceElement = GetChildElement(facesElement, faceElement))
    {
        Types::BoundingVolume::Face& face = faces[faceIndex++];
        size_t vertexIndex = 0;
        for (const TiXmlElement* vertex = GetChildElement(faceElement, nullptr);
             vertex != nullptr && vertexIndex < face.vertices.size(); vertex = GetChildElement(faceElement, vertex))
        {
            face.vertices[vertexIndex++] = LoadXYZ(vertex);
        }
    }
}

}  // namespace Quorvel
