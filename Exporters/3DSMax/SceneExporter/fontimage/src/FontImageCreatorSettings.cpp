/*
 * Stores the font image settings as an XML file and parses the integers and character codes that
 * they contain. Load resets the object to the defaults and hands each child of the root to Apply,
 * which picks the settings by element name and ignores names it does not know. Save builds the
 * same elements in a fixed order. Both sides share the keyword and layer name tables, but the
 * other element and attribute names are spelled out twice and must be changed together. Parsing is
 * lenient: text that is not a number gives 0 and does not make Load fail.
 */
#include "fontimage/FontImageCreatorSettings.h"

#include "Files/RegularFile.h"
#include "Files/ReplacingFile.h"
#include "Files/XmlFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <locale>
#include <sstream>

namespace Quorvel {

const FontImageCreatorSettings DefaultFontImageCreatorSettings;

namespace {

// One keyword table per enumerated setting, used by the writer and the reader alike.
struct Keyword {
    const char* word;
    int32_t value;
};
const Keyword kColorBehaviorWords[] = {{"none", 0}, {"rgb", 1}, {"bw", 2}};
const Keyword kLineCapWords[] = {{"butt", 0}, {"round", 1}, {"square", 2}};
const Keyword kLineJoinWords[] = {{"round", 0}, {"bevel", 1}, {"miter", 2}};

// Returns null for a value that is not in the table. SetWord then leaves the attribute out.
template <size_t N>
const char* WordOf(const Keyword (&table)[N], int32_t value)
{
    for (const Keyword& keyword : table)
        if (keyword.value == value)
            return keyword.word;
    return nullptr;
}

// Leaves value untouched when the word is missing or unknown, so the caller's default stays in
// force. The comparison is case-sensitive.
template <size_t N>
bool ValueOf(const Keyword (&table)[N], const char* word, int32_t& value)
{
    for (const Keyword& keyword : table)
        if (word && std::string(word) == keyword.word) {
            value = keyword.value;
            return true;
        }
    return false;
}

// Indexed by layer number, so both tables must keep the order of Fill, Stroke and DropShadow.
const char* const kLayerElements[FontImageLayerCount] = {"fill", "stroke", "dropShadow"};
const char* const kLayerImageElements[FontImageLayerCount] = {"fillImage", "strokeImage", "dropShadowImage"};

// Digits read up to the first non-digit, wrapping as unsigned 32-bit arithmetic does.
uint32_t ReadDecimal(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A number beyond 32 bits keeps its low bits: "4294967297" gives 1. Text without digits gives
    // 0.
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    // Negation wraps as well: "-5" becomes 4294967291, which ParseSettingsInteger turns back into
    // -5 by its cast.
    return negative ? 0u - value : value;
}

// A missing attribute gives an empty string, so callers cannot tell it from an empty one.
std::string Attribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : std::string();
}

// A missing attribute keeps the current value, which is the default unless an earlier element
// changed it. One that is present but not numeric sets 0.
void ReadInteger(const TiXmlElement& element, const char* name, int32_t& value)
{
    if (const char* text = element.Attribute(name))
        value = ParseSettingsInteger(text);
}

// Only "false" is false; any other text and a missing attribute are true.
bool ReadBool(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return !(text && std::string(text) == "false");
}

void ReadComponent(const TiXmlElement& element, const char* name, float& component)
{
    const char* text = element.Attribute(name);
    if (!text)
        return;
    std::istringstream in(text);
    // The classic locale makes the point the decimal separator, whatever global locale the host
    // program has set.
    in.imbue(std::locale::classic());
    double value = 0.0;
    // Text that is not a number sets the component to 0, while a missing attribute, handled above,
    // keeps the old value.
    if (!(in >> value))
        value = 0.0;
    component = static_cast<float>(value);
}

void ReadLayer(const TiXmlElement& element, FontImageCreatorSettings& settings, int layer)
{
    int32_t behavior = 0;
    const char* word = element.Attribute("colorBehavior");
    // Only the two active words count: "none", other words and a missing attribute all turn it off.
    if (!ValueOf(kColorBehaviorWords, word, behavior))
        behavior = 0;
    settings.colorBehaviors[layer] = static_cast<ColorBehavior>(behavior);
    // The first child element is taken as the colour whatever its name is, so nothing may be
    // written ahead of it within a layer. Components it lacks keep their current values.
    if (const TiXmlElement* color = element.FirstChildElement()) {
        FontImageColor& target = settings.layerColors[layer];
        ReadComponent(*color, "r", target.r);
        ReadComponent(*color, "g", target.g);
        ReadComponent(*color, "b", target.b);
        ReadComponent(*color, "a", target.a);
    }
}

void ReadCharacterCodes(const TiXmlElement& element, std::vector<CharacterCodeEntry>& codes)
{
    // A missing attribute keeps the text of the previous child.
    CharacterCodeEntry entry;
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->ValueStr();
        if (name == "range") {
            if (const char* start = child->Attribute("start"))
                entry.start = start;
            if (const char* end = child->Attribute("end"))
                entry.end = end;
        } else if (name == "single") {
            if (const char* value = child->Attribute("value"))
                entry.start = value;
            // A single code is stored as a range with equal ends. Save relies on this to tell the
            // two apart, so a range whose ends are the same text is written back as a single.
            entry.end = entry.start;
        } else {
            // Other elements add nothing and do not disturb the text carried over to the next
            // child.
            continue;
        }
        codes.push_back(entry);
    }
}

