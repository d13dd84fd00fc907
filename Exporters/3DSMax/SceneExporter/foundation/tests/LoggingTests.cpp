/*
 * Checks how log messages travel from the free logging functions through one global list of
 * listeners to each listener's own output. Recording listeners note what arrives, which pins down
 * level filtering, scope indents, grouped lists, UTF-8 conversion and changes to the list while
 * messages are under way. Later tests do the same for the debug log file and the OGRE listener,
 * both of which are single shared instances. Since the list, the default level, the host directory
 * and those instances outlive a test, each fixture has to put back what it changed.
 */
#include "foundation/DebugLogListener.h"
#include "foundation/LogListener.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/OgreLogListener.h"

#include "MaxSdk/HostDirectories.h"
#include "TestSupport/OgreLogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <OgreLog.h>
#include <OgreLogManager.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

using namespace Quorvel;

namespace {

// Remembers every call in one flat record, so a test states the whole traffic a listener saw.
class RecordingListener : public LogListener
{
public:
    explicit RecordingListener(int level) : LogListener(level) {}

    void Log(int level, const wxString& text) override
    {
        // A message is recorded as its level number, a colon and the text as UTF-8, so "once" at
        // LOG_NORMAL becomes "2:once". Any indent is part of the text by the time it arrives here.
        lines.push_back(std::to_string(level) + ":" + text.utf8_string());
    }
    void BeginGroup(int level, const wxString& title) override
    {
        // The base class keeps the group depth, so an override has to call it for GetGroupDepth to
        // stay right.
        LogListener::BeginGroup(level, title);
        lines.push_back("begin " + title.utf8_string());
    }
    void EndGroup() override
    {
        // The depth is noted before the base class closes the group, so a single group is recorded
        // as ending at depth 1, not 0.
        lines.push_back("end at depth " + std::to_string(GetGroupDepth()));
        LogListener::EndGroup();
    }

    std::vector<std::string> lines;
};

typedef std::vector<std::string> Lines;

// Every test starts and ends with an empty listener list and the start-up default level.
class LoggingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The loop runs over a copy because RemoveLogListener shrinks the list it would otherwise
        // be walking.
        for (LogListener* listener : std::vector<LogListener*>(GetLogListeners()))
            RemoveLogListener(listener);
        SetDefaultLogLevel(LOG_NORMAL);
    }

    // The list keeps the address only, so the caller's object must stay alive for as long as it is
    // registered.
    void Register(LogListener& listener) { AddLogListener(&listener); }
};

TEST_F(LoggingTest, ListenersTakeMessagesUpToTheirLevel)
{
    RecordingListener normal(LOG_NORMAL);
    RecordingListener detailed(LOG_DETAILED);
    Register(normal);
    Register(detailed);
    LogMessage(LOG_PROBLEM, "problem %d", 0);
    LogMessage(LOG_NORMAL, "normal %s", "message");
    LogMessage(LOG_DETAILED, "detail");
    EXPECT_EQ((Lines{"0:problem 0", "2:normal message"}), normal.lines);
    EXPECT_EQ((Lines{"0:problem 0", "2:normal message", "3:detail"}), detailed.lines);
}

TEST_F(LoggingTest, DispatchSendsReadyTextUnformatted)
{
    RecordingListener listener(LOG_NORMAL);
    Register(listener);
    // LogMessage would read "%s" and the trailing "%" as format directives. Dispatching takes no
    // arguments, so the text must come through as it is.
    DispatchLogMessage(LOG_NORMAL, "Exporting %s 100%");
    EXPECT_EQ((Lines{"2:Exporting %s 100%"}), listener.lines);
}

TEST_F(LoggingTest, RegisteringTwiceKeepsOneEntryAndRemovingOnceRemovesIt)
{
    RecordingListener listener(LOG_NORMAL);
    Register(listener);
    Register(listener);
    EXPECT_EQ(1u, GetLogListeners().size());
    LogMessage(LOG_NORMAL, "once");
    EXPECT_EQ((Lines{"2:once"}), listener.lines);
    RemoveLogListener(&listener);
    EXPECT_TRUE(GetLogListeners().empty());
    // Removing a listener that is no longer in the list has to be harmless.
    RemoveLogListener(&listener);
    LogMessage(LOG_NORMAL, "gone");
    EXPECT_EQ((Lines{"2:once"}), listener.lines);
}

