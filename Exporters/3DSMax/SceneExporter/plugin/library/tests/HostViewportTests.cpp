#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <string>

#include "MaxSdk/HostUserInterface.h"
#include "PluginSession.h"

// The plug-in's live views as the host program opens them: an extended viewport of the plug-in's
// type inside the main window, and a free scene window from the action.
namespace {

class HostViewportTest : public PluginTest::PluginSessionTest {};

bool ShownFrameTitled(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown() && window->GetLabel() == title) return true;
    }
    return false;
}

TEST_F(HostViewportTest, TheHostOpensTheViewportTypeByNameAndAFreeWindowAndShutsDown) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "views are windows";
    Start();
    OpenSample();
    ASSERT_EQ(1u, MaxSdk::UserInterface().viewWindows.size());
    ASSERT_NE(nullptr, MaxSdk::UserInterface().viewWindows[0]->GetName());
    EXPECT_STREQ("Quorvel Viewport", MaxSdk::UserInterface().viewWindows[0]->GetName());
    std::string error;
    ASSERT_TRUE(session.OpenViewport("Quorvel Viewport", error)) << error;
    EXPECT_FALSE(session.OpenViewport("No Such Viewport", error));
    ASSERT_TRUE(session.RunAction("CreateQuorvelSceneWindow", error)) << error;
    EXPECT_TRUE(ShownFrameTitled("Quorvel Scene") || ShownFrameTitled("Quorvel Scene - Camera01"));
    session.Shutdown();
    EXPECT_TRUE(MaxSdk::UserInterface().viewWindows.empty());
}

}  // namespace
