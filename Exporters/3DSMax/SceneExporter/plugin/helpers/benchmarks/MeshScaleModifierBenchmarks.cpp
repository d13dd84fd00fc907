/*
 * Measures what the modifier costs beside the bare arithmetic of the same scaling. The source mesh
 * and the space matrix are built once, on first use, and each benchmark copies what it needs
 * before its timed loop, so setup is not counted. PerVertex turns the iteration total into the
 * reported figure once the loop has ended.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "MaxSdk/PolyObject.h"
#include "helpers/MeshScaleModifier.h"

// ModifyObject on a 1M-vertex triangle or polygon mesh, FlipNormals off or on, beside a plain loop
// applying M, the scale and M⁻¹; reported per vertex.
namespace {

using Quorvel::MeshScaleModifier;

constexpr int kVertices = 1 << 20;

Mesh GridMesh() {
    Mesh mesh;
    mesh.setNumVerts(kVertices);
    for (int i = 0; i < kVertices; ++i) mesh.setVert(i, Point3(float(i % 1024), float(i / 1024), float(i % 7)));
    mesh.setNumFaces(kVertices - 2);
    // Consecutive faces share two vertices, so the kVertices - 2 faces form one long strip.
    for (int i = 0; i + 2 < kVertices; ++i) mesh.faces[i].setVerts(i, i + 1, i + 2);
    return mesh;
}

const Mesh& Source() {
    static const Mesh mesh = GridMesh();
    return mesh;
}

const Matrix3& Space() {
    static const Matrix3 tm = RotateZMatrix(0.3f) * TransMatrix(Point3(1, 2, 3));
    return tm;
}

void PerVertex(benchmark::State& state) {
    // kIsRate divides the vertex total by the elapsed seconds and kInvert flips the result, so the
    // stored value is seconds per vertex: 2.1 ms per iteration over 1048576 vertices gives about
    // 2e-9.
    state.counters["ns_per_vertex"] =
        benchmark::Counter(double(kVertices) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ModifyTriangles(benchmark::State& state) {
    MeshScaleModifier modifier;
    modifier.GetParamBlock(0)->SetValue(MeshScaleModifier::X, 0, 50.0f);
    modifier.GetParamBlock(0)->SetValue(MeshScaleModifier::FlipNormals, 0, int(state.range(0)));
    TriObject tri;
    tri.mesh = Source();
    ModContext context(new Matrix3(Space()), nullptr, nullptr);
    for (auto _ : state) {
        ObjectState os(&tri);
        modifier.ModifyObject(0, context, &os, nullptr);
        benchmark::DoNotOptimize(tri.mesh.verts.data());
    }
    PerVertex(state);
}

void ModifyPolygons(benchmark::State& state) {
    MeshScaleModifier modifier;
    modifier.GetParamBlock(0)->SetValue(MeshScaleModifier::X, 0, 50.0f);
    modifier.GetParamBlock(0)->SetValue(MeshScaleModifier::FlipNormals, 0, int(state.range(0)));
    PolyObject poly;
    for (const Point3& p : Source().verts) poly.mm.NewVert(p);
    // Steps by three, so no two faces share a vertex: 349525 triangles, about a third of the
    // triangle mesh's count, with the last vertex in none.
    for (int i = 0; i + 2 < kVertices; i += 3) {
        const int corners[3] = {i, i + 1, i + 2};
        poly.mm.NewFace(3, corners);
    }
    ModContext context(new Matrix3(Space()), nullptr, nullptr);
    for (auto _ : state) {
        ObjectState os(&poly);
        modifier.ModifyObject(0, context, &os, nullptr);
        benchmark::DoNotOptimize(poly.mm.v.data());
    }
    PerVertex(state);
}

void PlainLoop(benchmark::State& state) {
    std::vector<Point3> verts = Source().verts;
    const Matrix3 m = Space(), inverse = Inverse(Space());
    // Half on x matches the X of 50 percent that the modifier benchmarks set.
    const Point3 s(0.5f, 1, 1);
    for (auto _ : state) {
        for (Point3& v : verts) {
            Point3 q = v * m;
            q.x *= s.x;
            q.y *= s.y;
            q.z *= s.z;
            v = q * inverse;
        }
        benchmark::DoNotOptimize(verts.data());
    }
    PerVertex(state);
}

}  // namespace

BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);
// Each Arg arrives as state.range(0) and becomes the FlipNormals value.
BENCHMARK(ModifyTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ModifyPolygons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
