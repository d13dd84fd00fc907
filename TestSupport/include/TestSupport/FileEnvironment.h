#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace QuorvelTest {

// An environment that can stand in for every other of the same key; without one, environments of
// the same type stand in for each other.
class SharedEnvironmentKey {
public:
    virtual ~SharedEnvironmentKey() = default;
    virtual std::string SharingKey() const = 0;
};

// The environment of a file whose tests make what they need themselves (an application of their own,
// say): the one another file left up goes before them.
class NoEnvironment : public ::testing::Environment {};

// A folder's test files share one program, which ctest runs test by test and a person may run whole.
// An environment one file needs (a running application, say) is set up just before the first test of
// that file runs, so the other files' tests never start it when run alone. Files whose environments
// are alike share the one that is up, so a whole run starts it once; a test of a file that needs
// another one first tears down the one that is up, so two never live at once. Tests of files without
// an environment leave the one that is up as it is. The last one goes when the tests end.
class FileEnvironments : public ::testing::EmptyTestEventListener {
public:
    static FileEnvironments& Instance()
    {
        // gtest owns its listeners and deletes this one when the program ends.
        static FileEnvironments* const instance = [] {
            auto* made = new FileEnvironments;
            ::testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *instance;
    }

    void Add(const std::string& file, ::testing::Environment* environment)
    {
        const auto* keyed = dynamic_cast<const SharedEnvironmentKey*>(environment);
        const std::string key = std::string(typeid(*environment).name()) + (keyed ? "\n" + keyed->SharingKey() : "");
        environments[file] = Entry{key, std::shared_ptr<::testing::Environment>(environment)};
    }

    // A suite's SetUpTestSuite may use the environment already.
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        for (int index = 0; index < suite.total_test_count(); ++index) {
            if (suite.GetTestInfo(index)->should_run())
                return UseTheOneOf(suite.GetTestInfo(index)->file());
        }
    }

    void OnTestStart(const ::testing::TestInfo& test) override { UseTheOneOf(test.file()); }

    void OnTestIterationEnd(const ::testing::UnitTest&, int) override { TearDownTheOneUp(); }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<::testing::Environment> environment;
    };

    FileEnvironments() = default;

    void UseTheOneOf(const std::string& file)
    {
        const auto needed = environments.find(file);
        if (needed == environments.end() || needed->second.key == upKey)
            return;
        TearDownTheOneUp();
        up = needed->second.environment;
        upKey = needed->second.key;
        up->SetUp();
    }

    void TearDownTheOneUp()
    {
        if (up)
            up->TearDown();
        up.reset();
        upKey.clear();
    }

    std::map<std::string, Entry> environments;
    std::shared_ptr<::testing::Environment> up;
    std::string upKey;
};

// Registers the environment for the tests of `file`; it lives until the program ends.
inline ::testing::Environment* AddFileEnvironment(const char* file, ::testing::Environment* environment)
{
    FileEnvironments::Instance().Add(file, environment);
    return environment;
}

}  // namespace QuorvelTest

// At namespace scope in a test file: QUORVEL_FILE_ENVIRONMENT(new SomeEnvironment(...)); the name it
// defines is unique, so that test files compiled in one batch do not clash.
#define QUORVEL_FILE_ENVIRONMENT_NAME(counter) quorvelFileEnvironment##counter
#define QUORVEL_FILE_ENVIRONMENT_AT(counter, environment)                                                    \
    static ::testing::Environment* const QUORVEL_FILE_ENVIRONMENT_NAME(counter) =                           \
        QuorvelTest::AddFileEnvironment(__FILE__, environment)
#define QUORVEL_FILE_ENVIRONMENT(environment) QUORVEL_FILE_ENVIRONMENT_AT(__COUNTER__, environment)
