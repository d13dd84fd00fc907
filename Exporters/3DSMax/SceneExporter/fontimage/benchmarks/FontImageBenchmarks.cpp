#include "fontimage/FontImageRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>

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

size_t FloatImageBytes(const FontImageRenderer& renderer)
{
    size_t pixels = renderer.fillCoverage.size();
    for (const FontImagePixels& image : renderer.layerImages)
        pixels += image.size();
    return pixels * sizeof(FontImagePixel);
}

// One renderer rendering again, as the tool window does: the first render is reported beside the
// repeats, with the bytes the float images hold.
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
    state.counters["float_image_bytes"] = double(FloatImageBytes(renderer));
    state.counters["texture"] = renderer.textureWidth;
}

void BM_RenderDefaults(benchmark::State& state) { RenderAgain(state, DefaultRun()); }
void BM_RenderAllLayers32pt(benchmark::State& state) { RenderAgain(state, FullRun()); }

}  // namespace

BENCHMARK(BM_RenderDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllLayers32pt)->Unit(benchmark::kMillisecond);
