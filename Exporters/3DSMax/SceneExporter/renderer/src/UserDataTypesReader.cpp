/*
 * Reads user data type definitions from XML files into the enums and classes held by
 * UserDataTypes. LoadFile resolves the path, reads each file once and handles its elements in
 * document order; an include calls LoadFile again at the point where it stands. Super types and
 * property types are looked up while reading, so they must be defined earlier, in the same file or
 * one already loaded. The first definition of a name is kept. Missing or malformed attributes fall
 * back to defaults and do not stop the load.
 */
#include "renderer/UserDataTypes.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <locale>
#include <sstream>
#include <strings.h>

#include "Files/XmlFile.h"
#include "foundation/FilePaths.h"

namespace Quorvel {

namespace {

const char* const DefinitionFileExtension = ".userdatatypes.xml";

wxString Wide(const std::string& text) { return wxString::FromUTF8(text); }

bool EqualsIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

// An absent attribute reads as empty text.
std::string Attribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

std::string CleanedAttribute(const TiXmlElement& element, const char* name) {
    return UserDataTypes::CleanName(Attribute(element, name));
}

// Empty pieces are kept: "a,,b" gives three pieces and empty text gives one empty piece.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        // For the last piece comma is npos, so the length is larger than what is left and substr
        // takes the rest.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// Optional white space and sign, then digits up to the first other character; 0 without digits.
// Values beyond 32 bits are held at the nearest end.
std::int32_t LeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held after every digit, so no length of input can overflow. The limit is one above
        // INT_MAX so that "-2147483648" still reaches the lowest 32-bit value; a positive result
        // is brought down to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<std::int32_t>(value);
}

// A number at the start of the text as a C-locale stream reads it; 0 when there is none.
float RealNumber(const std::string& text) {
    std::istringstream stream(text);
    // Keeps the decimal point a point whatever locale the host program has set.
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(stream >> value)) return 0.0f;
    return value;
}

std::int32_t CountAfter(const std::string& type, std::size_t prefixLength) {
    // "int3" gives 3, while "int", "int0" and "int-4" all give 1, so a count is never below one.
    return std::max<std::int32_t>(1, LeadingInteger(type.substr(prefixLength)));
}

UserDataControlType ControlTypeOf(const UserDataValueType& type, const std::string& controlText) {
    // Tested before the kind: a type with an enum is shown as a choice whatever values its items
    // hold. The control text matters only for Int and Float.
    if (type.enumType) return UserDataControlType::Choice;
    switch (type.kind) {
        case UserDataValueKind::Int:
        case UserDataValueKind::Float:
            return EqualsIgnoringCase(controlText, "edit") ? UserDataControlType::Edit : UserDataControlType::Spinner;
        case UserDataValueKind::Bool:
            return UserDataControlType::CheckBox;
        case UserDataValueKind::Rgb:
            return UserDataControlType::ColourPicker;
        case UserDataValueKind::Rgba:
            return UserDataControlType::ColourPickerAlpha;
        case UserDataValueKind::String:
            break;
    }
    return UserDataControlType::Edit;
}

// Needs the property's value type set beforehand, as that decides whether the integer or the real
// limits are filled. Other kinds get only the increment.
void ReadRange(const TiXmlElement& element, UserDataProperty& property) {
    const std::string minText = Attribute(element, "minValue");
    const std::string maxText = Attribute(element, "maxValue");
    if (property.valueType.kind == UserDataValueKind::Int) {
        property.minValue.integer = LeadingInteger(minText);
        // Without a maximum the range spans 100: a minimum of 5 gives 105. The sum is made in 64
        // bits, so a minimum of 2147483600 ends at 2147483647 and does not wrap.
        const long long fallback = static_cast<long long>(property.minValue.integer) + 100;
        property.maxValue.integer =
            maxText.empty() ? static_cast<std::int32_t>(std::min<long long>(fallback, INT_MAX)) : LeadingInteger(maxText);
    } else if (property.valueType.kind == UserDataValueKind::Float) {
        property.minValue.real = RealNumber(minText);
        property.maxValue.real = maxText.empty() ? property.minValue.real + 100.0f : RealNumber(maxText);
    }
    property.increment = RealNumber(Attribute(element, "increment"));
}

}  // namespace

