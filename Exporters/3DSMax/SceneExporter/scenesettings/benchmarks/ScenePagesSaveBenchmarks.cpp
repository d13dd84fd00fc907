/*
 * Measures how long the meshes page and the materials page of the scene settings take to save long
 * lists. Each benchmark starts the wx application, fills a scene and its settings, and loads a
 * page from them, all ahead of the timed loop, which repeats the save alone. The items reported
 * are the benchmark's argument times the iterations.
 */
#include "scenesettings/SceneSettingsDialog_MaterialsPage.h"
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"

#include "MaxSdk/Mtl.h"
#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include <string>

namespace {

using namespace Quorvel;

struct PageScene {
    PageScene()
    {
        for (ClassDesc2* desc : GetSettingsClassDescriptors())
            GetClassDirectory().AddClass(desc);
        // Assigned in the body because the settings classes must be registered first.
        settings = QuorvelSceneSettingsAccessor(true);
    }
    ~PageScene() { GetClassDirectory().Clear(); }
    MaxSdk::SceneFixture scene;
    QuorvelSceneSettingsAccessor settings;
    // Declared last and so destroyed first: the dialog deletes its child page while the settings
    // and the scene still exist.
    wxDialog dialog{nullptr, wxID_ANY, "Scene Settings"};
};

// Saving the ignored meshes of a large scene: every stored line keeps its node, so no line walks
// the scene to look its name up.
void BM_MeshesPageSavesIgnoredMeshes(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    PageScene fixture;
    for (int index = 0; index < 20000; ++index) {
        INode* node = fixture.scene.AddNode(("Node" + std::to_string(index)).c_str());
        // Every fourth of 20000 nodes gives at most 5000 entries, just enough for the argument
        // below; an argument of 1000 would stop adding after Node3996. A larger argument would
        // count more items than are stored.
        if (index % 4 == 0 && fixture.settings.GetDisallowedMeshesCount() < state.range(0))
            fixture.settings.AddDisallowedMeshes(ObjectAccessor(node));
    }
    fixture.settings.SetExportMeshes(true);
    auto* page = new SceneSettingsDialog_MeshesPage(&fixture.dialog, fixture.settings, wxSize(509, 571));
    page->LoadSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(page->SaveSettings());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeshesPageSavesIgnoredMeshes)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MaterialsPageSavesMaterials(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    PageScene fixture;
    for (int index = 0; index < state.range(0); ++index) {
        auto* material = new StandInMtl(("Material" + std::to_string(index)).c_str());
        fixture.scene.AddNode(("Node" + std::to_string(index)).c_str())->SetMtl(material);
        // Each material goes into both lists, so at 2000 a save covers 2000 entries in each, while
        // the item count stays 2000 per save.
        fixture.settings.AddDisallowedMaterials(MaterialReference(nullptr, material));
        fixture.settings.AddAdditionalMaterials(MaterialReference(nullptr, material));
    }
    fixture.settings.SetExportMaterials(true);
    auto* page = new SceneSettingsDialog_MaterialsPage(&fixture.dialog, fixture.settings, wxSize(501, 561));
    page->LoadSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(page->SaveSettings());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MaterialsPageSavesMaterials)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
