/*
 * Walks a scene document and the scene vocabulary side by side and logs the words that the
 * vocabulary does not list. ReportUnknownWords keeps its own stack of open elements and passes
 * each unknown word to Report, which logs it once per element name.
 */
#include "SceneLoader/UnknownWordLog.h"

#include "SceneVocabulary.h"

#include <OgreLogManager.h>

#include <tinyxml.h>

#include <vector>

namespace Quorvel {

namespace {

// An element whose children are being looked at, and the next of them.
struct OpenElement {
    const TiXmlElement* element;
    const SceneVocabulary::Kind* kind;
    const TiXmlElement* next;
};

}  // namespace

void UnknownWordLog::ReportUnknownWords(const TiXmlElement* sceneElement)
{
    // In document order, without recursion, as deep files are read too.
    std::vector<OpenElement> open;
    const auto enter = [&](const TiXmlElement* element, const SceneVocabulary::Kind& kind) {
        // An open kind is not pushed, so neither its attributes nor anything below it is looked
        // at.
        if (kind.open)
            return;
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
            if (!kind.ReadsAttribute(attribute->NameTStr()))
                Report(attribute->Row(), element, "attribute", attribute->NameTStr());
        }
        open.push_back({element, &kind, element->FirstChildElement()});
    };
    enter(sceneElement, SceneVocabulary::Scene());
    while (!open.empty()) {
        OpenElement& top = open.back();
        const TiXmlElement* child = top.next;
        if (!child) {
            open.pop_back();
            continue;
        }
        // Must come before enter, whose push_back can move the stack and leave top dangling. An
        // unknown child is reported but not entered, so its content adds no lines.
        top.next = child->NextSiblingElement();
        if (const SceneVocabulary::Kind* kind = top.kind->ChildKind(child->ValueStr()))
            enter(child, *kind);
        else
            Report(child->Row(), top.element, "child element", child->ValueStr());
    }
}

void UnknownWordLog::Report(int line, const TiXmlElement* element, const char* what, const Ogre::String& word)
{
    // Unknown words are rare, so only they build a text.
    const Ogre::String& elementName = element->ValueStr();
    // The line number is not part of the key, so only the first place is logged. The line breaks
    // keep the three parts from running into each other.
    if (!reported.insert(elementName + '\n' + what + '\n' + word).second)
        return;
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Scene line " + std::to_string(line) + ": the " + what + " \"" + word + "\" of <" +
                        elementName + "> is not read by the scene loader");
}

}  // namespace Quorvel
