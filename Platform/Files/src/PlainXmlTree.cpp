#include "PlainXmlTree.h"

#include <tinyxml.h>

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

TiXmlElement* NewElement(const std::string& name, const TiXmlCursor& place)
{
    TiXmlElement* element = new TiXmlElement(name);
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
    bool ReadTagRest(TiXmlElement& element, bool& empty)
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
            if (!ReadAttribute(name, value))
                return false;
            // A new attribute goes last; a repeated one, which TinyXML refuses, would only be set again.
            const TiXmlAttribute* last = element.LastAttribute();
            element.SetAttribute(name, value);
            if (element.LastAttribute() == last)
                return false;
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
        while (StartsTag()) {
            if (open.size() >= nestingLimit)
                return false;
            const TiXmlCursor place = places.PlaceOf(at);
            ++at;
            ReadName(name);
            std::unique_ptr<TiXmlElement> element(NewElement(name, place));
            TiXmlElement* added = element.get();
            if (open.empty())
                root = std::move(element);
            else
                open.back()->LinkEndChild(element.release());
            bool empty = false;
            if (!ReadTagRest(*added, empty))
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
