#include <benchmark/benchmark.h>
#include <meshoptimizer.h>
#include <pugixml.hpp>
#include <tinyxml.h>

#include <Ogre.h>
#include <OgreMeshSerializer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../HostRun.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/ResidentMemory.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "foundation/OgreLogListener.h"
#include "plugin/ProgressLine.h"

// What a user waits for when the host program exports a large scene: generated host scenes of many
// cube nodes and of one large grid mesh, each run opened, exported and torn down as QuorvelMaxHost
// does, with the ratios the exporter is held to in the same run. The grid's export is set beside its
// floor: the same mesh converted, welded by meshoptimizer (or not, as the default export does not) and
// written by OGRE's MeshSerializer over its last file on disk, on a warm heap. Every benchmark runs
// untimed rounds first; its peak resident memory is the growth from before them, which later rounds reuse.
namespace {

using QuorvelBenchmark::HeadlessHost;
using QuorvelBenchmark::HostRunRounds;
using QuorvelBenchmark::HostRunTimes;
using QuorvelBenchmark::Median;
using QuorvelBenchmark::SecondsSince;

const std::string kLibrary = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";

// Appends numbers as the host scene file holds them.
class NumberText {
public:
    explicit NumberText(std::string& out) : out_(out) {}
    NumberText& operator<<(double value) {
        char text[32];
        char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr;
        if (!first_) out_ += ' ';
        out_.append(text, end);
        first_ = false;
        return *this;
    }

private:
    std::string& out_;
    bool first_ = true;
};

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

double FileMegabytes(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / (1024.0 * 1024.0) : 0.0;
}

std::string SceneHead() { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hostScene version=\"1\">\n"; }

// Cube nodes in a row.
std::string CubeScene(int count) {
    std::string text = SceneHead();
    for (int i = 0; i < count; ++i) {
        text += "<node id=\"" + std::to_string(i + 1) + "\" name=\"Cube" + std::to_string(i) + "\"><transform position=\"";
        NumberText(text) << i * 2.0 << 0 << 0;
        text += "\"/><object kind=\"box\" class=\"0x00000010 0x00000000\" superClass=\"16\" params=\"1 1 1\"/></node>\n";
    }
    return text + "</hostScene>\n";
}

// A square grid of quads, 100 units wide, on the host's ground plane: one smoothing group, and one
// texture channel on the grid points.
struct Grid {
    explicit Grid(int quads) : side(quads + 1) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                positions.insert(positions.end(), {x * 100.0f / quads, y * 100.0f / quads, 0.0f});
                uvs.insert(uvs.end(), {float(x) / quads, float(y) / quads});
            }
        }
        for (int y = 0; y < quads; ++y) {
            for (int x = 0; x < quads; ++x) {
                const std::uint32_t a = y * side + x, b = a + 1, c = a + side, d = c + 1;
                faces.insert(faces.end(), {a, b, d, d, c, a});
            }
        }
    }
    std::size_t VertexCount() const { return positions.size() / 3; }
    std::size_t FaceCount() const { return faces.size() / 3; }

    int side;
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<std::uint32_t> faces;
};

std::string GridScene(const Grid& grid) {
    std::string text = SceneHead();
    text += "<node id=\"1\" name=\"Grid\"><object kind=\"mesh\">\n";
    for (std::size_t v = 0; v < grid.VertexCount(); ++v) {
        text += "<vertex p=\"";
        NumberText(text) << grid.positions[3 * v] << grid.positions[3 * v + 1] << grid.positions[3 * v + 2];
        text += "\"/>\n";
    }
    for (std::size_t f = 0; f < grid.FaceCount(); ++f) {
        text += "<face v=\"";
        NumberText(text) << grid.faces[3 * f] << grid.faces[3 * f + 1] << grid.faces[3 * f + 2];
        text += "\" smoothing=\"1\" edges=\"3\"/>\n";
    }
    text += "<map channel=\"1\">\n";
    for (std::size_t v = 0; v < grid.VertexCount(); ++v) {
        text += "<tv p=\"";
        NumberText(text) << grid.uvs[2 * v] << grid.uvs[2 * v + 1] << 0;
        text += "\"/>\n";
    }
    for (std::size_t f = 0; f < grid.FaceCount(); ++f) {
        text += "<tf t=\"";
        NumberText(text) << grid.faces[3 * f] << grid.faces[3 * f + 1] << grid.faces[3 * f + 2];
        text += "\"/>\n";
    }
    return text + "</map></object></node>\n</hostScene>\n";
}

