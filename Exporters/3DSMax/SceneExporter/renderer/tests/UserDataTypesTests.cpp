/*
 * Tests the model that reads user data classes and enums from XML definition files and answers
 * queries about them. Each test writes files into a temporary folder, loads them through the
 * fixture and inspects what the model kept. The early tests cover single definitions and
 * attributes, the middle ones includes and unreadable files, and the last ones listing,
 * inheritance and sort order. Loads accumulate in one model per test, so a test that reuses a file
 * or class name has to clear the model first.
 */
#include "renderer/UserDataTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// One model over a folder of definition files written by each test.
class UserDataTypesTest : public ::testing::Test {
protected:
    UserDataTypesTest() { types.SetDefaultDirectory(folder.Path()); }
    bool Load(const std::string& body, const std::string& name = "main.userdatatypes.xml") {
        folder.Write(name, "<types>" + body + "</types>");
        return types.LoadFile(folder.File(name));
    }
    // The one property of a class read alone, after the definitions before it.
    const UserDataProperty& Property(const std::string& data, const std::string& before = "") {
        // Without this a second call would change nothing: the file counts as already read and the
        // first C would win. Clearing also means that a reference from an earlier call must not be
        // used after the next one.
        types.Clear();
        EXPECT_TRUE(Load(before + "<class name=\"C\">" + data + "</class>"));
        const UserDataClass* type = types.FindClass("C");
        EXPECT_TRUE(type && type->properties.size() == 1);
        return type->properties.front();
    }
    std::vector<std::string> SortedNames(const std::string& className) {
        std::vector<UserDataProperty> properties;
        UserDataClass::GetSortedProperties(*types.FindClass(className), properties);
        std::vector<std::string> names;
        for (const UserDataProperty& property : properties) names.push_back(property.name);
        return names;
    }
    QuorvelTest::TemporaryFolder folder;
    UserDataTypes types;
};

// Cleaning keeps ASCII letters, digits, underscore and hyphen, and drops the space, the
// exclamation mark and the two bytes of the accented letter.
TEST_F(UserDataTypesTest, NamesAreCleanedAndTheFirstDefinitionWins) {
    EXPECT_EQ("MyClass_1-b", UserDataTypes::CleanName("My Class!_1-b\xC3\xA9"));
    // Element names match in any case but attribute names do not, so the class with Name has no
    // name and is dropped, like the one whose name cleans to nothing. 'My Class!' and 'MyClass'
    // clean to the same name, so the later class and enum lose to the first. Classes and enums
    // share one set of names, which is why class E loses to enum E.
    ASSERT_TRUE(Load("<Class name='My Class!' displayName='Shown'><data name='a'/></Class>"
                     "<CLASS name='MyClass'><data name='b'/><data name='c'/></CLASS>"
                     "<enum name='MyClass'/><enum name='E'><enumItem name='x y'/></enum>"
                     "<class name='E'/><class name='!!'/><class/><thing name='T'/><class Name='N'/>"));
    ASSERT_EQ(1u, types.GetClasses().size());
    const UserDataClass& type = *types.FindClass("MyClass");
    EXPECT_EQ("Shown", type.displayName);
    ASSERT_EQ(1u, type.properties.size());
    EXPECT_EQ("a", type.properties[0].name);
    ASSERT_EQ(1u, types.GetEnums().size());
    const UserDataEnum& named = *types.FindEnum("E");
    ASSERT_EQ(1u, named.items.size());
    EXPECT_EQ("xy", named.items[0].name);
    // An item without a value takes its cleaned name as the value, not the text as written.
    EXPECT_EQ("xy", named.items[0].value);
    EXPECT_EQ(&named, named.valueType.enumType);
}

