#include <benchmark/benchmark.h>

#include <OgreImage.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/ProcessorTime.h"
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

// What no map render can spare: the host drawing the images (into bitmaps of the map's kind) and a
// DDS file of the same pixel bytes written by OGRE's own codec, which writes 32-bit colour but no
// luminance (a 16-bit map of w x h is written as w / 2 x h colour).
struct Floor {
    int width, height, renders, type;
    bool alpha;
    ULONG channels;
    int bytesPerPixel, faces;
};

void HostRenders(const Floor& floor) {
    Interface* host = GetCOREInterface();
    Renderer* renderer = host->GetCurrentRenderer();
    for (int i = 0; i < floor.renders; ++i) {
        ViewParams view;
        RendParams params;
        params.width = floor.width;
        params.height = floor.height;
        renderer->Open(host->GetRootNode(), nullptr, &view, params, host->GetMAXHWnd());
        BitmapInfo info("floor");
        info.SetWidth(WORD(floor.width));
        info.SetHeight(WORD(floor.height));
        info.SetType(floor.type);
        if (floor.alpha) info.SetFlags(info.Flags() | MAP_HAS_ALPHA);
        Bitmap* bitmap = TheManager->Create(&info);
        bitmap->CreateChannels(floor.channels);
        FrameRendParams frame;
        renderer->Render(host->GetTime(), bitmap, frame, host->GetMAXHWnd());
        renderer->Close(host->GetMAXHWnd());
        bitmap->DeleteThis();
    }
    // The renderer keeps a record of every call, which would grow round by round.
    MaxSdk::HostRenderer().calls.clear();
}

// Ours and the floor in every round, one after the other, in processor time after a warm-up round
// of each: the load of the moment then weighs on both alike. "ratio" is ours over the floor.
void CompareWithFloor(benchmark::State& state, const Floor& floor, const std::string& floorFile,
                      const std::function<void()>& ours) {
    Ogre::Image image;
    image.create(Ogre::PF_A8R8G8B8, floor.width * floor.bytesPerPixel / 4, floor.height, 1, floor.faces);
    std::fill_n(image.getData(), image.getSize(), Ogre::uchar(0x80));
    double oursSeconds = 0, hostSeconds = 0, ogreSeconds = 0;
    ours();
    HostRenders(floor);
    image.save(floorFile);
    for (auto _ : state) {
        const double start = QuorvelTest::ProcessSeconds();
        ours();
        MaxSdk::HostRenderer().calls.clear();
        const double oursEnd = QuorvelTest::ProcessSeconds();
        HostRenders(floor);
        const double hostEnd = QuorvelTest::ProcessSeconds();
        image.save(floorFile);
        const double ogreEnd = QuorvelTest::ProcessSeconds();
        oursSeconds += oursEnd - start;
        hostSeconds += hostEnd - oursEnd;
        ogreSeconds += ogreEnd - hostEnd;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / rounds * 1e3;
    state.counters["host_render_ms"] = hostSeconds / rounds * 1e3;
    state.counters["ogre_dds_ms"] = ogreSeconds / rounds * 1e3;
    state.counters["ratio"] = oursSeconds / (hostSeconds + ogreSeconds);
}

// A 2048 x 2048 height map of 16-bit levels. Goal: under 1.3 times its floor. The 100 ms once hoped
// for is below the floor itself: the host's render of 2048 x 2048 alone takes 99-135 ms here (5
// rounds, pinned, on a machine whose speed varied by a third from run to run), against ours 123-167
// ms, OGRE writing the 8 MB 3.6-5.1 ms, ratio 1.15-1.22 over nine runs. By profile,
// the host's render is 80-95% of ours: it makes a fresh bitmap of 64-bit pixels (32 MB) and a depth
// channel (16 MB) and draws every pixel through its script. Ours is what is left: the depth read
// twice into levels (about 10 ms), the 8 MB of levels zeroed and the file written beside the old one
// and renamed over it (about 8 ms, where OGRE's codec overwrites its file in 3 ms).
void BM_HeightMap2048L16(benchmark::State& state) {
    QuorvelTest::HeadlessOgre ogre;
    MaxSdk::SceneFixture scene;
    RenderSlopedScene(scene);
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("height.dds");
    Floor floor{2048, 2048, 1, BMM_GRAY_8, false, BMM_CHAN_Z, 2, 1};
    CompareWithFloor(state, floor, folder.File("floor.dds"),
                     [&] { RenderHeightMapImage({1, {}}, path, 2048, 2048, 2, false); });
}
BENCHMARK(BM_HeightMap2048L16)->Unit(benchmark::kMillisecond)->Iterations(5);

// A cube of six 1024 x 1024 faces in one DDS file. Goal: under 150 ms, which holds only while the
// host's six renders take under about 105 ms: ours 146-167 ms, the host's renders 103-125 ms, OGRE
// writing the 24 MB 10-17 ms, ratio 1.21-1.32 over nine runs (5 rounds, pinned, the same machine as
// above). By profile, of ours: the host's renders 66% (its scripted drawing 60%, its fresh bitmaps
// 7%); writing the file 14-16%, nearly all the kernel's copy into the page cache, more than OGRE's
// write of the same bytes (OGRE overwrites its file, ours writes a new one and renames it over the
// old, so that a failed write leaves the old cube whole); copying the faces 12-14%, half of it the
// host handing out its rows, and writing its bytes in vector lanes saved nothing; zeroing the cube's
// 24 MB before the faces fill it 5%. One face is held at a time: keeping all six until the cube was
// written, each in fresh pages, took 325 ms.
void BM_CubeMap1024Dds(benchmark::State& state) {
    QuorvelTest::HeadlessOgre ogre;
    MaxSdk::SceneFixture scene;
    RenderSlopedScene(scene);
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("cube.dds");
    Floor floor{1024, 1024, 6, BMM_TRUE_32, true, BMM_CHAN_NONE, 4, 6};
    CompareWithFloor(state, floor, folder.File("floor.dds"), [&] { RenderCubeMapFaces(nullptr, path, 1024, false); });
}
BENCHMARK(BM_CubeMap1024Dds)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
