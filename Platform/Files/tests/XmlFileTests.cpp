/*
 * Checks reading, saving and replacing files by running the real code on small literal inputs and
 * on real files in temporary folders. TinyXML itself is the yardstick for parsing: the same text
 * goes through its own Parse or LoadFile and through ours, and Describe flattens both results into
 * strings, so one comparison covers the tree, its places and its errors. The saving tests look at
 * the folder as well as the target, since FilesIn also counts the hidden temporary files that a
 * failed write could leave. One test changes a TinyXML setting shared by the whole process and has
 * to put it back.
 */
#include "Files/FileNameLimit.h"
#include "Files/ReplacingFile.h"
#include "Files/XmlFile.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include <dirent.h>

namespace {

using Quorvel::MaximumXmlNesting;
using Quorvel::XmlReadFault;

// Built with loops rather than recursion, so that a depth of 100000 costs only memory. Nested(2)
// gives "<node><node></node></node>", and Nested(0) gives an empty string.
std::string Nested(std::size_t depth)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "<node>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</node>";
    return text;
}

// Everything a reader can learn from a parsed document: each node's kind, value, line and column,
// each element's attributes in order with their lines and columns, a declaration's words; or the
// error and where it is.
void DescribeNode(const TiXmlNode& node, std::string& description)
{
    description += std::to_string(node.Type()) + " " + node.ValueStr() + " @" + std::to_string(node.Row()) + ":" +
                   std::to_string(node.Column());
    if (const TiXmlElement* element = node.ToElement()) {
        for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
            description += " " + a->NameTStr() + "=[" + a->ValueStr() + "]@" + std::to_string(a->Row()) + ":" +
                           std::to_string(a->Column());
    }
    if (const TiXmlDeclaration* declaration = node.ToDeclaration())
        description += std::string(" ") + declaration->Version() + "|" + declaration->Encoding() + "|" +
                       declaration->Standalone();
    // The braces record the nesting, so siblings and children cannot give the same string:
    // "<a><b/></a>" yields "1 a @1:1 {1 b @1:4 {}}" for its root element.
    description += " {";
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
        DescribeNode(*child, description);
    description += "}";
}

// A false parsed gives an error string even when the document holds no TinyXML error, so a refusal
// cannot pass for a tree. Callers that ran TinyXML directly pass true and let the document's own
// error state decide.
std::string Describe(const TiXmlDocument& document, bool parsed)
{
    if (!parsed || document.Error())
        return "error " + std::to_string(document.ErrorId()) + " @" + std::to_string(document.ErrorRow()) + ":" +
               std::to_string(document.ErrorCol());
    std::string description;
    DescribeNode(document, description);
    return description;
}

std::size_t FilesIn(const std::string& folder)
{
    std::size_t count = 0;
    DIR* directory = opendir(folder.c_str());
    // Skips "." and ".." by their second character, yet counts hidden names such as
    // ".kept.xml.<pid>-0.tmp", the form ReplacingFile gives its temporary files. A name that
    // itself starts with two dots would be passed over too.
    while (dirent* entry = readdir(directory))
        count += entry->d_name[0] != '.' || (entry->d_name[1] != '\0' && entry->d_name[1] != '.');
    closedir(directory);
    return count;
}

