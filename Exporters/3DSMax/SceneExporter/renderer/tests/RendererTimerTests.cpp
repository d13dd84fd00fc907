/*
 * Checks when the render timer exists, how its period is derived and what dependents are told as
 * OGRE starts and stops. The enable count, the pause count and the running root together decide
 * about the timer, so the tests change them in different orders and look at the timer after each
 * step. Dependents append their callbacks to one shared list, which makes the order across several
 * of them comparable. The fixture's destructor brings the shared renderer back to a stopped state
 * with both counts at zero.
 */
#include "renderer/QuorvelRenderer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "plugin/QuorvelGlobalSettings.h"

namespace {

using namespace Quorvel;

// What the renderer told it, in order.
struct RecordingDependent : QuorvelRendererDependent {
    explicit RecordingDependent(std::vector<std::string>& calls, std::string name) : calls(calls), name(name) {}
    void CreateDependent() override {
        if (failNextCreate) {
            // Reset before the throw, so one start fails and the next succeeds. The throw also
            // comes before the push below, so a failed create leaves no entry in the list.
            failNextCreate = false;
            throw std::runtime_error("no device");
        }
        calls.push_back(name + " create");
    }
    void DestroyDependent() override { calls.push_back(name + " destroy"); }
    void CreateDependentOgreResources() override { calls.push_back(name + " create resources"); }
    void DestroyDependentOgreResources() override { calls.push_back(name + " destroy resources"); }
    // Belongs to the test and must outlive the dependent.
    std::vector<std::string>& calls;
    std::string name;
    bool failNextCreate = false;
};

// Listens from construction to destruction, so the scope of the object decides which log lines are
// collected.
struct ProblemLines : LogListener {
    ProblemLines() : LogListener(LOG_PROBLEM) { AddLogListener(this); }
    ~ProblemLines() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.utf8_string()); }
    std::vector<std::string> lines;
};

// The renderer headless (no wx application runs in this program): counts and the timer's record
// behave as with a display, frames draw nothing.
class RendererCounts : public ::testing::Test {
protected:
    // Runs also when an ASSERT ends a test half-way, so counts left above zero are stepped down
    // here, and the frame rate some test changed is set back to 20.
    ~RendererCounts() override {
        renderer.Shutdown(RendererFull);
        while (renderer.GetEnableCount() > 0) renderer.CountedDisableRenderer();
        while (renderer.GetPauseCount() > 0) renderer.UnpauseRenderer("test");
        QuorvelGlobalSettings::GetInstance().framesPerSecond = 20;
    }
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
};

TEST(RendererTimer, ThePeriodIsTheTruncatedThousandthOfTheFrameRate) {
    // The period is 1000 divided by the rate with the fraction cut off: 1000 / 60 = 16.67 gives
    // 16. Rates below 1 are treated as 1, which gives 1000 and avoids a division by zero.
    const struct {
        int rate, period;
    } cases[] = {{20, 50}, {25, 40}, {30, 33}, {60, 16}, {1000, 1}, {3, 333}, {0, 1000}, {-5, 1000}};
    for (const auto& c : cases) EXPECT_EQ(c.period, QuorvelRenderer::FramePeriod(c.rate)) << c.rate;
}