TEST_F(UserDataTypesTest, PropertyTypesAndControls) {
    // The kind of a property comes from its own type text, not from the enum it names: Colours is
    // declared int yet gives String, and boolish gives Bool although that enum declares no type.
    // Enum names are matched by case, so 'colours' finds nothing and falls back to a plain String,
    // while built-in type words ignore case.
    const std::string enums = "<enum name='Colours' type='int'/><enum name='boolish'/>";
    struct Case {
        const char* data;
        UserDataValueKind kind;
        int count;
        const char* enumName;
        UserDataControlType control;
    } cases[] = {
        {"", UserDataValueKind::String, 1, nullptr, UserDataControlType::Edit},
        {"type='STRING'", UserDataValueKind::String, 1, nullptr, UserDataControlType::Edit},
        {"type='int3'", UserDataValueKind::Int, 3, nullptr, UserDataControlType::Spinner},
        {"type='integer' controlType='EDIT'", UserDataValueKind::Int, 1, nullptr, UserDataControlType::Edit},
        {"type='int0'", UserDataValueKind::Int, 1, nullptr, UserDataControlType::Spinner},
        {"type='float 3'", UserDataValueKind::Float, 3, nullptr, UserDataControlType::Spinner},
        {"type='Bool'", UserDataValueKind::Bool, 1, nullptr, UserDataControlType::CheckBox},
        {"type='rgb'", UserDataValueKind::Rgb, 1, nullptr, UserDataControlType::ColourPicker},
        {"type='RGBA'", UserDataValueKind::Rgba, 1, nullptr, UserDataControlType::ColourPickerAlpha},
        {"type='Colours'", UserDataValueKind::String, 1, "Colours", UserDataControlType::Choice},
        {"type='boolish'", UserDataValueKind::Bool, 1, "boolish", UserDataControlType::Choice},
        {"type='colours'", UserDataValueKind::String, 1, nullptr, UserDataControlType::Edit},
        {"type='vector'", UserDataValueKind::String, 1, nullptr, UserDataControlType::Edit},
    };
    for (const Case& c : cases) {
        // The enums are loaded again for each case, so the expected enum pointer below has to be
        // looked up after this call.
        const UserDataProperty& property = Property(std::string("<data name='p' ") + c.data + "/>", enums);
        EXPECT_EQ(c.kind, property.valueType.kind) << c.data;
        EXPECT_EQ(c.count, property.valueType.count) << c.data;
        EXPECT_EQ(c.enumName ? types.FindEnum(c.enumName) : nullptr, property.valueType.enumType) << c.data;
        EXPECT_EQ(c.control, property.controlType) << c.data;
    }
}

// Unlike a property, an enum takes a component count for int only: int2 gives two, while float3 is
// not recognised and becomes String. The result points back to the enum passed in, even for that
// fallback.
TEST_F(UserDataTypesTest, EnumValueTypes) {
    const struct {
        const char* text;
        UserDataValueKind kind;
        int count;
    } cases[] = {{"", UserDataValueKind::String, 1},      {"int2", UserDataValueKind::Int, 2},
                 {"float", UserDataValueKind::Float, 1},  {"float3", UserDataValueKind::String, 1},
                 {"boolean", UserDataValueKind::Bool, 1}, {"rgba", UserDataValueKind::Rgba, 1},
                 {"x", UserDataValueKind::String, 1}};
    UserDataEnum type;
    for (const auto& c : cases) {
        const UserDataValueType parsed = UserDataTypes::ParseEnumValueType(&type, c.text);
        EXPECT_EQ(c.kind, parsed.kind) << c.text;
        EXPECT_EQ(c.count, parsed.count) << c.text;
        EXPECT_EQ(&type, parsed.enumType) << c.text;
    }
}

// A missing maximum is the minimum plus 100, so -10 gives 90 and 0.5 gives 100.5. Numbers are read
// as far as they parse: ' -10x' is -10, and 'oops' is 0 even though that lies below the minimum of
// 10. An int too large stops at 2147483647, and the derived maximum stays there instead of
// overflowing. A String property ignores its limits but still reads the increment.
TEST_F(UserDataTypesTest, RangesDefaultsAndVisibility) {
    const struct {
        const char* data;
        int minInt, maxInt;
        float minReal, maxReal, increment;
    } cases[] = {
        {"type='int'", 0, 100, 0, 0, 0},
        {"type='int' minValue=' -10x'", -10, 90, 0, 0, 0},
        {"type='int' minValue='10' maxValue='oops'", 10, 0, 0, 0, 0},
        {"type='int' minValue='99999999999'", 2147483647, 2147483647, 0, 0, 0},
        {"type='float' minValue='0.5' increment='0.25'", 0, 0, 0.5f, 100.5f, 0.25f},
        {"type='float' minValue='x' maxValue='2e1'", 0, 0, 0.0f, 20.0f, 0},
        {"minValue='5' increment='3'", 0, 0, 0, 0, 3.0f},
    };
    for (const auto& c : cases) {
        const UserDataProperty& property = Property(std::string("<data name='p' ") + c.data + "/>");
        // Kinds other than Float are compared through the integer member, so the String case
        // expects zeros there.
        if (property.valueType.kind == UserDataValueKind::Float) {
            EXPECT_FLOAT_EQ(c.minReal, property.minValue.real) << c.data;
            EXPECT_FLOAT_EQ(c.maxReal, property.maxValue.real) << c.data;
        } else {
            EXPECT_EQ(c.minInt, property.minValue.integer) << c.data;
            EXPECT_EQ(c.maxInt, property.maxValue.integer) << c.data;
        }
        EXPECT_FLOAT_EQ(c.increment, property.increment) << c.data;
    }

    // The default attribute beats defaultValue even when it is empty; defaultValue counts only
    // when default is absent.
    const UserDataProperty& both = Property("<data name='p' default='' defaultValue='no' editWidth='40px'/>");
    EXPECT_EQ("", both.defaultValue);
    EXPECT_EQ(40, both.editWidth);
    EXPECT_EQ("no", Property("<data name='p' defaultValue='no'/>").defaultValue);
    // The name cleans to 'ab', and the empty display name falls back to it. A property cannot be
    // its own visibility parent or child, so both mentions of 'ab' go. Repeated children stay, ' y
    // ' is cleaned, and the trailing comma leaves an empty last entry.
    const UserDataProperty& linked = Property(
        "<data name='a b' displayName='' visibilityParentName='ab' visibilityChildrenNames='x,ab,p,x, y ,'/>");
    EXPECT_EQ("ab", linked.displayName);
    EXPECT_EQ("", linked.visibilityParentName);
    EXPECT_EQ((std::vector<std::string>{"x", "p", "x", "y", ""}), linked.visibilityChildrenNames);
    // The parent is also removed from the children, so 'p' goes here; it stayed in the list above
    // because that property ended up with no parent.
    const UserDataProperty& child = Property("<data name='a' visibilityParentName='p' visibilityChildrenNames='p,b'/>");
    EXPECT_EQ("p", child.visibilityParentName);
    EXPECT_EQ((std::vector<std::string>{"b"}), child.visibilityChildrenNames);
}

