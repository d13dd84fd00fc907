#pragma once

#include <OgreString.h>

class TiXmlDocument;

namespace Quorvel {

struct XmlReadFault;

// What an error message adds for a document that could not be read: TinyXML's own description with
// its line and column, else ": <why> (line N)".
Ogre::String XmlFaultDetail(const TiXmlDocument& document, const XmlReadFault& fault);

}  // namespace Quorvel
