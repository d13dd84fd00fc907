#include <benchmark/benchmark.h>

#include <string>

#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "renderer/MapRendering.h"

using namespace Quorvel;

namespace {

// A scene of one 100 x 100 box whose rendered depth rises along both image axes, so every pixel
// differs and the height range is wide.
void RenderSlopedScene(MaxSdk::SceneFixture& scene) {
    Mesh mesh;
    mesh.verts = {Point3(0, 0, 0), Point3(100, 100, 10), Point3(0, 100, 0)};
    Face face;
    face.setVerts(0, 1, 2);
    mesh.faces.push_back(face);
    scene.AddMeshNode("Ground", mesh);
    MaxSdk::HostRenderer().script.pixel = [](const MaxSdk::RendererCall&, int x, int y) {
        return MaxSdk::RenderedPixel{Color(x / 2048.0f, y / 2048.0f, 0.5f), 1.0f, -1.0f - 0.001f * float(x + y)};
    };
}

// Goal: under 100 ms for the render and the DDS file.
void BM_HeightMap2048L16(benchmark::State& state) {
    MaxSdk::SceneFixture scene;
    RenderSlopedScene(scene);
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("height.dds");
    for (auto _ : state) RenderHeightMapImage({1, {}}, path, 2048, 2048, 2, false);
}
BENCHMARK(BM_HeightMap2048L16)->Unit(benchmark::kMillisecond);

// Goal: under 150 ms for the six renders and the DDS cube.
void BM_CubeMap1024Dds(benchmark::State& state) {
    MaxSdk::SceneFixture scene;
    RenderSlopedScene(scene);
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("cube.dds");
    for (auto _ : state) RenderCubeMapFaces(nullptr, path, 1024, false);
}
BENCHMARK(BM_CubeMap1024Dds)->Unit(benchmark::kMillisecond);

}  // namespace
