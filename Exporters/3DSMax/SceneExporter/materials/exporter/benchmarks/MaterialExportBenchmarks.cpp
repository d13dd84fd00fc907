#include <benchmark/benchmark.h>

#include <OgreDataStream.h>
#include <OgreMaterialManager.h>
#include <OgreMaterialSerializer.h>
#include <OgreResourceGroupManager.h>

#include <memory>
#include <sstream>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "export/SceneExportSettings.h"
#include "materials/MaterialChangeCodes.h"
#include "materials/MaterialExporter.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelMaterialMessage.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/ProcessorTime.h"

using namespace Quorvel;

namespace {

QuorvelTest::HeadlessOgre& Ogre() {
    static QuorvelTest::HeadlessOgre ogre;
    return ogre;
}

// A plug-in material of 2 techniques × 2 passes × 4 texture units, each unit with its own bitmap.
QuorvelMaterial* MakeMaterial(int index) {
    auto* material = new QuorvelMaterial();
    material->SetName(("Material " + std::to_string(index)).c_str());
    material->SetHeldElsewhere(true);
    for (int t = 0; t < 2; ++t) {
        auto* technique = new QuorvelTechnique();
        for (int p = 0; p < 2; ++p) {
            auto* pass = new QuorvelPass();
            for (int u = 0; u < 4; ++u) {
                auto* unit = new QuorvelTextureUnit();
                const std::string file = "/maps/m" + std::to_string(index) + "_" + std::to_string(u) + ".png";
                PBBitmap bitmap{BitmapInfo(file.c_str())};
                unit->Block()->SetValue(QuorvelTextureUnit::Bitmap, 0, &bitmap);
                pass->SetSubTexmap(u, unit);
            }
            technique->SetSubTexmap(p, pass);
        }
        material->SetSubTexmap(t, technique);
    }
    return material;
}

// The materials OGRE parsed into the group.
std::vector<Ogre::MaterialPtr> MaterialsOfGroup(const std::string& group) {
    std::vector<Ogre::MaterialPtr> materials;
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements()) {
        const Ogre::ResourcePtr resource = resources.getNext();
        if (resource->getGroup() == group) materials.push_back(Ogre::static_pointer_cast<Ogre::Material>(resource));
    }
    return materials;
}

// What no export of these materials can spare of OGRE's work: each written with a fresh serializer,
// as the export writes each material it built. The export also builds them through OGRE first, so
// this is below OGRE's whole share of the export. (A clone of each parsed material, as a stand-in for
// the building, costs more than the export's building does, so it is no floor.)
void WriteWithOgre(const std::vector<Ogre::MaterialPtr>& materials) {
    for (const Ogre::MaterialPtr& material : materials) {
        Ogre::MaterialSerializer serializer;
        serializer.queueForExport(material, false, false);
        benchmark::DoNotOptimize(serializer.getQueuedAsString());
    }
}

// Writes 1,000 materials into one script, then lets OGRE's compiler parse it, in processor time (the
// machine is shared) after one untimed round of both; the counters give both times and their ratio
// (the goal is at most 0.5). The export builds an OGRE material for each and writes it with OGRE's own
// script writer, so OGRE writing the same materials, against the same parse, is a floor the ratio
// cannot go below ("ogre_write_per_parse").
void BM_ExportThenParseMaterials(benchmark::State& state) {
    Ogre();
    MaterialExporterHandlerFactory::RegisterFactories();
    MaterialExporter::MaterialSet set;
    for (int i = 0; i < state.range(0); ++i) set.insert({nullptr, MakeMaterial(i)});
    QuorvelSceneSettingsAccessor scene(true);
    SceneExportSettings settings;
    double exportSeconds = 0, parseSeconds = 0, ogreWriteSeconds = 0;
    const auto round = [&]() {
        MaterialExporter exporter;
        std::ostringstream main;
        MaterialExporter::SeparateTexts separate;
        const double start = QuorvelTest::ThreadSeconds();
        exporter.WriteMaterials(set, scene, settings, main, separate, 0);
        const double written = QuorvelTest::ThreadSeconds();
        const std::string script = main.str();
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup("Parsed");
        Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("bench.material", (void*)script.data(), script.size()));
        Ogre::MaterialManager::getSingleton().parseScript(stream, "Parsed");
        const double parsed = QuorvelTest::ThreadSeconds();
        const std::vector<Ogre::MaterialPtr> parsedMaterials = MaterialsOfGroup("Parsed");
        const double writing = QuorvelTest::ThreadSeconds();
        WriteWithOgre(parsedMaterials);
        const double rewritten = QuorvelTest::ThreadSeconds();
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("Parsed");
        exportSeconds += written - start;
        parseSeconds += parsed - written;
        ogreWriteSeconds += rewritten - writing;
    };
    round();
    exportSeconds = parseSeconds = ogreWriteSeconds = 0;
    for (auto _ : state) round();
    state.counters["export_s"] = benchmark::Counter(exportSeconds, benchmark::Counter::kAvgIterations);
    state.counters["parse_s"] = benchmark::Counter(parseSeconds, benchmark::Counter::kAvgIterations);
    state.counters["export_per_parse"] = parseSeconds > 0 ? exportSeconds / parseSeconds : 0;
    state.counters["ogre_write_per_parse"] = parseSeconds > 0 ? ogreWriteSeconds / parseSeconds : 0;
}
BENCHMARK(BM_ExportThenParseMaterials)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One connected material for the two update paths below.
struct ConnectedMaterial {
    ConnectedMaterial() {
        Ogre();
        static int count = 0;
        ogreMaterial = Ogre::MaterialManager::getSingleton().create("live" + std::to_string(count++), "General");
        material = MakeMaterial(-1);
        connector.ogreMaterial = ogreMaterial.get();
        connector.SetMaxMaterial(material);
        connector.Update(true);
        std::vector<QuorvelTechniqueEntry> techniques;
        material->GetTechniques(techniques);
        std::vector<std::pair<QuorvelPass*, int>> passes;
        techniques[0].technique->GetPasses(passes);
        message = QuorvelMaterialMessage::Parameter(1, PassChangeCode(QuorvelPass::Shininess), 0);
        message.material = material;
        message.technique = techniques[0].technique;
        message.pass = passes[0].first;
    }
    ~ConnectedMaterial() { Ogre::MaterialManager::getSingleton().remove(ogreMaterial); }
    Ogre::MaterialPtr ogreMaterial;
    QuorvelMaterial* material;
    QuorvelMaterialConnector connector;
    QuorvelMaterialMessage message;
};

// A live edit of one pass setting against a full update of the same material: the goal is under 1/20.
void BM_OneAttributeUpdate(benchmark::State& state) {
    ConnectedMaterial connected;
    for (auto _ : state) connected.connector.OnMaterialMessage(connected.message, 1);
}
BENCHMARK(BM_OneAttributeUpdate);

void BM_FullUpdate(benchmark::State& state) {
    ConnectedMaterial connected;
    for (auto _ : state) connected.connector.Update(true);
}
BENCHMARK(BM_FullUpdate);

}  // namespace
