#include "renderer/ScopedRendererPause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace {

using namespace Quorvel;

struct Lines : LogListener {
    Lines() : LogListener(LOG_DETAILED) { AddLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString()); }
    std::vector<std::string> lines;
};

struct Renderer : RendererPauseTarget {
    void StopRendering() override { calls.push_back("stop " + std::to_string(ScopedRendererPause::GetPauseCount())); }
    void ResumeRendering() override { calls.push_back("resume " + std::to_string(ScopedRendererPause::GetPauseCount())); }
    std::vector<std::string> calls;
};

TEST(ScopedRendererPauseTest, PausesNestAndRenderingResumesAfterTheOutermost)
{
    Renderer renderer;
    ScopedRendererPause::SetTarget(&renderer);
    Lines log;
    {
        ScopedRendererPause outer("Exporter::Export");
        EXPECT_EQ(1, ScopedRendererPause::GetPauseCount());
        {
            ScopedRendererPause inner("Reset");
            EXPECT_EQ(2, ScopedRendererPause::GetPauseCount());
        }
        EXPECT_EQ(1, ScopedRendererPause::GetPauseCount());
    }
    ScopedRendererPause::SetTarget(nullptr);
    EXPECT_EQ(0, ScopedRendererPause::GetPauseCount());
    EXPECT_EQ((std::vector<std::string>{"stop 1", "stop 2", "resume 0"}), renderer.calls);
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
