#include "Files/XmlFile.h"

#include "Files/RegularFile.h"
#include "Files/ReplacingFile.h"
#include "PlainXmlTree.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Quorvel {

namespace {

// The position just past the first occurrence of ending at or after from, or npos.
std::size_t PastEnd(const std::string& text, std::size_t from, const char* ending)
{
    const std::size_t found = text.find(ending, from);
    return found == std::string::npos ? found : found + std::strlen(ending);
}

bool StartsAt(const std::string& text, std::size_t position, const char* prefix)
{
    return text.compare(position, std::strlen(prefix), prefix) == 0;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position of the '>' that ends the tag opened at start, or npos. A quote opens a value only
// after '=' (spaces between allowed), as in TinyXML, so a stray quote cannot hide the tags that follow
// it. Only quotes and '>' are looked at one by one: a scene file is mostly tags.
std::size_t TagEnd(const std::string& text, std::size_t start)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* c = begin + start + 1; c < end; ++c) {
        while (c < end && *c != '>' && *c != '"' && *c != '\'')
            ++c;
        if (c == end)
            break;
        if (*c == '>')
            return static_cast<std::size_t>(c - begin);
        const char* before = c - 1;
        while (before > begin + start && IsSpace(*before))
            --before;
        if (*before != '=')
            continue;
        const void* closing = std::memchr(c + 1, *c, static_cast<std::size_t>(end - c - 1));
        if (closing == nullptr)
            return std::string::npos;
        c = static_cast<const char*>(closing);
    }
    return std::string::npos;
}

// TinyXML's LoadFile turns "\r\n" and a lone "\r" into "\n" before parsing; a file read here must
// give the same text and line numbers. In place, as a large file should not be held twice.
void NormaliseLineEnds(std::string& text)
{
    std::size_t read = text.find('\r');
    if (read == std::string::npos)
        return;
    std::size_t written = read;
    for (; read < text.size(); ++read) {
        if (text[read] != '\r') {
            text[written++] = text[read];
            continue;
        }
        text[written++] = '\n';
        if (read + 1 < text.size() && text[read + 1] == '\n')
            ++read;
    }
    text.resize(written);
}

constexpr std::size_t LongestUtf8Character = 4;

}  // namespace

std::size_t XmlMarkupEnd(const std::string& text, std::size_t position)
{
    // Nearly all markup is element tags, told apart by the character after '<'.
    const char kind = position + 1 < text.size() ? text[position + 1] : '\0';
    if (kind != '!' && kind != '?' && kind != '/') {
        const std::size_t end = TagEnd(text, position);
        return end == std::string::npos ? end : end + 1;
    }
    if (StartsAt(text, position, "<!--"))
        return PastEnd(text, position + 4, "-->");
    if (StartsAt(text, position, "<![CDATA["))
        return PastEnd(text, position + 9, "]]>");
    if (StartsAt(text, position, "<?"))
        return PastEnd(text, position + 2, "?>");
    // Other "<!" markup and end tags.
    return PastEnd(text, position, ">");
}

std::size_t XmlNestingDepth(const std::string& text, std::size_t limit, int* lineOfLimit)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t position = 0;
    while ((position = text.find('<', position)) != std::string::npos) {
        const std::size_t next = XmlMarkupEnd(text, position);
        if (next == std::string::npos)
            break;
        const char kind = text[position + 1];
        if (kind == '/') {
            if (depth > 0)
                --depth;
        } else if (kind != '!' && kind != '?') {
            const std::size_t level = depth + 1;
            if (text[next - 2] != '/')
                depth = level;
            if (level > deepest) {
                deepest = level;
                if (deepest > limit) {
                    if (lineOfLimit != nullptr)
                        *lineOfLimit = 1 + static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
                    return deepest;
                }
            }
        }
        position = next;
    }
    return deepest;
}

bool ParseXmlText(const std::string& text, TiXmlDocument& document, XmlReadFault& fault)
{
    if (BuildPlainXmlTree(text, MaximumXmlNesting, document))
        return true;
    int line = 0;
    if (XmlNestingDepth(text, MaximumXmlNesting, &line) > MaximumXmlNesting) {
        fault.line = line;
        fault.message = "elements nest deeper than " + std::to_string(MaximumXmlNesting) + " levels";
        return false;
    }
    // TinyXML steps over a multi-byte character by its lead byte's length even where the text ends
    // inside it, and so reads past the terminator; the padding stops it there.
    std::string padded;
    padded.reserve(text.size() + LongestUtf8Character);
    padded.append(text).append(LongestUtf8Character, '\0');
    document.Parse(padded.c_str());
    if (document.Error()) {
        fault.line = document.ErrorRow();
        fault.column = document.ErrorCol();
        fault.message = document.ErrorDesc();
        return false;
    }
    return true;
}

bool ReadXmlFileText(const std::string& path, std::string& text, XmlReadFault& fault)
{
    fault = XmlReadFault();
    if (!ReadRegularFile(path, text, fault.message))
        return false;
    NormaliseLineEnds(text);
    return true;
}

bool ReadXmlFile(const std::string& path, TiXmlDocument& document, XmlReadFault& fault)
{
    std::string text;
    if (!ReadXmlFileText(path, text, fault))
        return false;
    document.SetValue(path);
    return ParseXmlText(text, document, fault);
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path, std::string* reason)
{
    ReplacingFile file(path);
    // SaveFile writes the byte-order mark only when the document asks for one, then prints it at depth 0.
    if (file.IsOpen() && document.SaveFile(file.GetStream()) && file.Commit())
        return true;
    // A print that failed left its reason in errno; the file keeps the reasons of its own steps.
    if (reason != nullptr)
        *reason = file.GetFailureReason().empty() ? std::strerror(errno) : file.GetFailureReason();
    return false;
}

}  // namespace Quorvel