TEST_F(UserDataTypesTest, IncludesResolveAgainstTheIncludingFileAndEachFileIsReadOnce) {
    // Includes main back, a cycle that ends because each file is read once. A name without the
    // extension has it added.
    folder.Write("common.userdatatypes.xml", "<t><include file='main'/><enum name='Common'/></t>");
    // 'deeper' is found in sub, next to this file, not in the folder of the main file.
    folder.Write("sub/more.userdatatypes.xml", "<t><include file='deeper'/><class name='More' super='Main'/></t>");
    folder.Write("sub/deeper.userdatatypes.xml", "<t><class name='Deeper'/></t>");
    // A missing, empty or repeated include does not fail the load. Super names resolve only to
    // classes that already exist at that point, so the order of the elements matters.
    ASSERT_TRUE(Load("<include file='common'/><include file='sub/more.userdatatypes.xml'/><include file='missing'/>"
                     "<include file=''/><include file='common'/><class name='Main' super='Common,Later,Deeper'/>"
                     "<class name='Later'/>"));
    EXPECT_TRUE(types.FindEnum("Common"));
    EXPECT_TRUE(types.FindClass("More"));
    EXPECT_TRUE(types.FindClass("Deeper"));
    // Main did not exist when More named it; Later came after Main; Common is an enum.
    EXPECT_TRUE(types.FindClass("More")->superClasses.empty());
    const UserDataClass& main = *types.FindClass("Main");
    ASSERT_EQ(1u, main.superClasses.size());
    EXPECT_EQ(types.FindClass("Deeper"), main.superClasses[0]);
    // Read before: true at once, nothing added.
    EXPECT_TRUE(types.LoadFile(folder.File("common.userdatatypes.xml")));
    // The four are Deeper, More, Main and Later.
    EXPECT_EQ(4u, types.GetClasses().size());
}

TEST_F(UserDataTypesTest, BadFilesAddNothingAndAreTriedAgain) {
    // The third text defines Half completely before the document breaks off, yet nothing of it may
    // be kept.
    for (const char* text : {"", "not xml at all", "<types><class name='Half'>", "<a><b></a>"}) {
        folder.Write("bad.userdatatypes.xml", text);
        EXPECT_FALSE(types.LoadFile(folder.File("bad.userdatatypes.xml"))) << text;
    }
    EXPECT_FALSE(types.LoadFile(folder.File("missing.userdatatypes.xml")));
    EXPECT_FALSE(types.LoadFile(folder.Path()));
    EXPECT_FALSE(types.HasClasses());
    // A failed file is not remembered as read, so the same path loads once its content is valid.
    folder.Write("bad.userdatatypes.xml", "<types><class name='Fixed'/></types>");
    EXPECT_TRUE(types.LoadFile(folder.File("bad.userdatatypes.xml")));
    EXPECT_TRUE(types.FindClass("Fixed"));
}

TEST_F(UserDataTypesTest, AChainOfAThousandIncludesIsReadWhole) {
    const int length = 1000;
    for (int i = 0; i < length; ++i) {
        folder.Write("f" + std::to_string(i) + ".userdatatypes.xml",
                     "<t><include file='f" + std::to_string(i + 1) + "'/><class name='C" + std::to_string(i) + "'/></t>");
    }
    // Closes the chain into a cycle and defines no class, so the total stays at 1000, C0 to C999.
    folder.Write("f1000.userdatatypes.xml", "<t><include file='f0'/></t>");
    EXPECT_TRUE(types.LoadFile(folder.File("f0.userdatatypes.xml")));
    EXPECT_EQ(static_cast<std::size_t>(length), types.GetClasses().size());
}