TEST(XmlNestingDepth, CountsElementsAsTinyXmlReadsThem)
{
    const struct {
        const char* text;
        // The deepest level, not the number of elements: "<a/><b/>" is 1 because the first tag
        // closes itself, while "<a><b>" is 2 although neither element is closed.
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><scene/>", 1},
        {"<scene><nodes><node/><node></node></nodes></scene>", 3},
        {"<a><!-- <b><c><d> --></a>", 1},
        {"<a><![CDATA[<b><c><d>]]></a>", 1},
        {"<a name=\"x>y<b><c>\" other = '<d>'><e/></a>", 2},
        // A quote inside an unquoted value opens nothing, so it cannot hide the tags after it.
        {"<a b=x\"><a><a>\"</a></a></a>", 3},
        {"<!DOCTYPE scene><a></a><b><c/></b>", 2},
        {"<a><b>", 2},
        {"<a/><b/>", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quorvel::XmlNestingDepth(c.text, MaximumXmlNesting), c.depth) << c.text;
}

TEST(ParseXmlText, NestingPastTheLimitIsRefusedBeforeParsing)
{
    TiXmlDocument deepest;
    XmlReadFault fault;
    // The limit is inclusive: the 1000th element is added while 999 are open and passes, and a
    // 1001st would be refused.
    EXPECT_TRUE(Quorvel::ParseXmlText(Nested(MaximumXmlNesting), deepest, fault)) << fault.message;

    // Deep enough to overflow TinyXML's recursive parser if it were reached.
    for (const std::size_t depth : {MaximumXmlNesting + 1, std::size_t(100000)}) {
        TiXmlDocument document;
        EXPECT_FALSE(Quorvel::ParseXmlText("<scene>\n" + Nested(depth), document, fault));
        EXPECT_EQ(fault.message, "elements nest deeper than 1000 levels");
        EXPECT_EQ(fault.line, 2);
        // The plain reader has already built 1000 levels when it gives up; they belong to a local
        // pointer and are freed without reaching the document.
        EXPECT_EQ(document.RootElement(), nullptr);
    }
}

TEST(ParseXmlText, TinyXmlFaultsKeepTheirLine)
{
    TiXmlDocument document;
    XmlReadFault fault;
    // The open quote makes the plain reader stop at the '<' inside the value, and the depth count
    // ends where the tag has no end, so it is TinyXML that reports the fault on the third line.
    EXPECT_FALSE(Quorvel::ParseXmlText("<scene>\n\n<node name=\"a></scene>", document, fault));
    EXPECT_EQ(fault.line, 3);
    EXPECT_FALSE(fault.message.empty());
}

TEST(ParseXmlText, NothingPastTheEndOfTheTextIsRead)
{
    // Each text ends inside a character. The bytes left in its buffer past the terminator would
    // close the value and the element if the parser read them.
    for (const char* cutCharacter : {"\xdf", "\xef\xbb", "\xf0\x9f\x98"}) {
        const std::string start = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"") + cutCharacter;
        std::string text = start + "?\"/>";
        // Shrinking puts the terminator where the '?' stood and leaves the quote and "/>" behind
        // it. Each cut character lacks exactly one byte, so a parser trusting the lead byte would
        // step over the terminator and land on that quote: "\xdf" announces two bytes, the second
        // being the terminator.
        text.resize(start.size());
        TiXmlDocument document;
        XmlReadFault fault;
        EXPECT_FALSE(Quorvel::ParseXmlText(text, document, fault)) << text;
    }
}

TEST(ParseXmlText, MakesTheDocumentTinyXmlsParseMakes)
{
    // The first group is read by BuildPlainXmlTree, the second makes it answer false and goes on
    // to TinyXML. Tabs and line breaks are scattered through the plain texts because places are
    // compared too: with a tab size of 4, a leading tab moves the column from 0 to 4.
    const char* const texts[] = {
        // Plain markup.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene formatVersion=\"1.0\">\n\t<nodes>\n"
        "\t\t<node name=\"a\"><position x=\"1\" y='2' z = \"3\"/></node>\n\t</nodes>\n</scene>\n",
        "  <?xml version='1.0' standalone=\"yes\" ?>\t<a/>  \n",
        "<?xml?><a/>",
        "<a b=\"x>y\"\n   c=\"q'r\"d='\"'><b/>\t <b></b\t>\n <_c.d-e:f g=\"\"/></a>",
        "\t<a>\t \t<b\tc=\"1\"/></a>",
        "<a><b><c><d/></c></b><b/></a>",
        "<a\n\tb=\"1\"\t c = '2'\n  d=\"3\"><b\n\n e=\"4\"/></a>",
        // What TinyXML reads its own way, or refuses.
        "<a>some text</a>",
        "<a><!-- a comment --><b/></a>",
        "<a b=\"&amp;&#65;\"/>",
        "<a><![CDATA[<b/>]]></a>",
        "<a name=\"W\xc3\xbcrfel\"/>",
        "<a b=1/>",
        "<a b=\"tab\there\"/>",
        "<a b=\"1\" b=\"2\"/>",
        "<a><b></a>",
        "<a></ab>",
        "<a/><b/>",
        "<a/>x",
        "<?xml version=\"1.0\"?>",
        "",
        "<?XML version=\"1.0\"?><a/>",
        "<?xml version=\"1.0\" version=\"2\"?><a/>",
        "<?xml other=\"1\"?><a/>",
        "<!DOCTYPE a><a/>",
        "<a b=\"1\" / >",
        "<a\r\n/>",
        "<1a/>",
    };
    for (const char* text : texts) {
        TiXmlDocument expected;
        expected.Parse(text);
        TiXmlDocument document;
        XmlReadFault fault;
        const bool parsed = Quorvel::ParseXmlText(text, document, fault);
        EXPECT_EQ(Describe(document, parsed), Describe(expected, true)) << text;
    }
}

