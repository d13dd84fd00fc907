#include "HostSceneDocument.h"

#include <algorithm>
#include <string_view>

#include "HostSceneFormat.h"

namespace MaxSdk {
namespace SceneFile {

const char* const SceneDocument::kRunMarker = "_hostSceneRun";

namespace {

// The elements of a mesh's arrays: many, small and childless, and read by readers that keep nothing of
// an element past the call that reads it.
const char* const kArrayNames[] = {Names::Vertex, Names::Face,   Names::MapVertex,
                                   Names::MapFace, Names::Normal, Names::NormalFace};

bool IsArrayName(std::string_view name) {
    return std::any_of(std::begin(kArrayNames), std::end(kArrayNames), [&](const char* n) { return name == n; });
}

constexpr int kMostAttributes = 8;

// An element in the plain form `<name a="v" b='w'/>`: ASCII names, values without references, markup,
// control or non-ASCII characters, no attribute twice. TinyXML reads every such element to just these
// attributes and values.
struct PlainElement {
    std::string_view name;
    std::string_view attributes[kMostAttributes][2];
    int count = 0;
    const char* end = nullptr;  // past its "/>"

    bool Has(const std::string& attribute) const {
        for (int i = 0; i < count; ++i)
            if (attributes[i][0] == attribute) return true;
        return false;
    }
};

bool IsMarkupSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameCharacter(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }
bool IsPlainValueCharacter(char c) { return (c == '\t' || (c >= ' ' && c <= '~')) && c != '&' && c != '<'; }

const char* SkipSpace(const char* p, const char* end) {
    while (p != end && IsMarkupSpace(*p)) ++p;
    return p;
}

// Past a name at p; null for none.
const char* NameEnd(const char* p, const char* end) {
    if (p == end || !IsNameStart(*p)) return nullptr;
    while (++p != end && IsNameCharacter(*p)) {
    }
    return p;
}

// Reads the plain element whose '<' is at p; false when what is there is none.
bool ReadPlain(const char* p, const char* end, PlainElement& element) {
    const char* nameEnd = NameEnd(p + 1, end);
    if (!nameEnd) return false;
    element.name = std::string_view(p + 1, std::size_t(nameEnd - p - 1));
    element.count = 0;
    p = nameEnd;
    for (;;) {
        const char* spaced = SkipSpace(p, end);
        if (spaced == end) return false;
        if (*spaced == '/') {
            if (end - spaced < 2 || spaced[1] != '>') return false;
            element.end = spaced + 2;
            return true;
        }
        if (spaced == p || element.count == kMostAttributes) return false;
        p = spaced;
        const char* attributeEnd = NameEnd(p, end);
        if (!attributeEnd || end - attributeEnd < 2 || attributeEnd[0] != '=' ||
            (attributeEnd[1] != '"' && attributeEnd[1] != '\''))
            return false;
        const std::string_view attribute(p, std::size_t(attributeEnd - p));
        const char quote = attributeEnd[1];
        const char* value = attributeEnd + 2;
        const char* valueEnd = value;
        while (valueEnd != end && *valueEnd != quote) {
            if (!IsPlainValueCharacter(*valueEnd)) return false;
            ++valueEnd;
        }
        if (valueEnd == end) return false;
        for (int i = 0; i < element.count; ++i)
            if (element.attributes[i][0] == attribute) return false;
        element.attributes[element.count][0] = attribute;
        element.attributes[element.count][1] = std::string_view(value, std::size_t(valueEnd - value));
        ++element.count;
        p = valueEnd + 1;
    }
}

// One element of a run, filled anew for each: the name, row and attributes TinyXML would have given it.
class RunElement : public TiXmlElement {
public:
    explicit RunElement(const std::string& name) : TiXmlElement(name) {}

    void Take(int row, const PlainElement& plain) {
        location.row = row - 1;
        for (TiXmlAttribute* attribute = FirstAttribute(); attribute;) {
            TiXmlAttribute* next = attribute->Next();
            if (!plain.Has(attribute->NameTStr())) RemoveAttribute(attribute->NameTStr());
            attribute = next;
        }
        // Values are set into the attributes the element already has, so a run of like elements is
        // read without allocating.
        for (int i = 0; i < plain.count; ++i) {
            name_.assign(plain.attributes[i][0]);
            value_.assign(plain.attributes[i][1]);
            SetAttribute(name_, value_);
        }
    }

private:
    std::string name_, value_;
};

}  // namespace

bool SceneDocument::Load(const std::string& path, Quorvel::XmlReadFault& fault) {
    if (!Quorvel::ReadXmlFileText(path, text_, fault)) return false;
    SetValue(path);
    return Quorvel::ParseXmlText(Skeleton(), *this, fault);
}

std::string SceneDocument::Skeleton() {
    runs_.clear();
    if (text_.find(std::string("<") + kRunMarker) != std::string::npos) return text_;
    std::string skeleton;
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* copied = begin;
    PlainElement element, following;
    std::size_t position = 0;
    while ((position = text_.find('<', position)) != std::string::npos) {
        const char* const start = begin + position;
        const bool plain = ReadPlain(start, end, element);
        if (!plain || !IsArrayName(element.name)) {
            position = plain ? std::size_t(element.end - begin) : Quorvel::XmlMarkupEnd(text_, position);
            if (position == std::string::npos) break;
            continue;
        }
        const char* runEnd = element.end;
        for (const char* next = SkipSpace(runEnd, end);
             next != end && *next == '<' && ReadPlain(next, end, following) && following.name == element.name;
             next = SkipSpace(runEnd, end))
            runEnd = following.end;
        skeleton.append(copied, start);
        skeleton.append("<").append(kRunMarker).append(" run=\"").append(std::to_string(runs_.size())).append("\"/>");
        skeleton.append(std::size_t(std::count(start, runEnd, '\n')), '\n');
        runs_.push_back({position, std::size_t(runEnd - begin), std::string(element.name)});
        copied = runEnd;
        position = std::size_t(runEnd - begin);
    }
    skeleton.append(copied, end);
    return skeleton;
}

void SceneDocument::ForEachInRun(const TiXmlElement& marker, const char* name,
                                 const std::function<void(const TiXmlElement&)>& each) {
    const auto* document = dynamic_cast<const SceneDocument*>(marker.GetDocument());
    int index = -1;
    if (!document || marker.QueryIntAttribute("run", &index) != TIXML_SUCCESS || index < 0 ||
        std::size_t(index) >= document->runs_.size())
        return;
    const Run& run = document->runs_[std::size_t(index)];
    if (run.name != name) return;
    RunElement element(run.name);
    const char* p = document->text_.data() + run.begin;
    const char* const end = document->text_.data() + run.end;
    const char* counted = p;
    int row = marker.Row();
    PlainElement plain;
    while (p != end && ReadPlain(p, end, plain)) {
        row += static_cast<int>(std::count(counted, p, '\n'));
        counted = p;
        element.Take(row, plain);
        each(element);
        p = SkipSpace(plain.end, end);
    }
}

}  // namespace SceneFile
}  // namespace MaxSdk
