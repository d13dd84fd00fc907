/*
 * Exercises building, printing and saving of XML documents through the DataDocument and
 * DataElement interfaces. Tests resolve elements by path, change them through typed setters or
 * child-adding calls, and compare the result as compact XML text taken from the TinyXML nodes
 * underneath. A table of setter cases covers number, text and name formatting, and two further
 * tests repeat the number checks under locales with a decimal comma. The saving tests write into a
 * temporary folder, read the file back with TinyXML or xmllint, and check what is left on disk
 * after success and failure. Helpers that change the locale or the file size limit restore it in
 * their destructors, so one test does not disturb the next.
 */
#include "foundation/XmlDataDocument.h"
#include "foundation/XmlDataElement.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>
#include <functional>
#include <limits>
#include <locale>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Quorvel;

namespace {

typedef Ogre::SharedPtr<DataElement> ElementPtr;

// The cast is unchecked, so the element must really be an XmlDataElement. The result is null for a
// wrapper that holds no XML element, which several tests rely on.
TiXmlElement* XmlOf(const ElementPtr& element)
{
    return static_cast<XmlDataElement&>(*element).GetXmlElement();
}

// The element as compact XML text, the form every assertion below compares.
std::string Printed(const ElementPtr& element)
{
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the expected strings can be
    // written on one line.
    printer.SetStreamPrinting();
    // The wrapper must hold an element here, because the pointer is used without a null check.
    XmlOf(element)->Accept(&printer);
    return printer.Str();
}

// Visits every top-level node in turn, so a document with two roots prints them side by side, as
// in "<a /><A />".
std::string Printed(XmlDataDocument& document)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.GetXmlDocument().Accept(&printer);
    return printer.Str();
}

// All text children joined, as a reader of the file sees the element's text.
std::string JoinedText(const TiXmlElement* element)
{
    std::string text;
    // CDATA sections are TiXmlText nodes too, so a text split over several sections comes back as
    // one string. The text of nested elements is not collected.
    for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        if (const TiXmlText* piece = child->ToText())
            text += piece->ValueStr();
    }
    return text;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    std::vector<std::string> names;
    if (DIR* directory = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(directory))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(directory);
    }
    // readdir promises no order, so sorting is what makes the result comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The status a shell also uses for a command it cannot find. Callers compare against it to skip a
// test instead of failing it.
const int CommandMissing = 127;

// Runs a program with its arguments (no shell), its standard output going to outputFile when one
// is named; the exit status, or -1 when it did not end normally.
int RunProgram(const std::vector<std::string>& arguments, const std::string& outputFile = std::string())
{
    const pid_t child = fork();
    if (child == 0)
    {
        // A failed redirection exits with 126, so that it is not mistaken for a missing program.
        // _exit is used in the child because exit would run the exit handlers and flush the
        // buffers inherited from the test process.
        if (!outputFile.empty() && freopen(outputFile.c_str(), "w", stdout) == nullptr)
            _exit(CommandMissing - 1);
        std::vector<char*> argv;
        // execvp wants mutable char pointers and a closing null entry. The pointers refer to the
        // caller's strings, which stay alive until the program image is replaced.
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp failed, since on success it does not return.
        _exit(CommandMissing);
    }
    int status = 0;
    // The test for a failed fork must come first: waitpid(-1) would wait for any child of the
    // process. A program killed by a signal also gives -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class DataDocumentTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // empty document.
    XmlDataDocument document;
};

// --- Paths -----------------------------------------------------------------------------------

TEST_F(DataDocumentTest, SamePathGivesTheSameElementAndCreatesItOnce)
{
    ElementPtr first = document.GetElement("a/b");
    ElementPtr second = document.GetElement("a/b");
    EXPECT_EQ(XmlOf(first), XmlOf(second));
    EXPECT_EQ("<a><b /></a>", Printed(document));
}

TEST_F(DataDocumentTest, PathPiecesAreTrimmedAndATrailingSeparatorAddsNothing)
{
    ElementPtr spaced = document.GetElement(" a / b ");
    ElementPtr trailing = document.GetElement("a/b/");
    EXPECT_EQ(XmlOf(spaced), XmlOf(trailing));
    EXPECT_EQ("<a><b /></a>", Printed(document));
}

