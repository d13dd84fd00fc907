#include "PlainXmlTree.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Quorvel {

namespace {

// TinyXML keeps where a node starts in a protected member; a class derived from its base may name
// that member for any node.
class NodePlace : public TiXmlBase {
public:
    static void Set(TiXmlBase& node, const TiXmlCursor& place) { node.*(&NodePlace::location) = place; }
};

// TinyXML keeps an element's attributes in a private set. An explicit instantiation may name a private
// member, and the friend it defines hands the set out.
template <TiXmlAttributeSet TiXmlElement::*Set>
struct AttributeSetAccess {
    friend TiXmlAttributeSet& AttributesOf(TiXmlElement& element) { return element.*Set; }
};
template struct AttributeSetAccess<&TiXmlElement::attributeSet>;
TiXmlAttributeSet& AttributesOf(TiXmlElement& element);

// Memory handed out front to back in blocks and given back whole: a large scene's tree is millions of
// small nodes, and allocating and freeing each of them on the heap cost more than reading the text.
// The blocks stay below the size the heap maps on its own, so they reuse its pages load after load.
class TreeMemory {
public:
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        std::size_t offset = (used + alignment - 1) / alignment * alignment;
        if (blocks.empty() || offset + size > BlockSize) {
            blocks.emplace_back(new char[std::max(size, BlockSize)]);
            offset = 0;
        }
        used = offset + size;
        return blocks.back().get() + offset;
    }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t used = 0;
};

// A node kind made in the tree's memory. TinyXML deletes nodes and attributes through their virtual
// destructors, which reach this class's delete: the memory is given back with the tree's root.
template <class Node>
class InTreeMemory : public Node {
public:
    using Node::Node;

    static void* operator new(std::size_t size, TreeMemory& memory) { return memory.Allocate(size, alignof(Node)); }
    static void operator delete(void*, TreeMemory&) {}
    static void operator delete(void*) {}
};

using TreeElement = InTreeMemory<TiXmlElement>;
using TreeAttribute = InTreeMemory<TiXmlAttribute>;

// The root element owns the memory of every element and attribute below it. The memory is its first
// base, so it outlives the element part, whose destructor deletes the rest of the tree. Nodes added
// later come from the heap as usual, and a copy of the tree is made of ordinary nodes.
class RootElement : private TreeMemory, public TiXmlElement {
public:
    explicit RootElement(const std::string& name) : TiXmlElement(name) {}

    TreeMemory& Memory() { return *this; }
};

// The root is made first, in its own allocation; every later element goes into its memory.
TiXmlElement* NewElement(const std::string& name, const TiXmlCursor& place, RootElement* root)
{
    TiXmlElement* element = nullptr;
    if (root == nullptr)
        element = new RootElement(name);
    else
        element = new (root->Memory()) TreeElement(name);
    NodePlace::Set(*element, place);
    return element;
}

// Rows and columns count from 0, where TinyXML's parse starts the document.
TiXmlCursor StartOfText()
{
    TiXmlCursor start;
    start.row = 0;
    start.col = 0;
    return start;
}

// A tab moves to the next tab stop, as TinyXML counts columns.
class TextPlaces {
public:
    TextPlaces(const char* start, int tabSize) : counted(start), tabSize(tabSize), place(StartOfText()) {}

    // Asked for positions in increasing order, so each character is counted once.
    const TiXmlCursor& PlaceOf(const char* position)
    {
        for (; counted < position; ++counted) {
            if (*counted == '\n') {
                ++place.row;
                place.col = 0;
            } else if (*counted == '\t') {
                place.col = (place.col / tabSize + 1) * tabSize;
            } else {
                ++place.col;
            }
        }
        return place;
    }

private:
    const char* counted;
    int tabSize;
    TiXmlCursor place;
};