TEST_F(LoggingTest, DestroyedListenerLeavesTheList)
{
    {
        RecordingListener transient(LOG_DETAILED);
        Register(transient);
    }
    EXPECT_TRUE(GetLogListeners().empty());
}

// Whether anything is formatted is decided from the highest level among the registered listeners,
// which every change of registration or level must keep true.
TEST_F(LoggingTest, WhatIsTakenFollowsEveryChangeOfRegistrationAndLevel)
{
    RecordingListener normal(LOG_NORMAL);
    auto detailed = std::make_unique<RecordingListener>(LOG_DETAILED);
    // One row changes the registrations or levels and states what must then be taken. The rows
    // build on each other, so their order matters: each change starts from the state the row
    // before left.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool takesDetailed;
        bool takesNormal;
    };
    const Step steps[] = {
        {"no listener", [] {}, false, false},
        {"a normal listener", [&] { Register(normal); }, false, true},
        {"a detailed listener", [&] { Register(*detailed); }, true, true},
        {"the detailed one lowered", [&] { detailed->SetLevel(LOG_NORMAL); }, false, true},
        {"every listener raised", [&] { SetLogListenersLevel(LOG_DETAILED); }, true, true},
        {"the normal one lowered again", [&] { normal.SetLevel(LOG_NORMAL); }, true, true},
        {"the detailed one destroyed", [&] { detailed.reset(); }, false, true},
        {"an unregistered listener raised", [] { RecordingListener(LOG_NORMAL).SetLevel(LOG_DETAILED); }, false, true},
        {"the last one removed", [&] { RemoveLogListener(&normal); }, false, false},
    };
    for (const Step& step : steps)
    {
        step.change();
        EXPECT_EQ(step.takesDetailed, AnyLogListenerTakes(LOG_DETAILED)) << step.what;
        EXPECT_EQ(step.takesNormal, AnyLogListenerTakes(LOG_NORMAL)) << step.what;
        // Levels are cumulative, so a listener at LOG_NORMAL or above takes problems too. No row
        // leaves a listener at LOG_PROBLEM alone, hence the two answers agree throughout the
        // table.
        EXPECT_TRUE(AnyLogListenerTakes(LOG_PROBLEM) == step.takesNormal) << step.what;
    }
    LogMessage(LOG_NORMAL, "after removal");
    EXPECT_EQ(Lines{}, normal.lines);
}

TEST_F(LoggingTest, NestedScopesIndentByTwoSpacesPerLevel)
{
    RecordingListener listener(LOG_DETAILED);
    Register(listener);
    {
        // Scopes close in reverse order of construction. The message inside both gets two spaces
        // for each open scope, four in all, and each Leaving line stands at the same indent as its
        // Entering line.
        LogScope outer("Outer::Run(%d)", 1);
        {
            LogScope inner("Inner::Step()");
            LogMessage(LOG_DETAILED, "M");
        }
    }
    EXPECT_EQ((Lines{"3:Entering Outer::Run(1)", "3:  Entering Inner::Step()", "3:    M",
                     "3:  Leaving Inner::Step()", "3:Leaving Outer::Run(1)"}),
              listener.lines);
    EXPECT_EQ(0, listener.GetIndent());
}

