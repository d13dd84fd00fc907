#pragma once

#include <OgrePrerequisites.h>

#include <set>

class TiXmlElement;

namespace Quorvel {

// Tells the user, through OGRE's log, which words of a scene document the loader passes over, so that
// a setting another tool wrote is not lost without a word: every attribute and child element that the
// reader of its element does not read, at its own line. Each element and word is logged once per scene.
class UnknownWordLog {
public:
    // Walks the whole document once, before it is read.
    void ReportUnknownWords(const TiXmlElement* sceneElement);

private:
    void Report(int line, const TiXmlElement* element, const char* what, const Ogre::String& word);

    std::set<Ogre::String> reported;
};

}  // namespace Quorvel