TEST_F(RendererCounts, TheTimerExistsExactlyWhileEnabledUnpausedAndRunning) {
    // The enable is counted although nothing can start yet; Initialize then finds the count at 1
    // and starts the timer.
    renderer.CountedEnableRenderer();
    EXPECT_FALSE(renderer.HasRenderTimer()) << "no root yet";
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod());

    renderer.PauseRenderer("a");
    EXPECT_FALSE(renderer.HasRenderTimer());
    // Takes the enable count to 2, so the timer survives the first of the disables below and ends
    // with the second.
    renderer.CountedEnableRenderer();
    EXPECT_FALSE(renderer.HasRenderTimer()) << "enabling while paused";
    renderer.UnpauseRenderer("a");
    EXPECT_TRUE(renderer.HasRenderTimer());

    QuorvelGlobalSettings::GetInstance().framesPerSecond = 25;
    EXPECT_EQ(50, renderer.GetRenderTimerPeriod()) << "read at the timer's start";
    // The new rate takes effect here: 1000 / 25 = 40.
    renderer.RefreshRendererFrameRate();
    EXPECT_EQ(40, renderer.GetRenderTimerPeriod());

    renderer.CountedDisableRenderer();
    EXPECT_TRUE(renderer.HasRenderTimer());
    renderer.CountedDisableRenderer();
    EXPECT_FALSE(renderer.HasRenderTimer());
    // One disable more than there were enables: the count stays at 0.
    renderer.CountedDisableRenderer();
    EXPECT_EQ(0, renderer.GetEnableCount());

    // Between a restart's stop and start the counts change but nothing starts.
    renderer.CountedEnableRenderer();
    ASSERT_TRUE(renderer.HasRenderTimer());
    renderer.Shutdown(RendererRestart);
    EXPECT_FALSE(renderer.HasRenderTimer());
    renderer.PauseRenderer("b");
    renderer.UnpauseRenderer("b");
    // The count was 1 and survives the restart's stop, so this makes it 2. Initialize starts the
    // timer from the counts as they stand by then.
    renderer.CountedEnableRenderer();
    EXPECT_FALSE(renderer.HasRenderTimer());
    ASSERT_TRUE(renderer.Initialize(RendererRestart));
    EXPECT_TRUE(renderer.HasRenderTimer());
    EXPECT_EQ(2, renderer.GetEnableCount());
    // Headless there is no render system: a frame does nothing and tells no one.
    renderer.RenderFrame();
}

TEST_F(RendererCounts, DependentsFollowStartsAndStopsInTheOrderAdded) {
    std::vector<std::string> calls;
    RecordingDependent first(calls, "first"), second(calls, "second");
    renderer.AddDependent(&first);
    renderer.AddDependent(&second);
    // Adding a dependent again has no effect: "first" appears once in each round of the expected
    // calls.
    renderer.AddDependent(&first);
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    EXPECT_TRUE(renderer.Initialize(RendererFull));
    renderer.Shutdown(RendererRestart);
    // No root runs any more, so this second stop tells the dependents nothing.
    renderer.Shutdown(RendererRestart);
    ASSERT_TRUE(renderer.Initialize(RendererRestart));
    renderer.Shutdown(RendererFull);
    renderer.Shutdown(RendererFull);
    // The renderer was given plain pointers to locals, so they are removed before they go out of
    // scope, but after the full stop, which still has to reach them.
    renderer.RemoveDependent(&first);
    renderer.RemoveDependent(&second);
    // A restart only destroys and recreates the OGRE resources, while the dependents themselves
    // live on. A full stop goes through them twice: resources first, then the dependents.
    EXPECT_EQ((std::vector<std::string>{"first create", "second create", "first destroy resources",
                                        "second destroy resources", "first create resources",
                                        "second create resources", "first destroy resources",
                                        "second destroy resources", "first destroy", "second destroy"}),
              calls);
}

TEST_F(RendererCounts, AFailedStartReleasesWhatItMadeAndTheNextStartTriesAgain) {
    std::vector<std::string> calls;
    RecordingDependent before(calls, "before"), failing(calls, "failing");
    failing.failNextCreate = true;
    renderer.AddDependent(&before);
    renderer.AddDependent(&failing);
    renderer.CountedEnableRenderer();
    {
        ProblemLines problems;
        // The dependent's exception does not leave Initialize; it becomes a false result and one
        // log line that ends with the exception's text.
        EXPECT_FALSE(renderer.Initialize(RendererFull));
        ASSERT_EQ(1u, problems.lines.size());
        EXPECT_EQ("The renderer could not start: no device", problems.lines[0]);
    }
    EXPECT_FALSE(renderer.IsInitialized());
    EXPECT_FALSE(QuorvelRenderer::IsOgreRunning());
    EXPECT_FALSE(renderer.HasRenderTimer());
    // The dependent whose create threw is told as well, so DestroyDependentOgreResources must cope
    // with one that is half made. Unlike in a normal stop, the last added comes first.
    EXPECT_EQ((std::vector<std::string>{"before create", "failing destroy resources", "before destroy resources"}),
              calls);
    calls.clear();
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    // The enable made before the failed start still counts, so the successful one starts the
    // timer.
    EXPECT_TRUE(renderer.HasRenderTimer());
    EXPECT_EQ((std::vector<std::string>{"before create", "failing create"}), calls);
    renderer.Shutdown(RendererFull);
    renderer.RemoveDependent(&before);
    renderer.RemoveDependent(&failing);
}

}  // namespace
