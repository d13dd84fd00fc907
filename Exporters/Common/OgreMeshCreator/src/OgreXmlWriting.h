#pragma once

#include <OgreVector.h>

#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace Quorvel {

// Prints the document to the file in one pass, replacing an earlier file only when every byte was
// written; logs at level 0 when the file could not be written and returns false then.
bool SaveXmlDocument(const TiXmlDocument& document, const std::string& fileName);

// The float text of OGRE's XML forms: six significant digits in general notation, C locale.
std::string FloatText(float value);

// Appends a new element of the name to the parent and returns it.
TiXmlElement* AppendElement(TiXmlNode* parent, const char* name);

// Sets "x", "y" and "z" in float text.
void SetVectorAttributes(TiXmlElement* element, const Ogre::Vector3& vector);

}  // namespace Quorvel
