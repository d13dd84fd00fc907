/*
 * Checks that one call of ShowError reaches both the message box and the OGRE log. A handler
 * stands in for the box and records the request, while a line collector records the log.
 */
#include "Viewer/UserMessages.h"

#include "UserPrompts/UserPrompts.h"
#include "TestSupport/OgreLogLines.h"

#include <OgreLogManager.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// An error box the user closes leaves its text in the log, where it is found afterwards.
TEST(UserMessages, AnErrorShownInABoxIsLoggedToo)
{
    ::unsetenv("QUORVEL_MESSAGE_BOXES");
    // ShowError finds this manager through OGRE's singleton pointer; without one it would log
    // nothing.
    Ogre::LogManager logs;
    // The last argument suppresses the file, so the log stays in memory.
    logs.createLog("UserMessagesTests.log", true, false, true);
    auto lines = std::make_unique<QuorvelTest::OgreLogLines>();
    std::vector<Quorvel::MessagePrompt::Request> shown;
    Quorvel::MessagePrompt::SetHandler([&](const Quorvel::MessagePrompt::Request& request) {
        shown.push_back(request);
        return wxOK;
    });

    Quorvel::UserMessages::ShowError("There was an error loading the scene: no such file", "Quorvel Viewer Error",
                                     nullptr, false);
    // The handler refers to the local shown, so it is removed before that vector goes.
    Quorvel::MessagePrompt::SetHandler(nullptr);
    const std::vector<std::string> logged = lines->GetTexts();
    lines.reset();

    // ASSERT ends the test here, before shown[0] could index an empty vector.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Quorvel Viewer Error");
    EXPECT_EQ(shown[0].text, "There was an error loading the scene: no such file");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Message box \"Quorvel Viewer Error\": There was an error loading the scene: no such file");
}

}  // namespace
