/*
 * Measures how long the geometry, material and mesh file stages of an export take per node.
 * MeshScene builds a scene once, with repeated boxes and near-identical grids, and keeps it for
 * the whole run. Each iteration makes a new context, collects geometry for the nodes, names the
 * meshes and then writes materials and meshes to a temporary folder. The times are summed by stage
 * and reported as counters beside the benchmark's own total.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/SceneSettingsType.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/QuorvelMaterial.h"
#include "mesh/GeometryState.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

using namespace Quorvel;

namespace {

// Half the nodes are instances of ten boxes, half are distinct grids of 512 triangles with equal
// counts and bounds (one raised corner; each grid lifts another inner vertex by its own height), so
// only a full comparison tells them apart. Instance checking is on; every node asks for one of 200
// plug-in materials.
struct MeshScene {
    explicit MeshScene(int nodeCount) {
        // The class directory is global, so it is emptied before the settings classes are added
        // and again in the destructor.
        GetClassDirectory().Clear();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
        scene.SetExportMeshes(true);
        scene.SetExportBinaryMeshes(true);
        scene.SetExportTextMeshes(true);
        scene.SetCheckMeshInstances(true);
        scene.SetExportMeshesImmediately(false);
        scene.SetExportMaterials(true);
        scene.SetCopyBitmaps(false);
        for (int i = 0; i < 200; ++i) {
            auto* material = new QuorvelMaterial();
            material->SetName(("Material" + std::to_string(i)).c_str());
            material->SetHeldElsewhere(true);
            materials.push_back(material);
        }
        const Mesh grid = MaxSdk::SceneFixture::GridMesh(16);
        for (int i = 0; i < nodeCount; ++i) {
            INode* node = nullptr;
            const std::string name = "Node" + std::to_string(i);
            if (i % 2 == 0) {
                // Sizes run from 10 to 19 and repeat every twenty nodes: nodes 0 and 20 both get a
                // box of size 10.
                const float size = 10.0f + static_cast<float>((i / 2) % 10);
                node = fixture.AddNode(name.c_str(), new BoxObject(size, size, size));
            } else {
                Mesh distinct = grid;
                const int k = i / 2;
                distinct.verts[0].z = 1.0f;
                // The index runs from 1 to the last but one, so the raised first vertex is never
                // overwritten. As k stays below half of nodeCount, the height stays under 0.5 and
                // cannot pass the corner's 1.0. With k = 3 and 200 nodes it is 0.25 + 1.5 / 200 =
                // 0.2575.
                distinct.verts[1 + (k * 7) % (distinct.verts.size() - 2)].z = 0.25f + 0.5f * k / nodeCount;
                node = fixture.AddMeshNode(name.c_str(), distinct);
            }
            // Materials are handed out in turn, so with 200 nodes each is used once and with 2000
            // nodes ten times.
            node->SetMtl(materials[i % materials.size()]);
            scene.GetObjectSettings(ObjectAccessor(node), true).SetCheckMeshInstance(true);
            nodes.push_back(node);
        }
        exportSettings.meshDirectory = wxString::FromUTF8(folder.Path());
        exportSettings.materialDirectory = exportSettings.meshDirectory;
        exportSettings.materialFilePath = wxString::FromUTF8(folder.File("scene.material"));
        exportSettings.scaleFactor = 1.0f;
        MaterialExporterHandlerFactory::RegisterFactories();
    }
    ~MeshScene() {
        fixture.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    // Destruction runs in reverse, so the scene fixture goes before the folder, and Ogre, declared
    // first, outlives both.
    QuorvelTest::HeadlessOgre ogre;
    QuorvelTest::TemporaryFolder folder;
    MaxSdk::SceneFixture fixture;
    QuorvelSceneSettingsAccessor scene{true};
    SceneExportSettings exportSettings;
    std::vector<INode*> nodes;
    std::vector<Mtl*> materials;
};

// One export's geometry and mesh stages over the scene; each stage's time per node is reported.
void BM_GeometryAndMeshStages(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    // Built ahead of the loop, so preparing the scene is not part of the measured time.
    MeshScene meshScene(nodeCount);
    double geometry = 0, meshFiles = 0, materialFiles = 0;
    for (auto _ : state) {
        // A new context for each iteration keeps geometry gathered in one pass from being reused
        // in the next. Making it and building the root fall outside the three stage times, though
        // inside the benchmark's total.
        QuorvelSceneExporterContext context(nullptr, meshScene.scene, meshScene.exportSettings, 0);
        ExportableObjectPtr root(new ExportableObject);
        root->Build(ObjectAccessor(), context);
        // Sized in full beforehand because the context keeps pointers to its elements; growing the
        // vector later would leave them dangling.
        std::vector<wxString> meshFiles_(meshScene.nodes.size());
        auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < meshScene.nodes.size(); ++i) {
            ExportableObjectPtr object = context.FindExportableObject(ObjectAccessor(meshScene.nodes[i]));
            // Nodes that give no geometry are left out of the mesh list.
            if (GeometryStateBase* g = context.GetOrCreateGeometry(*object, nullptr, nullptr, nullptr))
                context.meshes.push_back({object.get(), g, {}, &meshFiles_[i]});
        }
        // Naming waits until the list is complete, and its time counts towards the geometry stage.
        context.AssignMeshNames();
        auto end = std::chrono::steady_clock::now();
        geometry += std::chrono::duration<double>(end - start).count();
        start = end;
        context.ExportMaterials();
        end = std::chrono::steady_clock::now();
        materialFiles += std::chrono::duration<double>(end - start).count();
        start = end;
        context.ExportMeshes();
        end = std::chrono::steady_clock::now();
        meshFiles += std::chrono::duration<double>(end - start).count();
    }
    // Turns summed seconds into microseconds per node and iteration: 0.5 s for 2000 nodes in one
    // iteration gives 250.
    const double perNode = 1e6 / (static_cast<double>(state.iterations()) * nodeCount);
    state.counters["geometry_us_per_node"] = geometry * perNode;
    state.counters["materials_us_per_node"] = materialFiles * perNode;
    state.counters["mesh_files_us_per_node"] = meshFiles * perNode;
}

}  // namespace

// Each size runs a single export, so the counters are not averaged. Comparing 200 with 2000 nodes
// shows whether the cost per node grows with the scene.
BENCHMARK(BM_GeometryAndMeshStages)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