TEST_F(DataDocumentTest, NamesMatchExactlyIncludingCase)
{
    document.GetElement("a");
    document.GetElement("A");
    EXPECT_EQ("<a /><A />", Printed(document));
}

TEST_F(DataDocumentTest, PathLookupSkipsTextNodesOfTheSameValue)
{
    ElementPtr parent = document.GetElement("a");
    // The text node has the value "b", the same as the name looked up next. A lookup that compared
    // values without checking the node type would return the text.
    parent->AddText("b");
    ElementPtr child = document.GetElement("a/b");
    ASSERT_NE(nullptr, XmlOf(child));
    EXPECT_EQ("<a>b<b /></a>", Printed(document));
}

// A nameless element would print as malformed XML.
TEST_F(DataDocumentTest, PathWithAnEmptyPieceResolvesToNothingAndCreatesNothing)
{
    // The empty piece stands in the middle, at the start, or is the whole path. For "a//b" not
    // even the leading "a" may be created, which the check after the loop proves.
    for (const char* path : {"a//b", "/a", ""})
    {
        ElementPtr element = document.GetElement(path);
        EXPECT_EQ(nullptr, XmlOf(element)) << path;
        EXPECT_TRUE(element->IsEmpty()) << path;
    }
    EXPECT_TRUE(document.IsEmpty());
}

TEST_F(DataDocumentTest, NewDocumentIsEmptyUntilAnElementIsResolved)
{
    EXPECT_TRUE(document.IsEmpty());
    document.GetElement("settings");
    EXPECT_FALSE(document.IsEmpty());
}

TEST_F(DataDocumentTest, CreateDocumentGivesANewEmptyDocumentOfTheSameKind)
{
    document.GetElement("settings");
    // CreateDocument returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<DataDocument> created(document.CreateDocument());
    ASSERT_NE(nullptr, dynamic_cast<XmlDataDocument*>(created.get()));
    EXPECT_TRUE(created->IsEmpty());
}

// --- Attributes ------------------------------------------------------------------------------

struct AttributeCase
{
    // Names the case in the failure message, since all cases run inside one test.
    const char* what;
    std::function<void(DataElement&)> set;
    const char* expected;
};

// Every component differs, so swapped channels would show, and each is an exact binary fraction
// that prints without rounding.
const Ogre::ColourValue Colour(1.0f, 0.5f, 0.25f, 0.125f);

