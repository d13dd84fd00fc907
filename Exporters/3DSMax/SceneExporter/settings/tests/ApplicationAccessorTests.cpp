#include "settings/ApplicationAccessor.h"

#include "MaxSdk/HostDirectories.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Quorvel::ApplicationAccessor;

constexpr int MaxProgramDirectoryId = 20;
constexpr int MaxProjectDirectoryId = 32;

class ApplicationAccessorTest : public ::testing::Test {
protected:
    void TearDown() override {
        MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "");
        MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "");
    }
};

struct SeparatorCase {
    std::string reported;
    std::string expected;
};

// What the host reports, and the folder text the exporter works with.
const SeparatorCase SeparatorCases[] = {
    {"", ""},
    {"/opt/max", "/opt/max/"},
    {"/opt/max/", "/opt/max/"},
    {"relative", "relative/"},
    {"C:\\3dsmax", "C:\\3dsmax\\"},
    {"C:\\3dsmax\\", "C:\\3dsmax\\"},
    {"C:/3dsmax", "C:/3dsmax/"},
    // The first separator in the text decides, as stored Windows folders mix them.
    {"D:\\a/b", "D:\\a/b\\"},
    {"/a\\b", "/a\\b/"},
};

struct Query {
    const char* name;
    int directoryId;
    std::function<wxString()> get;
};

const Query Queries[] = {
    {"GetMaxDirectory", MaxProgramDirectoryId, &ApplicationAccessor::GetMaxDirectory},
    {"GetMaxDirectoryPath", MaxProgramDirectoryId, &ApplicationAccessor::GetMaxDirectoryPath},
    {"GetProjectDirectory", MaxProjectDirectoryId, &ApplicationAccessor::GetProjectDirectory},
};

TEST_F(ApplicationAccessorTest, EveryQueryEndsTheReportedFolderWithASeparator) {
    for (const Query& query : Queries) {
        for (const SeparatorCase& entry : SeparatorCases) {
            MaxSdk::SetHostDirectory(query.directoryId, entry.reported);
            EXPECT_EQ(query.get(), wxString::FromUTF8(entry.expected)) << query.name << " of " << entry.reported;
        }
    }
}

TEST_F(ApplicationAccessorTest, ProgramAndProjectDirectoriesComeFromTheirOwnIds) {
    MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "/opt/max");
    EXPECT_EQ(ApplicationAccessor::GetProjectDirectory(), wxString());
    MaxSdk::SetHostDirectory(MaxProjectDirectoryId, "/home/me/project");
    EXPECT_EQ(ApplicationAccessor::GetMaxDirectory(), wxString("/opt/max/"));
    EXPECT_EQ(ApplicationAccessor::GetProjectDirectory(), wxString("/home/me/project/"));
}

TEST_F(ApplicationAccessorTest, FolderNamesKeepTheirNonAsciiCharacters) {
    MaxSdk::SetHostDirectory(MaxProgramDirectoryId, "/opt/Max \xC3\x9C" "bersicht");
    EXPECT_EQ(ApplicationAccessor::GetMaxDirectory(), wxString::FromUTF8("/opt/Max \xC3\x9C" "bersicht/"));
}

}  // namespace
