#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace Quorvel {

// The deepest element nesting a document may have. TinyXML's parser, its destructor and our readers
// recurse once per level, and tens of thousands of levels overflow the stack; no file we write comes
// near this.
constexpr std::size_t MaximumXmlNesting = 1000;

// Why a document could not be read: the line and column (0 when none applies) and what was wrong.
struct XmlReadFault
{
    int line = 0;
    int column = 0;
    std::string message;
};

// The position just past the markup that opens at position (a '<'): a comment, CDATA section,
// declaration, end tag or tag, skipped as TinyXML skips it (a tag's quoted values whole); npos when the
// text ends first.
std::size_t XmlMarkupEnd(const std::string& text, std::size_t position);

// The deepest element nesting in XML text, found without parsing (comments, CDATA, declarations and
// quoted attribute values skipped as TinyXML skips them). Counting stops past limit; lineOfLimit
// is then the line of the first element beyond it.
std::size_t XmlNestingDepth(const std::string& text, std::size_t limit, int* lineOfLimit = nullptr);

// Parses text into the document; false with the fault when the elements nest deeper than
// MaximumXmlNesting (checked before TinyXML parses) or TinyXML finds an error.
bool ParseXmlText(const std::string& text, TiXmlDocument& document, XmlReadFault& fault);

// Reads a file's text as TinyXML's LoadFile reads it (line ends made "\n"); false with the fault when
// the path is not a readable regular file (a folder, a device, a pipe).
bool ReadXmlFileText(const std::string& path, std::string& text, XmlReadFault& fault);

// Reads and parses a file as TinyXML's LoadFile does (line ends made "\n"); false with the fault when
// ReadXmlFileText or ParseXmlText fails.
bool ReadXmlFile(const std::string& path, TiXmlDocument& document, XmlReadFault& fault);

// Writes the document through a ReplacingFile: false, with the earlier file kept and the reason given
// when asked for, when the target was refused or any write, the final flush or the rename failed. The
// path is UTF-8.
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path, std::string* reason = nullptr);

}  // namespace Quorvel