TEST_F(LoggingTest, ScopesIndentOnlyListenersThatTrace)
{
    RecordingListener normal(LOG_NORMAL);
    RecordingListener detailed(LOG_DETAILED);
    Register(normal);
    Register(detailed);
    {
        LogScope scope("Exporter::Export()");
        LogMessage(LOG_PROBLEM, "broken %s", "mesh");
        // The Entering line is a detailed message. A listener that does not take it must not be
        // indented either, or its other messages would be shifted with no visible reason.
        EXPECT_EQ(0, normal.GetIndent());
        EXPECT_EQ(1, detailed.GetIndent());
    }
    EXPECT_EQ((Lines{"0:broken mesh"}), normal.lines);
    // The indent applies to whatever a tracing listener receives, so even the level 0 problem is
    // shifted by two spaces.
    EXPECT_EQ((Lines{"3:Entering Exporter::Export()", "0:  broken mesh", "3:Leaving Exporter::Export()"}),
              detailed.lines);
}

TEST_F(LoggingTest, ScopeWithoutTracingListenerStaysInertEvenWhenTracingStartsInside)
{
    RecordingListener listener(LOG_NORMAL);
    Register(listener);
    {
        LogScope scope("Inert::Scope()");
        // With nobody tracing, the scope text is not even formatted. The scope then has nothing to
        // write or undo when it closes.
        EXPECT_TRUE(scope.GetText().empty());
        // Raising the level now must not produce a Leaving line without its Entering line, nor
        // take off an indent that was never added.
        listener.SetLevel(LOG_DETAILED);
        LogMessage(LOG_DETAILED, "inside");
    }
    EXPECT_EQ((Lines{"3:inside"}), listener.lines);
    EXPECT_EQ(0, listener.GetIndent());
}

TEST_F(LoggingTest, ScopeWithEmptyTextWritesNothingAndKeepsTheIndent)
{
    RecordingListener listener(LOG_DETAILED);
    Register(listener);
    {
        // The text is empty only after formatting, so the check has to be made on the result and
        // not on the format string.
        LogScope scope("%s", "");
        EXPECT_EQ(0, listener.GetIndent());
    }
    EXPECT_TRUE(listener.lines.empty());
}

TEST_F(LoggingTest, ScopeTextIsWrittenUnchangedEvenWithPercentSigns)
{
    RecordingListener listener(LOG_DETAILED);
    Register(listener);
    {
        // The finished text itself contains "%d%s". Passing it through a formatting call a second
        // time would read arguments that do not exist.
        LogScope scope("Format::Apply(%s)", "%d%s");
    }
    EXPECT_EQ((Lines{"3:Entering Format::Apply(%d%s)", "3:Leaving Format::Apply(%d%s)"}), listener.lines);
}

// Detailed logging switched off inside a scope lowers the level (and removes the debug listener);
// closing the scope must still undo exactly the indent it added, or later traces drift right.
TEST_F(LoggingTest, ClosingScopeRestoresTheIndentItAddedAfterTracingWasSwitchedOff)
{
    RecordingListener registered(LOG_DETAILED);
    RecordingListener removed(LOG_DETAILED);
    Register(registered);
    Register(removed);
    {
        LogScope scope("Outer::Run()");
        // Both listeners were indented when the scope opened. One is now below the tracing level
        // and the other is about to leave the list, so neither state can tell the closing scope
        // whom to restore; it has to go by what it did on opening.
        SetLogListenersLevel(LOG_NORMAL);
        RemoveLogListener(&removed);
    }
    EXPECT_EQ(0, registered.GetIndent());
    EXPECT_EQ(0, removed.GetIndent());

    // Registering and raising both again shows the effect in the output: a leftover indent would
    // put two spaces before the text.
    Register(removed);
    SetLogListenersLevel(LOG_DETAILED);
    LogMessage(LOG_DETAILED, "flush left");
    EXPECT_EQ("3:flush left", removed.lines.back());
    EXPECT_EQ("3:flush left", registered.lines.back());
}

TEST_F(LoggingTest, ClosingScopeLeavesListenersThatStartedTracingInsideAlone)
{
    RecordingListener early(LOG_DETAILED);
    Register(early);
    // Only early is registered at this point, so only early gets the outer indent. The inner scope
    // then indents both, giving 2 and 1, and its closing must bring them to 1 and 0.
    LogScope outer("Outer::Run()");
    RecordingListener late(LOG_DETAILED);
    Register(late);
    {
        LogScope inner("Inner::Step()");
        EXPECT_EQ(1, late.GetIndent());
    }
    EXPECT_EQ(1, early.GetIndent()) << "the outer scope is still open";
    EXPECT_EQ(0, late.GetIndent()) << "the outer scope never indented it";
}