// Keeps ASCII letters, digits, '_' and '-', so "My Type!" becomes "MyType". Definitions and
// references both pass through here, which is what lets them match.
std::string UserDataTypes::CleanName(const std::string& text) {
    std::string cleaned;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The range test keeps the bytes of non-ASCII characters out, which isalnum might accept
        // under some locales.
        if (byte < 0x80 && (std::isalnum(byte) || c == '_' || c == '-')) cleaned += c;
    }
    return cleaned;
}

UserDataValueType UserDataTypes::ParseEnumValueType(const UserDataEnum* type, const std::string& text) {
    UserDataValueType result;
    result.enumType = type;
    if (text.empty() || EqualsIgnoringCase(text, "string")) {
        result.kind = UserDataValueKind::String;
    } else if (StartsWithIgnoringCase(text, "int")) {
        result.kind = UserDataValueKind::Int;
        result.count = CountAfter(text, 3);
    } else if (EqualsIgnoringCase(text, "float")) {
        result.kind = UserDataValueKind::Float;
    } else if (StartsWithIgnoringCase(text, "bool")) {
        result.kind = UserDataValueKind::Bool;
    } else if (EqualsIgnoringCase(text, "rgb")) {
        result.kind = UserDataValueKind::Rgb;
    } else if (EqualsIgnoringCase(text, "rgba")) {
        result.kind = UserDataValueKind::Rgba;
    }
    return result;
}

// Built-in types are tried before enums, so text that starts with "int" or "float" never reaches
// FindEnum. An enum has to be loaded before a property can name it.
UserDataValueType UserDataTypes::ParsePropertyType(const std::string& type) const {
    UserDataValueType result;
    if (type.empty() || EqualsIgnoringCase(type, "string")) return result;
    if (StartsWithIgnoringCase(type, "int")) {
        result.kind = UserDataValueKind::Int;
        result.count = CountAfter(type, 3);
    } else if (StartsWithIgnoringCase(type, "float")) {
        result.kind = UserDataValueKind::Float;
        result.count = CountAfter(type, 5);
    } else if (EqualsIgnoringCase(type, "bool")) {
        result.kind = UserDataValueKind::Bool;
    } else if (EqualsIgnoringCase(type, "rgb")) {
        result.kind = UserDataValueKind::Rgb;
    } else if (EqualsIgnoringCase(type, "rgba")) {
        result.kind = UserDataValueKind::Rgba;
    } else if (const UserDataEnum* named = FindEnum(type)) {
        return ParseEnumValueType(named, type);
    }
    return result;
}

// Classes and enums share one set of names. An empty name counts as taken, which makes the loaders
// drop elements without a usable name.
bool UserDataTypes::IsNameTaken(const std::string& name) const {
    return name.empty() || FindClass(name) || FindEnum(name);
}

// Returns false only when the file cannot be read; a file loaded before or one without a root
// element gives true. currentDirectory_ moves to the file's folder, so its includes are resolved
// from there: from "/d", "sub/a.xml" moves it to "/d/sub", and an include of "b.xml" then means
// "/d/sub/b.xml".
bool UserDataTypes::LoadFile(const std::string& path) {
    // Empty only until the first load after Clear sets it; later relative paths build on where the
    // previous load left it.
    if (currentDirectory_.empty()) currentDirectory_ = defaultDirectory_;
    const wxString directoryPart = GetDirectory(Wide(path));
    if (!directoryPart.empty()) currentDirectory_ = JoinPath(Wide(currentDirectory_), directoryPart).utf8_string();
    const std::string fullName = JoinPath(Wide(currentDirectory_), GetFileName(Wide(path))).utf8_string();
    if (loadedFiles_.count(fullName)) return true;

    // On the heap: an include chain recurses through here once per file.
    auto document = std::make_unique<TiXmlDocument>();
    XmlReadFault fault;
    if (!ReadXmlFile(fullName, *document, fault)) return false;
    // Recorded before any element is read, so a file that includes itself is read once.
    loadedFiles_.insert(fullName);
    const TiXmlElement* root = document->RootElement();
    if (!root) return true;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        if (EqualsIgnoringCase(name, "include")) {
            LoadInclude(*child);
        } else if (EqualsIgnoringCase(name, "enum")) {
            LoadEnum(*child);
        } else if (EqualsIgnoringCase(name, "class")) {
            LoadClass(*child);
        }
    }
    return true;
}