// An element without a file name clears the name, which matches WriteOutput: it leaves the
// attribute out when the name is empty.
void ReadOutput(const TiXmlElement& element, bool& create, std::string& fileName)
{
    create = ReadBool(element, "create");
    fileName = Attribute(element, "fileName");
}

void Apply(const TiXmlElement& element, FontImageCreatorSettings& settings)
{
    const std::string name = element.ValueStr();
    if (name == "font") {
        settings.fontFileName = Attribute(element, "fileName");
        // Passing through Attribute means that a missing size or resolution is parsed as empty
        // text and gives 0, unlike the values read with ReadInteger, which keep their defaults.
        settings.fontSize = ParseSettingsInteger(Attribute(element, "size"));
        settings.fontResolution = ParseSettingsInteger(Attribute(element, "resolution"));
        return;
    }
    // Reads what the layers have in common. Stroke and drop shadow then match once more in the
    // chain below, which reads the attributes of their own.
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        if (name == kLayerElements[layer])
            ReadLayer(element, settings, layer);
    if (name == "stroke") {
        ReadInteger(element, "width", settings.strokeWidth);
        // The result is ignored on purpose of the call: an unknown or missing word leaves the
        // current cap or join as it is.
        ValueOf(kLineCapWords, element.Attribute("lineCap"), settings.lineCap);
        ValueOf(kLineJoinWords, element.Attribute("lineJoin"), settings.lineJoin);
    } else if (name == "dropShadow") {
        ReadInteger(element, "offsetX", settings.dropShadowOffsetX);
        ReadInteger(element, "offsetY", settings.dropShadowOffsetY);
    } else if (name == "alpha") {
        settings.includeAlpha = ReadBool(element, "include");
    } else if (name == "padding") {
        ReadInteger(element, "top", settings.paddingTop);
        ReadInteger(element, "right", settings.paddingRight);
        ReadInteger(element, "bottom", settings.paddingBottom);
        ReadInteger(element, "left", settings.paddingLeft);
    } else if (name == "characterCodes") {
        ReadCharacterCodes(element, settings.characterCodes);
    } else if (name == "combinedImage") {
        ReadOutput(element, settings.createCombinedImage, settings.combinedImageFileName);
    } else if (name == "fontDefinition") {
        ReadOutput(element, settings.createFontDefinition, settings.fontDefinitionFileName);
    }
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        if (name == kLayerImageElements[layer])
            ReadOutput(element, settings.createLayerImages[layer], settings.layerImageFileNames[layer]);
}