// Byte order puts capitals first, hence 'a' after 'Z'. A class with no usage passes every mask,
// and Z is one, since neither ' object' with its leading space nor 'bogus' is recognised.
// WallPanel is private and is left out under every mask tried, even Private itself.
TEST_F(UserDataTypesTest, TheUsageFilterWalksClassesInByteOrder) {
    ASSERT_TRUE(Load("<class name='a'/><class name='B' usage='object'/><class name='Wall' usage='Scene,material'/>"
                     "<class name='WallPanel' usage='private,object'/><class name='Z' usage=' object,bogus'/>"));
    const struct {
        std::uint32_t mask;
        std::vector<std::string> names;
    } cases[] = {{0, {"B", "Wall", "Z", "a"}},
                 {UserDataClassUsage::Object, {"B", "Z", "a"}},
                 {UserDataClassUsage::Scene, {"Wall", "Z", "a"}},
                 {UserDataClassUsage::Private, {"Z", "a"}}};
    for (const auto& c : cases) {
        std::vector<std::string> names;
        // The index counts only classes that pass the mask, and null marks the end of the list.
        for (int i = 0; const UserDataClass* type = types.GetClass(i, c.mask); ++i) names.push_back(type->name);
        EXPECT_EQ(c.names, names) << c.mask;
    }
    EXPECT_EQ(nullptr, types.GetClass(-1, 0));
    EXPECT_EQ(UserDataClassUsage::Private | UserDataClassUsage::Object, types.FindClass("WallPanel")->usage);
    EXPECT_EQ(0u, types.FindClass("Z")->usage);
}

// C gives its own properties first, then A with its super Root, then B. The first x met is A's, so
// those of Root and B are dropped, and Root is not walked again through B. Its private usage does
// not stop inheritance.
TEST_F(UserDataTypesTest, CollectionWalksSupersDepthFirstEachOnceAndSortsByGroup) {
    ASSERT_TRUE(Load("<class name='Root' usage='private'><data name='r'/><data name='x'/></class>"
                     "<class name='A' super='Root'><data name='x'/><data name='a'/></class>"
                     "<class name='B' super='Root'><data name='x'/><data name='b'/></class>"
                     "<class name='C' super='C,A,B'><data name='speed' groupName='physics'/><data name='c'/>"
                     "<data name='g' groupName='Physics'/><data name='x2' groupName='physics'/></class>"));
    std::vector<UserDataProperty> collected;
    UserDataClass::CollectProperties(*types.FindClass("C"), collected);
    std::vector<std::string> names;
    std::vector<int> orders;
    for (const UserDataProperty& property : collected) names.push_back(property.name), orders.push_back(property.order);
    EXPECT_EQ((std::vector<std::string>{"speed", "c", "g", "x2", "x", "a", "r", "b"}), names);
    // The order is numbered anew across the whole collection, not kept from each class.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), orders);
    // Ungrouped properties come first, in collected order. Group names compare by case, so g in
    // 'Physics' precedes speed and x2 in 'physics' although speed was collected earlier.
    EXPECT_EQ((std::vector<std::string>{"c", "x", "a", "r", "b", "g", "speed", "x2"}), SortedNames("C"));
}

// The nearest definition wins: Mid's a=mid hides the a of Base. The repeated t, the enum naming
// itself and the unknown super add nothing, and the result keeps collection order, not
// alphabetical order.
TEST_F(UserDataTypesTest, EnumItemsComeOwnFirstThenNewOnesOfTheSupers) {
    ASSERT_TRUE(Load("<enum name='Base'><enumItem name='z' value='1'/><enumItem name='a'/></enum>"
                     "<enum name='Mid' super='Base,Mid'><enumItem name='a' value='mid'/></enum>"
                     "<enum name='Top' super='Mid,Base,Nothing'><enumItem name='t'/><ENUMITEM name='t'/></enum>"));
    std::vector<UserDataEnumItem> items;
    UserDataEnum::GetSortedItems(*types.FindEnum("Top"), items);
    std::vector<std::string> texts;
    for (const UserDataEnumItem& item : items) texts.push_back(item.name + "=" + item.value);
    EXPECT_EQ((std::vector<std::string>{"t=t", "a=mid", "z=1"}), texts);
    // Items with equal order compare by name, and an unset order sorts after a set one, so 'z' at
    // 0 precedes 'a'.
    UserDataEnumItem unsetA{UserDataOrderUnset, "a", ""}, unsetB{UserDataOrderUnset, "b", ""}, early{0, "z", ""};
    EXPECT_TRUE(unsetA < unsetB);
    EXPECT_TRUE(early < unsetA);
}

}  // namespace