void UserDataTypes::LoadInclude(const TiXmlElement& element) {
    std::string file = Attribute(element, "file");
    if (file.empty()) return;
    // An include of "common" therefore reads "common.userdatatypes.xml", while a name with an
    // extension is used as written.
    if (GetFileExtension(Wide(file)).empty()) file += DefinitionFileExtension;
    // LoadFile moves the current directory to the included file's folder. Without putting it back,
    // the next include of this file would be searched for there.
    const std::string directory = currentDirectory_;
    LoadFile(file);
    currentDirectory_ = directory;
}

void UserDataTypes::LoadEnum(const TiXmlElement& element) {
    const std::string name = CleanedAttribute(element, "name");
    if (IsNameTaken(name)) return;
    // The enum is registered before it is read. Others keep plain pointers to it, which stay valid
    // because the map holds it through a unique_ptr.
    UserDataEnum& type = *(enums_[name] = std::make_unique<UserDataEnum>());
    type.name = name;
    const std::string typeText = CleanedAttribute(element, "type");
    for (const std::string& piece : SplitCommas(Attribute(element, "super"))) {
        // A super that is unknown, or defined only further on, is left out without an error.
        if (const UserDataEnum* super = FindEnum(CleanName(piece))) type.superEnums.push_back(super);
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!EqualsIgnoringCase(child->Value(), "enumItem")) continue;
        UserDataEnumItem item;
        item.name = CleanedAttribute(*child, "name");
        item.value = Attribute(*child, "value");
        // An item without a value stands for its own name.
        if (item.value.empty()) item.value = item.name;
        type.items.push_back(std::move(item));
    }
    type.valueType = ParseEnumValueType(&type, typeText);
}

// Follows the same rules as LoadEnum: the first definition of a name stays, and supers must
// already be loaded.
void UserDataTypes::LoadClass(const TiXmlElement& element) {
    const std::string name = CleanedAttribute(element, "name");
    if (IsNameTaken(name)) return;
    UserDataClass& type = *(classes_[name] = std::make_unique<UserDataClass>());
    type.name = name;
    type.displayName = Attribute(element, "displayName");
    if (type.displayName.empty()) type.displayName = name;
    for (const std::string& piece : SplitCommas(Attribute(element, "super"))) {
        if (const UserDataClass* super = FindClass(CleanName(piece))) type.superClasses.push_back(super);
    }
    static const struct {
        const char* text;
        std::uint32_t flag;
    } usages[] = {{"object", UserDataClassUsage::Object},
                  {"material", UserDataClassUsage::Material},
                  {"scene", UserDataClassUsage::Scene},
                  {"private", UserDataClassUsage::Private}};
    for (const std::string& piece : SplitCommas(Attribute(element, "usage"))) {
        for (const auto& usage : usages) {
            // "object,material" sets both flags and an unknown word sets none. A class left with
            // no flags is accepted by GetClass for any mask.
            if (EqualsIgnoringCase(piece, usage.text)) type.usage |= usage.flag;
        }
    }

    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!EqualsIgnoringCase(child->Value(), "data")) continue;
        UserDataProperty property;
        property.groupName = Attribute(*child, "groupName");
        property.name = CleanedAttribute(*child, "name");
        property.displayName = Attribute(*child, "displayName");
        if (property.displayName.empty()) property.displayName = property.name;
        const std::string parent = CleanedAttribute(*child, "visibilityParentName");
        // A property naming itself as its visibility parent is treated as having none.
        if (parent != property.name) property.visibilityParentName = parent;
        const std::string children = Attribute(*child, "visibilityChildrenNames");
        if (!children.empty()) {
            for (const std::string& piece : SplitCommas(children)) {
                const std::string cleaned = CleanName(piece);
                // Leaves out the property itself and its own parent, so the two cannot control
                // each other's visibility through this list.
                if (cleaned != parent && cleaned != property.name) property.visibilityChildrenNames.push_back(cleaned);
            }
        }
        // Has to be set before ControlTypeOf and ReadRange, which both choose by it.
        property.valueType = ParsePropertyType(CleanedAttribute(*child, "type"));
        // "default" wins whenever it is present, even if empty; "defaultValue" is read only in its
        // absence.
        property.defaultValue = child->Attribute("default") ? Attribute(*child, "default") : Attribute(*child, "defaultValue");
        property.controlType = ControlTypeOf(property.valueType, Attribute(*child, "controlType"));
        property.editWidth = LeadingInteger(Attribute(*child, "editWidth"));
        property.editHeight = LeadingInteger(Attribute(*child, "editHeight"));
        ReadRange(*child, property);
        type.properties.push_back(std::move(property));
    }
}

}  // namespace Quorvel