std::string FormatComponent(float value)
{
    // Large enough for the longest finite float: a sign, 39 digits, the separator and six decimals
    // make 47 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The parent takes ownership of the new element, so the returned pointer must not be deleted and
// is valid as long as the document is.
TiXmlElement* AddElement(TiXmlNode& parent, const char* name)
{
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

void SetWord(TiXmlElement& element, const char* name, const char* word)
{
    if (word)
        element.SetAttribute(name, word);
}

// Hands the new element back through the last parameter, so that Save can add the attributes and
// the colour that belong to this layer.
void WriteLayer(TiXmlElement& root, const FontImageCreatorSettings& settings, int layer, TiXmlElement*& element)
{
    element = AddElement(root, kLayerElements[layer]);
    SetWord(*element, "colorBehavior",
            WordOf(kColorBehaviorWords, static_cast<int32_t>(settings.colorBehaviors[layer])));
}

void WriteColor(TiXmlElement& element, const FontImageColor& color)
{
    TiXmlElement* child = AddElement(element, "color");
    child->SetAttribute("r", FormatComponent(color.r));
    child->SetAttribute("g", FormatComponent(color.g));
    child->SetAttribute("b", FormatComponent(color.b));
    child->SetAttribute("a", FormatComponent(color.a));
}

void WriteOutput(TiXmlElement& root, const char* name, bool create, const std::string& fileName)
{
    TiXmlElement* element = AddElement(root, name);
    element->SetAttribute("create", create ? "true" : "false");
    if (!fileName.empty())
        element->SetAttribute("fileName", fileName);
}

}  // namespace

// Stops at the first character that is not a hex digit, so empty text gives 0. Beyond eight digits
// the upper ones are shifted out: "123456789" gives 0x23456789.
uint32_t ParseHexCharacterCode(const std::string& digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    return value;
}

// A leading 0x, 0, h or H marks hexadecimal and anything else is decimal. So "0x41", "h41" and
// "041" all give 65, as does "65".
uint32_t ParseCharacterCode(const std::string& text)
{
    if (text.empty())
        return 0;
    // Must be tested before the lone 0: otherwise "0x41" would lose just its zero, and parsing
    // would stop at the x and give 0.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseHexCharacterCode(text.substr(2));
    if (text[0] == '0' || text[0] == 'h' || text[0] == 'H')
        return ParseHexCharacterCode(text.substr(1));
    return ReadDecimal(text);
}

int32_t ParseSettingsInteger(const std::string& text)
{
    return static_cast<int32_t>(ReadDecimal(text));
}

// The reset comes before the file is read, so after a failure the object holds the defaults and
// not its former values. Callers that want to keep those must load into another object.
bool FontImageCreatorSettings::Load(const wxString& path)
{
    *this = DefaultFontImageCreatorSettings;
    std::string bytes;
    std::string reason;
    if (!ReadRegularFile(path.ToStdString(wxConvUTF8), bytes, reason))
        return false;
    TiXmlDocument document;
    XmlReadFault fault;
    const bool parsed = ParseXmlText(bytes, document, fault);
    const TiXmlElement* root = parsed ? document.RootElement() : nullptr;
    // A document with no element has nothing to read; it fails like a broken one.
    if (!root)
        return false;
    // Elements are applied in file order. Where a name is repeated, later plain values replace
    // earlier ones, while character codes are added to the list.
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement())
        Apply(*element, *this);
    return true;
}

// Builds the whole document in memory before touching the file. The result is false when the file
// could not be written.
bool FontImageCreatorSettings::Save(const wxString& path) const
{
    TiXmlDocument document;
    TiXmlElement* root = AddElement(document, "settings");

    TiXmlElement* font = AddElement(*root, "font");
    if (!fontFileName.empty())
        font->SetAttribute("fileName", fontFileName);
    font->SetAttribute("size", fontSize);
    font->SetAttribute("resolution", fontResolution);

    TiXmlElement* element = nullptr;
    WriteLayer(*root, *this, Fill, element);
    // The colour is the one child element of a layer, and ReadLayer finds it by that position.
    WriteColor(*element, layerColors[Fill]);
    WriteLayer(*root, *this, Stroke, element);
    element->SetAttribute("width", strokeWidth);
    SetWord(*element, "lineCap", WordOf(kLineCapWords, lineCap));
    SetWord(*element, "lineJoin", WordOf(kLineJoinWords, lineJoin));
    WriteColor(*element, layerColors[Stroke]);
    WriteLayer(*root, *this, DropShadow, element);
    element->SetAttribute("offsetX", dropShadowOffsetX);
    element->SetAttribute("offsetY", dropShadowOffsetY);
    WriteColor(*element, layerColors[DropShadow]);

    AddElement(*root, "alpha")->SetAttribute("include", includeAlpha ? "true" : "false");
    TiXmlElement* padding = AddElement(*root, "padding");
    padding->SetAttribute("top", paddingTop);
    padding->SetAttribute("right", paddingRight);
    padding->SetAttribute("bottom", paddingBottom);
    padding->SetAttribute("left", paddingLeft);

    if (!characterCodes.empty()) {
        TiXmlElement* codes = AddElement(*root, "characterCodes");
        for (const CharacterCodeEntry& entry : characterCodes) {
            // Compares the texts and not the parsed codes, so "65" to "0x41" stays a range
            // although both mean 65.
            if (entry.start == entry.end) {
                AddElement(*codes, "single")->SetAttribute("value", entry.start);
            } else {
                TiXmlElement* range = AddElement(*codes, "range");
                range->SetAttribute("start", entry.start);
                range->SetAttribute("end", entry.end);
            }
        }
    }

    WriteOutput(*root, "combinedImage", createCombinedImage, combinedImageFileName);
    for (int layer = 0; layer < FontImageLayerCount; ++layer)
        WriteOutput(*root, kLayerImageElements[layer], createLayerImages[layer], layerImageFileNames[layer]);
    WriteOutput(*root, "fontDefinition", createFontDefinition, fontDefinitionFileName);

    // The document is printed to a string first, so the file is written from finished text in one
    // call.
    TiXmlPrinter printer;
    document.Accept(&printer);
    return WriteReplacingFile(path.ToStdString(wxConvUTF8), printer.CStr());
}

}  // namespace Quorvel
