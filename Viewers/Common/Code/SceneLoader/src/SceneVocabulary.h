#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorvel::SceneVocabulary {

// The words of one kind of element of a scene document that the loader's readers read: its attributes,
// and its children with the kind each of them is read as. An open kind is one whose content its reader
// takes whole (a user's data): nothing in it is a word of the loader's.
struct Kind {
    bool open = false;
    std::vector<std::string> attributes;
    // The kind of a child of any name when the first name is empty.
    std::vector<std::pair<std::string, const Kind*>> children;

    bool ReadsAttribute(const std::string& name) const;
    // The kind a child of this name is read as, or null when the reader passes it over.
    const Kind* ChildKind(const std::string& name) const;
};

// The kind of a document's root element, whatever its name.
const Kind& Scene();

}  // namespace Quorvel::SceneVocabulary