bool IsPlainSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameCharacter(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// A character a value may hold and TinyXML copies unchanged: printable ASCII, no reference, no '<'.
bool IsPlainValueCharacter(char c)
{
    return c >= ' ' && c < '\x7f' && c != '&' && c != '<';
}

// Reads the text front to back. The text's terminator fails every test, so no step needs the end.
class PlainXmlReader {
public:
    PlainXmlReader(const std::string& text, int tabSize)
        : at(text.c_str()), end(text.c_str() + text.size()), places(text.c_str(), tabSize)
    {
    }

    bool Read(std::size_t nestingLimit, std::unique_ptr<TiXmlDeclaration>& declaration,
              std::unique_ptr<TiXmlElement>& root)
    {
        SkipSpaces();
        if (std::strncmp(at, "<?xml", 5) == 0 && !ReadDeclaration(declaration))
            return false;
        SkipSpaces();
        if (!ReadElements(nestingLimit, root))
            return false;
        SkipSpaces();
        return at == end;
    }

private:
    void SkipSpaces()
    {
        while (IsPlainSpace(*at))
            ++at;
    }

    bool StartsTag() const { return at[0] == '<' && IsNameStart(at[1]); }

    void ReadName(std::string& name)
    {
        const char* start = at;
        while (IsNameCharacter(*at))
            ++at;
        name.assign(start, at);
    }

    // name = "value" or 'value', spaces allowed around '='.
    bool ReadAttribute(std::string& name, std::string& value)
    {
        if (!IsNameStart(*at))
            return false;
        ReadName(name);
        SkipSpaces();
        if (*at != '=')
            return false;
        ++at;
        SkipSpaces();
        const char quote = *at;
        if (quote != '"' && quote != '\'')
            return false;
        const char* start = ++at;
        while (*at != quote) {
            if (!IsPlainValueCharacter(*at))
                return false;
            ++at;
        }
        value.assign(start, at);
        ++at;
        return true;
    }

    // <?xml with any of version, encoding and standalone once each, then ?>.
    bool ReadDeclaration(std::unique_ptr<TiXmlDeclaration>& declaration)
    {
        const TiXmlCursor place = places.PlaceOf(at);
        at += 5;
        if (!IsPlainSpace(*at) && *at != '?')
            return false;
        std::string words[3];
        bool seen[3] = {false, false, false};
        static const char* const names[3] = {"version", "encoding", "standalone"};
        for (;;) {
            SkipSpaces();
            if (at[0] == '?' && at[1] == '>')
                break;
            std::string name;
            std::string value;
            if (!ReadAttribute(name, value))
                return false;
            std::size_t word = 0;
            while (word < 3 && name != names[word])
                ++word;
            if (word == 3 || seen[word])
                return false;
            seen[word] = true;
            words[word] = value;
        }
        at += 2;
        declaration.reset(new TiXmlDeclaration(words[0], words[1], words[2]));
        NodePlace::Set(*declaration, place);
        return true;
    }

    // The attributes of the tag whose name was read, through its "/>" (empty) or ">".
    bool ReadTagRest(TiXmlElement& element, TreeMemory& memory, bool& empty)
    {
        std::string name;
        std::string value;
        for (;;) {
            SkipSpaces();
            if (at[0] == '/') {
                if (at[1] != '>')
                    return false;
                at += 2;
                empty = true;
                return true;
            }
            if (at[0] == '>') {
                ++at;
                empty = false;
                return true;
            }
            // An attribute starts at its name, as TinyXML places it.
            const TiXmlCursor place = places.PlaceOf(at);
            if (!ReadAttribute(name, value))
                return false;
            // A repeated attribute is refused, as TinyXML refuses it; a new one goes last.
            TiXmlAttributeSet& attributes = AttributesOf(element);
            if (attributes.Find(name) != nullptr)
                return false;
            TiXmlAttribute* attribute = new (memory) TreeAttribute(name, value);
            NodePlace::Set(*attribute, place);
            attributes.Add(attribute);
        }
    }

    // Closes the innermost open element: "</", its name, spaces allowed before '>'.
    bool ReadEndTag(const std::string& name)
    {
        if (at[0] != '<' || at[1] != '/' || std::strncmp(at + 2, name.c_str(), name.size()) != 0)
            return false;
        at += 2 + name.size();
        SkipSpaces();
        if (*at != '>')
            return false;
        ++at;
        return true;
    }

    // The root element and everything in it, without recursion, as deep files are read too.
    bool ReadElements(std::size_t nestingLimit, std::unique_ptr<TiXmlElement>& root)
    {
        std::vector<TiXmlElement*> open;
        std::string name;
        RootElement* treeRoot = nullptr;
        while (StartsTag()) {
            if (open.size() >= nestingLimit)
                return false;
            const TiXmlCursor place = places.PlaceOf(at);
            ++at;
            ReadName(name);
            TiXmlElement* added = NewElement(name, place, treeRoot);
            if (open.empty()) {
                treeRoot = static_cast<RootElement*>(added);
                root.reset(added);
            } else {
                open.back()->LinkEndChild(added);
            }
            bool empty = false;
            if (!ReadTagRest(*added, treeRoot->Memory(), empty))
                return false;
            if (!empty)
                open.push_back(added);
            for (;;) {
                if (open.empty())
                    return true;
                SkipSpaces();
                if (StartsTag())
                    break;
                if (!ReadEndTag(open.back()->ValueStr()))
                    return false;
                open.pop_back();
            }
        }
        return false;
    }

    const char* at;
    const char* const end;
    TextPlaces places;
};

}  // namespace

bool BuildPlainXmlTree(const std::string& text, std::size_t nestingLimit, TiXmlDocument& document)
{
    // Whitespace kept as text, or a document already holding something, is left to TinyXML.
    if (!TiXmlBase::IsWhiteSpaceCondensed() || document.FirstChild() != nullptr || document.Error() ||
        document.TabSize() < 1)
        return false;
    std::unique_ptr<TiXmlDeclaration> declaration;
    std::unique_ptr<TiXmlElement> root;
    PlainXmlReader reader(text, document.TabSize());
    if (!reader.Read(nestingLimit, declaration, root))
        return false;
    NodePlace::Set(document, StartOfText());
    if (declaration)
        document.LinkEndChild(declaration.release());
    document.LinkEndChild(root.release());
    return true;
}

}  // namespace Quorvel
