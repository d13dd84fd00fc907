/*
 * Checks that a path chooser opens the prompt of its kind and returns the answer relative to a
 * base directory. No real file dialog comes up: a handler installed in FilePrompt records each
 * request and returns a prepared result. The tests then compare both ends, the path that Choose
 * returns and the request that reached the handler.
 */
#include "dialogs/PathChooser.h"

#include "UserPrompts/UserPrompts.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <vector>

using namespace Quorvel;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Answers every file and directory chooser with one result and keeps the requests.
class AnsweredChoosers {
public:
    AnsweredChoosers(int result, const wxString& path)
    {
        // The handler captures this object's address to add to its requests, so it must be removed
        // before the object goes; the destructor does that. Result and path are copied.
        FilePrompt::SetHandler([this, result, path](const FilePrompt::Request& request) {
            requests.push_back(request);
            return FilePrompt::Answer{result, path};
        });
    }
    ~AnsweredChoosers() { FilePrompt::SetHandler(nullptr); }
    std::vector<FilePrompt::Request> requests;
};

TEST(PathChooser, ReturnsTheChosenPathRelativeToTheBaseDirectory)
{
    struct Case {
        int kind;
        int result;
        const char* chosen;
        const char* base;
        // The base counts as a directory with or without its closing slash. From /scene/deep/c/d/
        // the way to /scene/deep/a/b.xml climbs two levels to /scene/deep and goes down again,
        // giving ../../a/b.xml. An empty base leaves the path whole, and a cancel gives an empty
        // string even though the handler supplies a path.
        const char* expected;
    } const cases[] = {
        {PathChooser::CHOOSE_FILE, wxID_OK, "/scene/textures/wood.dds", "/scene/", "textures/wood.dds"},
        {PathChooser::CHOOSE_FILE, wxID_OK, "/scene/textures/wood.dds", "/scene", "textures/wood.dds"},
        {PathChooser::CHOOSE_FILE, wxID_OK, "/other/x.zip", "/scene/", "../other/x.zip"},
        {PathChooser::CHOOSE_FILE, wxID_OK, "/scene/deep/a/b.xml", "/scene/deep/c/d/", "../../a/b.xml"},
        {PathChooser::CHOOSE_FILE, wxID_OK, "/other/x.zip", "", "/other/x.zip"},
        {PathChooser::CHOOSE_DIRECTORY, wxID_OK, "/a/b", "/a/", "b"},
        {PathChooser::CHOOSE_DIRECTORY, wxID_OK, "/a/b", "", "/a/b"},
        {PathChooser::CHOOSE_FILE, wxID_CANCEL, "/scene/x.dds", "/scene/", ""},
        {PathChooser::CHOOSE_DIRECTORY, wxID_CANCEL, "/scene/x", "/scene/", ""},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the request count starts at zero and exactly one prompt per
        // call can be required.
        AnsweredChoosers choosers(c.result, c.chosen);
        PathChooser chooser;
        chooser.kind = c.kind;
        chooser.baseDirectory = c.base;
        // Compared as a whole string, so a leading slash or a wrong number of steps up would show.
        EXPECT_EQ(c.expected, chooser.Choose()) << c.chosen << " from " << c.base;
        ASSERT_EQ(1u, choosers.requests.size());
        EXPECT_EQ(c.kind == PathChooser::CHOOSE_DIRECTORY, choosers.requests[0].chooseDirectory);
    }
}

TEST(PathChooser, HandsItsRequestToTheChooserOfItsKind)
{
    wxWindow* parent = wxTheApp->GetTopWindow();
    {
        AnsweredChoosers choosers(wxID_OK, "/x/y.userdatatypes.xml");
        PathChooser chooser;
        chooser.parent = parent;
        chooser.message = "Choose File";
        chooser.wildcard = "User Data Types Files (*.userdatatypes.xml)|*.userdatatypes.xml";
        chooser.style = wxFD_OPEN;
        chooser.Choose();
        ASSERT_EQ(1u, choosers.requests.size());
        const FilePrompt::Request& request = choosers.requests[0];
        EXPECT_EQ(parent, request.parent);
        EXPECT_EQ("Choose File", request.message);
        EXPECT_EQ(chooser.wildcard, request.wildcard);
        EXPECT_EQ(wxFD_OPEN, request.style);
        // The chooser was given no starting directory or file name, and the request must not
        // invent one.
        EXPECT_TRUE(request.directory.empty());
        EXPECT_TRUE(request.fileName.empty());
    }
    {
        AnsweredChoosers choosers(wxID_OK, "/x");
        PathChooser chooser;
        chooser.kind = PathChooser::CHOOSE_DIRECTORY;
        chooser.message = "Choose Directory";
        // Set on purpose, to show that a directory request drops it.
        chooser.wildcard = "Zip Files (*.zip)|*.zip";
        chooser.style = wxDD_DEFAULT_STYLE;
        chooser.Choose();
        ASSERT_EQ(1u, choosers.requests.size());
        EXPECT_EQ("Choose Directory", choosers.requests[0].message);
        EXPECT_TRUE(choosers.requests[0].wildcard.empty()) << "a directory takes no filter";
        EXPECT_EQ(wxDD_DEFAULT_STYLE, choosers.requests[0].style);
    }
}

TEST(PathChooser, AnUnknownKindShowsNothing)
{
    // The handler would answer OK with a path below the base, so an empty return value shows that
    // it was not asked.
    AnsweredChoosers choosers(wxID_OK, "/scene/x.dds");
    // One value on each side of the known kinds, so a check of one bound alone would not pass.
    for (int kind : {2, -1}) {
        PathChooser chooser;
        chooser.kind = kind;
        chooser.baseDirectory = "/scene/";
        EXPECT_EQ("", chooser.Choose()) << kind;
    }
    EXPECT_TRUE(choosers.requests.empty());
}

}  // namespace
