#include "HostSceneDocument.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The characters of the plain form `<name a="v" b='w'/>`, in one table, as the scan looks at each
// character of nearly the whole file twice: ASCII names, and values without references, markup,
// control or non-ASCII characters. TinyXML reads every such element to just these attributes and values.
enum CharacterClass : unsigned char { kMarkupSpace = 1, kNameStart = 2, kNameCharacter = 4, kPlainValue = 8 };

constexpr std::array<unsigned char, 256> kCharacterClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool nameStart = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        classes[c] = static_cast<unsigned char>(
            (c == ' ' || c == '\t' || c == '\n' || c == '\r' ? kMarkupSpace : 0) | (nameStart ? kNameStart : 0) |
            (nameStart || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':' ? kNameCharacter : 0) |
            ((c == '\t' || (c >= ' ' && c <= '~')) && c != '&' && c != '<' ? kPlainValue : 0));
    }
    return classes;
}();

bool Is(char c, CharacterClass kind) { return (kCharacterClasses[static_cast<unsigned char>(c)] & kind) != 0; }

// Past the markup space at p; its line ends are added to lines, so that no row needs a pass of its own.
const char* SkipSpace(const char* p, const char* end, int& lines) {
    for (; p != end && Is(*p, kMarkupSpace); ++p) lines += *p == '\n';
    return p;
}

// Past a name at p; null for none.
const char* NameEnd(const char* p, const char* end) {
    if (p == end || !Is(*p, kNameStart)) return nullptr;
    while (++p != end && Is(*p, kNameCharacter)) {
    }
    return p;
}

}  // namespace

// No attribute twice, as TinyXML refuses that.
const char* RunElement::Read(const char* p, const char* end, int& lines) {
    const char* nameEnd = NameEnd(p + 1, end);
    if (!nameEnd) return nullptr;
    name_ = std::string_view(p + 1, std::size_t(nameEnd - p - 1));
    count_ = 0;
    p = nameEnd;
    for (;;) {
        const char* spaced = SkipSpace(p, end, lines);
        if (spaced == end) return nullptr;
        if (*spaced == '/') return end - spaced >= 2 && spaced[1] == '>' ? spaced + 2 : nullptr;
        if (spaced == p || count_ == kMostAttributes) return nullptr;
        p = spaced;
        const char* attributeEnd = NameEnd(p, end);
        if (!attributeEnd || end - attributeEnd < 2 || attributeEnd[0] != '=' ||
            (attributeEnd[1] != '"' && attributeEnd[1] != '\''))
            return nullptr;
        const std::string_view attribute(p, std::size_t(attributeEnd - p));
        const char* value = attributeEnd + 2;
        // Values are most of the text: their end is found first, then their characters are checked.
        const auto* valueEnd = static_cast<const char*>(std::memchr(value, attributeEnd[1], std::size_t(end - value)));
        if (!valueEnd || !std::all_of(value, valueEnd, [](char c) { return Is(c, kPlainValue); }) || Attribute(attribute))
            return nullptr;
        attributes_[count_][0] = attribute;
        attributes_[count_][1] = std::string_view(value, std::size_t(valueEnd - value));
        ++count_;
        p = valueEnd + 1;
    }
}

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
    RunElement element, following;
    std::size_t position = 0;
    while ((position = text_.find('<', position)) != std::string::npos) {
        const char* const start = begin + position;
        int lines = 0;
        const char* const elementEnd = element.Read(start, end, lines);
        if (!elementEnd || !IsArrayName(element.Name())) {
            position = elementEnd ? std::size_t(elementEnd - begin) : Quorvel::XmlMarkupEnd(text_, position);
            if (position == std::string::npos) break;
            continue;
        }
        // The line ends of the run, less those of the space after it, which the skeleton keeps.
        const char* runEnd = elementEnd;
        int runLines = lines;
        std::size_t length = 1;
        for (const char* next = SkipSpace(runEnd, end, lines); next != end && *next == '<';
             next = SkipSpace(runEnd, end, lines)) {
            const char* const followingEnd = following.Read(next, end, lines);
            if (!followingEnd || !RunElement::SameName(following.Name(), element.Name())) break;
            runEnd = followingEnd;
            runLines = lines;
            ++length;
        }
        skeleton.append(copied, start);
        skeleton.append("<").append(kRunMarker).append(" run=\"").append(std::to_string(runs_.size())).append("\"/>");
        skeleton.append(std::size_t(runLines), '\n');
        runs_.push_back({position, std::size_t(runEnd - begin), std::string(element.Name()), length});
        copied = runEnd;
        position = std::size_t(runEnd - begin);
    }
    skeleton.append(copied, end);
    return skeleton;
}

const SceneDocument::Run* SceneDocument::RunOf(const TiXmlElement& marker, const char* name,
                                               const SceneDocument*& document) {
    document = dynamic_cast<const SceneDocument*>(marker.GetDocument());
    int index = -1;
    if (!document || marker.QueryIntAttribute("run", &index) != TIXML_SUCCESS || index < 0 ||
        std::size_t(index) >= document->runs_.size())
        return nullptr;
    const Run& run = document->runs_[std::size_t(index)];
    return run.name == name ? &run : nullptr;
}

std::size_t SceneDocument::RunLength(const TiXmlElement& marker, const char* name) {
    const SceneDocument* document = nullptr;
    const Run* run = RunOf(marker, name, document);
    return run ? run->length : 0;
}

void SceneDocument::ForEachInRun(const TiXmlElement& marker, const char* name,
                                 const std::function<void(const RunElement&)>& each) {
    const SceneDocument* document = nullptr;
    const Run* run = RunOf(marker, name, document);
    if (!run) return;
    const char* p = document->text_.data() + run->begin;
    const char* const end = document->text_.data() + run->end;
    RunElement element;
    int row = marker.Row();
    while (p != end) {
        element.row_ = row;
        const char* const elementEnd = element.Read(p, end, row);
        if (!elementEnd) break;
        each(element);
        p = SkipSpace(elementEnd, end, row);
    }
}

}  // namespace SceneFile
}  // namespace MaxSdk
