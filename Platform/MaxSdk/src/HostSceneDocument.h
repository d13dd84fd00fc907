#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Files/XmlFile.h"

namespace MaxSdk {
namespace SceneFile {

// A host scene file as a TinyXML document whose mesh arrays stay text. TinyXML's tree takes about
// twelve times the text it is read from, and nearly all of a large scene is the elements of its mesh
// arrays: each run of them (vertex, face, map and normal elements of one name in the plain form the
// host writes, with nothing but white space between) is one marker element in the tree, and its
// elements are read from the file's text, one at a time, each time the reader walks them. Everything
// else, and every array element in another form, is TinyXML's as before; every row is the file's.
class SceneDocument : public TiXmlDocument {
public:
    // Reads and parses the file; false with the fault as Quorvel::ReadXmlFile gives it.
    bool Load(const std::string& path, Quorvel::XmlReadFault& fault);

    // True for the element that stands for a run.
    static bool IsRun(const TiXmlElement& element) { return element.ValueStr() == kRunMarker; }
    // Calls each with every element of the name in the run the marker stands for, in order and with
    // its row; the element handed over lives only for that call.
    static void ForEachInRun(const TiXmlElement& marker, const char* name,
                             const std::function<void(const TiXmlElement&)>& each);

private:
    static const char* const kRunMarker;

    struct Run {
        std::size_t begin, end;
        std::string name;
    };

    // The text for TinyXML: each run replaced by its marker and the run's line ends, which keep every
    // later row; the whole text when it holds an element of the marker's name itself.
    std::string Skeleton();

    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace SceneFile
}  // namespace MaxSdk
