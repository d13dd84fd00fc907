#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "mesh/GeometryState.h"

using namespace Quorvel;

namespace {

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

// Welding every face corner with FindOrAddVertex, and in the same run meshoptimizer's exact remap of
// the same corners packed as floats (position, normal, texture coordinates; the colour is white
// throughout). Corners are prepared untimed, a million at a time, to keep the memory small.
void BM_Welding(benchmark::State& state) {
    const Mesh& mesh = GridOf(static_cast<int>(state.range(0)));
    const int faceCount = mesh.getNumFaces();
    const std::size_t cornerCount = static_cast<std::size_t>(faceCount) * 3;
    const int chunkFaces = 1 << 18;
    double ours = 0, theirs = 0;
    std::size_t ourCount = 0, theirCount = 0;
    for (auto _ : state) {
        const double oursBefore = ours;
        std::vector<GeometryVertex> vertices;
        VertexWeldIndex index;
        std::vector<GeometryVertex> corners;
        // As the gathering does, room for the vertices the grid is likely to weld to.
        auto start = std::chrono::steady_clock::now();
        ReserveWeldedVertices(vertices, index, cornerCount, static_cast<std::size_t>(mesh.getNumVerts()));
        ours += Seconds(start);
        for (int first = 0; first < faceCount; first += chunkFaces) {
            const int last = std::min(faceCount, first + chunkFaces);
            corners.clear();
            for (int f = first; f < last; ++f) {
                for (int c = 0; c < 3; ++c) corners.push_back(CornerVertex(mesh, f, c));
            }
            start = std::chrono::steady_clock::now();
            for (const GeometryVertex& corner : corners) FindOrAddVertex(vertices, index, corner, false);
            ours += Seconds(start);
        }
        ourCount = vertices.size();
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
        theirCount = meshopt_generateVertexRemap(remap.data(), nullptr, cornerCount, packed.data(), cornerCount,
                                                 sizeof(float) * 9);
        theirs += Seconds(start);
        state.SetIterationTime(ours - oursBefore);
    }
    if (ourCount != theirCount) state.SkipWithError("the two weldings count different vertices");
    const double triangles = static_cast<double>(faceCount) * static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(ourCount);
    state.counters["ns_per_triangle"] = ours / triangles * 1e9;
    state.counters["meshopt_ns_per_triangle"] = theirs / triangles * 1e9;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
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

}  // namespace

BENCHMARK(BM_Welding)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_Create)->Apply(Sizes);