TEST_F(LoggingTest, ListenerDestroyedInsideAScopeIsForgotten)
{
    RecordingListener kept(LOG_DETAILED);
    Register(kept);
    {
        LogScope scope("Outer::Run()");
        {
            // Destruction runs backwards here: inner closes first, then transient leaves the list,
            // and finally the outer scope closes with kept as the only listener. The indent of
            // kept goes from 1 to 2 and back to 0.
            RecordingListener transient(LOG_DETAILED);
            Register(transient);
            LogScope inner("Inner::Step()");
        }
    }
    EXPECT_EQ(0, kept.GetIndent());
}

TEST_F(LoggingTest, ListGroupsLinesUnderATitleAtEachListenersIndent)
{
    RecordingListener listener(LOG_DETAILED);
    Register(listener);
    wxArrayString lines;
    lines.Add("first");
    lines.Add("second");
    {
        LogScope scope("Command::Run()");
        // The title and the lines all carry the indent of the open scope. In "begin   Output:" one
        // space comes from the recorder and two from the scope.
        LogList(LOG_NORMAL, lines, "Output:");
    }
    EXPECT_EQ((Lines{"3:Entering Command::Run()", "begin   Output:", "2:  first", "2:  second", "end at depth 1",
                     "3:Leaving Command::Run()"}),
              listener.lines);
    EXPECT_EQ(0, listener.GetGroupDepth());
}

TEST_F(LoggingTest, ListWithoutLinesSendsNothing)
{
    RecordingListener listener(LOG_DETAILED);
    Register(listener);
    // An empty list must suppress the title as well, so that no heading stands without lines below
    // it.
    LogList(LOG_NORMAL, wxArrayString(), "Errors:");
    EXPECT_TRUE(listener.lines.empty());
}

TEST_F(LoggingTest, ListenerRemovingItselfWhileCalledDoesNotDisturbTheOthers)
{
    // Leaves the list from within its own Log call, while the message is still being handed round.
    // The listener registered behind it must still receive that same message.
    class LeavingListener : public RecordingListener
    {
    public:
        LeavingListener() : RecordingListener(LOG_NORMAL) {}
        void Log(int level, const wxString& text) override
        {
            // Recording comes first, so "one" is kept although the listener is gone before "two"
            // is sent.
            RecordingListener::Log(level, text);
            RemoveLogListener(this);
        }
    };
    LeavingListener leaving;
    RecordingListener after(LOG_NORMAL);
    Register(leaving);
    Register(after);
    LogMessage(LOG_NORMAL, "one");
    LogMessage(LOG_NORMAL, "two");
    EXPECT_EQ((Lines{"2:one"}), leaving.lines);
    EXPECT_EQ((Lines{"2:one", "2:two"}), after.lines);
}

TEST_F(LoggingTest, MessagesAreFormattedAsUtf8)
{
    RecordingListener listener(LOG_NORMAL);
    Register(listener);
    // The literal is split before the final "e" because that letter is a hex digit and would
    // otherwise be read as part of the \x9F escape.
    LogMessage(LOG_NORMAL, "node %s", "Gr\xC3\xBC\xC3\x9F" "e");
    // A lone \xE9 is not valid UTF-8. It is taken as Latin-1 instead and arrives as the two UTF-8
    // bytes C3 A9, so the message is not lost.
    LogMessage(LOG_NORMAL, "node %s", "Latin \xE9");
    EXPECT_EQ((Lines{"2:node Gr\xC3\xBC\xC3\x9F" "e", "2:node Latin \xC3\xA9"}), listener.lines);
}