// The plug-in's scene settings with Fast Export off: every mesh is welded.
std::string WeldingSettings() {
    return SceneHead() +
           "<node id=\"1\" name=\"QuorvelSceneSettings01\" hidden=\"true\">"
           "<object class=\"0x89AB12DD 0xA12AA234\" superClass=\"512\" kind=\"plugin\">"
           "<paramBlock id=\"0\" version=\"4\"><param id=\"63\" type=\"4\" value=\"0\"/></paramBlock>"
           "</object></node>\n</hostScene>\n";
}

// The floor: the grid's corners in export axes (Y up) with smoothed normals and flipped V, welded
// exactly by meshoptimizer when asked, put into one OGRE submesh and written by MeshSerializer.
double WriteFloorMesh(const Grid& grid, bool weld, const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t vertexCount = grid.VertexCount(), cornerCount = grid.faces.size();
    const float* p = grid.positions.data();
    std::vector<float> normals(vertexCount * 3, 0.0f);
    for (std::size_t f = 0; f < grid.FaceCount(); ++f) {
        const std::uint32_t* v = &grid.faces[3 * f];
        const Ogre::Vector3 a(p + 3 * v[0]), b(p + 3 * v[1]), c(p + 3 * v[2]);
        const Ogre::Vector3 n = (b - a).crossProduct(c - b).normalisedCopy();
        for (int k = 0; k < 3; ++k)
            for (int axis = 0; axis < 3; ++axis) normals[3 * v[k] + axis] += n[axis];
    }
    std::vector<float> corners;
    corners.reserve(cornerCount * 8);
    for (std::uint32_t v : grid.faces) {
        Ogre::Vector3 n(&normals[3 * v]);
        n.normalise();
        corners.insert(corners.end(), {p[3 * v], p[3 * v + 2], -p[3 * v + 1], n.x, n.z, -n.y, grid.uvs[2 * v],
                                       1.0f - grid.uvs[2 * v + 1]});
    }
    std::vector<std::uint32_t> indices(cornerCount);
    std::size_t written = cornerCount;
    if (weld) {
        std::vector<unsigned int> remap(cornerCount);
        written = meshopt_generateVertexRemap(remap.data(), nullptr, cornerCount, corners.data(), cornerCount,
                                              sizeof(float) * 8);
        std::vector<float> welded(written * 8);
        meshopt_remapVertexBuffer(welded.data(), corners.data(), cornerCount, sizeof(float) * 8, remap.data());
        meshopt_remapIndexBuffer(indices.data(), nullptr, cornerCount, remap.data());
        corners.swap(welded);
    } else {
        for (std::size_t i = 0; i < cornerCount; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }

    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Floor", "General");
    Ogre::SubMesh* submesh = mesh->createSubMesh();
    submesh->useSharedVertices = false;
    submesh->vertexData = new Ogre::VertexData();
    Ogre::VertexDeclaration* declaration = submesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    Ogre::HardwareVertexBufferSharedPtr vertices = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        sizeof(float) * 8, written, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vertices->writeData(0, vertices->getSizeInBytes(), corners.data(), true);
    submesh->vertexData->vertexBufferBinding->setBinding(0, vertices);
    submesh->vertexData->vertexCount = written;
    submesh->indexData->indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_32BIT, cornerCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    submesh->indexData->indexBuffer->writeData(0, cornerCount * 4, indices.data(), true);
    submesh->indexData->indexCount = cornerCount;
    mesh->_setBounds(Ogre::AxisAlignedBox(0, 0, -100, 100, 0, 0));
    mesh->_setBoundingSphereRadius(100 * std::sqrt(2.0f));
    Ogre::MeshSerializer().exportMesh(mesh.get(), path, Ogre::MESH_VERSION_1_7);
    Ogre::MeshManager::getSingleton().remove(mesh);
    return SecondsSince(start);
}

// A bare TinyXML parse of the file: the limit the host's reading is held to.
double ParseWithTinyXml(const std::string& path, QuorvelBenchmark::Clock clock = QuorvelBenchmark::Clock::Wall) {
    const double start = QuorvelBenchmark::Seconds(clock);
    TiXmlDocument document;
    document.LoadFile(path.c_str());
    return QuorvelBenchmark::Seconds(clock) - start;
}

// A bare pugixml parse of the file, in its default mode: the fastest peer the host's reading is set against.
double ParseWithPugixml(const std::string& path) {
    const double start = QuorvelTest::ProcessSeconds();
    pugi::xml_document document;
    document.load_file(path.c_str());
    return QuorvelTest::ProcessSeconds() - start;
}

void SetPhaseCounters(benchmark::State& state, const std::string& prefix, const HostRunTimes& round) {
    state.counters[prefix + "open_ms"] = round.open * 1e3;
    state.counters[prefix + "export_ms"] = round.exported * 1e3;
    state.counters[prefix + "teardown_ms"] = round.teardown * 1e3;
}

// Runs of the scenes of a small and a large node count (the arguments), timed in processor time: the
// export syncs its files, and a wait for the disk would hide how the work grows. "large_to_small" is
// the ratio of the whole runs (linear: the ratio of the counts, "linear"), "teardown_to_export" the
// large scene's teardown against its export, "small_teardown_to_export" the small one's.
void BM_CubeNodes(benchmark::State& state) {
    HeadlessHost host;
    const int smallCount = static_cast<int>(state.range(0)), largeCount = static_cast<int>(state.range(1));
    const std::string small = host.folder.File("Small.hostscene"), big = host.folder.File("Large.hostscene");
    WriteFile(small, CubeScene(smallCount));
    WriteFile(big, CubeScene(largeCount));
    const std::string out = host.folder.File("out/Cubes.scene");
    std::string error;
    const QuorvelTest::ResidentMemory memory;
    HostRunTimes run;
    const auto cpu = QuorvelBenchmark::Clock::ProcessCpu;
    bool ok = QuorvelBenchmark::RunHost(kLibrary, small, "", out, run, error, cpu) &&
              QuorvelBenchmark::RunHost(kLibrary, big, "", out, run, error, cpu);
    HostRunRounds smallRounds, largeRounds;
    for (auto _ : state) {
        if (!ok) break;
        ok = QuorvelBenchmark::RunHost(kLibrary, small, "", out, run, error, cpu);
        smallRounds.Add(run);
        double seconds = run.Total();
        ok = ok && QuorvelBenchmark::RunHost(kLibrary, big, "", out, run, error, cpu);
        largeRounds.Add(run);
        state.SetIterationTime(seconds + run.Total());
    }
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    const HostRunTimes smallRound = smallRounds.Median(), largeRound = largeRounds.Median();
    SetPhaseCounters(state, "small_", smallRound);
    SetPhaseCounters(state, "large_", largeRound);
    state.counters["peakGrowthMB"] = memory.PeakGrowthMegabytes();
    state.counters["linear"] = static_cast<double>(largeCount) / smallCount;
    state.counters["large_to_small"] = largeRound.Total() / smallRound.Total();
    state.counters["teardown_to_export"] = largeRound.teardown / largeRound.exported;
    state.counters["small_teardown_to_export"] = smallRound.teardown / smallRound.exported;
}
BENCHMARK(BM_CubeNodes)
    ->Args({1000, 10000})
    ->Args({10000, 50000})
    ->Args({10000, 100000})
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes no normal lines, as the plug-in's host warning and problem listeners do not: for the export's
// lines only their level is looked at.
class ProblemListener : public Quorvel::LogListener {
public:
    ProblemListener() : LogListener(Quorvel::LOG_PROBLEM) {}
    void Log(int, const wxString& text) override { benchmark::DoNotOptimize(text.length()); }
};

// The normal lines a cube export logs, made and sent as the export makes and sends them: the first and
// last line, one line a node while the scene objects are written, one for the material, one a node
// while the meshes are written.
void ReplayCubeExportLog(int count) {
    using namespace Quorvel;
    ProblemListener hostWarnings, problems;
    AddLogListener(&OgreLogListener::GetInstance());
    AddLogListener(&hostWarnings);
    AddLogListener(&problems);
    ProgressLine progressLine;
    const auto category = [&](const std::string& name, int units) {
        for (int unit = 1; unit <= units; ++unit) {
            progressLine.Make(name, float(units), float(unit) / float(units));
            if (AnyLogListenerTakes(LOG_NORMAL)) DispatchUtf8LogMessage(LOG_NORMAL, progressLine.Text());
        }
    };
    LogMessage(LOG_NORMAL, "Started export on %s", "December 17, 2026 at 07:25:23 PM");
    category("scene object", count);
    category("material", 1);
    category("mesh", count);
    LogMessage(LOG_NORMAL, "Finished export on %s. Total time: %s", "December 17, 2026 at 07:25:24 PM", "0 seconds");
    RemoveLogListener(&OgreLogListener::GetInstance());
}

// The cost of the export's logging against the export of the argument's cube nodes. Each round exports
// the scene, then, while the plug-in still runs, replays the same number and shape of normal lines
// through the same logging: OGRE's log manager is the plug-in's, so the lines go through the renderer's
// OGRE log into its file, on the heap the export left. Processor time; one untimed round first, and
// each figure the median of the timed rounds. "logging_to_export" is the replay against the export.
void BM_CubeExportLogging(benchmark::State& state) {
    HeadlessHost host;
    const int count = static_cast<int>(state.range(0));
    const std::string scene = host.folder.File("Cubes.hostscene"), out = host.folder.File("out/Cubes.scene");
    WriteFile(scene, CubeScene(count));
    std::string error;
    std::vector<double> exportSeconds, replaySeconds;
    const auto round = [&]() {
        sync();
        HostSession session;
        bool ok = session.Start(kLibrary, error) && session.OpenScene(scene, error);
        double start = QuorvelTest::ProcessSeconds();
        ok = ok && session.Export(out, false, error);
        exportSeconds.push_back(QuorvelTest::ProcessSeconds() - start);
        start = QuorvelTest::ProcessSeconds();
        if (ok) ReplayCubeExportLog(count);
        replaySeconds.push_back(QuorvelTest::ProcessSeconds() - start);
        session.Shutdown();
        return ok;
    };
    bool ok = round();
    exportSeconds.clear();
    replaySeconds.clear();
    for (auto _ : state) {
        if (!ok) break;
        ok = round();
        state.SetIterationTime(exportSeconds.back());
    }
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["export_ms"] = Median(exportSeconds) * 1e3;
    state.counters["logging_ms"] = Median(replaySeconds) * 1e3;
    state.counters["logging_to_export"] = Median(replaySeconds) / Median(exportSeconds);
}
BENCHMARK(BM_CubeExportLogging)->Arg(1000)->Arg(50000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The grid of the argument's quads (two triangles each), exported by default (every corner a vertex)
// or welded (second argument 1), against the floor and a bare TinyXML parse of the same file; each
// figure is the median of five timed rounds.
void BM_GridMesh(benchmark::State& state) {
    HeadlessHost host;
    const Grid grid(static_cast<int>(state.range(0)));
    const bool weld = state.range(1) != 0;
    const std::string scene = host.folder.File("Grid.hostscene");
    WriteFile(scene, GridScene(grid));
    const std::string settings = weld ? host.folder.File("Welding.hostscene") : std::string();
    if (weld) WriteFile(settings, WeldingSettings());
    const std::string out = host.folder.File("out/Grid.scene"), floorMesh = host.folder.File("Floor.mesh");
    std::string error;
    const QuorvelTest::ResidentMemory memory;
    HostRunTimes run;
    HostRunRounds rounds;
    std::vector<double> floorSeconds, parseSeconds;
    // Only one OGRE root lives at a time: the floor's headless one is made after each host run.
    const auto floor = [&]() {
        QuorvelTest::HeadlessOgre ogre;
        WriteFloorMesh(grid, weld, floorMesh);  // warms the root's heap
        // The timed write replaces a file that is on disk, as the export's mesh replaces its last export
        // (each host run starts with a sync): a file written a moment before holds no blocks yet, and
        // replacing it frees none.
        sync();
        return WriteFloorMesh(grid, weld, floorMesh);
    };
    // Two untimed rounds. The peak is the first run's, taken before the floor or a bare TinyXML tree of the
    // whole file has been resident: that tree is many times the run's memory, and the heap keeps it.
    bool ok = true;
    double peak = 0;
    for (int round = 0; ok && round < 2; ++round) {
        ok = QuorvelBenchmark::RunHost(kLibrary, scene, settings, out, run, error);
        if (round == 0) peak = memory.PeakGrowthMegabytes();
        if (ok) floor(), ParseWithTinyXml(scene);
    }
    for (auto _ : state) {
        if (!ok) break;
        ok = QuorvelBenchmark::RunHost(kLibrary, scene, settings, out, run, error);
        rounds.Add(run);
        floorSeconds.push_back(floor());
        parseSeconds.push_back(ParseWithTinyXml(scene));
        state.SetIterationTime(run.Total());
    }
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    const HostRunTimes round = rounds.Median();
    SetPhaseCounters(state, "", round);
    state.counters["triangles"] = static_cast<double>(grid.FaceCount());
    state.counters["floor_ms"] = Median(floorSeconds) * 1e3;
    state.counters["export_to_floor"] = round.exported / Median(floorSeconds);
    state.counters["open_to_tinyxml"] = round.open / Median(parseSeconds);
    state.counters["peakGrowthMB"] = peak;
    state.counters["peak_to_file"] = peak / FileMegabytes(scene);
}
BENCHMARK(BM_GridMesh)
    ->Args({224, 0})
    ->Args({224, 1})
    ->Args({707, 0})
    ->Args({707, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Opening the grid's host scene file alone, as the host program opens it, against a bare TinyXML
// parse ("open_to_tinyxml") and a bare pugixml parse ("open_to_pugixml") of the same file in the same
// rounds, after one untimed round of each, all in processor time (on a virtual machine the wall clock
// also counts the host's pauses). Its
// peak resident growth is taken over that first open, before any TinyXML tree of the whole file has
// been resident, and set against the file's size ("peak_to_file").
void BM_OpenGridScene(benchmark::State& state) {
    HeadlessHost host;
    const std::string scene = host.folder.File("Grid.hostscene");
    WriteFile(scene, GridScene(Grid(static_cast<int>(state.range(0)))));
    HostSession session;
    std::string error;
    double openSeconds = 0, parseSeconds = 0, pugixmlSeconds = 0;
    const auto open = [&]() {
        const double start = QuorvelTest::ProcessSeconds();
        const bool ok = session.OpenScene(scene, error);
        openSeconds += QuorvelTest::ProcessSeconds() - start;
        session.NewScene();
        return ok;
    };
    const QuorvelTest::ResidentMemory memory;
    bool ok = open();
    const double peak = memory.PeakGrowthMegabytes();
    ParseWithTinyXml(scene);
    ParseWithPugixml(scene);
    openSeconds = 0;
    for (auto _ : state) {
        if (!ok) break;
        const double before = openSeconds;
        ok = open();
        parseSeconds += ParseWithTinyXml(scene, QuorvelBenchmark::Clock::ProcessCpu);
        pugixmlSeconds += ParseWithPugixml(scene);
        state.SetIterationTime(openSeconds - before);
    }
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["fileMB"] = FileMegabytes(scene);
    state.counters["open_ms"] = openSeconds * 1e3 / double(state.iterations());
    state.counters["pugixml_ms"] = pugixmlSeconds * 1e3 / double(state.iterations());
    state.counters["open_to_tinyxml"] = openSeconds / parseSeconds;
    state.counters["open_to_pugixml"] = openSeconds / pugixmlSeconds;
    state.counters["peakGrowthMB"] = peak;
    state.counters["peak_to_file"] = peak / FileMegabytes(scene);
}
BENCHMARK(BM_OpenGridScene)->Arg(224)->Arg(707)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
