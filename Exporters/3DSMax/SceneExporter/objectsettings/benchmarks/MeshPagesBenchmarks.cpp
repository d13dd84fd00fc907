/*
 * Times two actions on the mesh pages: building and loading the mesh page for a node of about a
 * million faces, and adding a manual level to a long LOD list. Both build their scene outside the
 * timed loop. The second opens a modal dialog in each iteration, so a modal hook stands in for the
 * user and closes it with a chosen object.
 */
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"

#include "../tests/ObjectPageTestScene.h"
#include "dialogs/ManualLodDialog.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <cstdlib>
#include <string>

using namespace Quorvel;

namespace {

QuorvelObjectSettingsAccessor SettingsOf(INode* node)
{
    return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
}

// A grid of about a million faces whose faces cycle through the 64 slots of a multi-material,
// with two texture channels.
INode* AddLargeMesh(QuorvelTest::SettingsFixture& scene)
{
    // A 708 by 708 grid has two triangles per cell, 1,002,528 faces in all.
    Mesh mesh = QuorvelTest::ObjectPageTestScene::MeshWithChannels({1, 2}, 708);
    // The IDs run from 0 to 63 and start again at face 64, so each one matches a slot of the
    // material set below.
    for (size_t face = 0; face < mesh.faces.size(); ++face)
        mesh.faces[face].setMatID(static_cast<WORD>(face % 64));
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(64);
    for (int slot = 0; slot < 64; ++slot)
        multi->SetSubMtl(slot, new StandInMtl(("Material" + std::to_string(slot)).c_str()));
    INode* node = scene.AddMeshNode("Terrain", mesh);
    node->SetMtl(multi);
    return node;
}

// Opening the mesh page: building it (which reads the node's mesh) and loading it.
void BM_MeshPageBuiltAndLoaded(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    QuorvelTest::SettingsFixture scene;
    INode* node = AddLargeMesh(scene);
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Object Settings");
    for (auto _ : state) {
        auto* page = new ObjectSettingsDialog_MeshPage(dialog, ObjectAccessor(node), SettingsOf(node), wxSize(494, 573));
        page->LoadSettings();
        benchmark::DoNotOptimize(page->GetSubmeshes().data());
        // Tearing the page down is kept out of the measurement, yet it must happen in each
        // iteration or the pages would pile up under the dialog.
        state.PauseTiming();
        page->Destroy();
        state.ResumeTiming();
    }
    dialog->Destroy();
    state.counters["faces"] = 2.0 * 708 * 708;
}
BENCHMARK(BM_MeshPageBuiltAndLoaded)->Unit(benchmark::kMillisecond);

// Chooses the object and distance in every manual LOD dialog that opens.
class LodChoice : public wxModalDialogHook {
public:
    explicit LodChoice(INode* chosen) : chosen(chosen) { Register(); }
    ~LodChoice() override { Unregister(); }

protected:
    int Enter(wxDialog* shown) override
    {
        // The cast is unchecked, so no other kind of modal dialog may open while this hook is
        // registered.
        auto* dialog = static_cast<ManualLodDialog*>(shown);
        // Enter runs before the dialog's modal loop starts, so EndModal cannot be called yet;
        // CallAfter queues the choice until that loop handles events.
        dialog->CallAfter([this, dialog] {
            dialog->object = ObjectAccessor(chosen);
            dialog->EndModal(wxID_OK);
        });
        // wxID_NONE lets the dialog open as usual; another value would become ShowModal's result
        // without the dialog being shown.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    INode* chosen;
};

// "Add..." on a list of 1,000 manual levels: the dialog's run, the write and the list's refresh.
void BM_MeshLodAddOnALongList(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    QuorvelTest::SettingsFixture scene;
    INode* node = scene.AddMeshNode("Tree", MaxSdk::SceneFixture::GridMesh(1));
    INode* stand = scene.AddMeshNode("Tree LOD", MaxSdk::SceneFixture::GridMesh(1));
    QuorvelObjectSettingsAccessor settings = SettingsOf(node);
    for (int entry = 0; entry < 1000; ++entry)
        settings.AddLODNodes(ObjectAccessor(stand), static_cast<float>(entry));
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Object Settings");
    auto* page = new ObjectSettingsDialog_MeshLodPage(dialog, ObjectAccessor(node), settings, wxSize(494, 573));
    page->LoadSettings();
    // Must exist before the first click, otherwise the dialog would wait for a user.
    LodChoice choice(stand);
    for (auto _ : state) {
        // ProcessEvent handles the click before it returns, so the whole dialog run falls inside
        // the iteration.
        wxCommandEvent add(wxEVT_BUTTON, ObjectSettingsDialog_MeshLodPage::ID_ADD);
        page->GetEventHandler()->ProcessEvent(add);
    }
    state.counters["entries"] = double(page->GetLodObjects().size());
    dialog->Destroy();
}
BENCHMARK(BM_MeshLodAddOnALongList)->Unit(benchmark::kMillisecond);

}  // namespace
