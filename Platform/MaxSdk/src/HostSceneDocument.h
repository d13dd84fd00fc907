#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Files/XmlFile.h"

namespace MaxSdk {
namespace SceneFile {

// One element of a run, read in place from the file's text: its name and attribute values are views
// into that text, which a plain value holds exactly as TinyXML would have given it.
class RunElement {
public:
    static constexpr int kMostAttributes = 8;

    std::string_view Name() const { return name_; }
    int Row() const { return row_; }
    // The attribute's value; null when the element lacks it.
    const std::string_view* Attribute(std::string_view attribute) const {
        for (int i = 0; i < count_; ++i)
            if (SameName(attributes_[i][0], attribute)) return &attributes_[i][1];
        return nullptr;
    }

    // Names are a few characters: compared in place, as a call to compare them costs more.
    static bool SameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    friend class SceneDocument;

    // Reads the plain element whose '<' is at p: past its "/>", or null when what is there is none.
    // The line ends between its attributes are added to lines.
    const char* Read(const char* p, const char* end, int& lines);

    std::string_view name_;
    std::string_view attributes_[kMostAttributes][2];
    int count_ = 0;
    int row_ = 0;
};

// An element as the readers read it: one of TinyXML's tree, or one of a run. Either converts to it,
// so each reader serves both.
class ElementView {
public:
    ElementView(const TiXmlElement& element) : tree_(&element) {}
    ElementView(const RunElement& element) : run_(&element) {}

    std::string_view Name() const { return tree_ ? std::string_view(tree_->ValueStr()) : run_->Name(); }
    int Row() const { return tree_ ? tree_->Row() : run_->Row(); }
    // False when the element lacks the attribute.
    bool Attribute(const char* attribute, std::string_view& value) const {
        if (tree_) {
            const char* text = tree_->Attribute(attribute);
            if (text) value = text;
            return text != nullptr;
        }
        const std::string_view* found = run_->Attribute(attribute);
        if (found) value = *found;
        return found != nullptr;
    }
    bool Has(const char* attribute) const {
        std::string_view value;
        return Attribute(attribute, value);
    }

private:
    const TiXmlElement* tree_ = nullptr;
    const RunElement* run_ = nullptr;
};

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
                             const std::function<void(const RunElement&)>& each);
    // How many elements of the name the run holds, counted when the run was found: a reader keeps
    // a million vertices in one allocation rather than regrowing it twenty times.
    static std::size_t RunLength(const TiXmlElement& marker, const char* name);

private:
    static const char* const kRunMarker;

    struct Run {
        std::size_t begin, end;
        std::string name;
        std::size_t length;
    };
    // The run the marker stands for when it holds elements of the name; null for any other.
    static const Run* RunOf(const TiXmlElement& marker, const char* name, const SceneDocument*& document);

    // The text for TinyXML: each run replaced by its marker and the run's line ends, which keep every
    // later row; the whole text when it holds an element of the marker's name itself.
    std::string Skeleton();

    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace SceneFile
}  // namespace MaxSdk
