#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "MaxSdk/HostHeap.h"
#include "MaxSdk/SceneFixture.h"
#include "mesh/GeometryState.h"

using namespace Quorvel;

namespace {

// The heap keeps freed memory as the host's does: the untimed first round then leaves warm pages for
// both sides, where a vertex list beyond the allocator's mapping threshold would otherwise come back
// from the system fresh, page by page, in every round.
const bool HeapKept = [] {
    MaxSdk::KeepFreedMemory();
    return true;
}();

// Grids of about 250k, 1M and 4M triangles, with a texture channel on the grid points.
const int GridSizes[] = {354, 707, 1414};


const Mesh& GridOf(int quads) {
    static std::map<int, std::unique_ptr<Mesh>> grids;
    std::unique_ptr<Mesh>& grid = grids[quads];
    if (!grid) grid.reset(new Mesh(MaxSdk::SceneFixture::TexturedGridMesh(quads)));
    return *grid;
}

// The vertex the gathering builds for a face corner of the grid (Y up, flat normal, white).
GeometryVertex CornerVertex(const Mesh& mesh, int face, int corner) {
    const Point3& p = mesh.verts[mesh.faces[face].v[corner]];
    const Point3& uv = mesh.maps[1].tv[mesh.maps[1].tf[face].t[corner]];
    GeometryVertex vertex;
    vertex.position = Point3(p.x, p.z, -p.y);
    vertex.normal = Point3(0, 1, 0);
    vertex.textureCoordinates.Set(0, Point3(uv.x, 1.0f - uv.y, uv.z));
    return vertex;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The seconds and vertex counts of one welding round on each side.
struct WeldRound {
    double ours = 0, theirs = 0;
    std::size_t ourCount = 0, theirCount = 0;
};

// Welding every face corner with FindOrAddVertex, and in the same round meshoptimizer's exact remap of
// the same corners packed as floats (position, normal, texture coordinates; the colour is white
// throughout). Corners are prepared untimed, a million at a time, to keep the memory small.
WeldRound WeldBothWays(const Mesh& mesh) {
    const int faceCount = mesh.getNumFaces();
    const std::size_t cornerCount = static_cast<std::size_t>(faceCount) * 3;
    const int chunkFaces = 1 << 18;
    WeldRound round;
    std::vector<GeometryVertex> vertices;
    VertexWeldIndex index;
    std::vector<GeometryVertex> corners;
    // As the gathering does, room for the vertices the grid is likely to weld to.
    auto start = std::chrono::steady_clock::now();
    ReserveWeldedVertices(vertices, index, cornerCount, static_cast<std::size_t>(mesh.getNumVerts()));
    round.ours += Seconds(start);
    for (int first = 0; first < faceCount; first += chunkFaces) {
        const int last = std::min(faceCount, first + chunkFaces);
        corners.clear();
        for (int f = first; f < last; ++f) {
            for (int c = 0; c < 3; ++c) corners.push_back(CornerVertex(mesh, f, c));
        }
        start = std::chrono::steady_clock::now();
        for (const GeometryVertex& corner : corners) FindOrAddVertex(vertices, index, corner, false);
        round.ours += Seconds(start);
    }
    round.ourCount = vertices.size();
    corners.clear();
    corners.shrink_to_fit();

    std::vector<float> packed;
    packed.reserve(cornerCount * 9);
    for (int f = 0; f < faceCount; ++f) {
        for (int c = 0; c < 3; ++c) {
            const GeometryVertex v = CornerVertex(mesh, f, c);
            const Point3& uv = *v.textureCoordinates.Find(0);
            packed.insert(packed.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                         v.normal.z, uv.x, uv.y, uv.z});
        }
    }
    std::vector<unsigned int> remap(cornerCount);
    start = std::chrono::steady_clock::now();
    round.theirCount = meshopt_generateVertexRemap(remap.data(), nullptr, cornerCount, packed.data(), cornerCount,
                                                   sizeof(float) * 9);
    round.theirs += Seconds(start);
    return round;
}

// Per-triangle times of the smallest grid, kept when this run welded it: larger grids report how far
// each side's time per triangle grew from it ("growth", "meshopt_growth"). Flat is a growth of 1; no
// welding is flatter than the memory hierarchy lets an exact hash be.
struct SmallestGridTimes {
    double ours = 0, theirs = 0;
};
SmallestGridTimes smallestGrid;

// One untimed round first, so that neither side pays for the process's fresh heap pages; then the
// timed rounds, whose sums give the ratio.
void BM_Welding(benchmark::State& state) {
    const Mesh& mesh = GridOf(static_cast<int>(state.range(0)));
    const WeldRound warm = WeldBothWays(mesh);
    WeldRound total;
    for (auto _ : state) {
        const WeldRound round = WeldBothWays(mesh);
        total.ours += round.ours;
        total.theirs += round.theirs;
        total.ourCount = round.ourCount;
        total.theirCount = round.theirCount;
        state.SetIterationTime(round.ours);
    }
    if (total.ourCount != total.theirCount || warm.ourCount != total.ourCount)
        state.SkipWithError("the two weldings count different vertices");
    const double triangles = static_cast<double>(mesh.getNumFaces()) * static_cast<double>(state.iterations());
    const double ours = total.ours / triangles, theirs = total.theirs / triangles;
    state.counters["vertices"] = static_cast<double>(total.ourCount);
    state.counters["ns_per_triangle"] = ours * 1e9;
    state.counters["meshopt_ns_per_triangle"] = theirs * 1e9;
    state.counters["ratio"] = total.theirs > 0 ? total.ours / total.theirs : 0;
    if (state.range(0) == GridSizes[0]) {
        smallestGrid = SmallestGridTimes{ours, theirs};
    } else if (smallestGrid.ours > 0 && smallestGrid.theirs > 0) {
        state.counters["growth"] = ours / smallestGrid.ours;
        state.counters["meshopt_growth"] = theirs / smallestGrid.theirs;
    }
}

// The whole gathering of a grid node: welding, normals, texture coordinates, edges and bounds.
void BM_Create(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    MaxSdk::SceneFixture scene;
    INode* node = scene.AddMeshNode("Grid", GridOf(quads));
    double seconds = 0;
    for (auto _ : state) {
        GeometryState geometry;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(geometry.Create(ObjectAccessor(node), MaxUpAxisConversion(), 1.0f, 0, 0, nullptr));
        seconds += Seconds(start);
    }
    const double triangles = static_cast<double>(GridOf(quads).getNumFaces()) * static_cast<double>(state.iterations());
    state.counters["ns_per_triangle"] = seconds / triangles * 1e9;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (int size : GridSizes) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1);
}

// The same sizes, each warmed up once and then timed over a fixed number of rounds.
void RepeatedSizes(benchmark::internal::Benchmark* benchmark) {
    for (int size : GridSizes) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(BM_Welding)->Apply(RepeatedSizes)->UseManualTime();
BENCHMARK(BM_Create)->Apply(Sizes);
