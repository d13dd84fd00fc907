#include "Viewer/UserMessages.h"

#include "UserPrompts/UserPrompts.h"

#include <OgreLogManager.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class LogLines : public Ogre::LogListener {
public:
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        lines.push_back(message);
    }
    std::vector<std::string> lines;
};

// An error box the user closes leaves its text in the log, where it is found afterwards.
TEST(UserMessages, AnErrorShownInABoxIsLoggedToo)
{
    ::unsetenv("QUORVEL_MESSAGE_BOXES");
    Ogre::LogManager logs;
    logs.createLog("UserMessagesTests.log", true, false, true);
    LogLines lines;
    logs.getDefaultLog()->addListener(&lines);
    std::vector<Quorvel::MessagePrompt::Request> shown;
    Quorvel::MessagePrompt::SetHandler([&](const Quorvel::MessagePrompt::Request& request) {
        shown.push_back(request);
        return wxOK;
    });

    Quorvel::UserMessages::ShowError("There was an error loading the scene: no such file", "Quorvel Viewer Error",
                                     nullptr, false);
    Quorvel::MessagePrompt::SetHandler(nullptr);
    logs.getDefaultLog()->removeListener(&lines);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Quorvel Viewer Error");
    EXPECT_EQ(shown[0].text, "There was an error loading the scene: no such file");
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_EQ(lines.lines[0], "Message box \"Quorvel Viewer Error\": There was an error loading the scene: no such file");
}

}  // namespace
