#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TiXmlElement;

namespace Quorvel {

// Texts are UTF-8; names order byte by byte (std::string's own order compares unsigned bytes).

enum class UserDataValueKind : std::int32_t { String = 0, Int = 1, Float = 2, Bool = 3, Rgb = 4, Rgba = 5 };

// The editor a user data page builds for a property.
enum class UserDataControlType : std::int32_t {
    Edit = 0,
    Choice = 1,
    CheckBox = 2,
    ColourPicker = 3,
    ColourPickerAlpha = 4,
    Spinner = 5
};

// Where a class may be used; a class with no flag fits everywhere, a private one nowhere (it can
// still be inherited from).
namespace UserDataClassUsage {
enum : std::uint32_t { Object = 1, Material = 2, Scene = 4, Private = 8 };
}

// The ordering key of items and properties read from files until a collector numbers them.
constexpr std::int32_t UserDataOrderUnset = 2147483647;

struct UserDataEnum;

struct UserDataValueType {
    UserDataValueKind kind = UserDataValueKind::String;
    std::int32_t count = 1;  // components, at least 1
    const UserDataEnum* enumType = nullptr;
};

struct UserDataEnumItem {
    std::int32_t order = UserDataOrderUnset;
    std::string name;
    std::string value;
};
bool operator<(const UserDataEnumItem& a, const UserDataEnumItem& b);

struct UserDataEnum {
    std::string name;
    UserDataValueType valueType;
    std::vector<const UserDataEnum*> superEnums;
    std::vector<UserDataEnumItem> items;

    // Appends the items of the enum and of its super enums (depth first, each enum once), each name
    // once, numbering those without an order.
    static void CollectItems(const UserDataEnum& type, std::vector<UserDataEnumItem>& items);
    // The collected items in item order.
    static void GetSortedItems(const UserDataEnum& type, std::vector<UserDataEnumItem>& items);
};

// A range bound: an integer for integer properties, a float for float ones, zero otherwise.
union UserDataBound {
    std::int32_t integer;
    float real;
};

struct UserDataProperty {
    std::string groupName;
    std::int32_t order = UserDataOrderUnset;
    std::string name;
    std::string displayName;
    std::string visibilityParentName;
    std::vector<std::string> visibilityChildrenNames;
    UserDataValueType valueType;
    std::string defaultValue;
    UserDataControlType controlType = UserDataControlType::Edit;
    std::int32_t editWidth = 0;  // 0 or less: the page's default
    std::int32_t editHeight = 0;
    UserDataBound minValue{0};
    UserDataBound maxValue{0};
    float increment = 0.0f;
};
// Ungrouped properties first, then groups by name; inside those, by order (or display name while
// neither is numbered). Two properties of one group compare equal.
bool operator<(const UserDataProperty& a, const UserDataProperty& b);

struct UserDataClass {
    std::uint32_t usage = 0;
    std::string name;
    std::string displayName;
    std::vector<const UserDataClass*> superClasses;
    std::vector<UserDataProperty> properties;

    // Appends the properties of the class and of its super classes (depth first, each class once),
    // each name once, numbering those without an order.
    static void CollectProperties(const UserDataClass& type, std::vector<UserDataProperty>& properties);
    // The collected properties in property order; entries of one group keep their collection order.
    static void GetSortedProperties(const UserDataClass& type, std::vector<UserDataProperty>& properties);
};

// The user data enums and classes read from "*.userdatatypes.xml" files. References handed out stay
// valid until the next Clear.
class UserDataTypes {
public:
    using EnumMap = std::map<std::string, std::unique_ptr<UserDataEnum>>;
    using ClassMap = std::map<std::string, std::unique_ptr<UserDataClass>>;

    UserDataTypes() = default;
    ~UserDataTypes();
    UserDataTypes(const UserDataTypes&) = delete;
    UserDataTypes& operator=(const UserDataTypes&) = delete;

    // The folder a relative path resolves against while no file has been read since the last clear.
    void SetDefaultDirectory(const std::string& directory) { defaultDirectory_ = directory; }

    void Clear();

    // Reads one definition file and what it includes; nothing is reported. True when the file was
    // read now or before, false when it cannot be read or is not well-formed XML (then nothing of it
    // is taken). The first definition of a name wins; references see only earlier definitions.
    bool LoadFile(const std::string& path);

    const UserDataEnum* FindEnum(const std::string& name) const;
    const UserDataClass* FindClass(const std::string& name) const;
    // The index-th class, in name order, that fits the usage mask (0 asks for every class that is
    // not private); null past the last.
    const UserDataClass* GetClass(std::int32_t index, std::uint32_t usageMask) const;
    const ClassMap& GetClasses() const { return classes_; }
    const EnumMap& GetEnums() const { return enums_; }
    bool HasClasses() const { return !classes_.empty(); }

    // The type rules for a cleaned type text of a property, and of an enum's own value type.
    UserDataValueType ParsePropertyType(const std::string& type) const;
    static UserDataValueType ParseEnumValueType(const UserDataEnum* type, const std::string& text);

    // The text with every character dropped that is not an ASCII letter or digit, "_" or "-".
    static std::string CleanName(const std::string& text);

private:
    void LoadInclude(const TiXmlElement& element);
    void LoadEnum(const TiXmlElement& element);
    void LoadClass(const TiXmlElement& element);
    bool IsNameTaken(const std::string& name) const;

    std::string defaultDirectory_;
    std::string currentDirectory_;
    std::set<std::string> loadedFiles_;
    EnumMap enums_;
    ClassMap classes_;
};

}  // namespace Quorvel