// A text made in UTF-8 reaches each listener as a text made as a wxString would: indented, and
// converted for a listener that takes wxStrings only.
TEST_F(LoggingTest, Utf8TextReachesTheListenersAsAWxStringWould)
{
    // The three levels cover a listener that takes neither form, one that takes both without
    // indent, and one that takes both indented by the open scope.
    RecordingListener problems(LOG_PROBLEM);
    RecordingListener normal(LOG_NORMAL);
    RecordingListener detailed(LOG_DETAILED);
    Register(problems);
    Register(normal);
    Register(detailed);
    const char line[] = "Exporting Gr\xC3\xBC\xC3\x9F" "e 1 of 2";
    {
        LogScope scope("Exporter::Export()");
        DispatchUtf8LogMessage(LOG_NORMAL, line);
        DispatchLogMessage(LOG_NORMAL, wxString::FromUTF8(line));
    }
    EXPECT_EQ(Lines{}, problems.lines);
    EXPECT_EQ((Lines{std::string("2:") + line, std::string("2:") + line}), normal.lines);
    EXPECT_EQ((Lines{"3:Entering Exporter::Export()", std::string("2:  ") + line, std::string("2:  ") + line,
                     "3:Leaving Exporter::Export()"}),
              detailed.lines);
}

// --- The debug log file ----------------------------------------------------------------------

const int MaxDirectoryId = 20;

// Gives the shared debug listener a temporary host folder to write to. The file is closed before
// the folder member is destroyed, and the base class then removes the listener from the list.
class DebugLogTest : public LoggingTest
{
protected:
    void SetUp() override { MaxSdk::SetHostDirectory(MaxDirectoryId, hostFolder.Path()); }
    void TearDown() override
    {
        DebugLogListener::GetInstance().CloseLogFile();
        MaxSdk::SetHostDirectory(MaxDirectoryId, std::string());
        LoggingTest::TearDown();
    }

    std::string LogFile() const { return hostFolder.File("QuorvelSceneExporterDebug.log"); }

    QuorvelTest::TemporaryFolder hostFolder;
};

TEST_F(DebugLogTest, WritesEachMessageOnItsOwnLineAtOnce)
{
    DebugLogListener& debug = DebugLogListener::GetInstance();
    debug.OpenLogFile();
    Register(debug);
    {
        LogScope outer("A::Run()");
        LogScope inner("B::Run()");
        LogMessage(LOG_DETAILED, "M");
    }
    EXPECT_EQ(LogFile(), debug.GetLogFilePath().utf8_string());
    // The file is read while the listener still has it open, so each message must have been
    // flushed when it was written.
    EXPECT_EQ("Entering A::Run()\n  Entering B::Run()\n    M\n  Leaving B::Run()\nLeaving A::Run()\n",
              QuorvelTest::ReadFile(LogFile()));
}

TEST_F(DebugLogTest, KeepsLevelThreeWhateverItIsAsked)
{
    DebugLogListener& debug = DebugLogListener::GetInstance();
    // SetLevel is ignored here, so calls that lower every listener cannot thin out the debug file.
    debug.SetLevel(LOG_NORMAL);
    EXPECT_EQ(LOG_DETAILED, debug.GetLevel());
}

TEST_F(DebugLogTest, ReopeningStartsAFreshFile)
{
    DebugLogListener& debug = DebugLogListener::GetInstance();
    Register(debug);
    // This line goes to the first session; after closing and reopening it must be gone, which
    // shows that the file is truncated and not appended to.
    LogMessage(LOG_NORMAL, "first session");
    debug.CloseLogFile();
    debug.OpenLogFile();
    LogMessage(LOG_NORMAL, "second session");
    EXPECT_EQ("second session\n", QuorvelTest::ReadFile(LogFile()));
}

