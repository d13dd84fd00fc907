#include "fontimage/FontImageCreatorPreviewDialog.h"
#include "fontimage/FontImageRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

using namespace Quorvel;

namespace {

FontImageCreatorSettings DefaultRun()
{
    FontImageCreatorSettings settings;
    settings.fontFileName = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return settings;
}

// Codes 32 to 255 at 32 points with a stroke of 2, a drop shadow and every image.
FontImageCreatorSettings FullRun()
{
    FontImageCreatorSettings settings = DefaultRun();
    settings.fontSize = 32;
    settings.characterCodes = {{"32", "255"}};
    settings.strokeWidth = 2;
    settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    settings.colorBehaviors[DropShadow] = ColorBehavior::Bw;
    for (bool& create : settings.createLayerImages)
        create = true;
    return settings;
}

// One renderer rendering again, as the tool window does: the first render is reported beside the
// repeats.
void RenderAgain(benchmark::State& state, FontImageCreatorSettings settings)
{
    FontImageRenderer renderer;
    renderer.settings = settings;
    FontImageOutputs outputs;
    const auto start = std::chrono::steady_clock::now();
    if (!renderer.Render(outputs, false)) {
        state.SkipWithError("the render failed");
        return;
    }
    const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
    for (auto _ : state) {
        renderer.Render(outputs, false);
        benchmark::DoNotOptimize(outputs.images.data());
    }
    state.counters["first_ms"] = first.count();
    state.counters["texture"] = renderer.textureWidth;
}

void BM_RenderDefaults(benchmark::State& state) { RenderAgain(state, DefaultRun()); }
void BM_RenderAllLayers32pt(benchmark::State& state) { RenderAgain(state, FullRun()); }

// A field of /proc/self/status in bytes ("VmRSS:" the resident size now, "VmHWM:" its peak).
double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size(), field) == 0)
            return std::stod(line.substr(field.size())) * 1024.0;
    return 0.0;
}

// Six capitals at the point size of the argument with fill, stroke and drop shadow, with only the
// combined image to be written.
FontImageCreatorSettings LargeRun(int32_t fontSize)
{
    FontImageCreatorSettings settings = DefaultRun();
    settings.characterCodes = {{"65", "70"}};
    settings.strokeWidth = 8;
    settings.colorBehaviors[Stroke] = ColorBehavior::Rgb;
    settings.colorBehaviors[DropShadow] = ColorBehavior::Bw;
    settings.combinedImageFileName = "unused.png";
    for (bool& create : settings.createLayerImages)
        create = false;
    settings.fontSize = fontSize;
    return settings;
}

// The resident bytes the work adds at its peak; the work's results are let go afterwards.
template <typename Work>
double PeakAddedBytes(Work work)
{
    // Writing 5 resets the peak resident size to the size now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusBytes("VmRSS:");
    work();
    return StatusBytes("VmHWM:") - before;
}

// The warm-up: the font library and the code paths, at a size that adds nothing to measure.
void WarmUp()
{
    FontImageRenderer warmUp;
    warmUp.settings = LargeRun(12);
    FontImageOutputs outputs;
    warmUp.Render(outputs, true);
}

// The render for files (nothing is saved). Reported: the resident bytes the render adds at its peak
// against its output image's own bytes, the floor; the goal is a ratio of 2 at most.
void BM_LargeRenderMemory(benchmark::State& state)
{
    WarmUp();
    double added = 0.0, output = 0.0;
    for (auto _ : state) {
        FontImageRenderer renderer;
        renderer.settings = LargeRun(int32_t(state.range(0)));
        FontImageOutputs outputs;
        bool rendered = false;
        added = PeakAddedBytes([&] { rendered = renderer.Render(outputs, true); });
        if (!rendered) {
            state.SkipWithError(outputs.errors.empty() ? "the render failed" : outputs.errors.front().c_str());
            return;
        }
        output = double(outputs.images.front().data.size());
        state.counters["texture"] = renderer.textureWidth;
    }
    state.counters["added_bytes"] = added;
    state.counters["output_bytes"] = output;
    state.counters["added_per_output_byte"] = output > 0 ? added / output : 0.0;
}

// The preview of the same settings, with the pixels its pages show, against the render for files,
// the peer: the goal is a ratio of 1 at most.
void BM_LargePreviewMemory(benchmark::State& state)
{
    WarmUp();
    double preview = 0.0, files = 0.0;
    for (auto _ : state) {
        files = PeakAddedBytes([&] {
            FontImageRenderer renderer;
            renderer.settings = LargeRun(int32_t(state.range(0)));
            FontImageOutputs outputs;
            renderer.Render(outputs, true);
        });
        preview = PeakAddedBytes([&] {
            FontImageRenderer renderer;
            renderer.settings = LargeRun(int32_t(state.range(0)));
            FontImageOutputs outputs;
            if (!renderer.Render(outputs, false))
                return;
            std::vector<std::vector<unsigned char>> shown;
            for (const FontImageOutputImage& image : outputs.images)
                shown.push_back(ConvertImageForDisplay(image.width, image.height, image.data, image.pixelFormat));
            benchmark::DoNotOptimize(shown.data());
        });
    }
    state.counters["preview_bytes"] = preview;
    state.counters["files_bytes"] = files;
    state.counters["preview_per_files"] = files > 0 ? preview / files : 0.0;
}

}  // namespace

BENCHMARK(BM_RenderDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllLayers32pt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRenderMemory)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargePreviewMemory)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
