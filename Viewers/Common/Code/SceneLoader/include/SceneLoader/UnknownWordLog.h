#pragma once

#include <OgrePrerequisites.h>

#include <set>

class TiXmlAttribute;
class TiXmlElement;

namespace Quorvel {

// Tells the user, through OGRE's log, which words of a scene's known elements the loader passes over,
// so that a setting another tool wrote is not lost without a word. Each element and word is logged
// once per scene; words the loader reads cost one look-up in their reader's own table.
class UnknownWordLog {
public:
    // An attribute or child element that the element's reader does not read (QuorvelUtilities::
    // ReadAttributes reports the attributes outside a reader's table here).
    void ReportAttribute(const TiXmlElement* element, const TiXmlAttribute* attribute);
    void ReportChild(const TiXmlElement* element, const TiXmlElement* child);

private:
    void Report(const TiXmlElement* element, const Ogre::String& what, const char* word);

    std::set<Ogre::String> reported;
};

}  // namespace Quorvel
