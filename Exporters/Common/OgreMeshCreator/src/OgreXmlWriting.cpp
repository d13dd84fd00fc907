/*
 * Wraps file saving, float formatting and element creation for code that builds TinyXML documents,
 * turning a failed save into a log message and a false result.
 */
#include "OgreXmlWriting.h"

#include "foundation/Logging.h"
#include "Files/XmlFile.h"
#include "foundation/TextConversions.h"

#include <tinyxml.h>

namespace Quorvel {

bool SaveXmlDocument(const TiXmlDocument& document, const std::string& fileName)
{
    std::string reason;
    if (SaveXmlFile(document, fileName, &reason))
        return true;
    if (reason.empty())
        LogFailureMessage("Could not write the file '%s'.", fileName.c_str());
    else
        LogFailureMessage("Could not write the file '%s': %s.", fileName.c_str(), reason.c_str());
    return false;
}

std::string FloatText(float value)
{
    return FloatToString(value).utf8_string();
}

TiXmlElement* AppendElement(TiXmlNode* parent, const char* name)
{
    // The parent takes ownership in LinkEndChild and deletes the element with itself, so the
    // returned pointer is borrowed and must not be deleted by the caller.
    TiXmlElement* element = new TiXmlElement(name);
    parent->LinkEndChild(element);
    return element;
}

void SetVectorAttributes(TiXmlElement* element, const Ogre::Vector3& vector)
{
    element->SetAttribute("x", FloatText(vector.x));
    element->SetAttribute("y", FloatText(vector.y));
    element->SetAttribute("z", FloatText(vector.z));
}

}  // namespace Quorvel
