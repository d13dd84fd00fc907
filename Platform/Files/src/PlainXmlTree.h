#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace Quorvel {

// Builds into an empty document the tree TinyXML's Parse makes of a text of plain markup: an optional
// declaration, then elements with quoted attribute values, only spaces between them. The scene files
// a program loads are nearly all of this form, and TinyXML reads them a character at a time.
// Anything else (text, comments, character references, bytes beyond ASCII, nesting past
// nestingLimit, any mistake) answers false with the document untouched, for TinyXML to parse, so
// what it makes and reports of such a text stays its own. The elements and attributes read live in memory
// the root element owns and gives back whole when it is deleted; the document behaves as any other.
bool BuildPlainXmlTree(const std::string& text, std::size_t nestingLimit, TiXmlDocument& document);

}  // namespace Quorvel
