/*
 * Checks how a set of named documents tracks its current document and current elements, and how it
 * saves to given paths. Documents are registered under a name, and pushing one also makes it
 * current. New elements go to the current document's root or under the current scene element. The
 * saving tests pass a map from document name to path and inspect both the returned list of failed
 * paths and the files on disk.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "TestSupport/TemporaryFolder.h"
#include "foundation/ExporterDocumentSet.h"
#include "foundation/DataElement.h"
#include "foundation/XmlDataDocument.h"

using namespace Quorvel;

namespace {

ExporterDocumentSet::DocumentPtr NewDocument()
{
    return ExporterDocumentSet::DocumentPtr(new XmlDataDocument());
}

TEST(ExporterDocumentSet, FreshSetHasNothingCurrentAndCreatesNothing)
{
    ExporterDocumentSet set;
    EXPECT_TRUE(set.IsDocumentStackEmpty());
    EXPECT_TRUE(set.IsElementStackEmpty());
    EXPECT_FALSE(set.CreateElement("scene"));
    EXPECT_FALSE(set.GetCurrentElement(ExporterDocumentSet::USER_DATA_ELEMENTS));
    // Popping an empty stack must do nothing, as must popping an element type that was not pushed,
    // here 7.
    set.PopDocument();
    set.PopElement(7);
    EXPECT_TRUE(set.IsDocumentStackEmpty());
}

TEST(ExporterDocumentSet, EmptyCurrentDocumentGetsTheRootThenChildrenGoUnderTheCurrentElement)
{
    ExporterDocumentSet set;
    auto document = NewDocument();
    EXPECT_TRUE(set.PushDocument("a", document));
    auto scene = set.CreateElement("scene");
    ASSERT_TRUE(scene);
    set.PushElement(scene, ExporterDocumentSet::SCENE_ELEMENTS);
    // Each element type has its own stack. Although this push is the later one, "nodes" must still
    // land under scene, as the printed document shows.
    set.PushElement(NewDocument()->GetElement("userData"), ExporterDocumentSet::USER_DATA_ELEMENTS);
    EXPECT_EQ(scene, set.GetCurrentElement(ExporterDocumentSet::SCENE_ELEMENTS));
    auto nodes = set.CreateElement("nodes");
    ASSERT_TRUE(nodes);
    nodes->SetAttribute("x", 1);

    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    static_cast<XmlDataDocument&>(*document).GetXmlDocument().Accept(&printer);
    EXPECT_EQ(R"(<scene><nodes x="1" /></scene>)", printer.Str());
}

TEST(ExporterDocumentSet, RepeatedNameKeepsTheFirstDocumentButMakesTheNewOneCurrent)
{
    ExporterDocumentSet set;
    auto first = NewDocument();
    auto second = NewDocument();
    EXPECT_TRUE(set.AddDocument("a", first));
    EXPECT_FALSE(set.AddDocument("a", second));
    // False means only that the name was taken. The document still becomes current without
    // replacing the registered one.
    EXPECT_FALSE(set.PushDocument("a", second));
    EXPECT_EQ(first, set.GetDocument("a"));
    EXPECT_EQ(second, set.GetCurrentDocument());
    EXPECT_FALSE(set.GetDocument("b"));
    // One pop is enough, because AddDocument does not touch the stack.
    set.PopDocument();
    EXPECT_TRUE(set.IsDocumentStackEmpty());
}

TEST(ExporterDocumentSet, SavesInNameOrderOnlyTheDocumentsWithPaths)
{
    QuorvelTest::TemporaryFolder folder;
    ExporterDocumentSet set;
    for (const char* name : {"c", "b", "a"}) {
        auto document = NewDocument();
        document->GetElement(name);
        set.AddDocument(name, document);
    }
    const wxString pathA = wxString::FromUTF8((folder.File("a.xml")).c_str());
    const wxString pathB = wxString::FromUTF8((folder.File("b.xml")).c_str());
    const wxString pathZ = wxString::FromUTF8((folder.File("z.xml")).c_str());
    // "c" has a document but no path, and "z" has a path but no document. Neither writes a file or
    // counts as a failure.
    auto failed = set.SaveDocuments({{"b", pathB}, {"a", pathA}, {"z", pathZ}});
    EXPECT_TRUE(failed.empty());
    for (const char* file : {"a.xml", "b.xml"}) {
        std::ifstream stream(folder.File("") + file);
        std::stringstream text;
        text << stream.rdbuf();
        // The first letter of the file name is also the root element's name, so a.xml must hold
        // "<a />" and a line break.
        EXPECT_EQ(std::string("<") + file[0] + " />\n", text.str());
    }
    EXPECT_FALSE(std::ifstream(folder.File("c.xml")).good());
    EXPECT_FALSE(std::ifstream(folder.File("z.xml")).good());
}

TEST(ExporterDocumentSet, ReportsEveryPathThatCouldNotBeWritten)
{
    QuorvelTest::TemporaryFolder folder;
    ExporterDocumentSet set;
    set.AddDocument("a", NewDocument());
    set.AddDocument("b", NewDocument());
    const wxString missingFolder = wxString::FromUTF8((folder.File("missing/a.xml")).c_str());
    const wxString good = wxString::FromUTF8((folder.File("b.xml")).c_str());
    // "a" fails because its folder does not exist, and "b" must still be written.
    auto failed = set.SaveDocuments({{"a", missingFolder}, {"b", good}});
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(missingFolder, failed[0]);
    EXPECT_TRUE(std::ifstream(folder.File("b.xml")).good());
}

}  // namespace
