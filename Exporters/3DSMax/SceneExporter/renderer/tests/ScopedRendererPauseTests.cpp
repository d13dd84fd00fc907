/*
 * Checks that nested pauses share one counter in the renderer singleton and that each step is
 * logged. A listener gathers the log text while two guards open and close in nested scopes, and
 * the whole sequence is compared once both are gone.
 */
#include "renderer/ScopedRendererPause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "renderer/QuorvelRenderer.h"

namespace {

using namespace Quorvel;

struct Lines : LogListener {
    Lines() : LogListener(LOG_DETAILED) { AddLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString()); }
    std::vector<std::string> lines;
};

TEST(ScopedRendererPauseTest, PausesNestAndRenderingResumesAfterTheOutermost)
{
    // Created before the first guard so that the entry lines of the outer pause are caught too.
    Lines log;
    {
        ScopedRendererPause outer("Exporter::Export");
        EXPECT_EQ(1, QuorvelRenderer::GetInstance().GetPauseCount());
        {
            ScopedRendererPause inner("Reset");
            EXPECT_EQ(2, ScopedRendererPause::GetPauseCount());
        }
        EXPECT_EQ(1, ScopedRendererPause::GetPauseCount());
    }
    EXPECT_EQ(0, ScopedRendererPause::GetPauseCount());
    // A pause logs the counter before raising it (0, then 1) and an unpause logs it after lowering
    // it (1, then 0), so the second half mirrors the first.
    const std::vector<std::string> expected = {
        "Entering QuorvelRenderer::PauseRenderer(Exporter::Export)",
        "  Render pause counter: 0",
        "Leaving QuorvelRenderer::PauseRenderer(Exporter::Export)",
        "Entering QuorvelRenderer::PauseRenderer(Reset)",
        "  Render pause counter: 1",
        "Leaving QuorvelRenderer::PauseRenderer(Reset)",
        "Entering QuorvelRenderer::UnpauseRenderer(Reset)",
        "  Render pause counter: 1",
        "Leaving QuorvelRenderer::UnpauseRenderer(Reset)",
        "Entering QuorvelRenderer::UnpauseRenderer(Exporter::Export)",
        "  Render pause counter: 0",
        "Leaving QuorvelRenderer::UnpauseRenderer(Exporter::Export)",
    };
    EXPECT_EQ(expected, log.lines);
}

}  // namespace
