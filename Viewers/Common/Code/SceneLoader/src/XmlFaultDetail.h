#pragma once

#include <OgreString.h>

class TiXmlDocument;

namespace Quorvel {

struct XmlReadFault;

// What an error message adds for a document that could not be read: nothing for TinyXML's own
// faults, whose messages stay as they were, else ": <why> (line N)".
Ogre::String XmlFaultDetail(const TiXmlDocument& document, const XmlReadFault& fault);

}  // namespace Quorvel
