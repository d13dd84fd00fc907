#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace QuorvelTest {

// A folder's test files share one program, and ctest runs each test in a process of its own. An
// environment one file needs (a running application, say) is set up only when a test of that file is
// going to run, so the other files' tests never start it.
class FileEnvironment : public ::testing::Environment {
public:
    FileEnvironment(std::string file, ::testing::Environment* environment)
        : file(std::move(file)), environment(environment)
    {
    }

    void SetUp() override
    {
        active = AnyTestToRunIn(file);
        if (active)
            environment->SetUp();
    }

    void TearDown() override
    {
        if (active)
            environment->TearDown();
    }

    static bool AnyTestToRunIn(const std::string& file)
    {
        const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
        for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
            const ::testing::TestSuite& cases = *tests.GetTestSuite(suite);
            for (int index = 0; index < cases.total_test_count(); ++index) {
                const ::testing::TestInfo& test = *cases.GetTestInfo(index);
                if (test.should_run() && file == test.file())
                    return true;
            }
        }
        return false;
    }

private:
    std::string file;
    std::unique_ptr<::testing::Environment> environment;
    bool active = false;
};

// Registers the environment for the tests of `file`; gtest owns it.
inline ::testing::Environment* AddFileEnvironment(const char* file, ::testing::Environment* environment)
{
    return ::testing::AddGlobalTestEnvironment(new FileEnvironment(file, environment));
}

}  // namespace QuorvelTest

// At namespace scope in a test file: QUORVEL_FILE_ENVIRONMENT(new SomeEnvironment(...)); the name it
// defines is unique, so that test files compiled in one batch do not clash.
#define QUORVEL_FILE_ENVIRONMENT_NAME(counter) quorvelFileEnvironment##counter
#define QUORVEL_FILE_ENVIRONMENT_AT(counter, environment)                                                    \
    static ::testing::Environment* const QUORVEL_FILE_ENVIRONMENT_NAME(counter) =                           \
        QuorvelTest::AddFileEnvironment(__FILE__, environment)
#define QUORVEL_FILE_ENVIRONMENT(environment) QUORVEL_FILE_ENVIRONMENT_AT(__COUNTER__, environment)