// Programs edit what they read: whatever is removed, added or copied, the document stays whole and
// the copy outlives the original, as with TinyXML's own parse.
TEST(ParseXmlText, AReadDocumentCanBeEditedAndOutlivedByItsCopy)
{
    const char* const text = "<scene a=\"1\" b=\"2\"><nodes><node name=\"n1\" id=\"7\"><position x=\"1\"/></node>"
                             "<node name=\"n2\"/></nodes><environment/></scene>";
    TiXmlDocument expected;
    expected.Parse(text);
    // Mixes both kinds of memory in one tree: what is removed was made in the root's memory, where
    // delete gives nothing back, while the new attribute, the inserted clone and the added element
    // come from the heap.
    auto edit = [](TiXmlDocument& document) {
        TiXmlElement* root = document.RootElement();
        root->RemoveAttribute("a");
        root->SetAttribute("c", "a value long enough to live outside the string itself");
        TiXmlElement* nodes = root->FirstChildElement("nodes");
        TiXmlElement* first = nodes->FirstChildElement("node");
        first->RemoveAttribute("id");
        first->RemoveChild(first->FirstChildElement("position"));
        // InsertEndChild links a clone and leaves the original in place, so removing first
        // afterwards moves n1 behind n2, without its id and position.
        nodes->InsertEndChild(*first);
        nodes->RemoveChild(first);
        root->RemoveChild(root->FirstChildElement("environment"));
        root->LinkEndChild(new TiXmlElement("added"));
    };
    edit(expected);
    // Declared outside the block so that the document, and with it the memory its root owns, is
    // gone before the copy is described and cleared.
    auto copy = std::make_unique<TiXmlDocument>();
    {
        TiXmlDocument document;
        XmlReadFault fault;
        ASSERT_TRUE(Quorvel::ParseXmlText(text, document, fault));
        edit(document);
        EXPECT_EQ(Describe(document, true), Describe(expected, true));
        *copy = document;
    }
    // TinyXML's copy keeps where the nodes stand, not where their attributes do.
    const TiXmlDocument expectedCopy(expected);
    EXPECT_EQ(Describe(*copy, true), Describe(expectedCopy, true));
    copy->Clear();
    EXPECT_EQ(copy->FirstChild(), nullptr);
}

TEST(ParseXmlText, WhitespaceKeptAsTextIsLeftToTinyXml)
{
    const char* const text = "<a> <b/> </a>";
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument expected;
    expected.Parse(text);
    TiXmlDocument document;
    XmlReadFault fault;
    const bool parsed = Quorvel::ParseXmlText(text, document, fault);
    // The setting is static, so it is restored before anything else runs; left off,
    // BuildPlainXmlTree would turn down every later text and the plain reader would go untested.
    TiXmlBase::SetCondenseWhiteSpace(true);
    EXPECT_EQ(Describe(document, parsed), Describe(expected, true));
}

TEST(ReadXmlFile, OnlyARegularFileIsRead)
{
    QuorvelTest::TemporaryFolder folder;
    mkdir(folder.File("folder.scene").c_str(), 0755);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder.File("folder.scene"), "is a folder, not a file"},
        {"/dev/null", "is not a regular file"},
        {folder.File("missing.scene"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        TiXmlDocument document;
        XmlReadFault fault;
        EXPECT_FALSE(Quorvel::ReadXmlFile(c.path, document, fault));
        EXPECT_EQ(fault.message, c.message) << c.path;
    }
}

TEST(ReadXmlFile, LineEndsAreReadAsTinyXmlsLoadFileReadsThem)
{
    QuorvelTest::TemporaryFolder folder;
    // The CDATA section keeps its line ends in the text, where they can be compared. The four line
    // ends before c, one of them a lone "\r", put it on row 5; counting "\r\n" twice would move
    // it.
    folder.Write("crlf.xml", "<a>\r\n<b><![CDATA[one\r\ntwo\rthree]]></b>\r\n<c x=\"1\"/></a>");
    TiXmlDocument document;
    XmlReadFault fault;
    ASSERT_TRUE(Quorvel::ReadXmlFile(folder.File("crlf.xml"), document, fault)) << fault.message;
    const TiXmlElement* b = document.RootElement()->FirstChildElement("b");
    EXPECT_STREQ(b->GetText(), "one\ntwo\nthree");
    TiXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(folder.File("crlf.xml").c_str()));
    EXPECT_EQ(document.RootElement()->FirstChildElement("c")->Row(),
              loaded.RootElement()->FirstChildElement("c")->Row());
    EXPECT_STREQ(loaded.RootElement()->FirstChildElement("b")->GetText(), b->GetText());
}