// Points XDG_STATE_HOME at a fresh folder for the life of the object.
class StateHome
{
public:
    StateHome() : m_hadValue(std::getenv("XDG_STATE_HOME") != nullptr)
    {
        // Remembering whether the variable was set at all lets the destructor tell an unset
        // variable from an empty one.
        if (m_hadValue)
            m_saved = std::getenv("XDG_STATE_HOME");
        setenv("XDG_STATE_HOME", m_folder.Path().c_str(), 1);
    }
    ~StateHome()
    {
        if (m_hadValue)
            setenv("XDG_STATE_HOME", m_saved.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    std::string LogFile() const { return m_folder.File("Quorvel/QuorvelSceneExporterDebug.log"); }
    std::string Folder() const { return m_folder.File("Quorvel"); }

private:
    QuorvelTest::TemporaryFolder m_folder;
    bool m_hadValue;
    std::string m_saved;
};

TEST_F(DebugLogTest, FallsBackToTheUserStateFolderWhenTheHostFolderCannotTakeIt)
{
    StateHome stateHome;
    // A plain file where the host folder should be makes the host path unusable, even for root.
    hostFolder.Write("not-a-folder", "");
    // The two cases are a path that names a plain file and no host path at all. Both must end in
    // the same fallback file.
    const std::string unusableHosts[] = {hostFolder.File("not-a-folder"), std::string()};
    for (const std::string& host : unusableHosts)
    {
        MaxSdk::SetHostDirectory(MaxDirectoryId, host);
        DebugLogListener& debug = DebugLogListener::GetInstance();
        debug.OpenLogFile();
        // On the second round the listener is already registered. Since a repeated registration
        // keeps one entry and reopening starts a fresh file, the content is "kept" once in both
        // rounds.
        Register(debug);
        LogMessage(LOG_NORMAL, "kept");
        EXPECT_EQ(stateHome.LogFile(), debug.GetLogFilePath().utf8_string()) << host;
        EXPECT_EQ("kept\n", QuorvelTest::ReadFile(stateHome.LogFile())) << host;
        debug.CloseLogFile();
    }
    struct stat status;
    ASSERT_EQ(0, stat(stateHome.Folder().c_str(), &status));
    // The mask drops the file type bits, leaving the permissions of the folder that the listener
    // had to create itself.
    EXPECT_EQ(0755u, status.st_mode & 0777);
}

// --- The OGRE log ----------------------------------------------------------------------------

TEST_F(LoggingTest, OgreListenerForwardsNormalMessagesToOgresDefaultLog)
{
    OgreLogListener& ogre = OgreLogListener::GetInstance();
    EXPECT_EQ(LOG_NORMAL, ogre.GetLevel());
    Register(ogre);
    LogMessage(LOG_NORMAL, "before OGRE");  // dropped: no log manager yet

    std::vector<QuorvelTest::OgreLogLines::Line> lines;
    {
        // OGRE's log manager is a singleton that exists only within this block, so the listener
        // has to look for it at each message and not hold on to it.
        Ogre::LogManager logManager;
        // The log is made the default one, with debugger output off and file output suppressed.
        // The capture is declared after the manager and so is destroyed before it.
        const QuorvelTest::OgreLogLines capture(logManager.createLog("QuorvelSceneExporter.log", true, false, true));
        LogMessage(LOG_NORMAL, "bones: %d", 3);
        LogMessage(LOG_DETAILED, "trace");
        DispatchUtf8LogMessage(LOG_NORMAL, "Exporting Gr\xC3\xBC\xC3\x9F" "e 1 of 2");
        DispatchUtf8LogMessage(LOG_DETAILED, "detailed");
        // The lines are copied out because the capture and the log are gone once the block ends.
        lines = capture.GetLines();
    }
    LogMessage(LOG_NORMAL, "after OGRE");  // dropped again
    DispatchUtf8LogMessage(LOG_NORMAL, "after OGRE");

    // Of the four messages sent while OGRE was up, the two detailed ones are above the listener's
    // level.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("bones: 3", lines[0].text);
    EXPECT_EQ("Exporting Gr\xC3\xBC\xC3\x9F" "e 1 of 2", lines[1].text);
    for (const QuorvelTest::OgreLogLines::Line& line : lines)
    {
        EXPECT_EQ(Ogre::LML_NORMAL, line.level);
        EXPECT_FALSE(line.maskDebug);
    }
}

}  // namespace