const AttributeCase AttributeCases[] = {
    {"colour without alpha", [](DataElement& e) { e.SetColour(Colour, false); }, "<e r=\"1\" g=\"0.5\" b=\"0.25\" />"},
    {"colour with alpha", [](DataElement& e) { e.SetColour(Colour, true); },
     "<e r=\"1\" g=\"0.5\" b=\"0.25\" a=\"0.125\" />"},
    {"rectangle", [](DataElement& e) { e.SetRectangle(Ogre::FloatRect(-1, 2, 3.5f, 4)); },
     "<e left=\"-1\" top=\"2\" right=\"3.5\" bottom=\"4\" />"},
    {"vector3", [](DataElement& e) { e.SetVector3(Ogre::Vector3(1, 2, 3)); }, "<e x=\"1\" y=\"2\" z=\"3\" />"},
    {"vector4", [](DataElement& e) { e.SetVector4(Ogre::Vector4(1, 2, 3, 4)); },
     "<e x=\"1\" y=\"2\" z=\"3\" w=\"4\" />"},
    {"quaternion in x y z w order", [](DataElement& e) { e.SetQuaternion(Ogre::Quaternion(4, 1, 2, 3)); },
     "<e qx=\"1\" qy=\"2\" qz=\"3\" qw=\"4\" />"},
    {"plane", [](DataElement& e) { e.SetPlane(Ogre::Plane(0, 1, 0, 5), false); },
     "<e x=\"0\" y=\"1\" z=\"0\" d=\"5\" />"},
    {"prefixed plane", [](DataElement& e) { e.SetPlane(Ogre::Plane(0, 1, 0, 5), true); },
     "<e planeX=\"0\" planeY=\"1\" planeZ=\"0\" planeD=\"5\" />"},
    {"booleans", [](DataElement& e) { e.SetAttribute("t", true); e.SetAttribute("f", false); },
     "<e t=\"true\" f=\"false\" />"},
    {"integers",
     [](DataElement& e) {
         e.SetAttribute("negative", -42);
         // Passing through a signed int would print -1 instead of 4294967295.
         e.SetAttribute("unsigned", std::numeric_limits<unsigned int>::max());
     },
     "<e negative=\"-42\" unsigned=\"4294967295\" />"},
    {"null text is empty", [](DataElement& e) { e.SetAttribute("n", static_cast<const char*>(nullptr)); },
     "<e n=\"\" />"},
    {"text is escaped", [](DataElement& e) { e.SetAttribute("t", wxString("a<b&\"c\"")); },
     "<e t='a&lt;b&amp;&quot;c&quot;' />"},
    {"UTF-8 text", [](DataElement& e) { e.SetAttribute("t", wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e")); },
     "<e t=\"Gr\xC3\xBC\xC3\x9F" "e\" />"},
    {"float general notation",
     [](DataElement& e) {
         // With 6 significant digits, general notation turns to an exponent when the decimal
         // exponent is below -4 or at least 6. 1234567 has exponent 6 and becomes 1.23457e+06, and
         // 0.00001 has exponent -5 and becomes 1e-05.
         e.SetAttribute("one", 1.0f, 6);
         e.SetAttribute("half", 0.5f, 6);
         e.SetAttribute("third", 1.0f / 3.0f, 6);
         e.SetAttribute("large", 1234567.0f, 6);
         e.SetAttribute("small", 0.00001f, 6);
         e.SetAttribute("negativeZero", -0.0f, 6);
     },
     "<e one=\"1\" half=\"0.5\" third=\"0.333333\" large=\"1.23457e+06\" small=\"1e-05\" negativeZero=\"-0\" />"},
    {"double with its own precision", [](DataElement& e) { e.SetAttribute("q", 1.0 / 3.0, 10); },
     "<e q=\"0.3333333333\" />"},
    {"wide names write as narrow ones",
     [](DataElement& e) {
         e.SetAttribute(wxString("f"), 0.25f, 6);
         e.SetAttribute(wxString("d"), 2.5, 6);
         e.SetAttribute(wxString("b"), true);
         e.SetAttribute(wxString("u"), 7u);
         e.SetAttribute(wxString("i"), -7);
         // A char pointer converts to bool more readily than to wxString, so without an overload
         // of its own this value would be written as "true".
         e.SetAttribute(wxString("c"), "text");
         e.SetAttribute(wxString("t"), wxString("wide"));
     },
     "<e f=\"0.25\" d=\"2.5\" b=\"true\" u=\"7\" i=\"-7\" c=\"text\" t=\"wide\" />"},
    {"narrow name with wide text", [](DataElement& e) { e.SetAttribute("t", wxString::FromUTF8("\xC3\xA9t\xC3\xA9")); },
     "<e t=\"\xC3\xA9t\xC3\xA9\" />"},
    {"non-ASCII and long names keep every character",
     [](DataElement& e) {
         // The literal is split before the "e" because a hex escape takes in every hex digit that
         // follows it.
         e.SetAttribute(wxString::FromUTF8("gr\xC3\xB6\xC3\x9F" "e"), 1);
         e.SetAttribute(wxString(std::string(80, 'n')), 2);
     },
     "<e gr\xC3\xB6\xC3\x9F" "e=\"1\" " "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn=\"2\" />"},
    {"double needing more digits than fit in place", [](DataElement& e) { e.SetAttribute("p", 0.1, 60); },
     "<e p=\"0.1000000000000000055511151231257827021181583404541015625\" />"},
    {"attribute set twice keeps its first position",
     [](DataElement& e) {
         // The third call overwrites the value in place: x=1, y=2, then x=3 gives x="3" y="2", not
         // a second x or a new order.
         e.SetAttribute("x", 1);
         e.SetAttribute("y", 2);
         e.SetAttribute("x", 3);
     },
     "<e x=\"3\" y=\"2\" />"},
};

TEST_F(DataDocumentTest, TypedSettersWriteTheirAttributesInOrder)
{
    for (const AttributeCase& test : AttributeCases)
    {
        // "root" resolves to the same element each time, but every case gets a fresh child, so
        // attributes of one case cannot show up in the next.
        ElementPtr element = document.GetElement("root")->AddElement("e");
        test.set(*element);
        EXPECT_EQ(test.expected, Printed(element)) << test.what;
    }
}

TEST_F(DataDocumentTest, WideAndNarrowElementNamesAreTheSame)
{
    ElementPtr root = document.GetElement("root");
    root->AddElement("narrow");
    root->AddElement(wxString("wide"));
    root->AddElement(wxString::FromUTF8("\xC3\xA9l\xC3\xA9ment"));
    EXPECT_EQ("<root><narrow /><wide /><\xC3\xA9l\xC3\xA9ment /></root>", Printed(root));
}

TEST_F(DataDocumentTest, AddValueElementsAppendChildrenCarryingTheValue)
{
    ElementPtr root = document.GetElement("root");
    root->AddVector3Element("position", Ogre::Vector3(1, 2, 3));
    // The identity has w = 1 and the rest 0, and w is expected last although Ogre's constructor
    // takes it first.
    root->AddQuaternionElement("rotation", Ogre::Quaternion::IDENTITY);
    root->AddColourElement("colour", Colour, false);
    root->AddVector4Element("v", Ogre::Vector4(0, 0, 0, 1));
    root->AddRectangleElement("r", Ogre::FloatRect(0, 0, 1, 1));
    EXPECT_EQ("<root><position x=\"1\" y=\"2\" z=\"3\" /><rotation qx=\"0\" qy=\"0\" qz=\"0\" qw=\"1\" />"
              "<colour r=\"1\" g=\"0.5\" b=\"0.25\" /><v x=\"0\" y=\"0\" z=\"0\" w=\"1\" />"
              "<r left=\"0\" top=\"0\" right=\"1\" bottom=\"1\" /></root>",
              Printed(root));
}

// A decimal comma in the process locale must never reach a file.
class CommaDecimalPoint : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte value 3, not the digit: digits are grouped by threes, so a stream
    // using this facet would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Remembers the C++ and the C locale on construction and puts both back on destruction. Declare it
// before the first locale change in a test, so that a skip or a failed assertion also restores
// them.
class ProcessLocale
{
public:
    // setlocale with a null pointer only queries. Its result may be overwritten by a later call,
    // so it is copied into a string.
    ProcessLocale() : m_cpp(std::locale()), m_c(std::setlocale(LC_ALL, nullptr)) {}
    ~ProcessLocale()
    {
        // Installing a named C++ locale also sets the C locale, so the saved C locale has to be
        // restored second.
        std::locale::global(m_cpp);
        std::setlocale(LC_ALL, m_c.c_str());
    }

private:
    std::locale m_cpp;
    std::string m_c;
};

// Both locale tests write these values and compare against one expected text. 1234.5, 1234567 and
// 7654321 have enough digits to show unwanted grouping, and the fractions would show a decimal
// comma.
void SetNumbers(DataElement& element)
{
    element.SetAttribute("f", 1234.5f, 6);
    element.SetAttribute("d", 0.25, 6);
    element.SetAttribute("i", 1234567);
    element.SetAttribute("u", 7654321u);
    element.SetVector3(Ogre::Vector3(1.5f, -2.5f, 1e7f));
}

const char LocaleFreeNumbers[] = "<e f=\"1234.5\" d=\"0.25\" i=\"1234567\" u=\"7654321\" x=\"1.5\" y=\"-2.5\" z=\"1e+07\" />";

TEST_F(DataDocumentTest, NumbersAreWrittenInTheCLocaleUnderACommaLocale)
{
    ProcessLocale restore;
    // The new locale takes ownership of the facet and deletes it. Being built from a custom facet
    // it has no name, so this test is aimed at C++ stream formatting, while the German test also
    // switches the C library's locale.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
    ElementPtr element = document.GetElement("root")->AddElement("e");
    SetNumbers(*element);
    EXPECT_EQ(LocaleFreeNumbers, Printed(element));
}

// A German locale from the system, or else compiled from the system's locale sources into a
// private folder named by LOCPATH; false when neither is possible.
bool SelectGermanLocale(const QuorvelTest::TemporaryFolder& compiled)
{
    const char German[] = "de_DE.UTF-8";
    // A successful call has already switched the C locale, so only the C++ side remains to be set
    // below.
    if (std::setlocale(LC_ALL, German) == nullptr)
    {
        // The exit status is not looked at, because the second setlocale call decides whether a
        // usable locale exists.
        RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", compiled.File(German)});
        setenv("LOCPATH", compiled.Path().c_str(), 1);
        if (std::setlocale(LC_ALL, German) == nullptr)
            return false;
    }
    // Constructing a locale by a name the system does not know throws, so this comes only after
    // setlocale has accepted the name.
    std::locale::global(std::locale(German));
    return true;
}

TEST_F(DataDocumentTest, NumbersAreWrittenInTheCLocaleUnderGerman)
{
    ProcessLocale restore;
    QuorvelTest::TemporaryFolder compiled;
    if (!SelectGermanLocale(compiled))
        GTEST_SKIP() << "no German locale available";
    // Makes sure the decimal comma is really active. Otherwise the comparison below would pass
    // without testing anything.
    ASSERT_STREQ(",", std::localeconv()->decimal_point);
    ElementPtr element = document.GetElement("root")->AddElement("e");
    SetNumbers(*element);
    EXPECT_EQ(LocaleFreeNumbers, Printed(element));
}

// --- Children, text and XML ------------------------------------------------------------------

TEST_F(DataDocumentTest, ChildrenStandInTheOrderAdded)
{
    ElementPtr root = document.GetElement("root");
    root->AddElement("first");
    root->AddText("<&>");
    root->AddElement("second");
    EXPECT_EQ("<root><first />&lt;&amp;&gt;<second /></root>", Printed(root));
}

TEST_F(DataDocumentTest, AddXmlCopiesTheFirstElementOnly)
{
    ElementPtr root = document.GetElement("root");
    // The declaration and the comment before the first element are passed over, and the second
    // element is dropped. The returned wrapper prints the copied element.
    ElementPtr added = root->AddXml("<?xml version=\"1.0\"?><!-- note --><first a=\"1\"><c/></first><second/>");
    ASSERT_TRUE(added);
    EXPECT_EQ("<first a=\"1\"><c /></first>", Printed(added));
    EXPECT_EQ("<root><first a=\"1\"><c /></first></root>", Printed(root));
}

TEST_F(DataDocumentTest, AddXmlOfMalformedOrElementlessTextChangesNothing)
{
    ElementPtr root = document.GetElement("root");
    // An unclosed tag, mismatched tags, empty text, and two inputs that hold no element. Each must
    // give a null pointer and leave root without children.
    for (const char* text : {"<open>", "<a></b>", "", "just text", "<!-- only a comment -->"})
    {
        EXPECT_FALSE(root->AddXml(text)) << text;
        EXPECT_TRUE(root->IsEmpty()) << text;
    }
}

TEST_F(DataDocumentTest, RemoveDeletesTheElementWithItsSubtree)
{
    ElementPtr root = document.GetElement("root");
    ElementPtr child = root->AddElement("child");
    child->AddElement("grandchild");
    root->AddElement("kept");
    // The wrapper outlives the XML node it pointed to, so Remove has to clear its pointer, or the
    // calls below would touch deleted memory.
    child->Remove();
    EXPECT_EQ(nullptr, XmlOf(child));
    EXPECT_TRUE(child->IsEmpty());
    EXPECT_EQ("<root><kept /></root>", Printed(root));
}

TEST_F(DataDocumentTest, RemoveOfAnElementWithoutParentDoesNothing)
{
    // The element lives on the stack and has no parent. Neither Remove nor the wrapper's
    // destructor may delete it.
    TiXmlElement orphan("orphan");
    ElementPtr element(new XmlDataElement(&orphan));
    element->Remove();
    EXPECT_EQ(&orphan, XmlOf(element));
}

TEST_F(DataDocumentTest, WrapperWithoutElementIgnoresEverything)
{
    // An empty list of path pieces gives a wrapper whose XML element is null, while the pointer to
    // the wrapper itself can still be used.
    ElementPtr nothing = document.GetElement(std::vector<wxString>());
    nothing->SetAttribute("a", 1);
    nothing->SetVector3(Ogre::Vector3::UNIT_X);
    nothing->AddCData("text");
    nothing->Remove();
    // AddElement still returns a wrapper, so chained calls keep working, whereas AddXml reports
    // failure with a null pointer.
    EXPECT_EQ(nullptr, XmlOf(nothing->AddElement("child")));
    EXPECT_FALSE(nothing->AddXml("<a/>"));
    EXPECT_TRUE(nothing->IsEmpty());
    EXPECT_TRUE(document.IsEmpty());
}

TEST_F(DataDocumentTest, IsEmptyCountsChildrenAndAttributes)
{
    ElementPtr bare = document.GetElement("root")->AddElement("bare");
    ElementPtr attributed = document.GetElement("root")->AddElement("attributed");
    attributed->SetAttribute("a", 1);
    ElementPtr parent = document.GetElement("root")->AddElement("parent");
    parent->AddText("text");
    EXPECT_TRUE(bare->IsEmpty());
    EXPECT_FALSE(attributed->IsEmpty());
    EXPECT_FALSE(parent->IsEmpty());
}

// --- Saving ----------------------------------------------------------------------------------

class SavedDocumentTest : public DataDocumentTest
{
protected:
    std::string Target() const { return folder.File("out.xml"); }

    TiXmlDocument ReadBack()
    {
        TiXmlDocument read;
        // EXPECT is used because an ASSERT macro cannot stand in a function that returns a value.
        // After a failed load the test goes on with whatever was read.
        EXPECT_TRUE(read.LoadFile(Target().c_str())) << read.ErrorDesc();
        return read;
    }

    QuorvelTest::TemporaryFolder folder;
};

TEST_F(SavedDocumentTest, CDataHoldingSectionEndsReadsBackWhole)
{
    // "]]>" ends a CDATA section, so such text cannot be stored in a single one. The cases put the
    // sequence in the middle, alone, doubled, after an extra bracket, and cut short at the end,
    // where it meets the section's own closing mark.
    const char* const texts[] = {"a]]>b", "]]>", "]]>]]>", "x]]]>y", "]]", "<plain & simple>", "end]]"};
    ElementPtr root = document.GetElement("root");
    for (const char* text : texts)
        root->AddElement("item")->AddCData(text);
    ASSERT_TRUE(document.Save(Target()));

    TiXmlDocument read = ReadBack();
    const TiXmlElement* item = read.FirstChildElement("root")->FirstChildElement("item");
    for (const char* text : texts)
    {
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(text, JoinedText(item));
        item = item->NextSiblingElement("item");
    }
}

// The text of the n-th item as a conforming XML reader sees it, trimmed of the printer's line
// breaks, and the reader's exit status (0 when it accepted the file).
std::string ConformingReaderText(const std::string& file, int item, int& exitStatus)
{
    const std::string output = file + ".text";
    // XPath counts positions from 1. No shell is involved, so the brackets and parentheses need no
    // quoting.
    exitStatus = RunProgram({"xmllint", "--xpath", "string(/root/item[" + std::to_string(item) + "])", file}, output);
    const std::string text = QuorvelTest::ReadFile(output);
    // For "\n  a]]>b\n" first is 3 and last is 7, so 5 characters are kept. Text made only of
    // blanks and line breaks has no first position and gives an empty string.
    const size_t first = text.find_first_not_of(" \n");
    const size_t last = text.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

TEST_F(SavedDocumentTest, ConformingReaderSeesCDataHoldingSectionEndsWhole)
{
    const char* const texts[] = {"a]]>b", "]]>]]>", "if (a[b[0]]>c) {}"};
    ElementPtr root = document.GetElement("root");
    for (const char* text : texts)
        root->AddElement("item")->AddCData(text);
    ASSERT_TRUE(document.Save(Target()));
    // The bound must match the number of texts. Items count from 1 and the array from 0, hence the
    // item - 1 below.
    for (int item = 1; item <= 3; ++item)
    {
        int exitStatus = 0;
        const std::string text = ConformingReaderText(Target(), item, exitStatus);
        if (exitStatus == CommandMissing)
            GTEST_SKIP() << "xmllint is not available";
        EXPECT_EQ(0, exitStatus) << "the file is well-formed";
        EXPECT_EQ(texts[item - 1], text);
    }
}

TEST_F(SavedDocumentTest, SavedFileReadsBackWithItsContent)
{
    ElementPtr settings = document.GetElement("settings");
    settings->SetAttribute("name", wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e"));
    settings->AddVector3Element("position", Ogre::Vector3(1, 2, 3));
    settings->AddText("a < b");
    ASSERT_TRUE(document.Save(Target()));

    const std::string saved = QuorvelTest::ReadFile(Target());
    // compare gives 0 only if the first three bytes are the UTF-8 byte-order mark.
    EXPECT_NE(0, saved.compare(0, 3, "\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_EQ(std::string::npos, saved.find("<?xml")) << "no declaration is added";
    TiXmlDocument read = ReadBack();
    const TiXmlElement* root = read.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("Gr\xC3\xBC\xC3\x9F" "e", root->Attribute("name"));
    EXPECT_STREQ("3", root->FirstChildElement("position")->Attribute("z"));
    EXPECT_EQ("a < b", JoinedText(root));
    EXPECT_EQ(std::vector<std::string>{"out.xml"}, FilesIn(folder.Path())) << "no temporary file is left";
}

TEST_F(SavedDocumentTest, DocumentWithoutNodesSavesAnEmptyFile)
{
    // Existing content shows that saving a document without nodes truncates the file and does not
    // skip the write.
    folder.Write("out.xml", "earlier content");
    ASSERT_TRUE(document.Save(Target()));
    EXPECT_EQ("", QuorvelTest::ReadFile(Target()));
}

TEST_F(SavedDocumentTest, SaveIntoAMissingFolderFails)
{
    document.GetElement("settings");
    EXPECT_FALSE(document.Save(folder.File("missing/out.xml")));
    EXPECT_FALSE(document.Save(wxString()));
}

TEST_F(SavedDocumentTest, SaveOverAFolderFailsAndLeavesNoTemporaryFile)
{
    // A folder in the target's place cannot be replaced by a file. It is itself the one entry
    // expected in the listing below.
    ASSERT_EQ(0, mkdir(Target().c_str(), 0755));
    document.GetElement("settings");
    EXPECT_FALSE(document.Save(Target()));
    EXPECT_EQ(std::vector<std::string>{"out.xml"}, FilesIn(folder.Path()));
}

TEST_F(SavedDocumentTest, ReplacedFileKeepsItsPermissions)
{
    folder.Write("out.xml", "earlier");
    // 0600 is stricter than what a new file gets under a common umask, so a replacement made with
    // default permissions would be noticed.
    ASSERT_EQ(0, chmod(Target().c_str(), 0600));
    document.GetElement("settings");
    ASSERT_TRUE(document.Save(Target()));
    struct stat status;
    ASSERT_EQ(0, stat(Target().c_str(), &status));
    // The mask removes the file type bits and leaves the permission bits.
    EXPECT_EQ(0600u, status.st_mode & 07777);
}

// The file size limit makes writes fail part-way, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which
        // is what Save must handle.
        m_savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal handler comes back, so no write can meet the
        // default action while the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved;
    sighandler_t m_savedHandler;
};

TEST_F(SavedDocumentTest, FailedWriteReportsFalseAndLeavesTheEarlierFileIntact)
{
    folder.Write("out.xml", "<earlier />");
    ElementPtr root = document.GetElement("root");
    // Each item takes at least 18 characters, so 20000 of them make over 360000 bytes, far beyond
    // the limit of 4096.
    for (int index = 0; index < 20000; ++index)
        root->AddElement("item")->SetAttribute("index", index);
    {
        // The inner block ends the limit before the checks below run.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(document.Save(Target()));
    }
    EXPECT_EQ("<earlier />", QuorvelTest::ReadFile(Target()));
    EXPECT_EQ(std::vector<std::string>{"out.xml"}, FilesIn(folder.Path()));
}

}  // namespace