TEST(SaveXmlFile, AFailedWriteKeepsTheEarlierFile)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("kept.xml");
    TiXmlDocument small;
    small.Parse("<settings><a/></settings>");
    ASSERT_TRUE(Quorvel::SaveXmlFile(small, path));
    // A mode that a newly created file would not normally get, so the check at the end shows that
    // the replacement took over the earlier file's permissions.
    chmod(path.c_str(), 0640);
    const std::string earlier = QuorvelTest::ReadFile(path);

    TiXmlDocument large;
    large.Parse(("<settings><text>" + std::string(8192, 'x') + "</text></settings>").c_str());
    {
        // The temporary file's last block fails only when it is flushed at the close.
        const QuorvelTest::FileSizeLimit limit(4096);
        EXPECT_FALSE(Quorvel::SaveXmlFile(large, path));
    }
    EXPECT_EQ(QuorvelTest::ReadFile(path), earlier);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);

    ASSERT_TRUE(Quorvel::SaveXmlFile(large, path));
    EXPECT_NE(QuorvelTest::ReadFile(path).find(std::string(8192, 'x')), std::string::npos);
    struct stat status;
    stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A folder or a named pipe in the target's place is refused before anything is written, and stays.
TEST(ReplacingFile, WhatIsNoRegularFileInTheWayIsRefusedAndLeftAsItWas)
{
    QuorvelTest::TemporaryFolder folder;
    mkdir(folder.File("taken").c_str(), 0755);
    mkfifo(folder.File("pipe").c_str(), 0644);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"taken", "is a folder, not a file"}, {"pipe", "is not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quorvel::ReplacingFile file(folder.File(c.name));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.Write("text"));
        // With no stream there is nothing to complete, so Commit stops before the rename and the
        // folder or pipe keeps its place.
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.GetFailureReason(), c.reason);
        std::string reason;
        EXPECT_FALSE(Quorvel::WriteReplacingFile(folder.File(c.name), "text", &reason));
        EXPECT_EQ(reason, c.reason);
    }
    struct stat status;
    ASSERT_EQ(stat(folder.File("pipe").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
}

// A target whose name is as long as a file name may be is written, though its temporary name is cut
// short; one a byte longer fails with the system's reason and leaves nothing behind.
TEST(ReplacingFile, TheLongestFileNameIsWrittenAndALongerOneFailsWithItsReason)
{
    QuorvelTest::TemporaryFolder folder;
    // Two-byte letters: the temporary name is cut at a whole letter.
    std::string longest;
    while (longest.size() + 2 <= Quorvel::LongestFileName - 1)
        longest += "\xd0\xb6";
    // Fills up to the exact limit. For a limit of 255 the loop stops at 254 bytes, 127 letters,
    // and one 'x' follows. With a four-digit process id the temporary name has room for 243 bytes
    // of it, which falls inside a letter, so the cut moves back to 242.
    longest.resize(Quorvel::LongestFileName, 'x');
    std::string reason = "unset";
    EXPECT_TRUE(Quorvel::WriteReplacingFile(folder.File(longest), "whole", &reason));
    EXPECT_EQ(reason, "unset") << "a write that succeeds leaves the reason alone";
    EXPECT_EQ(folder.Read(longest), "whole");
    // The shortened temporary name can still be created and written here; it is the rename onto
    // the overlong target that fails, after which the temporary file is removed.
    EXPECT_FALSE(Quorvel::WriteReplacingFile(folder.File(longest + "x"), "too long", &reason));
    EXPECT_EQ(reason, std::strerror(ENAMETOOLONG));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(ReleaseCachedPages, KeepsAFileWholeAndPassesOverWhatIsNoFile)
{
    QuorvelTest::TemporaryFolder folder;
    folder.Write("earlier.mesh", "an earlier export");
    mkfifo(folder.File("pipe.mesh").c_str(), 0644);
    // A pipe would hold a plain open until a writer came; a missing file is no error.
    for (const char* name : {"earlier.mesh", "pipe.mesh", "missing.mesh"})
        Quorvel::ReleaseCachedPages(folder.File(name));
    EXPECT_EQ(folder.Read("earlier.mesh"), "an earlier export");
    // The earlier file and the pipe: the open does not create, so the missing name stays missing.
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
}

}  // namespace
